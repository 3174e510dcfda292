// SPDX-License-Identifier: GPL-3.0-or-later
// Workspace panels: showing and stacking the tool panels, the fields of the size, colour and author
// panels (their "Gotowe!" runs the panel commands with what the fields hold), the palette swatches
// and the cursor colour's box in the status bar.
#include "app/kontrolki.h"
#include "app/polecenia/kolory.h"
#include "app/polecenia/panele.h"
#include "app/toglowne.h"
#include "display/paleta.h"
#include "model/wlasciwosci.h"
#include "settings/ustawienia.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// A swatch as the colour boxes show it: grey frame, white ring, the colour.
QIcon Probka(QRgb kolor)
{
    QPixmap obraz(20, 14);
    obraz.fill(QColor(0x50, 0x50, 0x50));
    QPainter p(&obraz);
    p.fillRect(1, 1, 18, 12, Qt::white);
    p.fillRect(2, 2, 16, 10, QColor(kolor));
    return QIcon(obraz);
}

}  // namespace

void TOGlowne::PodlaczPanele()
{
    // "Gotowe!" of the size panel, or Enter in one of its fields; the fields then show the size
    // the workspace has.
    const auto wymiary = [this] {
        ZmienWymiary(uslugi_, PanelWymiaryKolumn->text(), PanelWymiaryWierszy->text(), CWymiaryDomyslne->isChecked());
        PokazWymiary();
    };
    connect(PanelWymiaryOK, &QPushButton::clicked, this, wymiary);
    connect(PanelWymiaryKolumn, &QLineEdit::returnPressed, this, wymiary);
    connect(PanelWymiaryWierszy, &QLineEdit::returnPressed, this, wymiary);
    PanelWymiaryOK->setEnabled(true);
    connect(PanelKoloryOK, &QPushButton::clicked, this, [this] {
        ZmienKoloryEkranu(uslugi_, ComboKolorRamki->currentIndex(), ComboKolorTla->currentIndex(),
                          CKoloryDomyslne->isChecked());
    });
    PanelKoloryOK->setEnabled(true);
    connect(PanelWlasciwosciOK, &QPushButton::clicked, this, [this] {
        ZmienWlasciwosci(uslugi_, PanelWlasciwosciAutor->text(), PanelWlasciwosciNazwa->text(),
                         CPanelWlasciwosciDefault->isChecked());
    });
    PanelWlasciwosciOK->setEnabled(true);
    // The names on the swatches are the panel's own view.
    connect(CPokazKolory, &QAbstractButton::clicked, this, [this] { OdswiezProbki(); });
    CPokazKolory->setEnabled(true);

    connect(Status, &TPasekStatusu::kliknietoPanel, this, &TOGlowne::StatusPanels7Click);
    connect(ComboKolory, &QComboBox::activated, this, &TOGlowne::ComboKoloryCloseUp);
    Filtruj(ComboKolory, [this](QEvent* z) {
        // Its own list opening is not leaving the box.
        if (z->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(z)->reason() != Qt::PopupFocusReason
            && !ComboKolory->view()->isVisible())
            ComboKoloryExit();
        return false;
    });
}

void TOGlowne::PrzelaczPanel(const QString& nazwaPanelu)
{
    for (TPanelNarzedzi* p : PaneleNarzedzi())
        if (p->objectName() == nazwaPanelu)
            PokazPanel(p);
}

void TOGlowne::UkryjPanel(const QString& nazwaPanelu)
{
    for (TPanelNarzedzi* p : PaneleNarzedzi())
        if (p->objectName() == nazwaPanelu)
            p->hide();
}

void TOGlowne::PokazPanel(TPanelNarzedzi* panel)
{
    // Opening or closing refills the panel from the current state; unconfirmed edits are dropped.
    QWidget* fokus = nullptr;
    if (panel == PanelWymiary) {
        PokazWymiary();
        fokus = PanelWymiaryKolumn;
    } else if (panel == PanelKoloryTla) {
        PokazKoloryEkranu();
        fokus = ComboKolorRamki;
    } else if (panel == PanelWlasciwosciInfo) {
        PokazWlasciwosci();
        fokus = PanelWlasciwosciAutor;
    } else if (panel == PanelWarstwy) {
        fokus = listawarstwy;
    }
    panel->setVisible(panel->isHidden());
    UlozPanele();
    if (panel == PanelPaletaZnakow)
        PokazPalete();
    if (!panel->isHidden()) {
        ukladTools->removeWidget(panel);
        ukladTools->insertWidget(0, panel);
        Tools->verticalScrollBar()->setValue(0);
        if (fokus)
            fokus->setFocus();
    } else {
        Edit1->setFocus();
    }
    UlozPanele();
}

void TOGlowne::PokazWymiary()
{
    PanelWymiaryKolumn->setText(QString::number(Dokument().szerokosc()));
    PanelWymiaryWierszy->setText(QString::number(Dokument().wysokosc()));
}

void TOGlowne::PokazKoloryEkranu()
{
    ComboKolorRamki->setCurrentIndex(Dokument().kolorRamki);
    ComboKolorTla->setCurrentIndex(Dokument().kolorTla);
}

void TOGlowne::PokazWlasciwosci()
{
    PanelWlasciwosciAutor->setText(Dokument().autor);
    PanelWlasciwosciNazwa->setText(Dokument().nazwa);
    PanelWlasciwosciData->setText(
        PoleDaty(Dokument().data, QLocale::system(), tekstyJezyka_.wartosc(QStringLiteral("brak_danych_data"))));
}

void TOGlowne::OdswiezProbki()
{
    const bool opisy = CPokazKolory->isChecked();
    for (int i = 0; i < 16; ++i) {
        QPushButton* b = PKolor[std::size_t(i)];
        const QColor kolor(KolorPalety(widok_.paleta(), i));
        QPalette p = b->palette();
        p.setColor(QPalette::Button, kolor);
        p.setColor(QPalette::Window, kolor);
        if (opisy)
            p.setColor(QPalette::ButtonText,
                       QColor((kolor.red() + 128) % 256, (kolor.green() + 128) % 256, (kolor.blue() + 128) % 256));
        b->setPalette(p);
        b->setText(opisy ? nazwyKolorow_.value(i) : QString());
    }
    for (QComboBox* c : {ComboKolory, ComboKolorRamki, ComboKolorTla})
        for (int i = 0; i < 16 && i < c->count(); ++i)
            c->setItemIcon(i, Probka(KolorPalety(widok_.paleta(), i)));
}

void TOGlowne::WczytajKoloryUzytkownika()
{
    ListaNazw lista;
    if (!CzytajPlikListy(ustawienia_.folderDanych(), QString::fromLatin1(PLIK_KOLOROW_UZYTKOWNIKA), lista))
        return;
    const auto kolory = CzytajKoloryUzytkownika(lista);
    for (int i = 0; i < 16; ++i)
        if (kolory[std::size_t(i)])
            QColorDialog::setCustomColor(i, QColor(KolorPiksela(*kolory[std::size_t(i)])));
}

void TOGlowne::StatusPanels7Click(int panel)
{
    if (panel != 7 || !::MoznaEdytowac(uslugi_))
        return;
    Status->ustawMinimalnaSzerokosc(7, 150);
    ComboKolory->setGeometry(Status->panel(7)->rect());
    ComboKolory->show();
    ComboKolory->raise();
    ComboKolory->setFocus();
    ComboKolory->showPopup();
}

void TOGlowne::ComboKoloryCloseUp()
{
    ComboKolory->hidePopup();
    ComboKoloryExit();
    Edit1->setFocus();
}

void TOGlowne::ComboKoloryExit()
{
    if (ComboKolory->isHidden())
        return;
    Status->ustawMinimalnaSzerokosc(7, 35);
    ComboKolory->hide();
    // The box chose a colour: the command sets it (or refuses, and the box shows the one there is).
    if (ComboKolory->currentIndex() >= 0)
        ::UstawKolorKursora(uslugi_, ComboKolory->currentIndex());
    PokazKolorKursora();
}
