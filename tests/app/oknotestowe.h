// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every window test shares: a home of its own for data and settings, the main window built and
// shown as a user starts it, its controls found by their form names, the services it works over,
// answers to the modal dialogs it opens, and the check that the workspace shows the document.
#include "app/kontrolki.h"
#include "app/tdialogloadsaveerror.h"
#include "app/tdialogpliku.h"
#include "app/tdialogpotwierdzenie.h"
#include "app/toglowne.h"
#include "app/warstwyklatki.h"
#include "app/wyborjezyka.h"
#include "display/ekran.h"
#include "files/plikqlm.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <functional>
#include <memory>

// The window's own parts that tests read and the ticks they drive; the window grants this alone.
class TDostepDoOkna {
public:
    static const EkranRoboczy& ekran(const TOGlowne& o) { return o.ekran_; }
    static const ZestawGlifow& glify(const TOGlowne& o) { return o.glify_; }
    static const MapyKlawiatury& mapy(const TOGlowne& o) { return o.mapy_; }
    static const ListaNazw& teksty(const TOGlowne& o) { return o.tekstyJezyka_; }
    static const QStringList& tekstyKomponentow(const TOGlowne& o) { return o.tekstyKomponentow_; }
    static const QStringList& nazwyKolorow(const TOGlowne& o) { return o.nazwyKolorow_; }
    static TWarstwyKlatki& warstwyKlatki(TOGlowne& o) { return *o.warstwyKlatki_; }
    static ScenaEkranu Scena(TOGlowne& o) { return o.Scena(); }
    static GeometriaEkranu Geometria(const TOGlowne& o) { return o.Geometria(); }
    static QPoint KomorkaWidoku(const TOGlowne& o) { return o.KomorkaWidoku(); }
    static QSize DomyslnyRozmiarOkna(const TOGlowne& o) { return o.DomyslnyRozmiarOkna(); }
    static QString SciezkaEksportu(TOGlowne& o) { return o.sciezkaEksportu_; }
    static void Timer1Timer(TOGlowne& o) { o.Timer1Timer(); }
    static void PokazPanel(TOGlowne& o, TPanelNarzedzi* p) { o.PokazPanel(p); }
    static void StatusPanels7Click(TOGlowne& o, int panel) { o.StatusPanels7Click(panel); }
    static void OtworzZLiniiPolecen(TOGlowne& o, const QStringList& a) { o.OtworzZLiniiPolecen(a); }
    static void ZastosujJezyk(TOGlowne& o) { o.ZastosujJezyk(); }
    static std::int32_t wiekKomunikatu(const TOGlowne& o) { return o.wiekKomunikatu_; }
    static bool zamykanie(const TOGlowne& o) { return o.zamykanie_; }
};

// The main window of a test, with its controls by form name and its services.
class OknoTestowe {
public:
    // Built, shown and waited for; the workspace has the keyboard. Unshown, only built.
    explicit OknoTestowe(bool pokaz = true) : okno_(std::make_unique<TOGlowne>())
    {
        Znajdz();
        if (!pokaz)
            return;
        okno_->show();
        aktywne_ = QTest::qWaitForWindowActive(okno_.get());
        Edit1->setFocus();
    }
    // A test that keeps unsaved changes closes without the save question.
    ~OknoTestowe()
    {
        if (okno_) {
            Sesja().OznaczZapisany();
            okno_->close();
        }
    }
    OknoTestowe(const OknoTestowe&) = delete;
    OknoTestowe& operator=(const OknoTestowe&) = delete;

    bool aktywne() const { return aktywne_; }
    TOGlowne& okno() { return *okno_; }
    TOGlowne* operator->() { return okno_.get(); }
    Uslugi& U() { return okno_->uslugi(); }
    SesjaEdycji& Sesja() { return U().sesja.sesja(); }
    const c64kvfile& Dokument() { return Sesja().dokument(); }
    const StanEdycji& Stan() { return Sesja().stan(); }
    void ZmienStan(const std::function<void(StanEdycji&)>& f) { Sesja().ZmienStan(f); }
    void PrzejdzDoKlatki(std::int32_t klatka, std::int32_t warstwa) { Sesja().PrzejdzDo(klatka, warstwa); }
    // A 2 x 2 block of nothing floating over the current layer (or none), as a paste leaves one.
    void Plywajacy(bool plywa)
    {
        ZmienStan([plywa](StanEdycji& s) {
            if (plywa)
                s.wklejany.reset(new BlokPlywajacy(kvschowekpozycja(2, 2), s.aktualnaWarstwa));
            else
                s.wklejany.reset();
        });
    }
    // A session of its own, as Open puts one in place.
    void UstawSesje(std::unique_ptr<SesjaEdycji> s) { U().sesja.Zamien(std::move(s)); }
    // A test's own document: the one shown, changed by `zmiana`, put in place as Open does (a new
    // history with nothing modified, the cursor home), with the file name and read-only flag kept.
    void Przygotuj(const std::function<void(c64kvfile&)>& zmiana)
    {
        SesjaEdycji& s = Sesja();
        const QByteArray bajty = ZapiszDokument(s.dokumentDoZapisu());
        auto d = std::make_unique<c64kvfile>(1, 1);
        WczytajDokument(*d, std::span(reinterpret_cast<const std::uint8_t*>(bajty.constData()), std::size_t(bajty.size())));
        zmiana(*d);
        UstawSesje(std::make_unique<SesjaEdycji>(std::move(d), s.nazwaPliku(), s.tylkoDoOdczytu()));
    }
    StanWidoku& Widok() { return U().widok; }
    ListaNazw& Ustawienia() { return U().ustawienia.lista(); }

    QAction* Akcja(const QString& nazwa) { return okno_->findChild<QAction*>(nazwa); }
    template <class T = QWidget>
    T* K(const QString& nazwa)
    {
        return okno_->findChild<T*>(nazwa);
    }
    QString Tekst(const QString& klucz) const { return TDostepDoOkna::teksty(*okno_).wartosc(klucz); }
    const EkranRoboczy& ekran() const { return TDostepDoOkna::ekran(*okno_); }
    TWarstwyKlatki& warstwyKlatki() { return TDostepDoOkna::warstwyKlatki(*okno_); }
    ScenaEkranu Scena() { return TDostepDoOkna::Scena(*okno_); }
    GeometriaEkranu Geometria() const { return TDostepDoOkna::Geometria(*okno_); }
    void Timer1Timer() { TDostepDoOkna::Timer1Timer(*okno_); }
    void PokazPanel(TPanelNarzedzi* p) { TDostepDoOkna::PokazPanel(*okno_, p); }
    void StatusPanels7Click(int panel) { TDostepDoOkna::StatusPanels7Click(*okno_, panel); }
    void OtworzZLiniiPolecen(const QStringList& argumenty) { TDostepDoOkna::OtworzZLiniiPolecen(*okno_, argumenty); }
    QString NazwaKoloru(int kolor) { return U().komunikaty.NazwaKoloru(kolor); }
    void Komunikat(const QString& klucz, const QString& tekst = QString()) { U().komunikaty.Komunikat(klucz, tekst); }
    std::int32_t wiekKomunikatu() const { return TDostepDoOkna::wiekKomunikatu(*okno_); }
    QString folderDanych() { return U().ustawienia.folderDanych(); }
    const MiejscaDanych& dane() { return U().ustawienia.dane(); }
    QString windowTitle() const { return okno_->windowTitle(); }
    void Polecenie(const char* nazwa) { Akcja(QString::fromLatin1(nazwa))->trigger(); }
    void Klawisze(std::initializer_list<int> klawisze, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        for (int k : klawisze)
            QTest::keyClick(Edit1, Qt::Key(k), m);
    }

    // The workspace picture held for the view against a fresh drawing of the document by the
    // renderer (the cursor and the selection are painted over it by the widget, not into it).
    // Empty when they are equal, else where they first differ.
    QString RozniceObrazu()
    {
        QCoreApplication::processEvents();
        const EkranRoboczy& e = ekran();
        const QRect widoczny = e.widoczny();
        if (widoczny.isEmpty())
            return QStringLiteral("nothing of the picture is held");
        WidokEkranu widok = Widok().widok();
        const QImage wzor = RenderujKlatke(Scena(), widok, Scena().aktualnaKlatka, true).copy(widoczny);
        const QImage obraz = e.Fragment(widoczny);
        if (wzor.size() != obraz.size())
            return QStringLiteral("sizes differ");
        for (int y = 0; y < obraz.height(); ++y)
            for (int x = 0; x < obraz.width(); ++x)
                if (obraz.pixel(x, y) != wzor.pixel(x, y)) {
                    const QPoint p = QPoint(x, y) + widoczny.topLeft();
                    return QStringLiteral("pixel %1,%2 (cell row %3, column %4)")
                        .arg(p.x())
                        .arg(p.y())
                        .arg((p.y() - Geometria().O) / (Geometria().S + Geometria().G))
                        .arg((p.x() - Geometria().O) / (Geometria().S + Geometria().G));
                }
        return QString();
    }

    // Controls by form name.
    QLineEdit *Edit1 = nullptr, *EditZawijanie = nullptr, *PanelWymiaryKolumn = nullptr, *PanelWymiaryWierszy = nullptr,
              *PanelKlatkiCzas = nullptr, *PanelWlasciwosciAutor = nullptr, *PanelWlasciwosciNazwa = nullptr,
              *PanelWlasciwosciData = nullptr;
    TPasekStatusu *Status = nullptr, *Status2 = nullptr;
    TObrazRoboczy* Image1 = nullptr;
    QScrollArea *box = nullptr, *Tools = nullptr;
    QLabel *ImageOverlay = nullptr, *PanelKlatkiNumer = nullptr, *ImageMapa = nullptr, *ImageMapaLayer = nullptr;
    QComboBox *ComboKolory = nullptr, *ComboKolorRamki = nullptr, *ComboKolorTla = nullptr;
    QTimer* Timer1 = nullptr;
    TRamkaFokusu* ShapeFocus = nullptr;
    TKsztalt* ShapeZawijanie = nullptr;
    TPanelNarzedzi *PanelZawijanie = nullptr, *PanelWymiary = nullptr, *PanelWarstwy = nullptr, *PanelKlatki = nullptr,
                   *PanelWlasciwosciInfo = nullptr, *PanelKoloryTla = nullptr, *PanelEdytorKolorow = nullptr;
    QPushButton *PanelWymiaryOK = nullptr, *PanelKoloryOK = nullptr, *PanelWlasciwosciOK = nullptr,
                *PanelKlatkiCzasOK = nullptr, *GNowy = nullptr, *GEksport = nullptr, *GPayPal = nullptr,
                *GPrzywrocKolory = nullptr, *GKlatkiZmianaCzasu = nullptr;
    QWidget *PanelDol = nullptr, *PanelLewy = nullptr;
    QCheckBox *CWymiaryDomyslne = nullptr, *CPanelWlasciwosciDefault = nullptr, *CKoloryDomyslne = nullptr,
              *CPokazKolory = nullptr;
    QTreeView* listawarstwy = nullptr;
    QToolButton *GZoomPlus = nullptr, *GZoomMinus = nullptr, *GSiatka = nullptr, *GZmienTryb = nullptr,
                *GNegatyw = nullptr, *GKrawedzie = nullptr, *GRamkaScieta = nullptr, *GRamkaOkragla = nullptr,
                *GRamkaKwadratowa = nullptr, *GWarstwaUp = nullptr, *GWarstwaDown = nullptr, *GWarstwaTop = nullptr,
                *GWarstwaBottom = nullptr, *GWarstwaUsun = nullptr, *GWarstwaWyzejNowa = nullptr,
                *GWarstwaNizejNowa = nullptr, *GKlatkaPierwsza = nullptr, *GKlatkaWczesniej = nullptr,
                *GKlatkaDalej = nullptr, *GKlatkaOstatnia = nullptr, *GKlatkaNaPrzod = nullptr,
                *GKlatkaDoPrzodu = nullptr, *GKlatkaDoTylu = nullptr, *GKlatkaNaSpod = nullptr;
    std::array<QPushButton*, 16> PKolor{};

private:
    template <class T>
    void Znajdz(T*& p, const char* nazwa)
    {
        p = okno_->findChild<T*>(QString::fromLatin1(nazwa));
        if (!p)
            qWarning("the window has no control %s", nazwa);
    }
#define KALEIDRA_ZNAJDZ(nazwa) Znajdz(nazwa, #nazwa)
    void Znajdz()
    {
        KALEIDRA_ZNAJDZ(Edit1), KALEIDRA_ZNAJDZ(EditZawijanie), KALEIDRA_ZNAJDZ(PanelWymiaryKolumn);
        KALEIDRA_ZNAJDZ(PanelWymiaryWierszy), KALEIDRA_ZNAJDZ(PanelKlatkiCzas), KALEIDRA_ZNAJDZ(PanelWlasciwosciAutor);
        KALEIDRA_ZNAJDZ(PanelWlasciwosciNazwa), KALEIDRA_ZNAJDZ(PanelWlasciwosciData), KALEIDRA_ZNAJDZ(Status);
        KALEIDRA_ZNAJDZ(Status2), KALEIDRA_ZNAJDZ(Image1), KALEIDRA_ZNAJDZ(box), KALEIDRA_ZNAJDZ(Tools);
        KALEIDRA_ZNAJDZ(ImageOverlay), KALEIDRA_ZNAJDZ(PanelKlatkiNumer), KALEIDRA_ZNAJDZ(ImageMapa);
        KALEIDRA_ZNAJDZ(ImageMapaLayer), KALEIDRA_ZNAJDZ(ComboKolory), KALEIDRA_ZNAJDZ(ComboKolorRamki);
        KALEIDRA_ZNAJDZ(ComboKolorTla), KALEIDRA_ZNAJDZ(Timer1), KALEIDRA_ZNAJDZ(ShapeFocus);
        KALEIDRA_ZNAJDZ(ShapeZawijanie), KALEIDRA_ZNAJDZ(PanelZawijanie), KALEIDRA_ZNAJDZ(PanelWymiary);
        KALEIDRA_ZNAJDZ(PanelWarstwy), KALEIDRA_ZNAJDZ(PanelKlatki), KALEIDRA_ZNAJDZ(PanelWlasciwosciInfo);
        KALEIDRA_ZNAJDZ(PanelKoloryTla), KALEIDRA_ZNAJDZ(PanelEdytorKolorow), KALEIDRA_ZNAJDZ(PanelWymiaryOK);
        KALEIDRA_ZNAJDZ(PanelKoloryOK), KALEIDRA_ZNAJDZ(PanelWlasciwosciOK), KALEIDRA_ZNAJDZ(PanelKlatkiCzasOK);
        KALEIDRA_ZNAJDZ(GNowy), KALEIDRA_ZNAJDZ(GEksport), KALEIDRA_ZNAJDZ(GPayPal), KALEIDRA_ZNAJDZ(GPrzywrocKolory);
        KALEIDRA_ZNAJDZ(GKlatkiZmianaCzasu), KALEIDRA_ZNAJDZ(PanelDol), KALEIDRA_ZNAJDZ(PanelLewy);
        KALEIDRA_ZNAJDZ(CWymiaryDomyslne), KALEIDRA_ZNAJDZ(CPanelWlasciwosciDefault), KALEIDRA_ZNAJDZ(CKoloryDomyslne);
        KALEIDRA_ZNAJDZ(CPokazKolory), KALEIDRA_ZNAJDZ(listawarstwy), KALEIDRA_ZNAJDZ(GZoomPlus);
        KALEIDRA_ZNAJDZ(GZoomMinus), KALEIDRA_ZNAJDZ(GSiatka), KALEIDRA_ZNAJDZ(GZmienTryb), KALEIDRA_ZNAJDZ(GNegatyw);
        KALEIDRA_ZNAJDZ(GKrawedzie), KALEIDRA_ZNAJDZ(GRamkaScieta), KALEIDRA_ZNAJDZ(GRamkaOkragla);
        KALEIDRA_ZNAJDZ(GRamkaKwadratowa), KALEIDRA_ZNAJDZ(GWarstwaUp), KALEIDRA_ZNAJDZ(GWarstwaDown);
        KALEIDRA_ZNAJDZ(GWarstwaTop), KALEIDRA_ZNAJDZ(GWarstwaBottom), KALEIDRA_ZNAJDZ(GWarstwaUsun);
        KALEIDRA_ZNAJDZ(GWarstwaWyzejNowa), KALEIDRA_ZNAJDZ(GWarstwaNizejNowa), KALEIDRA_ZNAJDZ(GKlatkaPierwsza);
        KALEIDRA_ZNAJDZ(GKlatkaWczesniej), KALEIDRA_ZNAJDZ(GKlatkaDalej), KALEIDRA_ZNAJDZ(GKlatkaOstatnia);
        KALEIDRA_ZNAJDZ(GKlatkaNaPrzod), KALEIDRA_ZNAJDZ(GKlatkaDoPrzodu), KALEIDRA_ZNAJDZ(GKlatkaDoTylu);
        KALEIDRA_ZNAJDZ(GKlatkaNaSpod);
        for (int i = 0; i < 16; ++i)
            PKolor[std::size_t(i)] = okno_->findChild<QPushButton*>(QStringLiteral("PKolor%1").arg(i));
    }
#undef KALEIDRA_ZNAJDZ

    std::unique_ptr<TOGlowne> okno_;
    bool aktywne_ = false;
};

// A home of its own for the test program: the data folder, the settings and the language choice
// never touch the real ones.
inline void DomTestu(QTemporaryDir& dom)
{
    qputenv("XDG_DATA_HOME", dom.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", dom.filePath("config").toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dom.filePath("config"));
}

// Each test from an empty data folder (first run, no settings) in Polish.
inline std::unique_ptr<QTemporaryDir> NoweDane()
{
    ZapiszWybranyJezyk(QString());
    auto dane = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", dane->path().toUtf8());
    return dane;
}

// Runs `odpowiedz` on the next modal dialog of type T once it is showing; `wlasciciel` keeps the
// pending answer no longer than the test.
template <class T>
void Odpowiedz(QObject* wlasciciel, std::function<void(T*)> odpowiedz, int prob = 200)
{
    QTimer::singleShot(10, wlasciciel, [wlasciciel, odpowiedz, prob] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget()))
            odpowiedz(d);
        else if (prob > 0)
            Odpowiedz<T>(wlasciciel, odpowiedz, prob - 1);
    });
}

// Answers the next file dialog with `sciezka` typed into its name field, as a user does (selectFile
// leaves the field empty until the folder loads); keeps the folder it opened in.
inline void WybierzPlik(QObject* wlasciciel, const QString& sciezka, QString* folderDialogu = nullptr)
{
    Odpowiedz<QFileDialog>(wlasciciel, [sciezka, folderDialogu](QFileDialog* d) {
        if (folderDialogu)
            *folderDialogu = d->directory().absolutePath();
        d->setDirectory(QFileInfo(sciezka).absolutePath());
        // The dialog prefers a file still selected in its list (an earlier answer's) over the typed
        // name, and drops that selection only while the name field has focus, which a loaded
        // machine may not have given it yet.
        if (auto* lista = d->findChild<QAbstractItemView*>(QStringLiteral("listView")))
            lista->clearSelection();
        d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QFileInfo(sciezka).fileName());
        static_cast<QDialog*>(d)->accept();
    });
}

// Answers the next load/save message dialog and keeps its text.
inline void ZapamietajBlad(QObject* wlasciciel, QString* tekst)
{
    Odpowiedz<TDialogLoadSaveError>(wlasciciel, [tekst](TDialogLoadSaveError* d) {
        *tekst = d->LabelInfo->text();
        d->GOK->click();
    });
}

// Answers the next save-changes question (TDialogPotwierdzenie::Tak, Nie or Anuluj).
inline void OdpowiedzNaPytanie(QObject* wlasciciel, int odpowiedz, bool* zapytano)
{
    Odpowiedz<TDialogPotwierdzenie>(wlasciciel, [odpowiedz, zapytano](TDialogPotwierdzenie* d) {
        *zapytano = true;
        (odpowiedz == TDialogPotwierdzenie::Tak   ? d->GZapisz
         : odpowiedz == TDialogPotwierdzenie::Nie ? d->GNieZapisuj
                                                  : d->GAnuluj)
            ->click();
    });
}
