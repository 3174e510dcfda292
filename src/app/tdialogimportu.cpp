// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tdialogimportu.h"

#include "base/listanazw.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The fixed size of the preview label. The cell picture is scaled into it keeping its aspect, so
// 40 by 25 cells (320 by 200 pixels) grow by exactly 1.2 to fill 384 by 240.
constexpr int PODGLAD_SZEROKOSC = 384, PODGLAD_WYSOKOSC = 240;

// The cells as the screen shows them, one pixel per C64 pixel.
QImage ObrazKomorek(const KomorkiObrazu& k, const DopasowanieZnakow& znaki, const Paleta& paleta)
{
    // Each cell is 8 by 8 pixels, so 40 columns by 25 rows give a 320 by 200 image.
    QImage obraz(k.kolumny * 8, k.wiersze * 8, QImage::Format_RGB32);
    // A pixel whose mask bit is clear takes the background colour k.tlo.
    const QRgb tlo = KolorPiksela(paleta[std::size_t(k.tlo)]);
    for (std::int32_t r = 0; r < k.wiersze; ++r)
        for (std::int32_t c = 0; c < k.kolumny; ++c) {
            // Cells are stored row by row: cell (r, c) is at r * kolumny + c. For example, row 2,
            // column 5 of 40 columns is index 85.
            const kvznak z = k.znaki[std::size_t(r) * std::size_t(k.kolumny) + std::size_t(c)];
            // The mask has one bit per pixel of the character, read below as bit y * 8 + x. Bit 0
            // is the top-left pixel and bit 63 the bottom-right.
            const std::uint64_t maska = znaki.maska(z.kod);
            // Only the low four bits of the cell colour choose the palette entry, which keeps the
            // index in 0..15.
            const QRgb kolor = KolorPiksela(paleta[std::size_t(z.kolor & 15)]);
            for (int y = 0; y < 8; ++y) {
                // Writes straight into image row r * 8 + y, starting at the cell's first pixel
                // column c * 8. With Format_RGB32 each pixel is one QRgb.
                auto* linia = reinterpret_cast<QRgb*>(obraz.scanLine(r * 8 + y)) + c * 8;
                for (int x = 0; x < 8; ++x)
                    linia[x] = (maska >> (y * 8 + x)) & 1 ? kolor : tlo;
            }
        }
    return obraz;
}

}  // namespace

// tablica_ and teksty_ are kept as references, so the caller's objects must outlive the dialog.
// The widgets take their starting values from poczatek before any signal is connected, so those
// values trigger no refresh.
TDialogImportu::TDialogImportu(QWidget* rodzic, const QImage& podglad, const TablicaZnakow& tablica,
                               const Paleta& paleta, const QStringList& nazwyKolorow, const Poczatek& poczatek,
                               const ListaNazw& teksty)
    : QDialog(rodzic), podglad_(podglad), tablica_(tablica), paleta_(paleta), tloDokumentu_(poczatek.tloDokumentu),
      teksty_(teksty)
{
    setObjectName(QStringLiteral("DialogImportu"));
    setWindowTitle(QStringLiteral("Import obrazu"));

    LabelPodglad = new QLabel(this);
    LabelPodglad->setFixedSize(PODGLAD_SZEROKOSC, PODGLAD_WYSOKOSC);
    LabelPodglad->setAlignment(Qt::AlignCenter);
    LabelKolumny = new QLabel(QStringLiteral("Kolumny:"), this);
    LabelWiersze = new QLabel(QStringLiteral("Wiersze:"), this);
    SpinKolumny = new QSpinBox(this);
    SpinWiersze = new QSpinBox(this);
    for (QSpinBox* s : {SpinKolumny, SpinWiersze})
        s->setRange(1, MAKS_BOK_IMPORTU);
    // The ranges are set first, so a starting size outside 1..MAKS_BOK_IMPORTU is clamped by the
    // spin box.
    SpinKolumny->setValue(poczatek.kolumny);
    SpinWiersze->setValue(poczatek.wiersze);
    LabelTlo = new QLabel(QStringLiteral("Tło:"), this);
    ComboTlo = new QComboBox(this);
    // Uses the language's text for the automatic item, or a built-in Polish one when the language
    // has none.
    const QString automatyczne = teksty.wartosc(QStringLiteral("import_tlo_auto"));
    ComboTlo->addItem(automatyczne.isEmpty() ? QStringLiteral("automatyczne") : automatyczne);
    // Item i + 1 is colour i, which is why wybor subtracts one. A colour with no name given shows
    // its number instead.
    for (int i = 0; i < LICZBA_KOLOROW; ++i)
        ComboTlo->addItem(i < nazwyKolorow.size() ? nazwyKolorow[i] : QString::number(i));
    CheckShifted = new QCheckBox(QStringLiteral("Zestaw z małymi literami"), this);
    CheckShifted->setChecked(poczatek.shifted);
    CheckDithering = new QCheckBox(QStringLiteral("Dithering"), this);
    RadioNowyDokument = new QRadioButton(QStringLiteral("Nowy dokument"), this);
    RadioNowaWarstwa = new QRadioButton(QStringLiteral("Nowa warstwa bieżącej klatki"), this);
    RadioNowyDokument->setChecked(true);
    // A new document is the starting choice. The layer choice can only be taken when
    // poczatek.mozeWarstwa is set.
    RadioNowaWarstwa->setEnabled(poczatek.mozeWarstwa);
    LabelKomunikat = new QLabel(this);
    LabelKomunikat->setWordWrap(true);
    LabelKomunikat->setStyleSheet(QStringLiteral("color: #b00020"));
    PasekPostepu = new QProgressBar(this);
    PasekPostepu->setVisible(false);
    BAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setDefault(true);

    // Gives the widgets the object names of the form. Each pointer sits beside its name in one
    // list.
    const std::pair<QWidget*, const char*> nazwy[] = {
        {LabelPodglad, "LabelPodglad"}, {LabelKolumny, "LabelKolumny"}, {SpinKolumny, "SpinKolumny"},
        {LabelWiersze, "LabelWiersze"}, {SpinWiersze, "SpinWiersze"}, {LabelTlo, "LabelTlo"}, {ComboTlo, "ComboTlo"},
        {CheckShifted, "CheckShifted"}, {CheckDithering, "CheckDithering"}, {RadioNowyDokument, "RadioNowyDokument"},
        {RadioNowaWarstwa, "RadioNowaWarstwa"}, {LabelKomunikat, "LabelKomunikat"}, {PasekPostepu, "PasekPostepu"},
        {BAnuluj, "BAnuluj"}, {BOK, "BOK"}};
    for (const auto& [w, n] : nazwy)
        w->setObjectName(QLatin1StringView(n));

    auto* siatka = new QGridLayout();
    siatka->addWidget(LabelKolumny, 0, 0);
    siatka->addWidget(SpinKolumny, 0, 1);
    siatka->addWidget(LabelWiersze, 1, 0);
    siatka->addWidget(SpinWiersze, 1, 1);
    siatka->addWidget(LabelTlo, 2, 0);
    siatka->addWidget(ComboTlo, 2, 1);
    siatka->addWidget(CheckShifted, 3, 0, 1, 2);
    siatka->addWidget(CheckDithering, 4, 0, 1, 2);
    siatka->addWidget(RadioNowyDokument, 5, 0, 1, 2);
    siatka->addWidget(RadioNowaWarstwa, 6, 0, 1, 2);
    siatka->setRowStretch(7, 1);
    auto* gora = new QHBoxLayout();
    gora->addWidget(LabelPodglad);
    gora->addLayout(siatka);
    auto* dol = new QHBoxLayout();
    dol->addWidget(PasekPostepu, 1);
    dol->addStretch(0);
    dol->addWidget(BAnuluj);
    dol->addWidget(BOK);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(LabelKomunikat);
    uklad->addLayout(dol);

    // While a conversion runs (trwa_), Cancel only sets the flag that Postep's callback returns,
    // and the dialog stays open. Before a conversion starts, Cancel rejects the dialog.
    connect(BAnuluj, &QPushButton::clicked, this, [this] {
        if (trwa_)
            anulowano_ = true;
        else
            reject();
    });
    // Escape or closing the window while frames are converted stops the conversion too.
    connect(this, &QDialog::rejected, this, [this] {
        if (trwa_)
            anulowano_ = true;
    });
    // OK checks the options again and accepts only when OdmowaOpcji gives no reason to refuse.
    // Odswiez also disables the button in that case.
    connect(BOK, &QPushButton::clicked, this, [this] {
        if (OdmowaOpcji(wybor().opcje).isEmpty())
            accept();
    });
    // Every change to an option converts the preview again.
    connect(SpinKolumny, &QSpinBox::valueChanged, this, &TDialogImportu::Odswiez);
    connect(SpinWiersze, &QSpinBox::valueChanged, this, &TDialogImportu::Odswiez);
    connect(ComboTlo, &QComboBox::currentIndexChanged, this, &TDialogImportu::Odswiez);
    connect(CheckShifted, &QCheckBox::toggled, this, &TDialogImportu::Odswiez);
    connect(CheckDithering, &QCheckBox::toggled, this, &TDialogImportu::Odswiez);
    // A layer shows over the document's background, so it is matched against that one.
    connect(RadioNowaWarstwa, &QRadioButton::toggled, this, [this](bool warstwa) {
        // The combo index is the colour plus one, so a document background of 6 selects item 7.
        if (warstwa)
            ComboTlo->setCurrentIndex(tloDokumentu_ + 1);
        // The combo stays locked while a layer is chosen. Going back to a new document unlocks it,
        // but the background set here stays selected.
        ComboTlo->setEnabled(!warstwa);
        Odswiez();
    });
    // Draws the first preview from the starting values.
    Odswiez();
}

TDialogImportu::~TDialogImportu() = default;

// Reads every choice straight from the widgets, so the result reflects the dialog as it stands
// now. Combo item 0 becomes TLO_AUTO and item n becomes colour n - 1.
WyborImportu TDialogImportu::wybor() const
{
    WyborImportu w;
    w.opcje.kolumny = SpinKolumny->value();
    w.opcje.wiersze = SpinWiersze->value();
    w.opcje.tlo = ComboTlo->currentIndex() == 0 ? TLO_AUTO : ComboTlo->currentIndex() - 1;
    w.opcje.shifted = CheckShifted->isChecked();
    w.opcje.dithering = CheckDithering->isChecked();
    w.opcje.paleta = paleta_;
    w.nowaWarstwa = RadioNowaWarstwa->isChecked();
    return w;
}

// Builds the character matching for one character set the first time that set is asked for. It is
// kept in znaki_[0] (unshifted) or znaki_[1] (shifted), so toggling the check box does not rebuild
// it. It uses the palette fixed at construction.
const DopasowanieZnakow& TDialogImportu::Znaki(bool shifted)
{
    std::unique_ptr<DopasowanieZnakow>& z = znaki_[shifted ? 1 : 0];
    if (!z)
        z = std::make_unique<DopasowanieZnakow>(tablica_, shifted, paleta_);
    return *z;
}

// When the options are refused, OK is disabled, the message shows the language's text or else the
// refusal itself, and the preview is emptied. Otherwise the whole preview picture is converted
// again on every call.
void TDialogImportu::Odswiez()
{
    const WyborImportu w = wybor();
    const QString odmowa = OdmowaOpcji(w.opcje);
    BOK->setEnabled(odmowa.isEmpty());
    if (!odmowa.isEmpty()) {
        const QString tekst = teksty_.wartosc(QStringLiteral("import_zle_opcje"));
        LabelKomunikat->setText(tekst.isEmpty() ? odmowa : tekst);
        LabelPodglad->clear();
        return;
    }
    LabelKomunikat->clear();
    const DopasowanieZnakow& znaki = Znaki(w.opcje.shifted);
    const QImage obraz = ObrazKomorek(KonwertujObraz(podglad_, w.opcje, znaki), znaki, paleta_);
    // FastTransformation scales to the nearest pixel, so the character pixels stay sharp instead
    // of blurred.
    LabelPodglad->setPixmap(QPixmap::fromImage(
        obraz.scaled(LabelPodglad->size(), Qt::KeepAspectRatio, Qt::FastTransformation)));
}

// Locks every choice and OK, and sets trwa_ so that Cancel, Escape and closing only set
// anulowano_. Then it shows the dialog as modal. processEvents lets it paint before the caller's
// conversion takes over the event loop.
void TDialogImportu::PokazPostep()
{
    trwa_ = true;
    anulowano_ = false;
    for (QWidget* w : std::initializer_list<QWidget*>{SpinKolumny, SpinWiersze, ComboTlo, CheckShifted, CheckDithering,
                                                      RadioNowyDokument, RadioNowaWarstwa, BOK})
        w->setEnabled(false);
    // A 0..0 range makes the bar show a busy animation until the first call of the callback with a
    // known total.
    PasekPostepu->setRange(0, 0);
    PasekPostepu->setVisible(true);
    setModal(true);
    show();
    QCoreApplication::processEvents();
}

PostepImportu TDialogImportu::Postep()
{
    // Called during the conversion with the work done and the total. With a positive total, the
    // value is capped at it, so 12 of 10 shows 10. With a total of 0 or less, the bar is left
    // unchanged.
    return [this](int zrobione, int wszystkie) {
        if (wszystkie > 0) {
            PasekPostepu->setRange(0, wszystkie);
            PasekPostepu->setValue(std::min(zrobione, wszystkie));
        }
        // Lets Cancel clicks arrive between reports. Returning false asks the conversion to stop.
        QCoreApplication::processEvents();
        return !anulowano_;
    };
}
