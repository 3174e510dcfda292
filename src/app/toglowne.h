// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "app/polecenia/kontekst.h"
#include "app/polecenia/pliki.h"
#include "app/polecenia/rejestr.h"
#include "app/wyborjezyka.h"
#include "display/ekran.h"
#include "display/mapaklawiatury.h"
#include "editing/sesja.h"
#include "base/listanazw.h"
#include "model/c64kvfile.h"

#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QTimer;
class QToolButton;
class QTreeView;
class QVBoxLayout;
class TKsztalt;
class TObrazRoboczy;
class TPanelNarzedzi;
class TPasekStatusu;
class TRamkaFokusu;
class TWarstwyKlatki;

// The main window (form "OGlowne"): layout, event plumbing and redraw. It holds the editing
// session and is the context of the commands (src/app/polecenia/), which are bound to the menu
// by name. Its own parts live in files by subsystem: toglowne.cpp (start-up, close), toglowne_uklad.cpp (areas and bars),
// toglowne_menu.cpp (main menu), toglowne_kolumna.cpp (tool panels), toglowne_widok.cpp
// (drawing), toglowne_status.cpp (status bars, messages, timer), toglowne_jezyk.cpp
// (languages); every command is a file of polecenia/, never a member here.
class TOGlowne : public QMainWindow, public KontekstPolecenia {
    Q_OBJECT
public:
    explicit TOGlowne(QWidget* rodzic = nullptr);
    ~TOGlowne() override;

    // ---- State ----
    // The editing session: document, file name, read-only flag, history, cursor and modes.
    // Replaced whole on New and Open (UstawSesje).
    std::unique_ptr<SesjaEdycji> sesja = std::make_unique<SesjaEdycji>(nullptr);
    c64kvfile& Dokument() { return sesja->dokument(); }
    const c64kvfile& Dokument() const { return sesja->dokument(); }
    StanEdycji& Stan() { return sesja->stan; }
    const StanEdycji& Stan() const { return sesja->stan; }
    // Puts a new session in place, keeping the editing modes of the one before.
    void UstawSesje(std::unique_ptr<SesjaEdycji> nowa) override;

    // ---- The commands' context ----
    SesjaEdycji& Sesja() override { return *sesja; }
    WidokEkranu& Widok() override { return ekran.widok; }
    const ListaNazw& Teksty() const override { return tekstyJezyka; }
    void OdrysujKomorki(const Prostokat& p) override;
    void OdrysujEkran() override { RysujEkran(); }
    void OdbudujZnaki() override;
    void OdswiezStatus() override { AktualizujStatus(); }
    void OdswiezPanele() override;
    void PokazKolorKursora() override;
    QString NazwaKoloru(std::int32_t kolor) const override { return nazwyKolorow.value(kolor); }
    QWidget* RodzicDialogow() override { return this; }
    void FokusNaPulpit() override;
    // Layers, frames and the preview (warstwyklatki.cpp).
    void PrzejdzDoKlatki(std::int32_t klatka, std::int32_t warstwa) override;
    void PokazZmianeWarstw(const ZmianaWarstw& zmiana) override;
    void OdswiezKlatki() override;
    void PrzelaczPodglad() override;
    // The floating block lives in the session; the layer commands move it between layers.
    std::int32_t WarstwaWklejania() const override { return sesja->wklejany ? sesja->wklejany->warstwaWklejania : -1; }
    void UstawWarstweWklejania(std::int32_t warstwa) override
    {
        if (sesja->wklejany)
            sesja->wklejany->warstwaWklejania = warstwa;
    }
    void PrzetlumaczOkna() override;
    TWarstwyKlatki* warstwyKlatki = nullptr;
    // The export's part of the context (toglowne_eksport.cpp).
    QPoint KomorkaWidoku() const override;
    QFileDialog* DialogZapisu() override;
    QString& SciezkaEksportu() override { return sciezkaEksportu; }
    void ZastosujJezykOkna() override { ZastosujTekstyOkien(); }
    void PokazBladPliku(const QString& tekst) override { ::PokazBlad(*this, tekst); }
    QString sciezkaEksportu;
    void UstawZestaw(bool shifted) override { zestawShifted = shifted; }
    ListaNazw& Ustawienia() override { return ustawienia; }
    void OdswiezTytul() override { UstawTytul(); }
    void PrzelaczPanel(const QString& nazwaPanelu) override;
    Paleta& PaletaKolorow() override { return paleta; }
    void OdswiezProbki() override;
    ListaNazw tekstyJezyka;
    ListaNazw ustawienia;
    // Component texts of the language file still waiting for their window.
    QStringList tekstyKomponentow;
    bool zestawShifted = false;
    std::int32_t wiekKomunikatu = 0;
    ZestawGlifow glify;  // glifyUnshifted / glifyShifted
    bool zamykanie = false;
    QString folderDanych;  // the user's data folder; always ends in "/"
    MiejscaDanych miejscaDanych;  // where the data files are looked for, that folder first

    // Palette (0x00BBGGRR by C64 colour number) and the colour names of the current language.
    Paleta paleta = DOMYSLNA_PALETA;
    QStringList nazwyKolorow;
    // The workspace picture; its view options (`ekran.widok`: cell size, border, grid) live there only.
    EkranRoboczy ekran;

    // ---- Menu ----
    // The menu item (QAction) or any control of the window by its form name; nullptr when none.
    QAction* Akcja(const QString& nazwa) const override;
    // Binds a menu item to a registered command and enables it, together with the buttons that
    // share it (GNowy → MNowy, GZmienTryb → MTrybN, …), or the window's button of that form name
    // when there is no such item (GZoomPlus, PanelWymiaryOK, …). Items without a command stay disabled.
    void Podlacz(const QString& nazwaAkcji, const Polecenie& polecenie);

    // ---- Messages and status (toglowne_status.cpp) ----
    // The one way to show a short message: key text (or the key), `tekst`, key2 text (or key2).
    void Komunikat(const QString& klucz, const QString& tekst = QString(), const QString& klucz2 = QString()) override;
    // Refills status panels 0, 1, 5, 6, 8, places the overlay shapes, enables the frame creators.
    void AktualizujStatus();
    void Timer1Timer();
    // Text and hint of the title: "* " while modified, document name + " - Kaleidra".
    void UstawTytul();
    // After a step of the history: the title, and the Undo / Redo items with the steps they take.
    void AktualizujHistorie();

    // ---- Languages (toglowne_jezyk.cpp) ----
    // Reads the chosen language file (at start and after the chooser) and applies it.
    void ZastosujJezyk() override;
    // Applies the component entries still waiting for their window (a dialog just made).
    void ZastosujTekstyOkien() override;
    void UstawWlasciwosc(const QStringList& sciezka, const QString& wartosc);
    // The chosen language code from the user's settings store ("lang"), empty for Polish.
    static QString WybranyJezyk() { return ::WybranyJezyk(); }
    static void ZapiszWybranyJezyk(const QString& kod) { ::ZapiszWybranyJezyk(kod); }

    // ---- View and drawing (toglowne_widok.cpp) ----
    void RysujEkran();
    // Shows the renderer in the workspace widget and follows its scrolling (once, at start-up).
    void PodlaczObraz();
    // Makes the renderer hold the part of the picture the scroll box shows.
    void UstawWidok();
    // Redraws the cells of an inclusive rectangle of the current frame (-1 as in the renderer).
    void RysujZnaki(std::int32_t pierwszyWiersz, std::int32_t pierwszaKolumna, std::int32_t ostatniWiersz,
                    std::int32_t ostatniaKolumna);
    void PokazKursor();
    // Rebuilds the glyph sheets and keyboard maps for the current palette, size and colours.
    void BudujZnaki();
    // Geometry of the workspace picture for the current size and view options.
    GeometriaEkranu Geometria() const;
    // What one drawing reads: the document, frame, character set, sheets, palette.
    ScenaEkranu Scena() override;

    // ---- Tool column (toglowne_kolumna.cpp) ----
    void UlozPanele();
    void PanelWymiaryCloseClick();

    // ---- Start-up pieces that the settings and document commands complete ----
    void InicjujStan();
    void WczytajUstawienia();
    // Asked by the close: may the unsaved changes be dropped? (the save question hooks in here)
    bool FormCloseQuery();
    void FormClose();
    // Writes the window state, panels, view options and settings at close.
    void ZapiszUstawieniaPrzyZamknieciu();

    // ---- Typing, the cursor and the mode commands (toglowne_klawiatura.cpp) ----
    void PodlaczKlawiature();
    // Event filters of the handler files. Owned here, so they go with the window's own members,
    // before the widgets they watch report their last focus changes.
    std::vector<std::unique_ptr<QObject>> filtryZdarzen;
    void Filtruj(QObject* obiekt, std::function<bool(QEvent*)> funkcja);
    // The workspace key handler; false when the key is left to the platform.
    bool Edit1KeyDown(QKeyEvent* zdarzenie);
    void Edit1Enter();
    void Edit1Exit();
    // Status bar and overlay shapes after a key, once the keys already queued have been handled:
    // a burst of keys (auto-repeat) refreshes them once.
    void ZaplanujOdswiezenie();
    bool odswiezenieZaplanowane = false;

    // ---- Documents at start-up and close (toglowne_pliki.cpp; the commands: polecenia/pliki.cpp) ----
    // Start-up step 10: the project file named on the command line, or the empty workspace.
    void OtworzZLiniiPolecen(const QStringList& argumenty);
    // Fills the author, name and first-save date edits from the document.
    void PokazWlasciwosci();

    // ---- Workspace panels and the cursor colour (toglowne_panele.cpp) ----
    void PodlaczPanele();
    void PokazPanel(TPanelNarzedzi* panel);
    void StatusPanels7Click(int panel);
    void ComboKoloryCloseUp();
    void ComboKoloryExit();
    // Custom colours of the colour dialog, kept in "kolory_uzytkownika.cdf".
    void WczytajKoloryUzytkownika();

    // ---- Settings (toglowne_ustawienia.cpp) ----
    void ZapiszUstawienia() override;

    // ---- Mouse, clipboard store and the edge wrap tool (toglowne_narzedzia.cpp) ----
    void PodlaczNarzedzia();
    // Picture coordinates of Image1.
    void Image1MouseDown(QPoint punkt);
    void Image1MouseMove(QPoint punkt);
    void Image1MouseUp(QPoint punkt);
    // The cell last shown in status panels 3 and 4.
    std::int32_t myszWiersz = 0;
    std::int32_t myszKolumna = 0;
    kvschowek schowek;
    kvschowek& Schowek() override { return schowek; }
    ScenaEkranu ScenaRysowania() override { return Scena(); }
    void PokazTrybEdycji() override;
    void PrzewinDoKursora() override { PokazKursor(); }
    void MZawijanieClick();
    void ImageZawijanieClick();
    bool EditZawijanieKeyDown(QKeyEvent* zdarzenie);
    // Hides the panel; the keyboard goes back to the workspace when `fokusNaPulpit`.
    void ZamknijZawijanie(bool fokusNaPulpit);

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
                   *PanelKlatki = nullptr, *sPanel1 = nullptr;
    TPasekStatusu* Status2 = nullptr;
    QWidget* PanelDol = nullptr;
    QLabel *ImageMapa = nullptr, *ImageMapaLayer = nullptr;
    QLineEdit *Edit1 = nullptr, *EditZawijanie = nullptr;
    QTimer* Timer1 = nullptr;

    // Tool panel contents.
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

    // The seven tool panels in the order of the column.
    QList<TPanelNarzedzi*> PaneleNarzedzi() const;

    // ---- Keyboard map, help, properties, Qt's texts (toglowne_mapa.cpp) ----
    // The six keyboard-map overlays, rebuilt with the glyph sheets.
    MapyKlawiatury mapy;
    // Binds the map, the help items, the donation item and the properties panel; before the
    // first glyph build.
    void PodlaczMapeIPomoc();
    // Shows the overlay of the current keyboard mode and character set when it is not shown yet.
    void OdswiezMape();
    void PanelWlasciwosciOKClick();
    // Qt's own texts follow the chosen language (loaded again only when it changed).
    void ZaladujJezykQt();
    // The commands' context: data folder, language code, the message dialog.
    QString FolderDanych() const override { return folderDanych; }
    MiejscaDanych Dane() const override { return miejscaDanych; }
    QString KodJezyka() const override { return WybranyJezyk(); }
    void OknoBledu(const QString& tekst) override { ::PokazBlad(*this, tekst); }

    // ---- Window: size, status bar room, dialogs, menu marks, first-start hint (toglowne_okno.cpp) ----
    void PodlaczOkno();
    // After a session is put in place: the new document is drawn at once and the cursor scrolled
    // into view.
    void PoZmianieSesji();
    // The end of start-up: the remembered window place, or the default size; the first-start hint.
    void PoStarcie();
    // At close: the window place into the settings, the shortcuts window closed.
    void PrzyZamknieciu();
    // The window size that shows a 40 x 25 document at 2x with one tool panel open.
    QSize DomyslnyRozmiarOkna() const;

protected:
    void closeEvent(QCloseEvent* zdarzenie) override;
    bool event(QEvent* zdarzenie) override;

private:
    void BudujUklad();
    void BudujGornyPasek();
    void BudujLewyPasek();
    void BudujObszarRoboczy();
    void BudujDolnyPanel();
    void BudujMenu();
    void BudujKolumne();
    void PodlaczHandlery();
    void UstawNazwyKolorow(const QStringList& nazwy);

    QHash<QString, QAction*> akcje_;
    bool zamkniete_ = false;
    // The overlay shown (mode, set), -1 when none is; the Qt language loaded.
    int pokazanaMapa_ = -1;
    QString jezykQt_;
    bool jezykQtZaladowany_ = false;
};
