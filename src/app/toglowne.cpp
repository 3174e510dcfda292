// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, state and close of the main window.
#include "app/toglowne.h"

#include "app/kontrolki.h"
#include "app/warstwyklatki.h"
#include "files/folderdanych.h"
#include "text/jezykwbudowany.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTimer>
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
        nazwyKolorow.append(nazwa);
    BudujUklad();
    BudujKolumne();
    BudujMenu();
    warstwyKlatki = new TWarstwyKlatki(*this);
    PodlaczHandlery();
    PodlaczMapeIPomoc();
    PodlaczOkno();

    // 2.-3. Paths: the user's data folder, and the shipped data read where it is installed.
    zamykanie = false;
    const QString domDanych = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folderProgramu = QCoreApplication::applicationDirPath();
    folderDanych = WybierzFolderDanych(domDanych, folderProgramu);
    miejscaDanych = MiejscaDanychDla(domDanych, folderProgramu);
    OdlozStareKopie(miejscaDanych);

    // 4.-6. State, language, settings (which end with a new document).
    InicjujStan();
    ZastosujJezyk();
    WczytajUstawienia();

    // 7.-10. Frame panel, properties panel, colour descriptions, then the glyph sheets and the
    // first picture, or the file named on the command line.
    PokazWlasciwosci();
    OdswiezProbki();
    OtworzZLiniiPolecen(QCoreApplication::arguments());
    PoStarcie();
}

TOGlowne::~TOGlowne()
{
    // The base class hides the children only after this window's members are gone; the layer
    // list must not ask its model about the language table or the document by then.
    if (listawarstwy)
        listawarstwy->setModel(nullptr);
}

void TOGlowne::UstawSesje(std::unique_ptr<SesjaEdycji> nowa)
{
    nowa->PrzejmijTryby(sesja->stan);
    sesja = std::move(nowa);
    // No block floats and no fill is armed in a new session.
    ShapeFocus->ustawKolor(Qt::red);
    QUndoStack* stos = &sesja->historia().stos();
    connect(stos, &QUndoStack::indexChanged, this, &TOGlowne::AktualizujHistorie);
    connect(stos, &QUndoStack::cleanChanged, this, &TOGlowne::AktualizujHistorie);
    AktualizujHistorie();
    PoZmianieSesji();
    if (warstwyKlatki)
        warstwyKlatki->NowaSesja();
}

void TOGlowne::PodlaczHandlery()
{
    PodlaczKlawiature();
    PodlaczPanele();
    PodlaczNarzedzia();
    // The commands that live in their own files, by the names of their menu items.
    for (const auto& [nazwa, polecenie] : Polecenia().wszystkie())
        Podlacz(nazwa, polecenie);
}

void TOGlowne::InicjujStan()
{
    // The key receivers stay focusable but out of sight.
    Edit1->move(0, -100);
    EditZawijanie->move(0, -120);

    listawarstwy->header()->setStretchLastSection(true);

    ComboKolory->setCurrentIndex(14);
    Status->ustawTekst(7, QStringLiteral("  ") + nazwyKolorow.value(14) + QStringLiteral("  "));

    ekran.widok.siatka = false;
    ekran.widok.ramka = true;
    ekran.widok.wielkoscZnaku = 16;
    PanelKlatkiNumer->setText(QStringLiteral("1 / 1"));
    UstawSesje(std::make_unique<SesjaEdycji>(std::make_unique<c64kvfile>(1, 1)));

    tekstyKomponentow.clear();
    tekstyJezyka = ListaNazw(TekstyWbudowane());
    ustawienia = ListaNazw(QStringList{QStringLiteral("kolor_mapy=0xFF0000")});

    // Shortcuts the menu table does not carry.
    const std::pair<const char*, QKeySequence> skroty[] = {
        {"MGoUp", QKeySequence(Qt::Key_PageUp)},
        {"MGoDown", QKeySequence(Qt::Key_PageDown)},
        {"MDodajWarstweNizej", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert)},
        {"MWarstwaToTop", QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_PageUp)},
        {"MWarstwaToUp", QKeySequence(Qt::SHIFT | Qt::Key_PageUp)},
        {"MWarstwaToDown", QKeySequence(Qt::SHIFT | Qt::Key_PageDown)},
        {"MWarstwaToBottom", QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_PageDown)},
        {"MTrybS", QKeySequence(Qt::Key_CapsLock)},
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

void TOGlowne::UstawNazwyKolorow(const QStringList& nazwy)
{
    nazwyKolorow = nazwy;
    const int wybrany = ComboKolory->currentIndex();
    for (QComboBox* c : {ComboKolory, ComboKolorRamki, ComboKolorTla})
        for (int i = 0; i < 16 && i < c->count(); ++i)
            c->setItemText(i, nazwy.value(i));
    ComboKolory->setCurrentIndex(wybrany);
    for (int i = 0; i < 16; ++i)
        if (QAction* a = Akcja(QStringLiteral("MKolor%1").arg(i)))
            a->setText(nazwy.value(i));
    Status->ustawTekst(7, QStringLiteral("  ") + nazwy.value(wybrany) + QStringLiteral("  "));
    // The colour redefinition panel describes its swatches with the same names.
    for (int i = 0; i < 16; ++i)
        PKolor[std::size_t(i)]->setText(CPokazKolory->isChecked() ? nazwy.value(i) : QString());
}

void TOGlowne::closeEvent(QCloseEvent* zdarzenie)
{
    if (zamkniete_) {
        zdarzenie->accept();
        return;
    }
    if (!FormCloseQuery()) {
        zdarzenie->ignore();
        return;
    }
    zamykanie = true;
    FormClose();
    zamkniete_ = true;
    zdarzenie->accept();
}

void TOGlowne::FormClose()
{
    zamykanie = true;
    Timer1->stop();
    PrzyZamknieciu();
    // The settings (window state, panels, view options) are written by the settings code here.
    ZapiszUstawieniaPrzyZamknieciu();
}
