// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/geometria.h"
#include "files/spakowany.h"
#include "settings/ustawienia.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Starting from the initial list, reading gives the built-in view defaults and writing them back
// gives exact text: CRLF lines, kolor_mapy first because the initial list already holds it, then
// the keys in write order.
TEST(Ustawienia, PierwszeUruchomienieDajeDomyslneIZapisujeKluczeWKolejnosci)
{
    ListaNazw u = UstawieniaPoczatkowe();
    const UstawieniaWidoku w = CzytajUstawieniaWidoku(u);
    EXPECT_FALSE(w.zmaksymalizowane);
    // A character size of 16 is stored as "2"; the other tests show stored n reads as 8·n.
    EXPECT_EQ(w.wielkoscZnaku, 16);
    EXPECT_FALSE(w.siatka);
    EXPECT_FALSE(w.ramka);
    EXPECT_TRUE(w.status && w.przybornik && w.mapaKlawiatury);
    EXPECT_TRUE(w.lustrzaneZnaki);
    for (const StanPanelu& p : w.panele)
        EXPECT_FALSE(p.widoczny);
    const DomyslneDokumentu d = CzytajDomyslne(u);
    EXPECT_EQ(d.kolorRamki, 14);
    EXPECT_EQ(d.kolorTla, 6);
    EXPECT_EQ(d.szerokosc, 40);
    EXPECT_EQ(d.wysokosc, 25);
    EXPECT_EQ(KolorMapy(u), 0xFF0000u);

    // Panel visibility goes under each panel's name plus "v", as t or n.
    ZapiszUstawieniaWidoku(u, w);
    const QString oczekiwany =
        "kolor_mapy=0xFF0000\r\nwindowstate=normal\r\nPanelWymiaryv=n\r\nPanelKoloryTlav=n\r\n"
        "PanelEdytorKolorowv=n\r\nPanelWlasciwosciInfov=n\r\nPanelWarstwyv=n\r\nPanelKlatkiv=n\r\n"
        "PanelPaletaZnakowv=n\r\n"
        "wielkosc_znaku=2\r\nsiatka=n\r\nramka=n\r\nstatus=t\r\nprzybornik=t\r\nmapa_klawiatury=t\r\n"
        "odbicie_znakow=t\r\n";
    EXPECT_EQ(u.tekst(), oczekiwany);
}

TEST(Ustawienia, WartosciWidokuZPlikuIZlychWartosci)
{
    // lustra defaults to true, so only the rows that test the mirror key set it.
    struct Case { QStringList linie; std::int32_t wielkosc; bool ramka, siatka, status, max, lustra = true; };
    // Sizes 1 to 8 read as 8 to 64, while 9, 0 and an empty value fall back to 16. Key names match
    // in any case ("RAMKA"), but values do not: "ramka=T" is false and "windowstate=MAX" is not
    // maximised. A bad boolean falls back to that key's own default, false for siatka and true for
    // odbicie_znakow, and lines without a key are ignored.
    const Case cases[] = {
        {{"wielkosc_znaku=3", "ramka=t"}, 24, true, false, true, false},
        {{"wielkosc_znaku=1", "RAMKA=t", "siatka=t"}, 8, true, true, true, false},
        {{"wielkosc_znaku=7", "ramka=n", "siatka=x", "status=n"}, 56, false, false, false, false},
        {{"wielkosc_znaku=8", "odbicie_znakow=n"}, 64, false, false, true, false, false},
        {{"wielkosc_znaku=9", "odbicie_znakow=x"}, 16, false, false, true, false, true},
        {{"wielkosc_znaku=0"}, 16, false, false, true, false},
        {{"wielkosc_znaku=", "ramka=T", "windowstate=max"}, 16, false, false, true, true},
        {{"garbage", "=", "windowstate=MAX"}, 16, false, false, true, false},
    };
    for (const Case& c : cases) {
        const UstawieniaWidoku w = CzytajUstawieniaWidoku(ListaNazw(c.linie));
        SCOPED_TRACE(c.linie.join('|').toStdString());
        EXPECT_EQ(w.wielkoscZnaku, c.wielkosc);
        EXPECT_EQ(w.ramka, c.ramka);
        EXPECT_EQ(w.siatka, c.siatka);
        EXPECT_EQ(w.status, c.status);
        EXPECT_EQ(w.zmaksymalizowane, c.max);
        EXPECT_EQ(w.lustrzaneZnaki, c.lustra);
    }
    // The settings keep every zoom the workspace has, and only those.
    for (int zoom = -1; zoom <= 10; ++zoom) {
        WidokEkranu widok;
        widok.wielkoscZnaku = 0;
        widok.ustawPowiekszenie(zoom);
        const UstawieniaWidoku w = CzytajUstawieniaWidoku(ListaNazw({"wielkosc_znaku=" + QString::number(zoom)}));
        EXPECT_EQ(w.wielkoscZnaku, widok.wielkoscZnaku ? widok.wielkoscZnaku : 16) << zoom;
        ListaNazw zapis;
        UstawieniaWidoku zapisywane;
        zapisywane.wielkoscZnaku = 8 * zoom;
        ZapiszUstawieniaWidoku(zapis, zapisywane);
        EXPECT_EQ(zapis.wartosc("wielkosc_znaku"), widok.wielkoscZnaku ? QString::number(zoom) : QString()) << zoom;
    }
}

TEST(Ustawienia, PaneleIUkrytyZachowujeOstatniaGore)
{
    // "v" holds visibility and "t" the top; indexes follow the written panel order, so 0 is
    // Wymiary, 4 Warstwy and 5 Klatki.
    ListaNazw u({"PanelWarstwyv=t", "PanelWarstwyt=120", "PanelKlatkiv=t", "PanelKlatkit=abc", "PanelWymiaryv=n",
                 "PanelWymiaryt=40"});
    UstawieniaWidoku w = CzytajUstawieniaWidoku(u);
    EXPECT_TRUE(w.panele[4].widoczny);
    EXPECT_EQ(w.panele[4].gora, 120);
    // A damaged top does not hide the panel; it only has no stored place.
    EXPECT_TRUE(w.panele[5].widoczny);
    EXPECT_FALSE(w.panele[5].gora);
    EXPECT_FALSE(w.panele[0].widoczny);
    EXPECT_FALSE(w.panele[0].gora);

    // Hiding panel 4 keeps its stored top of 120, while showing panel 0 writes its new top of 7.
    w.panele[4].widoczny = false;
    w.panele[0].widoczny = true;
    w.panele[0].gora = 7;
    ZapiszUstawieniaWidoku(u, w);
    EXPECT_EQ(u.wartosc("PanelWarstwyv"), "n");
    EXPECT_EQ(u.wartosc("PanelWarstwyt"), "120");
    EXPECT_EQ(u.wartosc("PanelWymiaryv"), "t");
    EXPECT_EQ(u.wartosc("PanelWymiaryt"), "7");
}

TEST(Ustawienia, DomysleDokumentuPozaZakresemBiorąWartosciWbudowane)
{
    struct Case { QStringList linie; DomyslneDokumentu oczekiwane; };
    // Fields are kolorRamki, kolorTla, szerokosc, wysokosc, autor. Each bad value falls back on
    // its own: width 0 to 40, height -5 or 5000 to 25, colours 16 and -1 to 14 and 6. Width 4096
    // and height 1 are kept, "$f" reads as 15, and a value too large for the type falls back.
    const Case cases[] = {
        {{"def_kolor_ramki=3", "def_kolor_tla=0", "def_szerokosc=80", "def_wysokosc=50", "def_autor=Ala"},
         {3, 0, 80, 50, "Ala"}},
        {{"def_szerokosc=0", "def_wysokosc=-5"}, {14, 6, 40, 25, ""}},
        {{"def_szerokosc=abc", "def_wysokosc=5000"}, {14, 6, 40, 25, ""}},
        {{"def_szerokosc=4096", "def_wysokosc=1"}, {14, 6, 4096, 1, ""}},
        {{"def_kolor_ramki=16", "def_kolor_tla=-1"}, {14, 6, 40, 25, ""}},
        {{"def_kolor_ramki=$f", "def_kolor_tla=99999999999"}, {15, 6, 40, 25, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linie.join('|').toStdString());
        const DomyslneDokumentu d = CzytajDomyslne(ListaNazw(c.linie));
        EXPECT_EQ(d.kolorRamki, c.oczekiwane.kolorRamki);
        EXPECT_EQ(d.kolorTla, c.oczekiwane.kolorTla);
        EXPECT_EQ(d.szerokosc, c.oczekiwane.szerokosc);
        EXPECT_EQ(d.wysokosc, c.oczekiwane.wysokosc);
        EXPECT_EQ(d.autor, c.oczekiwane.autor);
    }
}

TEST(Ustawienia, PaletaIKolorMapy)
{
    // Palette entries take decimal or 0x hex; bad or empty text and missing keys give 0, while -1
    // comes back as 0xFFFFFF.
    const ListaNazw u({"kolor0=255", "kolor1=0x00FF00", "kolor2=abc", "kolor3=", "kolor15=-1", "kolor_mapy=255"});
    const auto p = CzytajPalete(u);
    EXPECT_EQ(p[0], 255u);
    EXPECT_EQ(p[1], 0xFF00u);
    EXPECT_FALSE(p[2]);
    EXPECT_FALSE(p[3]);
    EXPECT_EQ(p[15], 0xFFFFFFu);
    EXPECT_FALSE(p[4]);
    EXPECT_EQ(KolorMapy(u), 255u);
    // A map colour that is not a number keeps the default 0xFF0000.
    EXPECT_EQ(KolorMapy(ListaNazw({"kolor_mapy=niebieski"})), 0xFF0000u);

    ListaNazw zapis;
    std::array<std::uint32_t, 16> paleta{};
    for (int i = 0; i < 16; ++i)
        paleta[i] = std::uint32_t(i * 0x010203);
    ZapiszPalete(zapis, paleta);
    const auto odczyt = CzytajPalete(zapis);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(odczyt[i], paleta[i]);
    EXPECT_EQ(zapis.wartosc("kolor2"), "132102");
}

TEST(Ustawienia, KoloryUzytkownikaWZapisieIOdczycie)
{
    std::array<std::uint32_t, 16> kolory{};
    for (int i = 0; i < 16; ++i)
        kolory[i] = std::uint32_t(i) << 20 | 0xAB;
    const ListaNazw lista = ZapiszKoloryUzytkownika(kolory);
    EXPECT_EQ(lista.linie.size(), 16);
    EXPECT_EQ(lista.linie[0], "ColorA=0000ab");
    EXPECT_EQ(lista.linie[15], "ColorP=f000ab");
    const auto odczyt = CzytajKoloryUzytkownika(lista);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(odczyt[i], kolory[i]);
    // Key case does not matter ("colorb" reads), while "zz" and an empty value give 0.
    const auto uszkodzone = CzytajKoloryUzytkownika(ListaNazw({"ColorA=zz", "colorb=ff", "ColorC="}));
    EXPECT_FALSE(uszkodzone[0]);
    EXPECT_EQ(uszkodzone[1], 0xFFu);
    EXPECT_FALSE(uszkodzone[2]);
}

TEST(Ustawienia, PlikUszkodzonyLubBrakujacyZostawiaDomyslne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ListaNazw u = UstawieniaPoczatkowe();
    // A missing file returns false and leaves the list as it was.
    EXPECT_FALSE(CzytajPlikListy(dir.path(), PLIK_USTAWIEN, u));
    EXPECT_EQ(u.linie, UstawieniaPoczatkowe().linie);

    QFile f(dir.filePath(PLIK_USTAWIEN));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // These bytes begin like a bzip2 stream but are not one; reading must fail without touching
    // the list.
    f.write("BZh91AY&SY this is not a bzip2 stream");
    f.close();
    EXPECT_FALSE(CzytajPlikListy(dir.path(), PLIK_USTAWIEN, u));
    EXPECT_EQ(u.linie, UstawieniaPoczatkowe().linie);

    u.ustawWartosc("ramka", "t");
    // A saved list reads back line for line.
    ASSERT_TRUE(ZapiszPlikListy(dir.path(), PLIK_USTAWIEN, u));
    ListaNazw odczyt;
    ASSERT_TRUE(CzytajPlikListy(dir.path(), PLIK_USTAWIEN, odczyt));
    EXPECT_EQ(odczyt.linie, u.linie);
    EXPECT_TRUE(CzytajUstawieniaWidoku(odczyt).ramka);
}

TEST(Ustawienia, KolorSpozaZakresuBierzeDomyslny)
{
    struct Case { std::int64_t kolor; std::int32_t wynik; };
    // Colours 0 to 15 are kept, and anything else gives the fallback passed in, here 6.
    const Case cases[] = {{0, 0}, {15, 15}, {16, 6}, {-1, 6}, {255, 6}, {100, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(KolorWZakresie(c.kolor, 6), c.wynik) << c.kolor;
}

}  // namespace

namespace {

TEST(Ustawienia, AutozapisWSekundachZDomyslnaPozaZakresem)
{
    struct Case { const char* wartosc; std::int32_t sekundy; };
    // A missing value gives 10 seconds, as does anything negative, above 3600, too large for 32
    // bits or not a number; 0 is kept and "0x1E" reads as 30.
    const Case cases[] = {
        {nullptr, 10}, {"10", 10}, {"0", 0}, {"30", 30}, {"3600", 3600}, {"3601", 10},
        {"100000000000", 10}, {"-5", 10}, {"abc", 10}, {"", 10}, {"0x1E", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wartosc ? c.wartosc : "(missing)");
        ListaNazw u = UstawieniaPoczatkowe();
        if (c.wartosc)
            u.linie.append(QStringLiteral("autozapis=") + QString::fromLatin1(c.wartosc));
        EXPECT_EQ(CzytajAutozapis(u), c.sekundy);
    }
    ListaNazw u = UstawieniaPoczatkowe();
    ZapiszAutozapis(u, 25);
    EXPECT_EQ(u.wartosc(QStringLiteral("autozapis")), "25");
    EXPECT_EQ(CzytajAutozapis(u), 25);
}

}  // namespace

namespace {

TEST(Ustawienia, OstatniePlikiNajnowszePierwszeDoOsmiu)
{
    // Opening files one after another: each goes first, a repeat moves up, the ninth drops the oldest.
    struct Krok { const char* plik; std::vector<const char*> lista; };
    // An empty name and one holding a newline are ignored, the list holds at most eight names, and
    // reopening a listed name moves it to the front.
    const Krok kroki[] = {
        {"/a.qlm", {"/a.qlm"}},
        {"/b.qlm", {"/b.qlm", "/a.qlm"}},
        {"/a.qlm", {"/a.qlm", "/b.qlm"}},
        {"", {"/a.qlm", "/b.qlm"}},
        {"/z\nłamany.qlm", {"/a.qlm", "/b.qlm"}},
        {"/c.qlm", {"/c.qlm", "/a.qlm", "/b.qlm"}},
        {"/d.qlm", {"/d.qlm", "/c.qlm", "/a.qlm", "/b.qlm"}},
        {"/e.qlm", {"/e.qlm", "/d.qlm", "/c.qlm", "/a.qlm", "/b.qlm"}},
        {"/f.qlm", {"/f.qlm", "/e.qlm", "/d.qlm", "/c.qlm", "/a.qlm", "/b.qlm"}},
        {"/g.qlm", {"/g.qlm", "/f.qlm", "/e.qlm", "/d.qlm", "/c.qlm", "/a.qlm", "/b.qlm"}},
        {"/h.qlm", {"/h.qlm", "/g.qlm", "/f.qlm", "/e.qlm", "/d.qlm", "/c.qlm", "/a.qlm", "/b.qlm"}},
        {"/i.qlm", {"/i.qlm", "/h.qlm", "/g.qlm", "/f.qlm", "/e.qlm", "/d.qlm", "/c.qlm", "/a.qlm"}},
        {"/d.qlm", {"/d.qlm", "/i.qlm", "/h.qlm", "/g.qlm", "/f.qlm", "/e.qlm", "/c.qlm", "/a.qlm"}},
    };
    ListaNazw u = UstawieniaPoczatkowe();
    for (const Krok& k : kroki) {
        SCOPED_TRACE(k.plik);
        // Each step reads the list, adds the name and writes the list back.
        ZapiszOstatnie(u, DodajOstatni(CzytajOstatnie(u), QString::fromUtf8(k.plik)));
        QStringList oczekiwana;
        for (const char* p : k.lista)
            oczekiwana.append(QString::fromUtf8(p));
        EXPECT_EQ(CzytajOstatnie(u), oczekiwana);
    }
    // A shorter list clears the places after it; the other keys stay as they were.
    ZapiszOstatnie(u, {QStringLiteral("/x.qlm")});
    // Writing one name clears ostatni2 and the later keys, which leaves the initial kolor_mapy
    // line and ostatni1.
    EXPECT_EQ(u.linie, QStringList({QStringLiteral("kolor_mapy=0xFF0000"), QStringLiteral("ostatni1=/x.qlm")}));
}

TEST(Ustawienia, OstatniePlikiZPlikuUstawien)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A settings file from before the list: nothing in it, and the rest reads as before.
    ASSERT_TRUE(ZapiszSpakowany(folder.filePath("ustawienia.cdf"), "kolor_mapy=0xFF0000\r\nsiatka=t\r\n"));
    ListaNazw u = UstawieniaPoczatkowe();
    ASSERT_TRUE(CzytajPlikListy(folder.path(), QString::fromLatin1(PLIK_USTAWIEN), u));
    EXPECT_TRUE(CzytajOstatnie(u).isEmpty());
    EXPECT_TRUE(CzytajUstawieniaWidoku(u).siatka);

    // Names outside the file's code page, with "=" and spaces, survive the file; a hand-edited list
    // with gaps, repeats and another case of the key reads without them.
    const QStringList pliki = {QStringLiteral("/home/ж/рисунок 1.qlm"), QStringLiteral("/tmp/a=b .qlm"),
                               QStringLiteral("/tmp/łódź.qlm")};
    ZapiszOstatnie(u, pliki);
    // Adds a repeat of a listed name under an upper-case key, and a name at place 7 after a gap.
    u.linie.append(QStringLiteral("OSTATNI5=/tmp/a=b .qlm"));
    u.linie.append(QStringLiteral("ostatni7=/tmp/z.qlm"));
    ASSERT_TRUE(ZapiszPlikListy(folder.path(), QString::fromLatin1(PLIK_USTAWIEN), u));
    ListaNazw wczytane;
    ASSERT_TRUE(CzytajPlikListy(folder.path(), QString::fromLatin1(PLIK_USTAWIEN), wczytane));
    // The repeat is not listed twice, the name after the gap is appended, and non-Latin names, "="
    // and spaces all survive the file.
    EXPECT_EQ(CzytajOstatnie(wczytane), pliki + QStringList{QStringLiteral("/tmp/z.qlm")});
    EXPECT_TRUE(CzytajUstawieniaWidoku(wczytane).siatka);
}

}  // namespace
