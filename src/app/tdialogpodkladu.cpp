// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tdialogpodkladu.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

// Starts from the current reference when there is one. Otherwise it starts with an empty path and
// DOMYSLNE_KRYCIE_PODKLADU.
TDialogPodkladu::TDialogPodkladu(QWidget* rodzic, const std::optional<PodkladDokumentu>& podklad) : QDialog(rodzic)
{
    setObjectName(QStringLiteral("DialogPodkladu"));
    setWindowTitle(QStringLiteral("Obraz podkładu"));

    LabelPlik = new QLabel(QStringLiteral("Obraz:"), this);
    EditPlik = new QLineEdit(podklad ? podklad->obraz : QString(), this);
    EditPlik->setMinimumWidth(320);
    BWybierz = new QPushButton(QStringLiteral("Wybierz…"), this);
    LabelKrycie = new QLabel(QStringLiteral("Krycie (%):"), this);
    SliderKrycie = new QSlider(Qt::Horizontal, this);
    SpinKrycie = new QSpinBox(this);
    // The slider and the spin box share the range 0..100, so a value passes between them
    // unchanged.
    SliderKrycie->setRange(0, 100);
    SpinKrycie->setRange(0, 100);
    const int krycie = podklad ? podklad->krycie : DOMYSLNE_KRYCIE_PODKLADU;
    SliderKrycie->setValue(krycie);
    SpinKrycie->setValue(krycie);
    BUsun = new QPushButton(QStringLiteral("Usuń"), this);
    BAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setDefault(true);

    const std::pair<QWidget*, const char*> nazwy[] = {
        {LabelPlik, "LabelPlik"}, {EditPlik, "EditPlik"}, {BWybierz, "BWybierz"}, {LabelKrycie, "LabelKrycie"},
        {SliderKrycie, "SliderKrycie"}, {SpinKrycie, "SpinKrycie"}, {BUsun, "BUsun"}, {BAnuluj, "BAnuluj"}, {BOK, "BOK"}};
    for (const auto& [w, n] : nazwy)
        w->setObjectName(QLatin1StringView(n));

    auto* siatka = new QGridLayout();
    siatka->addWidget(LabelPlik, 0, 0);
    siatka->addWidget(EditPlik, 0, 1);
    siatka->addWidget(BWybierz, 0, 2);
    siatka->addWidget(LabelKrycie, 1, 0);
    siatka->addWidget(SliderKrycie, 1, 1);
    siatka->addWidget(SpinKrycie, 1, 2);
    auto* dol = new QHBoxLayout();
    dol->addWidget(BUsun);
    dol->addStretch(1);
    dol->addWidget(BAnuluj);
    dol->addWidget(BOK);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(siatka);
    uklad->addLayout(dol);

    // Each control follows the other. The loop ends because setValue emits valueChanged only when
    // the value really changes.
    connect(SliderKrycie, &QSlider::valueChanged, SpinKrycie, &QSpinBox::setValue);
    connect(SpinKrycie, &QSpinBox::valueChanged, SliderKrycie, &QSlider::setValue);
    // Opens a separate non-native chooser that starts in the folder of the typed path. The field
    // is replaced only when a file was accepted.
    connect(BWybierz, &QPushButton::clicked, this, [this] {
        QFileDialog wybor(this);
        wybor.setOption(QFileDialog::DontUseNativeDialog);
        wybor.setFileMode(QFileDialog::ExistingFile);
        if (!EditPlik->text().isEmpty())
            wybor.setDirectory(QFileInfo(EditPlik->text()).absolutePath());
        if (wybor.exec() == QDialog::Accepted && !wybor.selectedFiles().isEmpty())
            EditPlik->setText(wybor.selectedFiles().first());
    });
    // Usuń empties the path and accepts, so wynik() returns nullopt.
    connect(BUsun, &QPushButton::clicked, this, [this] {
        EditPlik->clear();
        accept();
    });
    connect(BAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(BOK, &QPushButton::clicked, this, &QDialog::accept);
}

std::optional<PodkladDokumentu> TDialogPodkladu::wynik() const
{
    // An empty path, or one of spaces only, means no reference.
    if (EditPlik->text().trimmed().isEmpty())
        return std::nullopt;
    // The trimmed path is made absolute against the working directory. So "tlo.png" becomes that
    // name in the working folder. It is paired with the percentage from the spin box.
    return PodkladDokumentu{QFileInfo(EditPlik->text().trimmed()).absoluteFilePath(), SpinKrycie->value()};
}
