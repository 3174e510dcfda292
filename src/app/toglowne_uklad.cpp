// SPDX-License-Identifier: GPL-3.0-or-later
// The areas of the main window: top bar, left tool strip, workspace with its status bar, tool
// column, hint bar and keyboard map.
#include "app/kontrolki.h"
#include "app/toglowne.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

namespace {

// Background shared by the status bars, the workspace box and the tool column.
QColor KolorTla()
{
    // darker(106) gives a colour with its value divided by 1.06, slightly darker than the window
    // background.
    return QApplication::palette().color(QPalette::Window).darker(106);
}

}  // namespace

// Builds a vertical column: the top bar, then a row holding the left strip, the workspace and the
// tool column, then the hint bar and the keyboard panel. Each Buduj… call creates the member that
// is added right after it, so the calls must come before the addWidget lines.
void TOGlowne::BudujUklad()
{
    auto* srodek = new QWidget(this);
    srodek->setObjectName(QStringLiteral("srodek"));
    auto* pion = new QVBoxLayout(srodek);
    pion->setContentsMargins(0, 0, 0, 0);
    pion->setSpacing(0);

    BudujGornyPasek();
    pion->addWidget(PanelTop);

    auto* poziom = new QHBoxLayout();
    poziom->setContentsMargins(0, 0, 0, 0);
    poziom->setSpacing(0);
    BudujLewyPasek();
    poziom->addWidget(PanelLewy);
    BudujObszarRoboczy();
    // Stretch factor 1 gives all spare width in the row to the workspace; the left strip and tool
    // column have fixed widths.
    poziom->addWidget(PanelBox, 1);

    // The tool column is 273 px wide and scrolls only vertically. widgetResizable lets its
    // contents follow the column's width.
    Tools = new QScrollArea(srodek);
    Tools->setObjectName(QStringLiteral("Tools"));
    Tools->setFixedWidth(273);
    Tools->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Tools->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Tools->verticalScrollBar()->setSingleStep(15);
    Tools->setWidgetResizable(true);
    Tools->setFrameShape(QFrame::NoFrame);
    auto* zawartoscTools = new QWidget(Tools);
    zawartoscTools->setObjectName(QStringLiteral("ToolsZawartosc"));
    ukladTools = new QVBoxLayout(zawartoscTools);
    ukladTools->setContentsMargins(6, 6, 6, 6);
    ukladTools->setSpacing(6);
    // This trailing stretch keeps the panels packed at the top; panels are inserted before it, at
    // index count() - 1.
    ukladTools->addStretch(1);
    Tools->setWidget(zawartoscTools);
    poziom->addWidget(Tools);
    pion->addLayout(poziom, 1);

    // The hint bar has one stretched, bold panel, and the bar's own tooltip is copied onto that
    // panel.
    Status2 = new TPasekStatusu(1, srodek);
    Status2->setObjectName(QStringLiteral("Status2"));
    Status2->ustawPogrubienie(true);
    Status2->ustawRozciagany(0);
    Status2->ustawIkone(0, Ikona("podpowiedz"));
    Podpowiedz(Status2, QStringLiteral("Tutaj znajdziesz podpowiedź po najechaniu myszką na elementy okna"));
    Status2->ustawPodpowiedz(0, Status2->toolTip());
    pion->addWidget(Status2);

    BudujDolnyPanel();
    pion->addWidget(PanelDol);

    // Key receivers of the workspace and of the edge wrap tool, out of sight.
    Edit1 = new QLineEdit(srodek);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setContextMenuPolicy(Qt::NoContextMenu);
    Edit1->setGeometry(0, -100, 20, 20);
    EditZawijanie = new QLineEdit(srodek);
    EditZawijanie->setObjectName(QStringLiteral("EditZawijanie"));
    EditZawijanie->setContextMenuPolicy(Qt::NoContextMenu);
    EditZawijanie->setGeometry(0, -120, 20, 20);

    // The custom background is painted only where autoFillBackground is on. Tools->widget() is the
    // column's contents, which would otherwise cover the column's own background.
    for (QWidget* w : std::initializer_list<QWidget*>{Status, Status2, box, Tools, Tools->widget()}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, KolorTla());
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }
    // The viewport takes the palette just given to the box, so the area around a small picture
    // gets the same background.
    box->viewport()->setAutoFillBackground(true);
    box->viewport()->setPalette(box->palette());

    setCentralWidget(srodek);
    setMinimumSize(750, 600);
    resize(824, 542 + menuBar()->sizeHint().height());
    // The window is centred on the primary screen's available area; with no screen it stays where
    // the window system put it.
    if (const QScreen* ekran = QApplication::primaryScreen()) {
        QRect r = geometry();
        r.moveCenter(ekran->availableGeometry().center());
        move(r.topLeft());
    }

    // One 500 ms timer drives the blinking and the message ageing in Timer1Timer.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TOGlowne::Timer1Timer);
    Timer1->start();
}

void TOGlowne::BudujGornyPasek()
{
    // 41 px in height is 8 px of margin above, a 25 px button and 8 px below.
    PanelTop = new QWidget(this);
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    PanelTop->setFixedHeight(41);
    auto* uklad = new QHBoxLayout(PanelTop);
    uklad->setContentsMargins(8, 8, 8, 8);
    uklad->setSpacing(6);
    // Buttons take no focus, so clicking one leaves the keyboard with the workspace. Every button
    // starts disabled.
    const auto przycisk = [&](QPushButton*& b, const char* nazwa, const QString& tytul, const char* ikona,
                              const QString& podpowiedz) {
        b = new QPushButton(tytul, PanelTop);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setFixedHeight(25);
        b->setIcon(Ikona(ikona));
        b->setFocusPolicy(Qt::NoFocus);
        b->setEnabled(false);
        Podpowiedz(b, podpowiedz);
        uklad->addWidget(b);
    };
    przycisk(GNowy, "GNowy", QStringLiteral("Nowy"), "nowy",
             QStringLiteral("Wyczyść wszystko i rozpocznij pracę nad nowym PETSCII Artem"));
    przycisk(GWczytaj, "GWczytaj", QStringLiteral("Wczytaj"), "wczytaj", QStringLiteral("Wczytaj plik"));
    przycisk(GZapisz, "GZapisz", QStringLiteral("Zapisz"), "zapisz", QStringLiteral("Zapisz plik pod bieżącą nazwą"));
    przycisk(GZapiszJako, "GZapiszJako", QStringLiteral("Zapisz jako"), "zapisz_jako",
             QStringLiteral("Zapisz plik pod nową nazwą"));
    przycisk(GEksport, "GEksport", QStringLiteral("Eksportuj"), "eksport",
             QStringLiteral("Eksportuj plik do jednego z dostępnych formatów"));
    // The stretch pushes the last two buttons to the right end of the bar.
    uklad->addStretch(1);
    przycisk(GPayPal, "GPayPal", QStringLiteral("PayPal  "), "serce", QStringLiteral("Wspomóż rozwój, wpłać dotację!"));
    QFont kursywa = GPayPal->font();
    kursywa.setItalic(true);
    GPayPal->setFont(kursywa);
    przycisk(GJezyk, "GJezyk", QStringLiteral("Language"), "jezyk", QStringLiteral("Change language"));
}

void TOGlowne::BudujLewyPasek()
{
    PanelLewy = new QWidget(this);
    PanelLewy->setObjectName(QStringLiteral("PanelLewy"));
    // 33 px is a 29 px button plus 2 px of margin on each side.
    PanelLewy->setFixedWidth(33);
    auto* uklad = new QVBoxLayout(PanelLewy);
    uklad->setContentsMargins(2, 4, 2, 4);
    uklad->setSpacing(2);
    const auto przycisk = [&](QToolButton*& b, const char* nazwa, const char* ikona, const QString& podpowiedz) {
        b = new QToolButton(PanelLewy);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setIcon(Ikona(ikona));
        b->setIconSize(QSize(20, 20));
        b->setFixedSize(29, 29);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setEnabled(false);
        Podpowiedz(b, podpowiedz);
        uklad->addWidget(b);
    };
    // Draws a sunken horizontal line that separates groups of buttons.
    const auto kreska = [&] {
        auto* k = new QFrame(PanelLewy);
        k->setFrameShape(QFrame::HLine);
        k->setFrameShadow(QFrame::Sunken);
        uklad->addWidget(k);
    };
    przycisk(GRamkaScieta, "GRamkaScieta", "ramka_scieta", QStringLiteral("Kreator ramek o ściętych narożnikach"));
    przycisk(GRamkaKwadratowa, "GRamkaKwadratowa", "ramka_kwadratowa", QStringLiteral("Kreator ramek o ostrych narożnikach"));
    przycisk(GRamkaOkragla, "GRamkaOkragla", "ramka_okragla", QStringLiteral("Ramka z zaokrąglonymi narożnikami"));
    kreska();
    przycisk(GKopiuj, "GKopiuj", "kopiuj", QStringLiteral("Kopiuj zaznaczenie do schowka"));
    przycisk(GWytnij, "GWytnij", "wytnij", QStringLiteral("Wytnij zaznaczenie do schowka"));
    przycisk(GWklej, "GWklej", "wklej", QStringLiteral("Wklej ze schowka"));
    kreska();
    przycisk(GNegatyw, "GNegatyw", "negatyw", QStringLiteral("Przełącza pomiędzy trybem normalnym a negatywem"));
    przycisk(GZmienTryb, "GZmienTryb", "tryb", QStringLiteral("Przełącza kolejno pomiędzy trybami: normalnym, Shift, Commodore"));
    przycisk(GKrawedzie, "GKrawedzie", "krawedzie",
             QStringLiteral("Przełącza pomiędzy trybem przechodzenia do następnego / poprzedniego wiersza na krawędziach"));
    kreska();
    przycisk(GZoomPlus, "GZoomPlus", "zoom_plus", QStringLiteral("Zwiększa wielkość znaków"));
    przycisk(GZoomMinus, "GZoomMinus", "zoom_minus", QStringLiteral("Zmniejsza wielkość znaków"));
    przycisk(GSiatka, "GSiatka", "siatka", QStringLiteral("Włącza / wyłącza siatkę na ekranie"));
    GSiatka->setCheckable(true);
    kreska();
    // The mouse tools: buttons of their menu items, marked as the items are.
    QToolButton* narzedzie = nullptr;
    // The tool buttons are not kept in members: the local pointer is overwritten on each pass, and
    // each button stays a child of the strip under its object name.
    for (const auto& [nazwa, ikona, podpowiedz] :
         {std::tuple{"GMyszP", "pioro", "Pióro: lewy przycisk maluje, prawy wymazuje"},
          std::tuple{"GMyszL", "linia", "Linia (Shift: co 45°)"}, std::tuple{"GMyszR", "prostokat", "Prostokąt (Shift: kwadrat)"},
          std::tuple{"GPaletaZnakow", "paleta_znakow", "Paleta znaków"}}) {
        przycisk(narzedzie, nazwa, ikona, QString::fromUtf8(podpowiedz));
        // Every tool here except the palette button is checkable.
        narzedzie->setCheckable(QByteArray(nazwa) != "GPaletaZnakow");
    }
    // The stretch keeps the buttons at the top of the strip.
    uklad->addStretch(1);
}

void TOGlowne::BudujObszarRoboczy()
{
    PanelBox = new QWidget(this);
    PanelBox->setObjectName(QStringLiteral("PanelBox"));
    auto* uklad = new QVBoxLayout(PanelBox);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);

    ShapeFocus = new TRamkaFokusu(PanelBox);
    // The focus frame wraps the scroll area. With widgetResizable off, Image1 keeps its own size
    // and scrolls when larger than the view, and AlignCenter centres it when smaller.
    box = new QScrollArea(ShapeFocus);
    box->setObjectName(QStringLiteral("box"));
    box->setFrameShape(QFrame::NoFrame);
    box->setAlignment(Qt::AlignCenter);
    box->setFocusPolicy(Qt::NoFocus);
    Image1 = new TObrazRoboczy(box);
    box->setWidget(Image1);
    box->setWidgetResizable(false);
    ShapeFocus->ustawWnetrze(box);
    uklad->addWidget(ShapeFocus, 1);

    // The selection and cursor shapes are children of Image1 with rysujeRodzic set, and are handed
    // to Image1 before PodlaczObraz runs.
    ShapeZaznaczenie = new TKsztalt(QStringLiteral("ShapeZaznaczenie"), Image1);
    ShapeZaznaczenie->rysujeRodzic = true;
    ShapeKursor = new TKsztalt(QStringLiteral("ShapeKursor"), Image1);
    ShapeKursor->rysujeRodzic = true;
    Image1->zaznaczenie = ShapeZaznaczenie;
    Image1->kursor = ShapeKursor;
    PodlaczObraz();
    // The view shape is made after PodlaczObraz, with pen width 0, and starts hidden.
    ShapeView = new TKsztalt(QStringLiteral("ShapeView"), Image1);
    ShapeView->gruboscPiora = 0;
    ShapeView->hide();
    ImageOverlay = new QLabel(box);
    ImageOverlay->setObjectName(QStringLiteral("ImageOverlay"));
    // Mouse events pass through the banner to the workspace under it.
    ImageOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    ImageOverlay->hide();

    // The nine panels are addressed by index elsewhere: 0 column, 1 row, 5 selection size, 6
    // layer, 7 cursor colour, 8 key. The later ones are set in AktualizujStatus and
    // PokazKolorKursora.
    Status = new TPasekStatusu(9, PanelBox);
    Status->setObjectName(QStringLiteral("Status"));
    const char* ikony[9] = {"kolumna", "wiersz", "mysz", "kolumna", "wiersz", "zaznaczenie", "warstwa", "kolor", "klawisz"};
    const QString podpowiedzi[9] = {
        QStringLiteral("Kolumna"), QStringLiteral("Wiersz"), QString(), QStringLiteral("Kolumna (mysz)"),
        QStringLiteral("Wiersz (mysz)"), QStringLiteral("Wielkość zaznaczenia"), QStringLiteral("Nazwa aktualnej warstwy"),
        QStringLiteral("Aktualny kolor kursora (kliknij aby zmienić)"),
        QStringLiteral("Klawisz do uzyskania danego znaku. W nawiasie podany tryb.")};
    const int szerokosci[9] = {54, 54, 24, 54, 54, 64, 110, 35, 110};
    for (int i = 0; i < 9; ++i) {
        Status->ustawIkone(i, Ikona(ikony[i]));
        Status->ustawPodpowiedz(i, podpowiedzi[i]);
        Status->ustawMinimalnaSzerokosc(i, szerokosci[i]);
    }
    // The last panel, the key text, takes the bar's spare width.
    Status->ustawRozciagany(8);
    Status->panel(7)->setCursor(Qt::PointingHandCursor);
    uklad->addWidget(Status);

    // The hidden colour combo is a child of panel 7. Its items follow nazwyKolorow_, so an item's
    // index is the colour number that PokazKolorKursora selects.
    ComboKolory = new QComboBox(Status->panel(7));
    ComboKolory->setObjectName(QStringLiteral("ComboKolory"));
    for (const QString& n : std::as_const(nazwyKolorow_))
        ComboKolory->addItem(n);
    Podpowiedz(ComboKolory, QStringLiteral("Aktualny kolor kursora (kliknij aby zmienić)"));
    ComboKolory->hide();
}

void TOGlowne::BudujDolnyPanel()
{
    PanelDol = new QWidget(this);
    PanelDol->setObjectName(QStringLiteral("PanelDol"));
    // 139 px is 9 px of top margin, the 120 px map and 10 px of bottom margin.
    PanelDol->setFixedHeight(139);
    auto* uklad = new QHBoxLayout(PanelDol);
    uklad->setContentsMargins(8, 9, 8, 10);
    uklad->addStretch(1);
    ImageMapa = new QLabel(PanelDol);
    ImageMapa->setObjectName(QStringLiteral("ImageMapa"));
    ImageMapa->setFixedSize(535, 120);
    // The keyboard picture is rendered from the SVG resource at exactly the label's size.
    ImageMapa->setPixmap(QIcon(QStringLiteral(":/ikony/klawiatura.svg")).pixmap(535, 120));
    uklad->addWidget(ImageMapa);
    uklad->addStretch(1);
    // The layer covers the map at the same geometry, and its translucent background lets the
    // keyboard picture show through it.
    ImageMapaLayer = new QLabel(ImageMapa);
    ImageMapaLayer->setObjectName(QStringLiteral("ImageMapaLayer"));
    ImageMapaLayer->setGeometry(0, 0, 535, 120);
    ImageMapaLayer->setAttribute(Qt::WA_TranslucentBackground);
    Podpowiedz(ImageMapaLayer, QStringLiteral("Pokazuje jakie znaki uzyskasz naciskając dany klawisz przy obecnym trybie "
                                              "czcionki (nie pokazuje znaków w negatywie)"));
}
