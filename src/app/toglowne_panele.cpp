// SPDX-License-Identifier: GPL-3.0-or-later
// Workspace panels: showing and stacking the tool panels, workspace size, border and background
// colours, colour redefinition, and the cursor colour (menu, shortcuts, status bar box).
#include "app/kontrolki.h"
#include "app/polecenia/kolory.h"
#include "app/toglowne.h"
#include "app/warstwyklatki.h"
#include "display/paleta.h"
#include "editing/klawiatura.h"
#include "editing/wymiary.h"
#include "settings/ustawienia.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QAbstractItemView>
#include <QFocusEvent>
#include <QLineEdit>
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
    // Enter in a size field confirms it, as the panel's button (a command, polecenia/panele.cpp).
    connect(PanelWymiaryKolumn, &QLineEdit::returnPressed, PanelWymiaryOK, &QPushButton::click);
    connect(PanelWymiaryWierszy, &QLineEdit::returnPressed, PanelWymiaryOK, &QPushButton::click);

    connect(Status, &TPasekStatusu::kliknietoPanel, this, &TOGlowne::StatusPanels7Click);
    connect(ComboKolory, &QComboBox::activated, this, &TOGlowne::ComboKoloryCloseUp);
    // The box shows the cursor colour; whatever sets it sets the colour typing uses.
    connect(ComboKolory, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            Stan().kolorKursora = i;
    });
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

void TOGlowne::PokazPanel(TPanelNarzedzi* panel)
{
    // Opening or closing refills the panel from the current state; unconfirmed edits are dropped.
    QWidget* fokus = nullptr;
    if (panel == PanelWymiary) {
        PanelWymiaryKolumn->setText(QString::number(Dokument().szerokosc()));
        PanelWymiaryWierszy->setText(QString::number(Dokument().wysokosc()));
        fokus = PanelWymiaryKolumn;
    } else if (panel == PanelKoloryTla) {
        ComboKolorRamki->setCurrentIndex(Dokument().kolorRamki);
        ComboKolorTla->setCurrentIndex(Dokument().kolorTla);
        fokus = ComboKolorRamki;
    } else if (panel == PanelWlasciwosciInfo) {
        PokazWlasciwosci();
        fokus = PanelWlasciwosciAutor;
    } else if (panel == PanelWarstwy) {
        fokus = listawarstwy;
    }
    panel->setVisible(panel->isHidden());
    UlozPanele();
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

void TOGlowne::OdswiezPanele()
{
    PanelWymiaryKolumn->setText(QString::number(Dokument().szerokosc()));
    PanelWymiaryWierszy->setText(QString::number(Dokument().wysokosc()));
    ComboKolorRamki->setCurrentIndex(Dokument().kolorRamki);
    ComboKolorTla->setCurrentIndex(Dokument().kolorTla);
    PokazWlasciwosci();
    warstwyKlatki->OdswiezPoKroku();
}

void TOGlowne::OdswiezProbki()
{
    const bool opisy = CPokazKolory->isChecked();
    for (int i = 0; i < 16; ++i) {
        QPushButton* b = PKolor[std::size_t(i)];
        const QColor kolor(KolorPalety(paleta, i));
        QPalette p = b->palette();
        p.setColor(QPalette::Button, kolor);
        p.setColor(QPalette::Window, kolor);
        if (opisy)
            p.setColor(QPalette::ButtonText,
                       QColor((kolor.red() + 128) % 256, (kolor.green() + 128) % 256, (kolor.blue() + 128) % 256));
        b->setPalette(p);
        b->setText(opisy ? nazwyKolorow.value(i) : QString());
    }
    for (QComboBox* c : {ComboKolory, ComboKolorRamki, ComboKolorTla})
        for (int i = 0; i < 16 && i < c->count(); ++i)
            c->setItemIcon(i, Probka(KolorPalety(paleta, i)));
}

void TOGlowne::WczytajKoloryUzytkownika()
{
    ListaNazw lista;
    if (!CzytajPlikListy(folderDanych, QString::fromLatin1(PLIK_KOLOROW_UZYTKOWNIKA), lista))
        return;
    const auto kolory = CzytajKoloryUzytkownika(lista);
    for (int i = 0; i < 16; ++i)
        if (kolory[std::size_t(i)])
            QColorDialog::setCustomColor(i, QColor(KolorPiksela(*kolory[std::size_t(i)])));
}

void TOGlowne::PokazKolorKursora()
{
    ComboKolory->setCurrentIndex(Stan().kolorKursora);
    Status->ustawTekst(7, QStringLiteral("  ") + nazwyKolorow.value(Stan().kolorKursora) + QStringLiteral("  "));
}

void TOGlowne::StatusPanels7Click(int panel)
{
    if (panel != 7 || !::MoznaEdytowac(*this))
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
    if (ComboKolory->currentIndex() >= 0) {
        Status->ustawTekst(7, QStringLiteral("  ") + ComboKolory->currentText());
        ::UstawKolorKursora(*this, ComboKolory->currentIndex());
    }
}
