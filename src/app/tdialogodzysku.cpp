// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tdialogodzysku.h"

#include "base/listanazw.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Makes one row per recovery file, in the order given, and keeps the window above other windows.
// Every caption comes from teksty with no built-in fallback, so a missing key shows empty.
TDialogOdzysku::TDialogOdzysku(QWidget* rodzic, const QList<PlikOdzysku>& pliki, const ListaNazw& teksty)
    : QDialog(rodzic, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    const auto tekst = [&teksty](const char* klucz) { return teksty.wartosc(QString::fromLatin1(klucz)); };
    setObjectName(QStringLiteral("DialogOdzysku"));
    setWindowTitle(tekst("odzysk_tytul"));

    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(14, 14, 14, 10);
    uklad->setSpacing(10);
    LabelInfo = new QLabel(tekst("odzysk_info"), this);
    LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
    LabelInfo->setWordWrap(true);
    uklad->addWidget(LabelInfo);

    lista = new QTreeWidget(this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setRootIsDecorated(false);
    lista->setHeaderLabels({tekst("odzysk_dokument"), tekst("odzysk_czas"), tekst("odzysk_rozmiar")});
    // The default locale formats the write time in its short form and the size in its own
    // data-size units.
    const QLocale jezyk;
    for (const PlikOdzysku& p : pliki) {
        // A file with no document name shows the caption used for a new document.
        const QString nazwa = p.nazwaDokumentu.isEmpty() ? tekst("nowy_dokument_caption") : p.nazwaDokumentu;
        auto* w = new QTreeWidgetItem(
            lista, {nazwa, jezyk.toString(p.czas, QLocale::ShortFormat), jezyk.formattedDataSize(p.rozmiar)});
        // The size column is right-aligned so the numbers line up.
        w->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    lista->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lista->setMinimumWidth(460);
    uklad->addWidget(lista);

    auto* rzad = new QHBoxLayout();
    rzad->addStretch(1);
    GPrzywroc = new QPushButton(tekst("odzysk_przywroc"), this);
    GPrzywroc->setObjectName(QStringLiteral("GPrzywroc"));
    GPrzywroc->setDefault(true);
    GUsun = new QPushButton(tekst("odzysk_usun"), this);
    GUsun->setObjectName(QStringLiteral("GUsun"));
    GPozniej = new QPushButton(tekst("odzysk_pozniej"), this);
    GPozniej->setObjectName(QStringLiteral("GPozniej"));
    for (QPushButton* b : {GPrzywroc, GUsun, GPozniej})
        rzad->addWidget(b);
    uklad->addLayout(rzad);

    // exec returns the Odpowiedz value passed to done. Pozniej is 0, the same as
    // QDialog::Rejected, which is why Escape means Pozniej.
    connect(GPrzywroc, &QPushButton::clicked, this, [this] { done(Przywroc); });
    connect(GUsun, &QPushButton::clicked, this, [this] { done(Usun); });
    // Esc rejects, which is Pozniej.
    connect(GPozniej, &QPushButton::clicked, this, [this] { done(Pozniej); });
    // Restore and Delete are enabled only while a row is chosen. With an empty list, neither is.
    const auto wlacz = [this] { GPrzywroc->setEnabled(wybrany() >= 0); GUsun->setEnabled(wybrany() >= 0); };
    connect(lista, &QTreeWidget::currentItemChanged, this, wlacz);
    // Chooses the first row. With no files, topLevelItem(0) is null and no row is chosen.
    wybierz(0);
    wlacz();
}

int TDialogOdzysku::wybrany() const
{
    // The index among the top-level rows of the current item, or -1 when there is no current item.
    return lista->currentItem() ? lista->indexOfTopLevelItem(lista->currentItem()) : -1;
}

void TDialogOdzysku::wybierz(int wiersz)
{
    lista->setCurrentItem(lista->topLevelItem(wiersz));
}
