// Workspace panels: showing and stacking the tool panels, workspace size, border and background
// colours, colour redefinition, and the cursor colour (menu, shortcuts, status bar box).
#include "app/kontrolki.h"
#include "app/polecenia/kolory.h"
#include "app/toglowne.h"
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
    for (const char* n : {"MWlasciwosciWymiary", "MWlasciwosciKolory", "MPrzedefiniujKolory", "MWlasciwosciInfo",
                          "MManadzerWarstw", "MMenadzerKlatek"})
        Podlacz(QString::fromLatin1(n), &TOGlowne::MPokazPanelClick);
    Podlacz(QStringLiteral("MWlasciwosciWszystkie"), &TOGlowne::MWlasciwosciWszystkieClick);
    PodlaczPrzycisk(PanelWymiaryOK, &TOGlowne::PanelWymiaryOKClick);
    PodlaczPrzycisk(PanelKoloryOK, &TOGlowne::PanelKoloryOKClick);
    PodlaczPrzycisk(GPrzywrocKolory, &TOGlowne::GPrzywrocKoloryClick);
    for (QPushButton* b : PKolor)
        PodlaczPrzycisk(b, &TOGlowne::PKolor0Click);
    connect(CPokazKolory, &QCheckBox::clicked, this, &TOGlowne::CPokazKoloryClick);
    connect(PanelWymiaryKolumn, &QLineEdit::returnPressed, this, &TOGlowne::PanelWymiaryOKClick);
    connect(PanelWymiaryWierszy, &QLineEdit::returnPressed, this, &TOGlowne::PanelWymiaryOKClick);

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

void TOGlowne::MPokazPanelClick()
{
    const QString nadawca = sender() ? sender()->objectName() : QString();
    const std::pair<const char*, TPanelNarzedzi*> panele[] = {
        {"MWlasciwosciWymiary", PanelWymiary}, {"MWlasciwosciKolory", PanelKoloryTla},
        {"MPrzedefiniujKolory", PanelEdytorKolorow}, {"MWlasciwosciInfo", PanelWlasciwosciInfo},
        {"MManadzerWarstw", PanelWarstwy}, {"MMenadzerKlatek", PanelKlatki},
    };
    for (const auto& [nazwa, panel] : panele)
        if (nadawca == QLatin1String(nazwa))
            PokazPanel(panel);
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
}

void TOGlowne::MWlasciwosciWszystkieClick()
{
    for (TPanelNarzedzi* p : {PanelWlasciwosciInfo, PanelKoloryTla, PanelWymiary})
        p->hide();
    for (TPanelNarzedzi* p : {PanelWlasciwosciInfo, PanelKoloryTla, PanelWymiary})
        PokazPanel(p);
}

void TOGlowne::PanelWymiaryOKClick()
{
    if (!::MoznaZmieniac(*this))
        return;
    if (Stan().wklejanie) {
        Komunikat(QStringLiteral("trwa_ustawianie_obiektu"));
        return;
    }
    const std::int32_t k = CzytajWymiar(PanelWymiaryKolumn->text(), Dokument().szerokosc());
    const std::int32_t w = CzytajWymiar(PanelWymiaryWierszy->text(), Dokument().wysokosc());
    if (const QString odmowa = OdmowaWymiarow(k, w); !odmowa.isEmpty()) {
        Komunikat(odmowa);
        return;
    }
    PanelWymiaryKolumn->setText(QString::number(k));
    PanelWymiaryWierszy->setText(QString::number(w));
    sesja->ZmienRozmiar(k, w);
    Stan().kursorWiersz = Stan().kursorKolumna = Stan().zaznaczenieWiersz = Stan().zaznaczenieKolumna = 0;
    RysujEkran();
    Komunikat(QStringLiteral("zmieniono_wielkosc_ekranu"), QStringLiteral("%1x%2").arg(k).arg(w));
    if (CWymiaryDomyslne->isChecked()) {
        ZapiszDomyslneWymiary(ustawienia, k, w);
        ZapiszUstawienia();
    }
}

void TOGlowne::PanelKoloryOKClick()
{
    if (!::MoznaZmieniac(*this))
        return;
    sesja->ZmienKolory(ComboKolorRamki->currentIndex(), ComboKolorTla->currentIndex());
    if (CKoloryDomyslne->isChecked()) {
        ZapiszDomyslneKolory(ustawienia, Dokument().kolorRamki, Dokument().kolorTla);
        ZapiszUstawienia();
    }
    BudujZnaki();
    RysujEkran();
}

void TOGlowne::CPokazKoloryClick()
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

void TOGlowne::PKolor0Click()
{
    const auto it = std::find(PKolor.begin(), PKolor.end(), sender());
    if (it == PKolor.end())
        return;
    const std::size_t numer = std::size_t(it - PKolor.begin());
    QColorDialog dialog(QColor(KolorPalety(paleta, int(numer))), this);
    dialog.setObjectName(QStringLiteral("ColorDialog1"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    paleta[numer] = KolorZPiksela(dialog.selectedColor().rgb());
    CPokazKoloryClick();
    ZapiszKoloryUzytkownika();
    ZapiszPalete(ustawienia, paleta);
    ZapiszUstawienia();
    BudujZnaki();
    RysujEkran();
}

void TOGlowne::GPrzywrocKoloryClick()
{
    paleta = DOMYSLNA_PALETA;
    CPokazKoloryClick();
    ZapiszPalete(ustawienia, paleta);
    ZapiszUstawienia();
    BudujZnaki();
    RysujEkran();
    Komunikat(QStringLiteral("przywrocono_kolory"));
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

void TOGlowne::ZapiszKoloryUzytkownika()
{
    std::array<std::uint32_t, 16> kolory{};
    for (int i = 0; i < 16; ++i)
        kolory[std::size_t(i)] = KolorZPiksela(QColorDialog::customColor(i).rgb());
    ZapiszPlikListy(folderDanych, QString::fromLatin1(PLIK_KOLOROW_UZYTKOWNIKA),
                    ::ZapiszKoloryUzytkownika(kolory));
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
