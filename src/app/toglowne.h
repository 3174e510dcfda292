// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "app/polecenia/rejestr.h"
#include "app/rysowanie.h"
#include "app/uslugi/stanwidoku.h"
#include "app/uslugi/uchwytsesji.h"
#include "app/uslugi/uslugi.h"
#include "app/uslugi/ustawieniaedytora.h"
#include "display/ekran.h"
#include "display/mapaklawiatury.h"
#include "base/listanazw.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QWheelEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;
class QToolButton;
class QTreeView;
class QVBoxLayout;
class AutozapisSesji;
class StrazPliku;
class TDialogPliku;
class TKsztalt;
class TObrazRoboczy;
class TPaletaZnakow;
class TPodgladRysunku;
class TPanelNarzedzi;
class TPasekStatusu;
class TRamkaFokusu;
class TWarstwyKlatki;

// The main window (form "OGlowne"): layout and event plumbing. It holds the services the commands
// work over (the session holder, the view state, the settings) and provides the three that need a
// window: the message line, the dialogs' host and the workspace. It shows the session and the view
// state by listening to their notices; commands (src/app/polecenia/) are bound to the menu by name
// and never see the window. Its parts live in files by subsystem: toglowne.cpp (start-up, close,
// the notices), toglowne_uklad.cpp (areas and bars), toglowne_menu.cpp (main menu and its marks),
// toglowne_kolumna.cpp (tool panels), toglowne_widok.cpp (the workspace picture),
// toglowne_status.cpp (status bars, messages, timer), toglowne_jezyk.cpp (languages).
class TOGlowne : public QMainWindow, private Komunikaty, private Dialogi, private Pulpit {
    Q_OBJECT
public:
    explicit TOGlowne(QWidget* rodzic = nullptr);
    ~TOGlowne() override;

    // The services of the commands (the tests drive the window through them too).
    Uslugi& uslugi() { return uslugi_; }

protected:
    void closeEvent(QCloseEvent* zdarzenie) override;
    bool event(QEvent* zdarzenie) override;

private:
    // Tests read the window's own parts (the picture held, the sheets, the language table).
    friend class TDostepDoOkna;

    const c64kvfile& Dokument() const { return sesja_.sesja().dokument(); }
    const StanEdycji& Stan() const { return sesja_.sesja().stan(); }

    // ---- The services the window provides ----
    void Komunikat(const QString& klucz, const QString& tekst = QString(), const QString& klucz2 = QString()) override;
    const ListaNazw& Teksty() const override { return tekstyJezyka_; }
    QString NazwaKoloru(std::int32_t kolor) const override { return nazwyKolorow_.value(kolor); }
    QWidget* Rodzic() override { return this; }
    void Przetlumacz() override { ZastosujTekstyOkien(); }
    void ZastosujJezyk() override;
    void Blad(const QString& tekst, const QString& tytul = QString()) override;
    TDialogPliku* DialogOtwarcia() override;
    TDialogPliku* DialogZapisu() override;
    QString& SciezkaEksportu() override { return sciezkaEksportu_; }
    int Zapytaj(QDialog& dialog) override;
    void Fokus() override;
    ScenaEkranu Scena() override;
    QPoint KomorkaWidoku() const override;
    QSize RozmiarWidoku() const override;
    void PrzelaczPanel(const QString& nazwa) override;
    void UkryjPanel(const QString& nazwa) override;
    void PrzelaczPodglad() override;
    void Zamknij() override { close(); }

    // ---- Following the session and the view state (toglowne.cpp) ----
    void PoZmianie(const ZmianySesji& zmiany);
    void PoZamianie();
    void PoZmianieWidoku(CzesciWidoku co);

    // ---- Menu (toglowne_menu.cpp) ----
    QAction* Akcja(const QString& nazwa) const;
    // Binds a menu item to a registered command and enables it, together with the buttons that
    // share it (GNowy → MNowy, …), or the window's button of that form name when there is no such
    // item (GZoomPlus, GZmienTryb). Items without a command stay disabled.
    void Podlacz(const QString& nazwaAkcji, const Polecenie& polecenie);
    // The check marks and buttons show the view state and the session's modes.
    void PokazZaznaczenia();

    // ---- Messages and status (toglowne_status.cpp) ----
    // Refills status panels 0, 1, 5, 6, 8, places the overlay shapes, enables the frame creators.
    void AktualizujStatus();
    void Timer1Timer();
    // Text and hint of the title: "* " while modified, document name + " - Kaleidra".
    void UstawTytul();
    // The title, and the Undo / Redo items with the steps they take.
    void AktualizujHistorie();
    // The cursor colour in the status bar's box and panel 7.
    void PokazKolorKursora();

    // ---- Languages (toglowne_jezyk.cpp) ----
    // Applies the component entries still waiting for their window (a dialog just made).
    void ZastosujTekstyOkien();
    void UstawWlasciwosc(const QStringList& sciezka, const QString& wartosc);
    void UstawNazwyKolorow(const QStringList& nazwy);

    // ---- The workspace picture (toglowne_widok.cpp) ----
    void RysujEkran();
    void PodlaczObraz();
    // Makes the renderer hold the part of the picture the scroll box shows.
    void UstawWidok();
    // Redraws the cells of an inclusive rectangle of the frame shown.
    void RysujZnaki(const Prostokat& p);
    // Scrolls the workspace so the cursor is in view; `wysrodkuj`: centred when it is not (after a zoom).
    void PokazKursor(bool wysrodkuj = false);
    // Rebuilds the glyph sheets and keyboard maps for the current palette, size and colours.
    void BudujZnaki();
    GeometriaEkranu Geometria() const;

    // ---- Layout ----
    void BudujUklad();
    void BudujGornyPasek();
    void BudujLewyPasek();
    void BudujObszarRoboczy();
    void BudujDolnyPanel();
    void BudujMenu();
    void BudujKolumne();
    void PodlaczHandlery();
    void UlozPanele();
    void PanelWymiaryCloseClick();
    QList<TPanelNarzedzi*> PaneleNarzedzi() const;
    void PokazPanel(TPanelNarzedzi* panel);
    // The fields of the size, colour and author panels as the document has them.
    void PokazWymiary();
    void PokazKoloryEkranu();
    void PokazWlasciwosci();
    // The palette's swatches and the colour boxes' icons.
    void OdswiezProbki();
    // The bars shown as the view state says.
    void PokazPaski();

    // ---- Start-up and close ----
    void InicjujStan();
    void WczytajUstawienia();
    void WczytajKoloryUzytkownika();
    void FormClose();
    void ZapiszUstawieniaPrzyZamknieciu();
    void OtworzZLiniiPolecen(const QStringList& argumenty);
    void PodlaczOkno();
    void PoStarcie();
    void PrzyZamknieciu();
    QSize DomyslnyRozmiarOkna() const;

    // ---- Typing, the mouse, the panels and the edge wrap tool ----
    void PodlaczKlawiature();
    void Filtruj(QObject* obiekt, std::function<bool(QEvent*)> funkcja);
    bool Edit1KeyDown(QKeyEvent* zdarzenie);
    void Edit1Enter();
    void Edit1Exit();
    // Status bar and overlay shapes after a key or a mouse stroke, once the events already queued
    // have been handled: a burst of keys (auto-repeat) or of mouse moves refreshes them once. After
    // a key the cursor is then kept in view; a stroke never moves the view under the mouse.
    void ZaplanujOdswiezenie(bool pokazKursor = true);
    void PodlaczPanele();
    void StatusPanels7Click(int panel);
    void ComboKoloryCloseUp();
    void ComboKoloryExit();
    void PodlaczNarzedzia();
    void Image1MouseDown(QPoint punkt);
    void Image1MouseMove(QPoint punkt);
    void Image1MouseUp(QPoint punkt);
    // The focus frame and the banner after a block starts or stops floating, or the fill is armed
    // or disarmed.
    void PokazTrybEdycji();
    // Drawing with the mouse (toglowne_rysowanie.cpp): the palette panel and the preview, built
    // into the tool column; the picture's mouse events offered to the drawing tools first.
    void BudujRysowanie(QVBoxLayout* ukladKolumny, QWidget* kolumna);
    void PodlaczRysowanie();
    void PokazPalete();
    bool MyszRysowania(QEvent* zdarzenie);
    // Ctrl+wheel: one zoom step around the point under the mouse.
    bool KolkoMyszy(QWheelEvent* zdarzenie);
    void MZawijanieClick();
    bool EditZawijanieKeyDown(QKeyEvent* zdarzenie);
    // Hides the panel; the keyboard goes back to the workspace when `fokusNaPulpit`.
    void ZamknijZawijanie(bool fokusNaPulpit);
    void PodlaczMapeIPomoc();
    void OdswiezMape();
    void ZaladujJezykQt();

    // ---- Unsaved work and the file on disk (toglowne_odzysk.cpp) ----
    // The recovery file writer and the watcher of the document's file, with the delay the settings
    // give; the offer of earlier work once the window runs.
    void PodlaczOdzysk();

    // ---- State ----
    UchwytSesji sesja_;
    StanWidoku widok_;
    UstawieniaEdytora ustawienia_;
    Uslugi uslugi_{sesja_, widok_, ustawienia_, *this, *this, *this};
    ListaNazw tekstyJezyka_;
    // Component texts of the language file still waiting for their window.
    QStringList tekstyKomponentow_;
    QStringList nazwyKolorow_;
    std::int32_t wiekKomunikatu_ = 0;
    ZestawGlifow glify_;
    // The workspace picture; its view options are copied from the view state before each drawing.
    EkranRoboczy ekran_;
    MapyKlawiatury mapy_;
    bool gotowy_ = false;  // start-up is over: a new session is drawn at once
    bool zamykanie_ = false;
    bool zamkniete_ = false;
    bool odswiezenieZaplanowane_ = false;
    bool kursorDoPokazania_ = false;
    // A workspace key or a mouse event of the workspace is being handled: the status follows once
    // the queued events are done.
    bool wKlawiszu_ = false;
    bool wMyszy_ = false;
    std::unique_ptr<RysowanieMysza> rysowanie_;
    std::int32_t myszWiersz_ = 0;
    std::int32_t myszKolumna_ = 0;
    QString sciezkaEksportu_;
    TDialogPliku* dialogOtwarcia_ = nullptr;
    TDialogPliku* dialogZapisu_ = nullptr;
    TWarstwyKlatki* warstwyKlatki_ = nullptr;
    QHash<QString, QAction*> akcje_;
    // Event filters of the handler files. Owned here, so they go with the window's own members,
    // before the widgets they watch report their last focus changes.
    std::vector<std::unique_ptr<QObject>> filtryZdarzen_;
    // The overlay shown (mode, set), -1 when none is; the Qt language loaded.
    int pokazanaMapa_ = -1;
    QString jezykQt_;
    bool jezykQtZaladowany_ = false;
    std::unique_ptr<AutozapisSesji> autozapis_;
    std::unique_ptr<StrazPliku> straz_;

    // ---- Controls (form names) ----
    QWidget* PanelTop = nullptr;
    QPushButton *GNowy = nullptr, *GWczytaj = nullptr, *GZapisz = nullptr, *GZapiszJako = nullptr,
                *GEksport = nullptr, *GPayPal = nullptr, *GJezyk = nullptr;
    QWidget* PanelLewy = nullptr;
    QToolButton *GRamkaScieta = nullptr, *GRamkaKwadratowa = nullptr, *GRamkaOkragla = nullptr;
    QToolButton *GKopiuj = nullptr, *GWytnij = nullptr, *GWklej = nullptr;
    QToolButton *GNegatyw = nullptr, *GZmienTryb = nullptr, *GKrawedzie = nullptr;
    QToolButton *GZoomPlus = nullptr, *GZoomMinus = nullptr, *GSiatka = nullptr;
    QWidget* PanelBox = nullptr;
    TRamkaFokusu* ShapeFocus = nullptr;
    QScrollArea* box = nullptr;
    TObrazRoboczy* Image1 = nullptr;
    TKsztalt *ShapeZaznaczenie = nullptr, *ShapeKursor = nullptr, *ShapeView = nullptr;
    QLabel* ImageOverlay = nullptr;
    TPasekStatusu* Status = nullptr;
    QComboBox* ComboKolory = nullptr;
    QScrollArea* Tools = nullptr;
    QVBoxLayout* ukladTools = nullptr;
    TPanelNarzedzi *PanelWymiary = nullptr, *PanelKoloryTla = nullptr, *PanelEdytorKolorow = nullptr,
                   *PanelZawijanie = nullptr, *PanelWlasciwosciInfo = nullptr, *PanelWarstwy = nullptr,
                   *PanelKlatki = nullptr, *sPanel1 = nullptr, *PanelPaletaZnakow = nullptr;
    TPaletaZnakow* PaletaZnakow = nullptr;
    TPodgladRysunku* PodgladRysunku = nullptr;
    TPasekStatusu* Status2 = nullptr;
    QWidget* PanelDol = nullptr;
    QLabel *ImageMapa = nullptr, *ImageMapaLayer = nullptr;
    QLineEdit *Edit1 = nullptr, *EditZawijanie = nullptr;
    QTimer* Timer1 = nullptr;
    QLineEdit *PanelWymiaryKolumn = nullptr, *PanelWymiaryWierszy = nullptr;
    QCheckBox* CWymiaryDomyslne = nullptr;
    QPushButton* PanelWymiaryOK = nullptr;
    QComboBox *ComboKolorRamki = nullptr, *ComboKolorTla = nullptr;
    QCheckBox* CKoloryDomyslne = nullptr;
    QPushButton* PanelKoloryOK = nullptr;
    std::array<QPushButton*, 16> PKolor{};
    QCheckBox* CPokazKolory = nullptr;
    QPushButton* GPrzywrocKolory = nullptr;
    QLabel *PanelZawijanieInfo = nullptr, *ImageZawijanie = nullptr;
    TKsztalt* ShapeZawijanie = nullptr;
    QLineEdit *PanelWlasciwosciAutor = nullptr, *PanelWlasciwosciData = nullptr, *PanelWlasciwosciNazwa = nullptr;
    QCheckBox* CPanelWlasciwosciDefault = nullptr;
    QPushButton* PanelWlasciwosciOK = nullptr;
    QTreeView* listawarstwy = nullptr;
    QToolButton *GWarstwaWyzejNowa = nullptr, *GWarstwaTop = nullptr, *GWarstwaUp = nullptr,
                *GWarstwaUsun = nullptr, *GWarstwaDown = nullptr, *GWarstwaBottom = nullptr,
                *GWarstwaNizejNowa = nullptr;
    QLabel* PanelKlatkiNumer = nullptr;
    QLineEdit* PanelKlatkiCzas = nullptr;
    QPushButton *PanelKlatkiCzasOK = nullptr, *GKlatkiZmianaCzasu = nullptr;
    QToolButton *GKlatkaNowaPrzed = nullptr, *GKlatkaNowaPrzedKopia = nullptr, *GKlatkaNowaPo = nullptr,
                *GKlatkaNowaPoKopia = nullptr, *GKlatkaUsun = nullptr, *GKlatkaPierwsza = nullptr,
                *GKlatkaWczesniej = nullptr, *GKlatkaDalej = nullptr, *GKlatkaOstatnia = nullptr,
                *GKlatkaNaPrzod = nullptr, *GKlatkaDoPrzodu = nullptr, *GKlatkaDoTylu = nullptr,
                *GKlatkaNaSpod = nullptr;
};
