// SPDX-License-Identifier: GPL-3.0-or-later
// The tool column: the seven tool panels with their controls, and showing or hiding the column.
#include "app/kontrolki.h"
#include "app/toglowne.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Sets the object name and hands back the same pointer, so a widget can be built, named and stored
// in one expression. The names matter: BudujMenu and Podlacz look buttons up with findChild by
// these exact names, so renaming a widget here cuts it off from its menu item or command.
template <class T>
T* Nazwany(T* w, const char* nazwa)
{
    w->setObjectName(QString::fromLatin1(nazwa));
    return w;
}

// An edit with its label above it; the label is the edit's "BoundLabel" for language files.
QLineEdit* EdycjaZEtykieta(QVBoxLayout* uklad, QWidget* rodzic, const char* nazwa, const QString& etykieta)
{
    // The label is named after the edit with a "Label" suffix. setBuddy lets the label's mnemonic
    // move focus to the edit. Adding the label before the edit to the vertical layout puts the
    // caption above the field.
    auto* e = Nazwany(new QLineEdit(rodzic), nazwa);
    auto* l = new QLabel(etykieta, rodzic);
    l->setObjectName(QString::fromLatin1(nazwa) + QStringLiteral("Label"));
    l->setBuddy(e);
    e->setProperty("BoundLabel", QVariant::fromValue<QObject*>(l));
    uklad->addWidget(l);
    uklad->addWidget(e);
    return e;
}

// Items are added in the order of nazwy, so an item's index is its position in that list. The
// label goes in column 0 and the combo in column 1 of the given row; the caller stretches column 1
// so the combo takes the spare width.
QComboBox* KolorZEtykieta(QGridLayout* uklad, int wiersz, QWidget* rodzic, const char* nazwa, const QString& etykieta,
                          const QStringList& nazwy)
{
    auto* c = Nazwany(new QComboBox(rodzic), nazwa);
    for (const QString& n : nazwy)
        c->addItem(n);
    auto* l = new QLabel(etykieta, rodzic);
    l->setObjectName(QString::fromLatin1(nazwa) + QStringLiteral("Label"));
    l->setBuddy(c);
    c->setProperty("BoundLabel", QVariant::fromValue<QObject*>(l));
    uklad->addWidget(l, wiersz, 0);
    uklad->addWidget(c, wiersz, 1);
    return c;
}

// The button starts disabled; Podlacz enables a button once a command is connected under its
// object name. The stretch before it pushes the button to the right edge of its own row.
QPushButton* PrzyciskGotowe(QVBoxLayout* uklad, QWidget* rodzic, const char* nazwa)
{
    auto* b = Nazwany(new QPushButton(QStringLiteral("Gotowe!"), rodzic), nazwa);
    b->setEnabled(false);
    auto* wiersz = new QHBoxLayout();
    wiersz->addStretch(1);
    wiersz->addWidget(b);
    uklad->addLayout(wiersz);
    return b;
}

// A 16×16 icon in a fixed 24×24 flat, auto-raised button, disabled until Podlacz connects the menu
// item that PrzyciskiMenu pairs with this button's name.
QToolButton* MalyPrzycisk(QWidget* rodzic, const char* nazwa, const char* ikona, const QString& podpowiedz)
{
    auto* b = Nazwany(new QToolButton(rodzic), nazwa);
    b->setIcon(Ikona(ikona));
    b->setIconSize(QSize(16, 16));
    b->setFixedSize(24, 24);
    b->setAutoRaise(true);
    b->setEnabled(false);
    Podpowiedz(b, podpowiedz);
    return b;
}

}  // namespace

// Builds each panel through the local helper and fills its content layout, then leaves the rest of
// the column to BudujRysowanie.
void TOGlowne::BudujKolumne()
{
    QWidget* kolumna = Tools->widget();
    const auto panel = [&](TPanelNarzedzi*& p, const char* nazwa, const QString& tytul) {
        p = new TPanelNarzedzi(QString::fromLatin1(nazwa), tytul, kolumna);
        // Inserting at count() - 1 puts each new panel just before the layout's last item, so that
        // item stays at the end and the panels keep the order in which they are built here.
        ukladTools->insertWidget(ukladTools->count() - 1, p);
        Podpowiedz(p->przyciskZamknij(), QStringLiteral("Zamknij"));
        // Every close button goes to the same slot, which works out from the sender which panel to
        // hide.
        connect(p->przyciskZamknij(), &QToolButton::clicked, this, &TOGlowne::PanelWymiaryCloseClick);
        return p->zawartosc();
    };

    // Workspace size.
    QVBoxLayout* u = panel(PanelWymiary, "PanelWymiary", QStringLiteral("Wymiary pola edycyjnego"));
    auto* wymiary = new QHBoxLayout();
    auto* kolumnyU = new QVBoxLayout();
    auto* wierszeU = new QVBoxLayout();
    PanelWymiaryKolumn = EdycjaZEtykieta(kolumnyU, PanelWymiary, "PanelWymiaryKolumn", QStringLiteral("Kolumn:"));
    PanelWymiaryWierszy = EdycjaZEtykieta(wierszeU, PanelWymiary, "PanelWymiaryWierszy", QStringLiteral("Wierszy:"));
    for (QLineEdit* e : {PanelWymiaryKolumn, PanelWymiaryWierszy})
        e->setValidator(new QIntValidator(0, 99999, e));
    wymiary->addLayout(kolumnyU);
    wymiary->addLayout(wierszeU);
    u->addLayout(wymiary);
    // A disabled label, so the hint shows greyed out like the other passive text.
    auto* uwaga = Nazwany(new QLabel(QStringLiteral("Wielkość ekranu C64 to 40 kolumn na 25 wierszy"), PanelWymiary),
                          "PanelWymiaryUwaga");
    uwaga->setWordWrap(true);
    uwaga->setEnabled(false);
    u->addWidget(uwaga);
    CWymiaryDomyslne = Nazwany(new TPoleWyboru(QStringLiteral("Ustaw jako domyślne dla nowych projektów"), PanelWymiary),
                               "CWymiaryDomyslne");
    u->addWidget(CWymiaryDomyslne);
    PanelWymiaryOK = PrzyciskGotowe(u, PanelWymiary, "PanelWymiaryOK");

    // Border and background colours.
    u = panel(PanelKoloryTla, "PanelKoloryTla", QStringLiteral("Kolory ramki i tła"));
    auto* siatkaKolorow = new QGridLayout();
    siatkaKolorow->setColumnStretch(1, 1);
    // Both combos are filled from nazwyKolorow_, the same list the palette buttons use by colour
    // number, so a combo's index is read as a colour number.
    ComboKolorRamki = KolorZEtykieta(siatkaKolorow, 0, PanelKoloryTla, "ComboKolorRamki", QStringLiteral("Kolor ramki:"), nazwyKolorow_);
    ComboKolorTla = KolorZEtykieta(siatkaKolorow, 1, PanelKoloryTla, "ComboKolorTla", QStringLiteral("Kolor tła:"), nazwyKolorow_);
    u->addLayout(siatkaKolorow);
    CKoloryDomyslne = Nazwany(new TPoleWyboru(QStringLiteral("Ustaw jako domyślne dla nowych projektów"), PanelKoloryTla),
                              "CKoloryDomyslne");
    u->addWidget(CKoloryDomyslne);
    PanelKoloryOK = PrzyciskGotowe(u, PanelKoloryTla, "PanelKoloryOK");

    // Colour redefinition: 0-7 on the left, 8-15 on the right.
    u = panel(PanelEdytorKolorow, "PanelEdytorKolorow", QStringLiteral("Przedefiniuj kolory"));
    auto* siatkaPalety = new QGridLayout();
    siatkaPalety->setSpacing(3);
    // One button per colour, 0 to 15. QStringList::value gives an empty caption instead of failing
    // if nazwyKolorow_ holds fewer than 16 names.
    for (int i = 0; i < 16; ++i) {
        auto* b = new QPushButton(nazwyKolorow_.value(i), PanelEdytorKolorow);
        b->setObjectName(QStringLiteral("PKolor%1").arg(i));
        b->setFlat(true);
        b->setAutoFillBackground(true);
        b->setFixedHeight(22);
        b->setEnabled(false);
        // The colour comes from the palette as it is when the column is built.
        const QColor kolor(KolorPalety(widok_.paleta(), i));
        QPalette p = b->palette();
        p.setColor(QPalette::Button, kolor);
        p.setColor(QPalette::Window, kolor);
        // Each channel is shifted by 128 modulo 256 so the caption stays readable on its
        // background: black (0,0,0) gets grey text (128,128,128), white (255,255,255) gets
        // (127,127,127).
        p.setColor(QPalette::ButtonText, QColor((kolor.red() + 128) % 256, (kolor.green() + 128) % 256, (kolor.blue() + 128) % 256));
        b->setPalette(p);
        // PKolor is indexed by colour number, the same index as the palette.
        PKolor[std::size_t(i)] = b;
        // Row i % 8 and column i / 8 put colours 0–7 in the first column and 8–15 in the second;
        // colour 9 lands at row 1, column 1.
        siatkaPalety->addWidget(b, i % 8, i / 8);
    }
    u->addLayout(siatkaPalety);
    CPokazKolory = Nazwany(new TPoleWyboru(QStringLiteral("Pokaż opisy poszczególnych kolorów"), PanelEdytorKolorow), "CPokazKolory");
    // Colour descriptions are shown by default.
    CPokazKolory->setChecked(true);
    u->addWidget(CPokazKolory);
    GPrzywrocKolory = Nazwany(new QPushButton(QStringLiteral("Przywróć domyślne kolory"), PanelEdytorKolorow), "GPrzywrocKolory");
    GPrzywrocKolory->setEnabled(false);
    u->addWidget(GPrzywrocKolory);

    // Edge wrap.
    u = panel(PanelZawijanie, "PanelZawijanie", QStringLiteral("Zawijanie na krawędziach"));
    PanelZawijanieInfo = Nazwany(new QLabel(QStringLiteral(
        "Użyj klawiszy kursora do sterowania zawijaniem zaznaczenie na krawędziach. Tryb zawijania zaznaczenia jest "
        "aktywny kiedy wokół poniższego rysunku kursorów widoczna jest czerwona obwódka. Naciśnij ponownie Ctrl+R aby "
        "wyłączyć tryb zawijania."), PanelZawijanie), "PanelZawijanieInfo");
    PanelZawijanieInfo->setWordWrap(true);
    u->addWidget(PanelZawijanieInfo);
    // A fixed 130×90 holder: the 120×80 picture sits 5 pixels in from each edge, and
    // ShapeZawijanie covers the whole holder, so its 5-pixel pen draws a frame around the picture
    // rather than over it.
    auto* obrazek = new QWidget(PanelZawijanie);
    obrazek->setFixedSize(130, 90);
    ImageZawijanie = Nazwany(new QLabel(obrazek), "ImageZawijanie");
    ImageZawijanie->setGeometry(5, 5, 120, 80);
    ImageZawijanie->setPixmap(Ikona("kursory").pixmap(120, 80));
    ImageZawijanie->setCursor(Qt::PointingHandCursor);
    Podpowiedz(ImageZawijanie, QStringLiteral("Kliknij aby aktywować narzędzie zawijania zaznaczenia na krawędziach"));
    ShapeZawijanie = new TKsztalt(QStringLiteral("ShapeZawijanie"), obrazek);
    ShapeZawijanie->setGeometry(0, 0, 130, 90);
    ShapeZawijanie->gruboscPiora = 5;
    // The frame starts hidden; the wrap mode is off when the column is built.
    ShapeZawijanie->hide();
    u->addWidget(obrazek, 0, Qt::AlignHCenter);

    // Author information.
    u = panel(PanelWlasciwosciInfo, "PanelWlasciwosciInfo", QStringLiteral("Informacje o autorze"));
    PanelWlasciwosciAutor = EdycjaZEtykieta(u, PanelWlasciwosciInfo, "PanelWlasciwosciAutor",
                                            QStringLiteral("Autor:   (lub TessellonID autora)"));
    // At most 255 characters for the author.
    PanelWlasciwosciAutor->setMaxLength(255);
    PanelWlasciwosciData = EdycjaZEtykieta(u, PanelWlasciwosciInfo, "PanelWlasciwosciData",
                                           QStringLiteral("Data pierwszego zapisania pliku:"));
    // Read-only, and ClickFocus keeps it out of the Tab order while still letting a click select
    // the text.
    PanelWlasciwosciData->setReadOnly(true);
    PanelWlasciwosciData->setFocusPolicy(Qt::ClickFocus);
    PanelWlasciwosciNazwa = EdycjaZEtykieta(u, PanelWlasciwosciInfo, "PanelWlasciwosciNazwa",
                                            QStringLiteral("Nazwa tego PETSCII Arta:"));
    CPanelWlasciwosciDefault = Nazwany(new TPoleWyboru(QStringLiteral(
        "Ustaw autora jako domyślnego dla nowych projektów tworzonych na tym komputerze"), PanelWlasciwosciInfo),
        "CPanelWlasciwosciDefault");
    u->addWidget(CPanelWlasciwosciDefault);
    PanelWlasciwosciOK = PrzyciskGotowe(u, PanelWlasciwosciInfo, "PanelWlasciwosciOK");

    // Layers: a column of seven buttons beside the list.
    u = panel(PanelWarstwy, "PanelWarstwy", QStringLiteral("Menadżer warstw"));
    auto* warstwy = new QHBoxLayout();
    warstwy->setSpacing(4);
    auto* przyciskiWarstw = new QVBoxLayout();
    przyciskiWarstw->setSpacing(2);
    // One row per button: where to store the pointer, its object name, icon name and tooltip. The
    // tooltips are UTF-8 because of Polish letters, hence fromUtf8 below.
    const struct {
        QToolButton** b;
        const char* nazwa;
        const char* ikona;
        const char* podpowiedz;
    } warstwowe[] = {
        {&GWarstwaWyzejNowa, "GWarstwaWyzejNowa", "warstwa_wyzej_nowa", "Dodaje warstwę powyżej aktualnej warstwy"},
        {&GWarstwaTop, "GWarstwaTop", "warstwa_top", "Przenosi warstwę ponad wszystkie warstwy"},
        {&GWarstwaUp, "GWarstwaUp", "warstwa_up", "Przenosi warstwę o jeden poziom wyżej"},
        {&GWarstwaUsun, "GWarstwaUsun", "warstwa_usun", "Usuwa aktualną warstwę"},
        {&GWarstwaDown, "GWarstwaDown", "warstwa_down", "Przenosi warstwę o jeden poziom niżej"},
        {&GWarstwaBottom, "GWarstwaBottom", "warstwa_bottom", "Przenosi warstwę na sam spód"},
        {&GWarstwaNizejNowa, "GWarstwaNizejNowa", "warstwa_nizej_nowa", "Dodaje warstwę poniżej aktualnej warstwy"},
    };
    // The array order is the top-to-bottom order of the buttons beside the list.
    for (const auto& w : warstwowe) {
        *w.b = MalyPrzycisk(PanelWarstwy, w.nazwa, w.ikona, QString::fromUtf8(w.podpowiedz));
        przyciskiWarstw->addWidget(*w.b);
    }
    przyciskiWarstw->addStretch(1);
    warstwy->addLayout(przyciskiWarstw);
    // A flat list: no root decoration, one whole row selected at a time, no horizontal scroll bar
    // and a fixed 180-pixel height.
    listawarstwy = Nazwany(new QTreeView(PanelWarstwy), "listawarstwy");
    listawarstwy->setRootIsDecorated(false);
    listawarstwy->setUniformRowHeights(true);
    listawarstwy->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listawarstwy->setSelectionMode(QAbstractItemView::SingleSelection);
    listawarstwy->setSelectionBehavior(QAbstractItemView::SelectRows);
    listawarstwy->setFixedHeight(180);
    warstwy->addWidget(listawarstwy, 1);
    u->addLayout(warstwy);

    // Frames.
    u = panel(PanelKlatki, "PanelKlatki", QStringLiteral("Menadżer klatek animacji"));
    // Shows current and total frame numbers, starting at "1 / 1".
    PanelKlatkiNumer = Nazwany(new QLabel(QStringLiteral("1 / 1"), PanelKlatki), "PanelKlatkiNumer");
    PanelKlatkiNumer->setAlignment(Qt::AlignCenter);
    QFont duza = PanelKlatkiNumer->font();
    duza.setBold(true);
    // 30% larger and bold than the label's own font.
    duza.setPointSizeF(duza.pointSizeF() * 1.3);
    PanelKlatkiNumer->setFont(duza);
    u->addWidget(PanelKlatkiNumer);
    const struct {
        QToolButton** b;
        const char* nazwa;
        const char* ikona;
        const char* podpowiedz;
    } klatkowe[] = {
        {&GKlatkaPierwsza, "GKlatkaPierwsza", "klatka_pierwsza", "Przejdź do pierwszej klatki"},
        {&GKlatkaWczesniej, "GKlatkaWczesniej", "klatka_wczesniej", "Przejdź do poprzedniej klatki"},
        {&GKlatkaDalej, "GKlatkaDalej", "klatka_dalej", "Przejdź do następnej klatki"},
        {&GKlatkaOstatnia, "GKlatkaOstatnia", "klatka_ostatnia", "Przejdź do ostatniej klatki"},
        {&GKlatkaNowaPrzed, "GKlatkaNowaPrzed", "klatka_nowa_przed", "Dodaj pustą klatkę przed obecną"},
        {&GKlatkaNowaPrzedKopia, "GKlatkaNowaPrzedKopia", "klatka_kopia_przed", "Skopiuj obecną klatkę przed obecną"},
        {&GKlatkaNowaPo, "GKlatkaNowaPo", "klatka_nowa_po", "Dodaj pustą klatkę po obecnej"},
        {&GKlatkaNowaPoKopia, "GKlatkaNowaPoKopia", "klatka_kopia_po", "Skopiuj obecną klatkę po obecnej"},
        {&GKlatkaNaPrzod, "GKlatkaNaPrzod", "klatka_na_przod", "Przesuń klatkę na sam przód"},
        {&GKlatkaDoPrzodu, "GKlatkaDoPrzodu", "klatka_do_przodu", "Przesuń klatkę o jedną klatkę wcześniej"},
        {&GKlatkaDoTylu, "GKlatkaDoTylu", "klatka_do_tylu", "Przesuń klatkę o jedną klatkę później"},
        {&GKlatkaNaSpod, "GKlatkaNaSpod", "klatka_na_spod", "Przesuń klatkę na sam koniec"},
        {&GKlatkaUsun, "GKlatkaUsun", "klatka_usun", "Usuń aktualną klatkę"},
    };
    auto* siatkaKlatek = new QGridLayout();
    siatkaKlatek->setSpacing(2);
    int k = 0;
    for (const auto& w : klatkowe) {
        *w.b = MalyPrzycisk(PanelKlatki, w.nazwa, w.ikona, QString::fromUtf8(w.podpowiedz));
        // Four buttons to a row: button k goes to row k / 4, column k % 4. The 13 buttons fill
        // three full rows, and the last one (k = 12, delete frame) sits alone at row 3, column 0.
        siatkaKlatek->addWidget(*w.b, k / 4, k % 4, Qt::AlignCenter);
        ++k;
    }
    u->addLayout(siatkaKlatek);
    auto* czas = new QHBoxLayout();
    auto* czasU = new QVBoxLayout();
    PanelKlatkiCzas = EdycjaZEtykieta(czasU, PanelKlatki, "PanelKlatkiCzas", QStringLiteral("Czas klatki (ms):"));
    // Frame time in milliseconds, 0 to 999999999, a range that fits in an int.
    PanelKlatkiCzas->setValidator(new QIntValidator(0, 999999999, PanelKlatkiCzas));
    czas->addLayout(czasU, 1);
    PanelKlatkiCzasOK = Nazwany(new QPushButton(QStringLiteral("Gotowe!"), PanelKlatki), "PanelKlatkiCzasOK");
    PanelKlatkiCzasOK->setEnabled(false);
    Podpowiedz(PanelKlatkiCzasOK, QStringLiteral("Zatwierdź zmianę czasu klatki"));
    // Aligned to the bottom so the button lines up with the edit rather than with its label above.
    czas->addWidget(PanelKlatkiCzasOK, 0, Qt::AlignBottom);
    u->addLayout(czas);
    GKlatkiZmianaCzasu = Nazwany(new QPushButton(QStringLiteral("Zaawansowane narzędzia zmiany czasu"), PanelKlatki),
                                 "GKlatkiZmianaCzasu");
    GKlatkiZmianaCzasu->setEnabled(false);
    // The longest caption of the column: a point smaller so it fits the panel's width.
    QFont mniejsza = GKlatkiZmianaCzasu->font();
    // One point below the button's own font size.
    mniejsza.setPointSizeF(mniejsza.pointSizeF() - 1);
    GKlatkiZmianaCzasu->setFont(mniejsza);
    u->addWidget(GKlatkiZmianaCzasu);

    // The eighth panel of the form has no function and stays hidden.
    sPanel1 = new TPanelNarzedzi(QStringLiteral("sPanel1"), QString(), kolumna);
    sPanel1->hide();
    // Gets the same layout and column widget as the panels above.
    BudujRysowanie(ukladTools, kolumna);
}

// The eight panels that decide whether the column is shown and which a close button may hide.
// Order does not matter to either user.
QList<TPanelNarzedzi*> TOGlowne::PaneleNarzedzi() const
{
    return {PanelWymiary, PanelKoloryTla, PanelEdytorKolorow, PanelZawijanie,
            PanelWlasciwosciInfo, PanelWarstwy, PanelKlatki, PanelPaletaZnakow};
}

// isHidden reads the panel's own hidden flag, so the test gives the right answer even while the
// window or the column itself is not shown. The column is shown when at least one listed panel is
// not hidden. When the last one goes, the keyboard returns to the workspace, but only if the
// window is visible.
void TOGlowne::UlozPanele()
{
    bool jakis = false;
    for (TPanelNarzedzi* p : PaneleNarzedzi())
        jakis = jakis || !p->isHidden();
    Tools->setVisible(jakis);
    Status->update();
    if (!jakis && isVisible())
        Edit1->setFocus();
}

// Shared by every panel's close button: sender() is the clicked button, and the panel that
// contains it is hidden. Called outside a signal, sender() is null, nothing is hidden and only the
// column's visibility is recomputed.
void TOGlowne::PanelWymiaryCloseClick()
{
    auto* przycisk = qobject_cast<QWidget*>(sender());
    for (TPanelNarzedzi* p : PaneleNarzedzi())
        if (przycisk && p->isAncestorOf(przycisk))
            p->hide();
    UlozPanele();
}
