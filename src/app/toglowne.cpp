// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and close of the main window, and how it follows the session and the view state.
#include "app/toglowne.h"

#include "app/kontrolki.h"
#include "app/ostatniepliki.h"
#include "app/polecenia/pliki.h"
#include "app/podklad.h"
#include "app/uslugi/autozapissesji.h"
#include "app/uslugi/strazpliku.h"
#include "app/upuszczanie.h"
#include "app/warstwyklatki.h"
#include "files/folderdanych.h"
#include "text/jezykwbudowany.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

// The icons live in a resource of this static library; registering it keeps the linker from
// dropping it.
static void ZarejestrujIkony()
{
    Q_INIT_RESOURCE(ikony);
}

TOGlowne::TOGlowne(QWidget* rodzic) : QMainWindow(rodzic)
{
    ZarejestrujIkony();
    // 1. The form and its components.
    setObjectName(QStringLiteral("OGlowne"));
    setWindowTitle(QStringLiteral("Kaleidra"));
    for (const QString& nazwa : NazwyKolorowWbudowane())
        nazwyKolorow_.append(nazwa);
    BudujUklad();
    BudujKolumne();
    BudujMenu();
    warstwyKlatki_ = new TWarstwyKlatki(
        uslugi_,
        {listawarstwy, GWarstwaTop, GWarstwaUp, GWarstwaDown, GWarstwaBottom, GWarstwaUsun, PanelKlatki,
         PanelKlatkiNumer, PanelKlatkiCzas, PanelKlatkiCzasOK, {GKlatkaPierwsza, GKlatkaWczesniej, GKlatkaNaPrzod, GKlatkaDoPrzodu},
         {GKlatkaOstatnia, GKlatkaDalej, GKlatkaNaSpod, GKlatkaDoTylu}, Akcja(QStringLiteral("MPodgladAnimacji"))},
        this);
    connect(warstwyKlatki_, &TWarstwyKlatki::klatkaNaEkranieZmieniona, this, [this] { RysujEkran(); });
    PodlaczHandlery();
    PodlaczMapeIPomoc();
    PodlaczOkno();

    // 2.-3. Paths: the user's data folder, and the shipped data read where it is installed.
    const QString domDanych = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folderProgramu = QCoreApplication::applicationDirPath();
    ustawienia_.UstawFolderDanych(WybierzFolderDanych(domDanych, folderProgramu));
    ustawienia_.UstawDane(MiejscaDanychDla(domDanych, folderProgramu));
    OdlozStareKopie(ustawienia_.dane());

    // The window shows the session and the view state as they tell their changes.
    connect(&sesja_, &UchwytSesji::zmieniono, this, &TOGlowne::PoZmianie);
    connect(&sesja_, &UchwytSesji::zamieniona, this, &TOGlowne::PoZamianie);
    connect(&widok_, &StanWidoku::zmieniono, this, &TOGlowne::PoZmianieWidoku);

    // 4.-6. State, language, settings (which end with a new document).
    InicjujStan();
    ZastosujJezyk();
    WczytajUstawienia();
    PodlaczOdzysk();

    // 7.-10. Properties panel, colour descriptions, then the glyph sheets and the first picture, or
    // the file named on the command line.
    PokazWlasciwosci();
    OdswiezProbki();
    PokazZaznaczenia();
    OtworzZLiniiPolecen(QCoreApplication::arguments());
    PoStarcie();
}

TOGlowne::~TOGlowne()
{
    // The base class hides the children only after this window's members are gone; the layer
    // list must not ask its model about the language table or the document by then, and nothing
    // may follow the session any more.
    zamykanie_ = true;
    sesja_.disconnect(this);
    widok_.disconnect(this);
    if (listawarstwy)
        listawarstwy->setModel(nullptr);
}

void TOGlowne::PodlaczHandlery()
{
    PodlaczKlawiature();
    PodlaczPanele();
    PodlaczNarzedzia();
    PodlaczRysowanie();
    // The commands that live in their own files, by the names of their menu items.
    for (const auto& [nazwa, polecenie] : Polecenia().wszystkie())
        Podlacz(nazwa, polecenie);
    // The recent files of the File menu, and project files dropped on the window.
    SledzOstatnie(*findChild<QMenu*>(QStringLiteral("MPlikMenu")), *findChild<QMenu*>(QStringLiteral("MOstatnieMenu")),
                  ustawienia_);
    new TUpuszczanie(this, uslugi_);
    new TPodklad(this, uslugi_, *Image1);
}

void TOGlowne::InicjujStan()
{
    // The key receivers stay focusable but out of sight.
    Edit1->move(0, -100);
    EditZawijanie->move(0, -120);

    listawarstwy->header()->setStretchLastSection(true);

    PokazKolorKursora();
    PanelKlatkiNumer->setText(QStringLiteral("1 / 1"));

    tekstyKomponentow_.clear();
    tekstyJezyka_ = ListaNazw(TekstyWbudowane());
    ustawienia_.lista() = ListaNazw(QStringList{QStringLiteral("kolor_mapy=0xFF0000")});

    // Shortcuts the menu table does not carry.
    const std::pair<const char*, QKeySequence> skroty[] = {
        {"MGoUp", QKeySequence(Qt::Key_PageUp)},
        {"MGoDown", QKeySequence(Qt::Key_PageDown)},
        {"MDodajWarstweNizej", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert)},
        {"MWarstwaToTop", QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_PageUp)},
        {"MWarstwaToUp", QKeySequence(Qt::SHIFT | Qt::Key_PageUp)},
        {"MWarstwaToDown", QKeySequence(Qt::SHIFT | Qt::Key_PageDown)},
        {"MWarstwaToBottom", QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_PageDown)},
        {"MZestawZnakow", QKeySequence(Qt::CTRL | Qt::Key_CapsLock)},
    };
    for (const auto& [nazwa, skrot] : skroty)
        if (QAction* a = Akcja(QString::fromLatin1(nazwa)))
            a->setShortcut(skrot);
    Akcja(QStringLiteral("MPowtorz"))->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

    for (TPanelNarzedzi* p : PaneleNarzedzi())
        p->hide();
    UlozPanele();
}

void TOGlowne::PoZmianie(const ZmianySesji& z)
{
    if (zamykanie_)
        return;
    // The picture: a new background colour needs new sheets; the size, the stack of layers, the
    // frames, the frame shown and a floating block the whole picture; cells of the frame shown
    // only those cells.
    using W = ZmianaWarstw::Rodzaj;
    const bool warstwy = std::any_of(z.warstwy.begin(), z.warstwy.end(), [](const ZmianaWarstw& w) { return w.rodzaj != W::Nazwa; });
    const bool klatki = std::any_of(z.klatki.begin(), z.klatki.end(),
                                    [](const ZmianaKlatek& k) { return k.rodzaj != ZmianaKlatek::Rodzaj::Czasy; });
    if (z.pola & PoleDokumentu::Kolory) {
        BudujZnaki();
        RysujEkran();
    } else if ((z.pola & PoleDokumentu::Rozmiar) || warstwy || klatki || (z.stan & CzescStanu::Klatka)
               || (z.stan & CzescStanu::Wklejanie)) {
        RysujEkran();
    } else {
        const std::int32_t pokazana = warstwyKlatki_->KlatkaNaEkranie();
        for (const ZmianySesji::Komorki& k : z.komorki)
            if (k.klatka == pokazana)
                RysujZnaki(k.prostokat);
    }
    if (z.pola & PoleDokumentu::Rozmiar)
        PokazWymiary();
    if (z.pola & PoleDokumentu::Kolory)
        PokazKoloryEkranu();
    if (z.pola & PoleDokumentu::Teksty)
        PokazWlasciwosci();
    if (z.historia || (z.stan & CzescStanu::Plik))
        AktualizujHistorie();
    if (z.stan & CzescStanu::Tryby)
        PokazZaznaczenia();
    if ((z.stan & CzescStanu::Wklejanie) || (z.stan & CzescStanu::Wypelnianie))
        PokazTrybEdycji();
    // A block that appears or moves is kept in view.
    if (z.stan & CzescStanu::Wklejanie)
        PokazKursor();
    if (wKlawiszu_ || wMyszy_)
        ZaplanujOdswiezenie(wKlawiszu_);
    else
        AktualizujStatus();
}

void TOGlowne::PoZamianie()
{
    // No block floats and no fill is armed in a new session.
    PokazTrybEdycji();
    AktualizujHistorie();
    PokazWymiary();
    PokazKoloryEkranu();
    PokazWlasciwosci();
    PokazZaznaczenia();
    // Start-up draws the first picture itself, once the settings and the language are in place.
    if (zamykanie_ || !gotowy_)
        return;
    // The picture never shows a document that is no longer there; the new one may have another
    // background colour, so the sheets are rebuilt too.
    BudujZnaki();
    RysujEkran();
    AktualizujStatus();
    PokazKursor();
}

void TOGlowne::PoZmianieWidoku(CzesciWidoku co)
{
    if (zamykanie_)
        return;
    if (co & CzescWidoku::Kolor)
        PokazKolorKursora();
    if (co & CzescWidoku::Paleta)
        OdswiezProbki();
    if (co & CzescWidoku::Paski)
        PokazPaski();
    if (co & CzescWidoku::Pedzel)
        OdswiezMape();
    PokazZaznaczenia();
    // Start-up builds the sheets and draws the first picture itself, once the settings, the
    // language and the document are all in place: the view the settings set is not drawn twice.
    if (!gotowy_)
        return;
    if (co & (CzescWidoku::Widok | CzescWidoku::Paleta | CzescWidoku::Zestaw)) {
        // A new cell size or palette needs new sheets.
        if ((co & CzescWidoku::Paleta) || glify_.wielkoscZnaku() != widok_.widok().wielkoscZnaku)
            BudujZnaki();
        RysujEkran();
        AktualizujStatus();
        // After a zoom (or the border or grid) the cursor stays in view, centred when it would leave it.
        if (co & CzescWidoku::Widok)
            PokazKursor(true);
    }
}

void TOGlowne::Fokus()
{
    Edit1->setFocus();
}

void TOGlowne::PrzelaczPodglad()
{
    warstwyKlatki_->PrzelaczPodglad();
}

void TOGlowne::closeEvent(QCloseEvent* zdarzenie)
{
    if (zamkniete_) {
        zdarzenie->accept();
        return;
    }
    if (!ZapytajPrzyZamknieciu(uslugi_)) {
        zdarzenie->ignore();
        return;
    }
    FormClose();
    zamkniete_ = true;
    zdarzenie->accept();
}

void TOGlowne::FormClose()
{
    zamykanie_ = true;
    ekran_.zamykanie = true;
    Timer1->stop();
    // A clean close leaves no recovery file.
    autozapis_->Zakoncz();
    PrzyZamknieciu();
    // The settings (window state, panels, view options) are written by the settings code here.
    ZapiszUstawieniaPrzyZamknieciu();
}
