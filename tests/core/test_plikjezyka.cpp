// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/spakowany.h"
#include "text/jezykwbudowany.h"
#include "text/plikjezyka.h"

#include <gtest/gtest.h>

namespace {

// Lines up to and including the first whole-line, case-insensitive "koniec=koniec" are messages,
// and the rest are components with blank lines dropped; with no marker, every line is a component.
TEST(PlikJezyka, SekcjeDzieliZnacznikBezWzgleduNaWielkoscLiter)
{
    struct Case {
        QStringList linie;
        QStringList komunikaty;
        QStringList komponenty;
    };
    const std::vector<Case> cases = {
        {{"a=1", "koniec=koniec", "OGlowne.MPlik.Caption=File"}, {"a=1", "koniec=koniec"}, {"OGlowne.MPlik.Caption=File"}},
        {{"a=1", "KONIEC=Koniec", "", "X.Y=z", ""}, {"a=1", "KONIEC=Koniec"}, {"X.Y=z"}},
        // Only the first marker splits; a later one is a component line like any other.
        {{"koniec=koniec", "a=1", "koniec=koniec"}, {"koniec=koniec"}, {"a=1", "koniec=koniec"}},
        // The marker must be the whole line.
        {{"a=1", " koniec=koniec", "b=2"}, {}, {"a=1", " koniec=koniec", "b=2"}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        // The split is checked on whole lists, so both order and dropped lines matter.
        const SekcjeJezyka s = PodzielPlikJezyka(c.linie);
        EXPECT_EQ(s.komunikaty, c.komunikaty) << c.linie.join('|').toStdString();
        EXPECT_EQ(s.komponenty, c.komponenty) << c.linie.join('|').toStdString();
    }
}

// The path is split at dots left of the first '=', and only a backslash-r backslash-n pair becomes
// CR LF.
TEST(PlikJezyka, WpisDzieliSciezkeIZamieniaZnakiKoncaLinii)
{
    struct Case {
        QString linia;
        QStringList sciezka;
        QString wartosc;
    };
    const std::vector<Case> cases = {
        {"OGlowne.MRamka.Caption=Border", {"OGlowne", "MRamka", "Caption"}, "Border"},
        {"OGlowne.GNowy.Hint=New\\r\\nline", {"OGlowne", "GNowy", "Hint"}, "New\r\nline"},
        // Split at the first "=" only; spaces are kept as written.
        {"A.B.Caption= x = y ", {"A", "B", "Caption"}, " x = y "},
        {"A.B.Font.Name=Arial", {"A", "B", "Font", "Name"}, "Arial"},
        // A lone backslash-n or backslash-r is not a line break.
        {"A.B=a\\nb\\r", {"A", "B"}, "a\\nb\\r"},
        {"bez znaku rownosci", {}, "bez znaku rownosci"},
        {"=wartosc", {}, "wartosc"},
    };
    for (const Case& c : cases) {
        const WpisKomponentu w = RozbierzWpis(c.linia);
        EXPECT_EQ(w.sciezka, c.sciezka) << c.linia.toStdString();
        EXPECT_EQ(w.wartosc, c.wartosc) << c.linia.toStdString();
    }
}

// Every entry with a path reaches the callback in list order, but only OGlowne entries are
// removed; the lone "bez sciezki" line is neither applied nor removed.
TEST(PlikJezyka, WpisyOknaGlownegoSaZuzywaneInneCzekaja)
{
    QStringList wpisy{"OGlowne.MPlik.Caption=File", "DialogPotwierdzenie.Caption=Confirm", "bez sciezki",
                      "OGlowne.GNowy.Hint=a\\r\\nb", "OEksport.Label1.Caption=x"};
    std::vector<std::pair<QStringList, QString>> ustawione;
    ZastosujWpisy(wpisy, [&](const QStringList& s, const QString& w) { ustawione.emplace_back(s, w); });
    ASSERT_EQ(ustawione.size(), 4u);  // the entry without a path is not applied
    EXPECT_EQ(ustawione[0].first, (QStringList{"OGlowne", "MPlik", "Caption"}));
    // Index 2 is the GNowy hint, because the DialogPotwierdzenie entry is applied as the second
    // entry.
    EXPECT_EQ(ustawione[2].second, QString("a\r\nb"));
    EXPECT_EQ(wpisy, (QStringList{"DialogPotwierdzenie.Caption=Confirm", "bez sciezki", "OEksport.Label1.Caption=x"}));

    // A second application sees only what is left.
    ustawione.clear();
    ZastosujWpisy(wpisy, [&](const QStringList& s, const QString& w) { ustawione.emplace_back(s, w); });
    // The second pass applies DialogPotwierdzenie and OEksport again, since they were kept.
    EXPECT_EQ(ustawione.size(), 2u);
    EXPECT_EQ(wpisy.size(), 3);
}

// The prefix and extension match in any case and the code keeps its case, but only two characters
// between "lang_" and ".lng" make a code.
TEST(PlikJezyka, KodJezykaZNazwyPliku)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"lang_en.lng", "en"}, {"lang_de.lng", "de"}, {"LANG_ES.LNG", "ES"},
        {"lang_eng.lng", ""}, {"lang_e.lng", ""}, {"xlang_en.lng", ""}, {"lang_en.lng.bak", ""},
    };
    for (const auto& [nazwa, kod] : cases)
        EXPECT_EQ(KodJezyka(nazwa), kod) << nazwa.toStdString();
}

TEST(PlikJezyka, WbudowanaTabelaZaczynaSieOd58LiniiWUstalonejKolejnosci)
{
    const QStringList t = TekstyWbudowane();
    // Checked lines are numbered from 1, hence the index c.linia - 1.
    ASSERT_GE(t.size(), 58);
    struct Case {
        int linia;
        QString tekst;
    };
    const std::vector<Case> cases = {
        {1, "dummy=dummy"},
        {17, QString::fromUtf8("warstwa_jest_zablokowana=Obecna warstwa jest zablokowana. Nie można edytować.")},
        {27, QString::fromUtf8("zmieniono_kolor_pisaka=Kolor kursora został zmieniony na ")},
        {46, "nowy_dokument_caption=[Nowy dokument]"},
        {54, "E000=exceptions, nie ma E000, to tylko do opisu"},
        {57, QString::fromUtf8("E003=Plik wydaje się być uszkodzony (nieoczekiwany koniec pliku)")},
        {58, "dummy_last=dummy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t[c.linia - 1], c.tekst) << c.linia;
}

// The key's value is followed by tekst and then the value of klucz2; a key missing from the table
// stands as itself, an empty key adds nothing, and lookup ignores case.
TEST(PlikJezyka, KomunikatSkladaTekstyKluczyBezSeparatorow)
{
    const ListaNazw wbudowane(TekstyWbudowane());
    struct Case {
        QString klucz, tekst, klucz2, wynik;
    };
    const std::vector<Case> cases = {
        {"ramka_on", "", "", "Ramka włączona"},
        {"nie_ma_takiego", "", "", "nie_ma_takiego"},
        {"zmieniono_kolor_pisaka", "Biały", "", "Kolor kursora został zmieniony na Biały"},
        {"zmieniono_wielkosc_ekranu", "40x25", "", "Wielkość ekranu edycyjnego zmieniono na: 40x25"},
        {"save_error_a", "/tmp/x.qlm", "save_error_b", "Wystąpił błąd przy próbie zapisu do pliku: /tmp/x.qlmsave_error_b"},
        {"", "", "", ""},
        {"RAMKA_ON", "", "ramka_off", "Ramka włączonaRamka wyłączona"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZlozKomunikat(wbudowane, c.klucz, c.tekst, c.klucz2), c.wynik) << c.klucz.toStdString();
}

TEST(FolderDanych, DostarczonyAngielskiMaKazdyKluczWbudowany)
{
    QStringList linie;
    // The English file shipped in the data folder is read through WczytajSpakowany.
    ASSERT_TRUE(WczytajSpakowany(QStringLiteral(KALEIDRA_DATA_DIR) + "/lang_en.lng", linie));
    const SekcjeJezyka sekcje = PodzielPlikJezyka(linie);
    ASSERT_FALSE(sekcje.komunikaty.isEmpty());
    const ListaNazw angielski(sekcje.komunikaty);
    for (const QString& linia : TekstyWbudowane()) {
        // A built-in key is the text before the first '='.
        const QString klucz = linia.section('=', 0, 0);
        EXPECT_FALSE(angielski.wartosc(klucz).isEmpty()) << klucz.toStdString();
    }
    // Trailing spaces that join a message to its value survive the packing.
    EXPECT_TRUE(angielski.wartosc("zmieniono_kolor_pisaka").endsWith(' '));
    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE(angielski.wartosc(QString("kolor%1").arg(i)).isEmpty()) << i;
    // Status entries 0, 1 and 3 to 8 are checked.
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8})
        EXPECT_FALSE(angielski.wartosc(QString("status%1").arg(i)).isEmpty()) << i;
    for (const QString& wpis : sekcje.komponenty)
        EXPECT_GE(RozbierzWpis(wpis).sciezka.size(), 2) << wpis.toStdString();

    QStringList nazwy;
    ASSERT_TRUE(WczytajSpakowany(QStringLiteral(KALEIDRA_DATA_DIR) + "/lang_def.cdf", nazwy));
    // lang_def.cdf maps a language code to its display name.
    EXPECT_EQ(ListaNazw(nazwy).wartosc("en"), QString("English"));
}

}  // namespace
