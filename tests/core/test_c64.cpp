// SPDX-License-Identifier: GPL-3.0-or-later
// C64 output: screen flattening, the program run in sim65, the SEQ stream through a PETSCII
// screen model, and the assembler data assembled by ca65 and ACME.
#include "export/c64/eksportc64.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

namespace {

// ---------------------------------------------------------------- helpers

struct Proces {
    int kod = -1;
    QByteArray wyjscie;
    QByteArray bledy;
};

Proces Uruchom(const QString& program, const QStringList& argumenty, const QString& folder = {})
{
    QProcess p;
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    p.start(program, argumenty);
    Proces w;
    if (!p.waitForFinished(60000))
        return w;
    w.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    w.wyjscie = p.readAllStandardOutput();
    w.bledy = p.readAllStandardError();
    return w;
}

bool ZapiszPlik(const QString& sciezka, const QByteArray& bajty)
{
    QFile f(sciezka);
    return f.open(QIODevice::WriteOnly) && f.write(bajty) == bajty.size();
}

QByteArray CzytajPlik(const QString& sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Assembles ca65 source into a flat binary at `adres`.
QByteArray Ca65(const QByteArray& zrodlo, int adres)
{
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const QByteArray cfg = "MEMORY { RAM: file = %O, start = $" + QByteArray::number(adres, 16) +
                           ", size = $" + QByteArray::number(0x10000 - adres, 16) +
                           "; }\nSEGMENTS { CODE: load = RAM, type = rw; }\n";
    EXPECT_TRUE(ZapiszPlik(dir.filePath("a.s"), zrodlo));
    EXPECT_TRUE(ZapiszPlik(dir.filePath("a.cfg"), cfg));
    const Proces as = Uruchom(KALEIDRA_CA65, {"-o", dir.filePath("a.o"), dir.filePath("a.s")});
    EXPECT_EQ(as.kod, 0) << as.bledy.constData();
    const Proces ld = Uruchom(KALEIDRA_LD65, {"-C", dir.filePath("a.cfg"), "-o", dir.filePath("a.bin"), dir.filePath("a.o")});
    EXPECT_EQ(ld.kod, 0) << ld.bledy.constData();
    return CzytajPlik(dir.filePath("a.bin"));
}

const QByteArray& Uprzaz()
{
    static const QByteArray bajty = [] {
        QFile f(QStringLiteral(KALEIDRA_SOURCE_DIR "/tests/core/c64_harness.s"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return Ca65(f.readAll(), 0xE000);
    }();
    return bajty;
}

// The machine state the harness wrote at a call of a clock hook or after the program returned.
struct Zrzut {
    int rodzaj = 0;  // 1 call, 2 returned
    int odpowiedz = 0;  // the frame counter the call answered
    int ramka = 0, tlo = 0, zestaw = 0, port = 0, blokada = 0;
    int wypisany = 0;  // the last byte the program sent to CHROUT
    int bufor = 0;     // keys waiting in the keyboard buffer
    EkranC64 ekran;    // the screen $D018 shows, and colour RAM
};

struct WynikSim65 {
    std::vector<Zrzut> zrzuty;
    std::int64_t cykle = -1;  // when the simulation ended at the first call not answered
};

// Runs `prg` under the harness: its calls answered from `odpowiedzi`, then a key pressed or, with
// `zakoncz`, the simulation ended with its cycle count.
WynikSim65 Sim65(const QByteArray& prg, const std::vector<std::uint8_t>& odpowiedzi, bool zakoncz = false)
{
    const QByteArray& uprzaz = Uprzaz();
    EXPECT_FALSE(uprzaz.isEmpty());
    EXPECT_LE(odpowiedzi.size(), 256u);
    QByteArray obraz("sim65");
    obraz += char(2);     // header version
    obraz += char(0);     // 6502
    obraz += char(0xF0);  // the harness's C stack pointer
    obraz += char(0x01);
    obraz += char(0x08);  // loaded at $0801
    obraz += char(0x00);
    obraz += char(0xE1);  // started at $E100
    obraz += prg.mid(2);
    obraz += QByteArray(0xE000 - 0x0801 - (prg.size() - 2), '\0');
    QByteArray h = uprzaz;
    for (std::size_t i = 0; i < odpowiedzi.size(); ++i)
        h[qsizetype(i)] = char(odpowiedzi[i]);
    h[0x103] = char(odpowiedzi.size());
    h[0x104] = char(zakoncz ? 1 : 0);
    obraz += h;

    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    EXPECT_TRUE(ZapiszPlik(dir.filePath("p.sim"), obraz));
    QStringList argumenty{"-x", "400000000"};
    if (zakoncz)
        argumenty << "-c";
    const Proces p = Uruchom(KALEIDRA_SIM65, argumenty << dir.filePath("p.sim"));
    EXPECT_EQ(p.kod, 0) << p.bledy.constData();
    WynikSim65 wynik;
    const int naglowek = 10;
    const int rozmiar = naglowek + 2 * KOMORKI_C64;
    qsizetype o = 0;
    for (; o + rozmiar <= p.wyjscie.size(); o += rozmiar) {
        const auto* b = reinterpret_cast<const std::uint8_t*>(p.wyjscie.constData() + o);
        Zrzut z;
        z.rodzaj = b[0];
        z.odpowiedz = b[1];
        z.ramka = b[3] & 15;
        z.tlo = b[4] & 15;
        z.zestaw = b[5];
        z.port = b[6];
        z.blokada = b[7];
        z.wypisany = b[8];
        z.bufor = b[9];
        for (int i = 0; i < KOMORKI_C64; ++i) {
            z.ekran.kody[std::size_t(i)] = b[naglowek + i];
            z.ekran.kolory[std::size_t(i)] = b[naglowek + KOMORKI_C64 + i] & 15;
        }
        wynik.zrzuty.push_back(z);
    }
    const QByteArray reszta = p.wyjscie.mid(o).trimmed();
    if (zakoncz) {
        EXPECT_TRUE(reszta.endsWith(" cycles")) << reszta.constData();
        wynik.cykle = reszta.left(reszta.indexOf(' ')).toLongLong();
    } else {
        EXPECT_TRUE(reszta.isEmpty());
    }
    return wynik;
}

// What the screen showed: each state with the PAL frames it stayed.
struct Odcinek {
    EkranC64 ekran;
    int ramki = 0;
};

// The harness's calls as shown states. The player changes what is shown only right after a call
// returns, and a call's dump shows what stood from the previous call's frame to its own.
// `ramki[i]` is the frame the i-th call answered at.
std::vector<Odcinek> Odcinki(const std::vector<Zrzut>& zrzuty, const std::vector<std::int64_t>& ramki)
{
    std::vector<Odcinek> odcinki;
    for (std::size_t i = 1; i < ramki.size() && i < zrzuty.size(); ++i) {
        const int ile = int(ramki[i] - ramki[i - 1]);
        if (!odcinki.empty() && odcinki.back().ekran == zrzuty[i].ekran)
            odcinki.back().ramki += ile;
        else
            odcinki.push_back({zrzuty[i].ekran, ile});
    }
    return odcinki;
}

// The states the animation should show over its first `klatek` frames shown (looping), each frame
// for its time; frames equal to the one before join it.
std::vector<Odcinek> OczekiwaneOdcinki(const c64kvfile& d, const OpcjeC64& o, int klatek)
{
    std::vector<Odcinek> odcinki;
    for (int i = 0; i < klatek; ++i) {
        const int k = i % d.liczbaKlatek();
        const EkranC64 e = SplaszczKlatke(d, k, o.kolumna, o.wiersz);
        const int ile = d.liczbaKlatek() > 1 ? RamkiPal(d.klatka(k)->czas) : 0;
        if (!odcinki.empty() && odcinki.back().ekran == e)
            odcinki.back().ramki += ile;
        else
            odcinki.push_back({e, ile});
    }
    return odcinki;
}

// Plays `prg` with no time spent writing: every call is the next PAL frame. Answers `wywolania`
// calls, then presses a key.
struct Odtworzenie {
    std::vector<Zrzut> zrzuty;
    std::vector<Odcinek> odcinki;  // the last one cut short by the key
};

Odtworzenie OdtworzBezCzasu(const QByteArray& prg, int wywolania)
{
    std::vector<std::uint8_t> odpowiedzi;
    std::vector<std::int64_t> ramki;
    for (int i = 0; i < wywolania; ++i) {
        odpowiedzi.push_back(std::uint8_t(0xFF - i));
        ramki.push_back(i);
    }
    Odtworzenie o;
    o.zrzuty = Sim65(prg, odpowiedzi).zrzuty;
    o.odcinki = Odcinki(o.zrzuty, ramki);
    return o;
}

// ---------------------------------------------------------------- the raster

// The raster as the player meets it: 63 cycles a line, 312 lines; on the 25 lines that fetch a
// text row (every eighth from line 51, with the vertical scroll of 3 BASIC leaves) the VIC leaves
// the CPU only 23 of them. The player's frame counter ticks at line $FB.
std::int64_t Zegar(std::int64_t cyklePracy)
{
    std::int64_t czas = 0;
    int linia = 0xFB;
    while (true) {
        const bool znaki = linia >= 51 && linia < 251 && (linia - 51) % 8 == 0;
        const std::int64_t wolne = znaki ? 23 : 63;
        if (cyklePracy <= wolne)
            return czas + cyklePracy;
        cyklePracy -= wolne;
        czas += 63;
        linia = (linia + 1) % 312;
    }
}

// The cycles of one answered call of the harness, from its JSR to its return: measured on a program
// that does nothing but call the hook.
std::int64_t CykleUprzezy()
{
    static const std::int64_t cykle = [] {
        QByteArray p(2 + 0x20, '\0');
        p[0] = char(0x01);
        p[1] = char(0x08);
        auto bajty = [&](int adres, std::initializer_list<int> b) {
            int i = adres - 0x0801 + 2;
            for (int x : b)
                p[i++] = char(x);
        };
        bajty(0x080D, {0x4C, 0x19, 0x08});              // JMP $0819
        bajty(0x0810, {0x4C, 0x00, 0x00});              // the hooks, taken over
        bajty(0x0816, {0x4C, 0x00, 0x00});
        bajty(0x0819, {0x20, 0x10, 0x08, 0x4C, 0x19, 0x08});  // JSR $0810, JMP $0819
        const std::int64_t jeden = Sim65(p, {0xFF}, true).cykle;
        const std::int64_t dwa = Sim65(p, {0xFF, 0xFE}, true).cykle;
        return dwa - jeden - 3;  // less the loop's JMP
    }();
    return cykle;
}

struct PrzebiegRastra {
    std::vector<Zrzut> zrzuty;
    std::vector<std::int64_t> ramki;  // the frame each call answered at
    std::vector<Odcinek> odcinki;
};

// Plays `prg` on the model of the raster: each call of a hook is answered with the frame counter
// at the first vertical blank after the cycles the player spent since the call before. sim65
// tells those cycles when it is stopped at the call; so the calls are found one after another.
PrzebiegRastra GrajNaRastrze(const QByteArray& prg, int wywolania)
{
    const std::int64_t uprzaz = CykleUprzezy();
    std::vector<std::uint8_t> odpowiedzi{0xFF};  // the counter starts at the vertical blank
    PrzebiegRastra p;
    p.ramki.push_back(0);
    std::int64_t przed = Sim65(prg, {}, true).cykle;
    for (int i = 1; i < wywolania; ++i) {
        const std::int64_t teraz = Sim65(prg, odpowiedzi, true).cykle;
        const std::int64_t praca = teraz - przed - uprzaz;
        przed = teraz;
        const std::int64_t ramka = p.ramki.back() + Zegar(praca) / CYKLE_RAMKI_PAL + 1;
        p.ramki.push_back(ramka);
        odpowiedzi.push_back(std::uint8_t(0xFF - ramka));
    }
    p.zrzuty = Sim65(prg, odpowiedzi).zrzuty;
    p.odcinki = Odcinki(p.zrzuty, p.ramki);
    return p;
}

// Fills every cell of layer `w` of frame `k` from `f(row, col)`.
void Wypelnij(c64kvfile& d, int k, int w, const std::function<kvznak(int, int)>& f)
{
    for (int r = 0; r < d.wysokosc(); ++r)
        for (int c = 0; c < d.szerokosc(); ++c)
            d.ustawZnak(k, w, r, c, f(r, c));
}

kvznak Losowy(std::mt19937& los)
{
    return {std::uint8_t(los() % 16), std::uint8_t(los() % 256)};
}

// ---------------------------------------------------------------- flattening

TEST(C64Ekran, FlattenWalksVisibleLayersFromTheTopAndPadsWithBackground)
{
    struct Probka {
        int wiersz, kolumna;
        int kod, kolor;
    };
    struct Przypadek {
        const char* nazwa;
        int szerokosc, wysokosc;
        std::function<void(c64kvfile&)> przygotuj;
        int kolumna0, wiersz0;
        std::vector<Probka> probki;
    };
    const std::vector<Przypadek> przypadki = {
        {"top empty, bottom shows", 40, 25,
         [](c64kvfile& d) {
             d.klatka(0)->dodajWarstwe();
             d.ustawZnak(0, 0, 0, 0, {5, 1});
             d.ustawZnak(0, 1, 0, 1, {7, 2});
             d.ustawZnak(0, 0, 0, 1, {3, 3});
         },
         0, 0, {{0, 0, 1, 5}, {0, 1, 2, 7}, {0, 2, 32, 6}}},
        {"hidden top layer skipped, erased cell is empty", 40, 25,
         [](c64kvfile& d) {
             d.klatka(0)->dodajWarstwe();
             d.klatka(0)->dodajWarstwe();
             d.ustawZnak(0, 0, 1, 1, {2, 65});
             d.ustawZnak(0, 2, 1, 1, {4, 66});
             d.klatka(0)->warstwa(2)->niewidoczna = true;
             d.ustawZnak(0, 1, 2, 2, {ZNAK_WYMAZANY, 9});
             d.ustawZnak(0, 0, 2, 2, {8, 200});
         },
         0, 0, {{1, 1, 65, 2}, {2, 2, 200, 8}}},
        {"every layer hidden: background", 40, 25,
         [](c64kvfile& d) {
             d.ustawZnak(0, 0, 3, 3, {1, 1});
             d.klatka(0)->warstwa(0)->niewidoczna = true;
             d.kolorTla = 11;
         },
         0, 0, {{3, 3, 32, 11}}},
        {"origin moves the window", 60, 40,
         [](c64kvfile& d) {
             d.ustawZnak(0, 0, 10, 20, {9, 42});
             d.ustawZnak(0, 0, 34, 59, {10, 43});
         },
         20, 10, {{0, 0, 42, 9}, {24, 39, 43, 10}}},
        {"cells past the edge are spaces", 10, 5,
         [](c64kvfile& d) {
             Wypelnij(d, 0, 0, [](int, int) { return kvznak{1, 81}; });
             d.kolorTla = 0;
         },
         2, 1, {{0, 0, 81, 1}, {3, 7, 81, 1}, {3, 8, 32, 0}, {4, 0, 32, 0}, {24, 39, 32, 0}}},
        {"negative origin", 40, 25, [](c64kvfile& d) { d.ustawZnak(0, 0, 0, 0, {2, 1}); }, -1, -1,
         {{0, 0, 32, 6}, {1, 1, 1, 2}}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        c64kvfile d(p.szerokosc, p.wysokosc);
        p.przygotuj(d);
        const EkranC64 e = SplaszczKlatke(d, 0, p.kolumna0, p.wiersz0);
        for (const Probka& s : p.probki) {
            const std::size_t i = std::size_t(s.wiersz * 40 + s.kolumna);
            EXPECT_EQ(e.kody[i], s.kod) << s.wiersz << "," << s.kolumna;
            EXPECT_EQ(e.kolory[i], s.kolor) << s.wiersz << "," << s.kolumna;
        }
    }
}

TEST(C64Ekran, PalFramesRoundedAtLeastOne)
{
    const std::vector<std::pair<int, int>> przypadki = {
        {200, 10}, {20, 1}, {29, 1}, {30, 2}, {5, 1}, {0, 1}, {-40, 1}, {1000, 50}, {2000000000, 65535}};
    for (auto [ms, ramki] : przypadki)
        EXPECT_EQ(RamkiPal(ms), ramki) << ms;
}

// ---------------------------------------------------------------- PRG

TEST(C64Prg, StartsWithLoadAddressAndSysLine)
{
    c64kvfile d(40, 25);
    WynikC64 w;
    const QByteArray prg = ProgramC64(d, {}, w);
    ASSERT_TRUE(w.ok());
    ASSERT_GT(prg.size(), 14);
    EXPECT_EQ(prg.left(2), QByteArray("\x01\x08", 2));
    // link $080B, line 10, SYS "2061", end of line, end of program
    EXPECT_EQ(prg.mid(2, 12), QByteArray("\x0b\x08\x0a\x00\x9e" "2061" "\x00\x00\x00", 12));
}

TEST(C64Prg, StillShowsItsScreenUntilAKeyThenRestoresTheMachine)
{
    struct Przypadek {
        bool shifted;
        std::uint8_t ramka, tlo;
    };
    for (const Przypadek& p : {Przypadek{false, 0, 1}, Przypadek{true, 15, 9}}) {
        SCOPED_TRACE(p.shifted);
        c64kvfile d(40, 25);
        d.kolorRamki = p.ramka;
        d.kolorTla = p.tlo;
        std::mt19937 los(7);
        Wypelnij(d, 0, 0, [&](int r, int c) { return (r + c) % 3 ? Losowy(los) : kvznak{}; });
        OpcjeC64 o;
        o.shifted = p.shifted;
        WynikC64 w;
        const QByteArray prg = ProgramC64(d, o, w);
        ASSERT_TRUE(w.ok()) << w.tekst.toStdString();

        // The counter starts, the screen appears at the next vertical blank, then a key.
        const std::vector<Zrzut> z = Sim65(prg, {0xFF, 0xFE}).zrzuty;
        ASSERT_EQ(z.size(), 4u);
        for (std::uint8_t kod : z[1].ekran.kody)
            ASSERT_EQ(kod, KOD_SPACJI);
        EXPECT_EQ(z[2].rodzaj, 1);
        EXPECT_EQ(z[2].ramka, p.ramka);
        EXPECT_EQ(z[2].tlo, p.tlo);
        EXPECT_EQ(z[2].zestaw & 0x0F, p.shifted ? 0x07 : 0x05);
        EXPECT_EQ(z[2].blokada, 0x80);
        EXPECT_EQ(z[2].port, 0x36);
        EXPECT_EQ(z[2].wypisany, 0);
        EXPECT_TRUE(z[2].ekran == SplaszczKlatke(d, 0, 0, 0));

        EXPECT_EQ(z[3].rodzaj, 2);
        EXPECT_EQ(z[3].ramka, 14);
        EXPECT_EQ(z[3].tlo, 6);
        EXPECT_EQ(z[3].zestaw, 0x15);
        EXPECT_EQ(z[3].port, 0x37);
        EXPECT_EQ(z[3].blokada, 0);
        EXPECT_EQ(z[3].wypisany, 0x93);  // screen cleared through the KERNAL
        EXPECT_EQ(z[3].bufor, 0);
    }
}

TEST(C64Prg, AnimationPlaysEachFrameForItsTimeAndLoops)
{
    // 60 x 30 seen from (3, 2): frames with a full change, a small change, no change, scattered
    // changes with gaps longer than a skip, a filled block, an empty screen, a scroll left and
    // a scroll up.
    constexpr int N = 9;
    c64kvfile d(60, 30);
    d.kolorRamki = 2;
    d.kolorTla = 0;
    for (int k = 1; k < N; ++k)
        d.dodajKlatke(2);
    d.klatka(0)->dodajWarstwe();
    std::mt19937 los(11);
    Wypelnij(d, 0, 0, [&](int, int) { return Losowy(los); });
    Wypelnij(d, 1, 0, [&](int, int) { return Losowy(los); });
    Wypelnij(d, 2, 0, [&](int r, int c) { return *d.pobierzZnak(1, 0, r, c); });
    d.ustawZnak(2, 1, 5, 10, {1, 0x22});
    Wypelnij(d, 3, 0, [&](int r, int c) { return *d.pobierzZnak(2, 0, r, c); });
    d.ustawZnak(3, 1, 5, 10, {1, 0x22});
    Wypelnij(d, 4, 0, [&](int r, int c) { return *d.pobierzZnak(0, 0, r, c); });
    d.ustawZnak(4, 0, 2, 3, {7, 1});
    d.ustawZnak(4, 0, 31 - 2, 42, {7, 2});
    d.ustawZnak(4, 1, 26, 42, {6, 3});
    Wypelnij(d, 5, 0, [&](int r, int c) { return r >= 3 && r < 11 ? kvznak{7, 160} : *d.pobierzZnak(4, 0, r, c); });
    d.ustawZnak(5, 1, 4, 4, {7, 161});
    Wypelnij(d, 7, 0, [&](int r, int c) { return c + 1 < 60 ? *d.pobierzZnak(1, 0, r, c + 1) : kvznak{1, 1}; });
    Wypelnij(d, 8, 0, [&](int r, int c) { return r + 1 < 30 ? *d.pobierzZnak(7, 0, r + 1, c) : kvznak{2, 2}; });
    const int czasy[N] = {200, 15, 5, 1000, 30, 60, 20, 40, 40};
    for (int k = 0; k < N; ++k)
        d.klatka(k)->czas = czasy[k];
    OpcjeC64 o;
    o.kolumna = 3;
    o.wiersz = 2;
    WynikC64 w;
    const QByteArray prg = ProgramC64(d, o, w);
    ASSERT_TRUE(w.ok()) << w.tekst.toStdString();

    // Two passes and the first frame again, every call one PAL frame later.
    int ramki = 1;
    for (int k = 0; k < N; ++k)
        ramki += 2 * RamkiPal(czasy[k]);
    const Odtworzenie o2 = OdtworzBezCzasu(prg, ramki + RamkiPal(czasy[0]) + 1);
    const std::vector<Odcinek> oczekiwane = OczekiwaneOdcinki(d, o, 2 * N + 1);
    ASSERT_EQ(o2.odcinki.size(), oczekiwane.size() + 1);  // the blank screen before the first frame
    for (std::size_t i = 0; i < oczekiwane.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(o2.odcinki[i + 1].ekran == oczekiwane[i].ekran);
        if (i + 1 < oczekiwane.size()) {
            EXPECT_EQ(o2.odcinki[i + 1].ramki, oczekiwane[i].ramki);
        }
    }
    for (const Zrzut& z : o2.zrzuty) {
        if (z.rodzaj != 1)
            continue;
        EXPECT_EQ(z.ramka, 2);
        EXPECT_EQ(z.tlo, 0);
        EXPECT_EQ(z.zestaw & 0x0F, 0x05);
    }
    const Zrzut& koniec = o2.zrzuty.back();
    EXPECT_EQ(koniec.rodzaj, 2);
    EXPECT_EQ(koniec.ramka, 14);
    EXPECT_EQ(koniec.zestaw, 0x15);
    EXPECT_EQ(koniec.port, 0x37);
}

// Frame times go up to 65535 PAL frames: one past 32767 is waited out like any other.
TEST(C64Prg, TimesPastHalfTheCounterAreWaitedOut)
{
    c64kvfile d(40, 25);
    d.dodajKlatke(1);
    d.ustawZnak(0, 0, 0, 0, {2, 2});
    d.ustawZnak(1, 0, 0, 0, {1, 1});
    d.klatka(0)->czas = 800000;  // 40000 PAL frames
    d.klatka(1)->czas = 20;
    WynikC64 w;
    const QByteArray prg = ProgramC64(d, {}, w);
    ASSERT_TRUE(w.ok());
    const Odtworzenie o = OdtworzBezCzasu(prg, 8);
    ASSERT_EQ(o.odcinki.size(), 2u);  // the blank screen, then the first frame all along
    EXPECT_TRUE(o.odcinki[1].ekran == SplaszczKlatke(d, 0, 0, 0));
    EXPECT_EQ(o.odcinki[1].ramki, 6);
}

TEST(C64Prg, FillsAndMovesKeepRecordsSmall)
{
    std::mt19937 los(17);
    EkranC64 szum;
    for (int i = 0; i < KOMORKI_C64; ++i) {
        szum.kody[std::size_t(i)] = std::uint8_t(los());
        szum.kolory[std::size_t(i)] = std::uint8_t(los() % 16);
    }
    EkranC64 wypelniony;
    wypelniony.kody.fill(160);
    wypelniony.kolory.fill(7);
    EkranC64 wLewo = szum;  // every row one cell to the left, a new cell at its end
    EkranC64 wGore = szum;  // every row one row up, a new row at the bottom
    for (int i = 0; i < KOMORKI_C64; ++i) {
        const bool koniecWiersza = i % KOLUMNY_C64 == KOLUMNY_C64 - 1;
        wLewo.kody[std::size_t(i)] = koniecWiersza ? 1 : szum.kody[std::size_t(i + 1)];
        wLewo.kolory[std::size_t(i)] = koniecWiersza ? 1 : szum.kolory[std::size_t(i + 1)];
        const bool ostatniWiersz = i >= KOMORKI_C64 - KOLUMNY_C64;
        wGore.kody[std::size_t(i)] = ostatniWiersz ? 2 : szum.kody[std::size_t(i + KOLUMNY_C64)];
        wGore.kolory[std::size_t(i)] = ostatniWiersz ? 2 : szum.kolory[std::size_t(i + KOLUMNY_C64)];
    }
    struct Przypadek {
        const char* nazwa;
        const EkranC64& stary;
        const EkranC64& nowy;
        int najwyzej;
    };
    const std::vector<Przypadek> przypadki = {
        {"unchanged", szum, szum, 4},
        {"filled", szum, wypelniony, 2 + 2 * 16 * 3 + 2},
        {"scrolled left", szum, wLewo, 2 + 2 * 25 * (3 + 3) + 2},
        {"scrolled up", szum, wGore, 2 + 2 * (16 * 3 + 3 + 40) + 2},
        {"noise", wypelniony, szum, 2 * KOMORKI_C64 + 2 * 8 * 2 + 4},
    };
    for (const Przypadek& p : przypadki)
        EXPECT_LE(RekordC64(p.stary, p.nowy, 1).size(), p.najwyzej) << p.nazwa;
}

// Random animations built from the kinds of change PETSCII animations make, played by the real
// player in sim65: every frame of the first pass and the loop back must show what it should.
TEST(C64Prg, RandomAnimationsPlayFrameByFrame)
{
    std::mt19937 los(2024);
    for (int proba = 0; proba < 12; ++proba) {
        SCOPED_TRACE(proba);
        const int n = 2 + int(los() % 7);
        c64kvfile d(40 + int(los() % 3), 25 + int(los() % 3));
        d.kolorTla = std::uint8_t(los() % 16);
        for (int k = 1; k < n; ++k)
            d.dodajKlatke(1);
        Wypelnij(d, 0, 0, [&](int, int) { return los() % 4 ? Losowy(los) : kvznak{}; });
        for (int k = 1; k < n; ++k) {
            const int w = d.wysokosc(), s = d.szerokosc();
            auto poprzedni = [&](int r, int c) {
                return r >= 0 && r < w && c >= 0 && c < s ? *d.pobierzZnak(k - 1, 0, r, c) : Losowy(los);
            };
            const int r0 = int(los() % std::uint32_t(w)), c0 = int(los() % std::uint32_t(s));
            const kvznak pole = Losowy(los);
            switch (los() % 6) {
            case 0: Wypelnij(d, k, 0, [&](int r, int c) { return poprzedni(r, c + 1); }); break;
            case 1: Wypelnij(d, k, 0, [&](int r, int c) { return poprzedni(r + 1, c); }); break;
            case 2: Wypelnij(d, k, 0, [&](int r, int c) { return poprzedni(r, c - 1); }); break;
            case 3: Wypelnij(d, k, 0, [&](int r, int c) { return poprzedni(r - 1, c); }); break;
            case 4:
                Wypelnij(d, k, 0, [&](int r, int c) { return r >= r0 && c >= c0 ? pole : poprzedni(r, c); });
                break;
            default:
                Wypelnij(d, k, 0, [&](int r, int c) { return los() % 20 ? poprzedni(r, c) : Losowy(los); });
                break;
            }
            d.klatka(k)->czas = int(los() % 500);
        }
        OpcjeC64 o;
        o.kolumna = int(los() % 3);
        o.wiersz = int(los() % 3);
        WynikC64 w;
        const QByteArray prg = ProgramC64(d, o, w);
        ASSERT_TRUE(w.ok()) << w.tekst.toStdString();
        int ramki = 1;
        for (int k = 0; k < n; ++k)
            ramki += RamkiPal(d.klatka(k)->czas);
        const Odtworzenie z = OdtworzBezCzasu(prg, ramki + RamkiPal(d.klatka(0)->czas) + 1);
        const std::vector<Odcinek> oczekiwane = OczekiwaneOdcinki(d, o, n + 1);
        ASSERT_EQ(z.odcinki.size(), oczekiwane.size() + 1);
        for (std::size_t i = 0; i < oczekiwane.size(); ++i) {
            EXPECT_TRUE(z.odcinki[i + 1].ekran == oczekiwane[i].ekran) << "state " << i;
            if (i + 1 < oczekiwane.size()) {
                EXPECT_EQ(z.odcinki[i + 1].ramki, oczekiwane[i].ramki) << "state " << i;
            }
        }
    }
}

c64kvfile SzumDokument(int klatki)
{
    c64kvfile d(40, 25);
    for (int k = 1; k < klatki; ++k)
        d.dodajKlatke(1);
    std::mt19937 los(3);
    for (int k = 0; k < klatki; ++k)
        Wypelnij(d, k, 0, [&](int, int) { return Losowy(los); });
    return d;
}

TEST(C64Prg, TooLongAnimationIsRefusedWithTheFramesThatFitAndNothingWritten)
{
    const c64kvfile d = SzumDokument(40);
    QBuffer bufor;
    ASSERT_TRUE(bufor.open(QIODevice::WriteOnly));
    const WynikC64 w = ZapiszPrg(d, {}, bufor);
    EXPECT_EQ(w.blad, BladC64::ZaDuzo);
    EXPECT_EQ(w.klucz, QStringLiteral("c64_za_duzo"));
    EXPECT_TRUE(bufor.data().isEmpty());
    ASSERT_GT(w.klatkiMieszczace, 1);
    ASSERT_LT(w.klatkiMieszczace, 40);
    EXPECT_EQ(w.argumenty, QStringList({QString::number(w.klatkiMieszczace), "40"}));
    EXPECT_TRUE(w.tekst.contains(QString::number(w.klatkiMieszczace)));

    // Exactly that many first frames fit: the program fills memory up to the I/O area at most.
    const int k = w.klatkiMieszczace;
    WynikC64 mieszczacy;
    const QByteArray prg = ProgramC64(SzumDokument(k), {}, mieszczacy);
    ASSERT_TRUE(mieszczacy.ok());
    EXPECT_LE(prg.size() - 2, int(KONIEC_PAMIECI - ADRES_PROGRAMU));
    WynikC64 zaDuzy;
    EXPECT_TRUE(ProgramC64(SzumDokument(k + 1), {}, zaDuzy).isEmpty());
    EXPECT_EQ(zaDuzy.blad, BladC64::ZaDuzo);
    EXPECT_EQ(zaDuzy.klatkiMieszczace, k);

    // The largest program that fits still plays its last frame and loops to the first.
    const c64kvfile dk = SzumDokument(k);
    const Odtworzenie z = OdtworzBezCzasu(prg, 2 + (k + 1) * RamkiPal(dk.klatka(0)->czas));
    const std::vector<Odcinek> oczekiwane = OczekiwaneOdcinki(dk, {}, k + 1);
    ASSERT_EQ(z.odcinki.size(), oczekiwane.size() + 1);
    EXPECT_TRUE(z.odcinki[std::size_t(k)].ekran == SplaszczKlatke(dk, k - 1, 0, 0));
    EXPECT_TRUE(z.odcinki[std::size_t(k + 1)].ekran == SplaszczKlatke(dk, 0, 0, 0));
}

// The frames that fit before the second screen took its room: the player then ended at $0801 + 487
// and its data followed it.
std::size_t KlatkiMieszczaceDawniej(const c64kvfile& d)
{
    const std::size_t miejsce = KONIEC_PAMIECI - ADRES_PROGRAMU - 487;
    EkranC64 pusty;
    pusty.kody.fill(KOD_SPACJI);
    pusty.kolory.fill(std::uint8_t(d.kolorTla & 15));
    std::vector<EkranC64> e;
    for (int k = 0; k < d.liczbaKlatek(); ++k)
        e.push_back(SplaszczKlatke(d, k, 0, 0));
    std::size_t rozmiar = std::size_t(RekordC64(pusty, e[0], 1).size());
    std::size_t mieszczace = 0;
    for (std::size_t k = 1; k <= e.size(); ++k) {
        if (k > 1)
            rozmiar += std::size_t(RekordC64(e[k - 2], e[k - 1], 1).size());
        const std::size_t zamkniecie = k > 1 ? std::size_t(RekordC64(e[k - 1], e[0], 1).size()) : 0;
        if (rozmiar + zamkniecie + 2 > miejsce)
            break;
        mieszczace = k;
    }
    return mieszczace;
}

TEST(C64Prg, TheSecondScreenKeepsTheLongestAnimationsWithinATenth)
{
    // Full changes, a scroll with a new column each frame, and sparse changes: each far longer than
    // fits, so the count that fits is the measure.
    struct Przypadek {
        const char* nazwa;
        int klatki;
        std::function<kvznak(int k, int r, int c, std::mt19937&)> komorka;
    };
    const std::vector<Przypadek> przypadki = {
        {"noise", 60, [](int, int, int, std::mt19937& los) { return Losowy(los); }},
        {"scroll", 2500,
         [](int k, int r, int c, std::mt19937&) {
             const unsigned x = unsigned(c + k) * 2654435761u ^ unsigned(r) * 40503u;
             return kvznak{std::uint8_t(x % 16), std::uint8_t((x >> 8) % 256)};
         }},
        {"sparse", 6000,
         [](int k, int r, int c, std::mt19937&) {
             return (r * 40 + c) % 97 == k % 97 ? kvznak{1, 81} : kvznak{14, 32};
         }},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        c64kvfile d(40, 25);
        for (int k = 1; k < p.klatki; ++k)
            d.dodajKlatke(1);
        std::mt19937 los(8);
        for (int k = 0; k < p.klatki; ++k)
            Wypelnij(d, k, 0, [&](int r, int c) { return p.komorka(k, r, c, los); });
        WynikC64 w;
        EXPECT_TRUE(ProgramC64(d, {}, w).isEmpty());
        ASSERT_EQ(w.blad, BladC64::ZaDuzo);
        const std::size_t dawniej = KlatkiMieszczaceDawniej(d);
        ASSERT_LT(dawniej, std::size_t(p.klatki));
        std::printf("[ measure  ] %s: %zu frames fitted, %d fit now\n", p.nazwa, dawniej, w.klatkiMieszczace);
        EXPECT_GE(double(w.klatkiMieszczace), 0.9 * double(dawniej));
    }
}

// ---------------------------------------------------------------- timing on the raster

// Frames in which every cell changes code and colour.
c64kvfile PelnaZmiana(const std::vector<int>& czasy, std::uint32_t ziarno)
{
    c64kvfile d(40, 25);
    for (std::size_t k = 1; k < czasy.size(); ++k)
        d.dodajKlatke(1);
    std::mt19937 los(ziarno);
    for (std::size_t k = 0; k < czasy.size(); ++k) {
        // Odd codes and colours in odd frames, even ones in even frames: every cell differs from
        // the frame before in both.
        Wypelnij(d, int(k), 0, [&](int, int) {
            const std::uint8_t kod = std::uint8_t((los() % 127) * 2 + (k % 2));
            const std::uint8_t kolor = std::uint8_t((los() % 8) * 2 + (k % 2));
            return kvznak{kolor, kod};
        });
        d.klatka(int(k))->czas = czasy[k];
    }
    return d;
}

TEST(C64Raster, EveryCellChangingEveryFrameKeepsExactTimesAndNeverTears)
{
    const std::vector<int> czasy(8, 100);
    const c64kvfile d = PelnaZmiana(czasy, 31);
    WynikC64 w;
    const QByteArray prg = ProgramC64(d, {}, w);
    ASSERT_TRUE(w.ok());
    EXPECT_TRUE(w.klucz.isEmpty()) << w.tekst.toStdString();
    EXPECT_EQ(RamkiPokazuC64(d, {}), std::vector<std::int32_t>(8, 5));

    // Enough calls for the first pass, the loop and the second frame again.
    const PrzebiegRastra p = GrajNaRastrze(prg, 40);
    ASSERT_GE(p.odcinki.size(), 12u);
    const std::vector<Odcinek> oczekiwane = OczekiwaneOdcinki(d, {}, 24);
    // The blank screen first; then every state shown is one frame's codes and colours, whole, in
    // order, for exactly its time; the last one is cut by the end of the run.
    for (std::size_t i = 1; i < p.odcinki.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_LT(i - 1, oczekiwane.size());
        EXPECT_TRUE(p.odcinki[i].ekran == oczekiwane[i - 1].ekran) << "not frame " << (i - 1) % 8 << " whole";
        if (i + 1 < p.odcinki.size()) {
            EXPECT_EQ(p.odcinki[i].ramki, 5);
        }
    }
}

TEST(C64Raster, FramesWrittenTooSlowlyStayAsLongAsTheWritingAndAreNamed)
{
    // Full changes after one-PAL-frame frames cannot be written in time; small ones and long frames can.
    const std::vector<int> czasy = {100, 20, 20, 60, 20, 20};
    c64kvfile d = PelnaZmiana(czasy, 5);
    for (int k : {2, 4})
        Wypelnij(d, k, 0, [&](int r, int c) {
            const kvznak z = *d.pobierzZnak(k - 1, 0, r, c);
            return r == 12 && c < 3 ? kvznak{std::uint8_t(z.kolor ^ 1), std::uint8_t(z.kod ^ 1)} : z;
        });
    WynikC64 w;
    const QByteArray prg = ProgramC64(d, {}, w);
    ASSERT_TRUE(w.ok());
    const std::vector<std::int32_t> przewidziane = RamkiPokazuC64(d, {});
    ASSERT_EQ(przewidziane.size(), czasy.size());

    const PrzebiegRastra p = GrajNaRastrze(prg, 45);
    // The blank screen, then the frames in order.
    ASSERT_GE(p.odcinki.size(), czasy.size() + 3);
    QStringList dlugie;
    for (std::size_t i = 1; i + 1 < p.odcinki.size(); ++i) {
        const std::size_t k = (i - 1) % czasy.size();
        SCOPED_TRACE(i);
        ASSERT_TRUE(p.odcinki[i].ekran == SplaszczKlatke(d, int(k), 0, 0));
        const int czas = RamkiPal(czasy[k]);
        EXPECT_GE(p.odcinki[i].ramki, czas);
        // The estimate counts every instruction at its longest; here that lands in the same PAL frame.
        EXPECT_EQ(p.odcinki[i].ramki, przewidziane[k]) << "frame " << k;
        if (p.odcinki[i].ramki > czas && i <= czasy.size() && !dlugie.contains(QString::number(k + 1)))
            dlugie << QString::number(k + 1);
    }
    std::sort(dlugie.begin(), dlugie.end());
    EXPECT_EQ(dlugie, QStringList({"2", "3", "5", "6"}));
    EXPECT_EQ(w.klucz, QStringLiteral("c64_za_wolno"));
    EXPECT_EQ(w.argumenty, QStringList({"2, 3, 5, 6"}));
    EXPECT_TRUE(w.tekst.contains("2, 3, 5, 6"));
}

// Colour RAM is written right after the switch at line $FB, from the top: the beam reaches the
// first text row's fetch at line 51, (312 - 251 + 51) lines later. 40 colour changes, scattered
// so that each is a run of its own (the costliest kind) and all in the top rows, are written by
// then; the cycle bound grows with every change, so more of them would not be.
TEST(C64Raster, FortyScatteredColourChangesAreWrittenBeforeTheBeamReachesTheText)
{
    constexpr std::int64_t DO_TEKSTU = (312 - 0xFB + 51) * 63;
    // From the vertical blank to the first colour write: the wait's return, the time bookkeeping,
    // the switch and the call, at their longest.
    constexpr std::int64_t PRZED_KOLORAMI = 150;
    auto cykle = [](int zmiany) {
        EkranC64 stary, nowy;
        stary.kody.fill(KOD_SPACJI);
        stary.kolory.fill(0);
        nowy = stary;
        for (int i = 0; i < zmiany; ++i)
            nowy.kolory[std::size_t(4 * i)] = 1;
        const QByteArray r = RekordC64(stary, nowy, 1);
        EXPECT_EQ(std::uint8_t(r[2]), 0xFF);  // no screen runs
        const auto* kolory = reinterpret_cast<const std::uint8_t*>(r.constData()) + 3;
        EXPECT_EQ(r.size() - 3, 3 * zmiany + 1);  // a run of its own for each change
        return CyklePrzebiegow(kolory, std::size_t(r.size() - 3));
    };
    EXPECT_LE(PRZED_KOLORAMI + cykle(40), DO_TEKSTU);
    EXPECT_GT(PRZED_KOLORAMI + cykle(44), DO_TEKSTU);
    // The clock past the text-row fetches: none in the first 112 lines, then 40 cycles a row.
    EXPECT_EQ(CzasProcesora(DO_TEKSTU), DO_TEKSTU);
    EXPECT_EQ(CzasProcesora(DO_TEKSTU + 63), DO_TEKSTU + 63 + 40);
    EXPECT_EQ(CzasProcesora(CYKLE_RAMKI_PAL - 25 * 40), CYKLE_RAMKI_PAL);
}

TEST(C64Zapis, EveryWriterReportsAFailedDeviceWrite)
{
    c64kvfile d(40, 25);
    using Pisarz = WynikC64 (*)(const c64kvfile&, const OpcjeC64&, QIODevice&);
    for (Pisarz pisarz : {Pisarz(ZapiszPrg), Pisarz(ZapiszSeq), Pisarz(ZapiszAsm)}) {
        QBuffer tylkoDoOdczytu;
        ASSERT_TRUE(tylkoDoOdczytu.open(QIODevice::ReadOnly));
        const WynikC64 w = pisarz(d, {}, tylkoDoOdczytu);
        EXPECT_EQ(w.blad, BladC64::Zapis);
        EXPECT_EQ(w.klucz, QStringLiteral("c64_blad_zapisu"));
        EXPECT_FALSE(w.tekst.isEmpty());

        QBuffer dobry;
        ASSERT_TRUE(dobry.open(QIODevice::WriteOnly));
        EXPECT_TRUE(pisarz(d, {}, dobry).ok());
        EXPECT_FALSE(dobry.data().isEmpty());
    }
}

// ---------------------------------------------------------------- SEQ

// A C64 screen editor as far as a printed stream sees it: cursor, wrap, colours, reverse, quote
// and insert mode, clear, the set switch, cursor left, insert and delete.
struct EkranPetscii {
    EkranC64 ekran;
    int kursor = 0;
    int kolor = 14;
    bool negatyw = false;
    bool cudzyslow = false;
    int wstawianie = 0;
    bool shifted = false;
    bool blokada = false;
    bool przewiniety = false;
    int sterowanieJakoZnak = 0;  // control codes that printed as characters

    EkranPetscii()
    {
        ekran.kody.fill(0x41);
        ekran.kolory.fill(3);
    }

    static int Kolor(std::uint8_t b)
    {
        static const std::uint8_t kody[16] = {0x90, 0x05, 0x1C, 0x9F, 0x9C, 0x1E, 0x1F, 0x9E,
                                              0x81, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B};
        for (int i = 0; i < 16; ++i)
            if (kody[i] == b)
                return i;
        return -1;
    }

    void Postaw(std::uint8_t kod)
    {
        ekran.kody[std::size_t(kursor)] = kod;
        ekran.kolory[std::size_t(kursor)] = std::uint8_t(kolor);
        if (++kursor >= KOMORKI_C64) {
            przewiniety = true;
            kursor -= KOLUMNY_C64;
        }
    }

    void Drukuj(std::uint8_t b)
    {
        if ((b & 0x7F) >= 0x20) {
            std::uint8_t kod;
            if (b < 0x40)
                kod = b;
            else if (b < 0x60)
                kod = b - 0x40;
            else if (b < 0x80)
                kod = b - 0x20;
            else if (b < 0xC0)
                kod = b - 0x40;
            else if (b < 0xFF)
                kod = b - 0x80;
            else
                kod = 0x5E;
            if (b == 0x22)
                cudzyslow = !cudzyslow;
            if (wstawianie > 0)
                --wstawianie;
            Postaw(negatyw ? kod | 0x80 : kod);
            return;
        }
        if (b == 0x0D || b == 0x8D) {
            kursor = (kursor / KOLUMNY_C64 + 1) * KOLUMNY_C64;
            if (kursor >= KOMORKI_C64)
                przewiniety = true;
            negatyw = cudzyslow = false;
            wstawianie = 0;
            return;
        }
        if ((cudzyslow && b != 0x14) || wstawianie > 0) {
            ++sterowanieJakoZnak;
            if (wstawianie > 0)
                --wstawianie;
            Postaw(std::uint8_t((b & 0x1F) | 0x80));
            return;
        }
        const int k = Kolor(b);
        if (k >= 0) {
            kolor = k;
            return;
        }
        const int koniecWiersza = kursor / KOLUMNY_C64 * KOLUMNY_C64 + KOLUMNY_C64 - 1;
        switch (b) {
        case 0x12: negatyw = true; break;
        case 0x92: negatyw = false; break;
        case 0x93:
            ekran.kody.fill(0x20);
            ekran.kolory.fill(std::uint8_t(kolor));
            kursor = 0;
            break;
        case 0x13: kursor = 0; break;
        case 0x0E: if (!blokada) shifted = true; break;
        case 0x8E: if (!blokada) shifted = false; break;
        case 0x08: blokada = true; break;
        case 0x09: blokada = false; break;
        case 0x9D: if (kursor > 0) --kursor; break;
        case 0x1D: if (kursor < KOMORKI_C64 - 1) ++kursor; break;
        case 0x14: {
            if (kursor == 0)
                break;
            --kursor;
            const int koniec = kursor / KOLUMNY_C64 * KOLUMNY_C64 + KOLUMNY_C64 - 1;
            for (int i = kursor; i < koniec; ++i) {
                ekran.kody[std::size_t(i)] = ekran.kody[std::size_t(i + 1)];
                ekran.kolory[std::size_t(i)] = ekran.kolory[std::size_t(i + 1)];
            }
            ekran.kody[std::size_t(koniec)] = 0x20;
            break;
        }
        case 0x94:
            if (ekran.kody[std::size_t(koniecWiersza)] != 0x20)
                przewiniety = true;  // the line would grow into the next one
            for (int i = koniecWiersza; i > kursor; --i) {
                ekran.kody[std::size_t(i)] = ekran.kody[std::size_t(i - 1)];
                ekran.kolory[std::size_t(i)] = ekran.kolory[std::size_t(i - 1)];
            }
            ekran.kody[std::size_t(kursor)] = 0x20;
            ekran.kolory[std::size_t(kursor)] = std::uint8_t(kolor);
            ++wstawianie;
            break;
        default: ++sterowanieJakoZnak; break;  // nothing else belongs in the stream
        }
    }
};

TEST(C64Seq, StreamPrintsEveryCellWithoutScrolling)
{
    struct Przypadek {
        const char* nazwa;
        bool shifted;
        std::function<void(c64kvfile&)> przygotuj;
    };
    auto wszystkieKody = [](c64kvfile& d) {
        std::mt19937 los(5);
        Wypelnij(d, 0, 0, [&](int r, int c) {
            return kvznak{std::uint8_t(los() % 16), std::uint8_t((r * 40 + c) % 256)};
        });
    };
    auto cudzyslowy = [](std::vector<std::pair<int, int>> miejsca) {
        return [miejsca](c64kvfile& d) {
            std::mt19937 los(9);
            Wypelnij(d, 0, 0, [&](int, int) { return Losowy(los); });
            for (auto [r, c] : miejsca)
                d.ustawZnak(0, 0, r, c, {std::uint8_t(los() % 16), std::uint8_t(los() % 2 ? 0x22 : 0xA2)});
        };
    };
    const std::vector<Przypadek> przypadki = {
        {"every code, unshifted", false, wszystkieKody},
        {"every code, shifted", true, wszystkieKody},
        {"empty document", false, [](c64kvfile&) {}},
        {"quotes at row ends and in the corner", false,
         cudzyslowy({{0, 39}, {0, 38}, {1, 0}, {12, 39}, {24, 36}, {24, 37}, {24, 38}, {24, 39}})},
        {"quotes before the corner", true, cudzyslowy({{24, 37}, {24, 38}})},
        {"quote in the corner only", false, cudzyslowy({{24, 39}})},
        {"spaces and reversed spaces", false,
         [](c64kvfile& d) {
             Wypelnij(d, 0, 0, [](int r, int c) { return kvznak{std::uint8_t((r + c) % 16), std::uint8_t(c % 2 ? 32 : 160)}; });
         }},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        c64kvfile d(40, 25);
        p.przygotuj(d);
        OpcjeC64 o;
        o.shifted = p.shifted;
        const QByteArray seq = StrumienSeq(d, o);
        EkranPetscii model;
        model.shifted = !p.shifted;
        for (char b : seq)
            model.Drukuj(std::uint8_t(b));
        const EkranC64 oczekiwany = SplaszczKlatke(d, 0, 0, 0);
        EXPECT_FALSE(model.przewiniety);
        EXPECT_EQ(model.sterowanieJakoZnak, 0);
        EXPECT_EQ(model.shifted, p.shifted);
        EXPECT_TRUE(model.blokada);
        int roznice = 0;
        for (int i = 0; i < KOMORKI_C64; ++i) {
            const auto kod = oczekiwany.kody[std::size_t(i)];
            if (model.ekran.kody[std::size_t(i)] != kod ||
                (kod != KOD_SPACJI && model.ekran.kolory[std::size_t(i)] != oczekiwany.kolory[std::size_t(i)])) {
                if (++roznice <= 5)
                    ADD_FAILURE() << "cell " << i << ": code " << int(model.ekran.kody[std::size_t(i)]) << " colour "
                                  << int(model.ekran.kolory[std::size_t(i)]) << ", expected " << int(kod) << " / "
                                  << int(oczekiwany.kolory[std::size_t(i)]);
            }
        }
        EXPECT_EQ(roznice, 0);
    }
}

TEST(C64Seq, PrintsTheChosenFrame)
{
    c64kvfile d(40, 25);
    d.dodajKlatke(1);
    d.ustawZnak(1, 0, 0, 0, {1, 1});
    OpcjeC64 o;
    o.klatka = 1;
    EkranPetscii model;
    for (char b : StrumienSeq(d, o))
        model.Drukuj(std::uint8_t(b));
    EXPECT_EQ(model.ekran.kody[0], 1);
    EXPECT_EQ(model.ekran.kolory[0], 1);
}

// ---------------------------------------------------------------- ASM

TEST(C64Asm, AssemblesIntoTheDocumentsBytes)
{
    c64kvfile d(50, 30);
    d.kolorRamki = 3;
    d.kolorTla = 12;
    d.dodajKlatke(1);
    d.dodajKlatke(2);
    std::mt19937 los(21);
    for (int k = 0; k < 3; ++k)
        Wypelnij(d, k, 0, [&](int r, int c) { return (r * c) % 5 ? Losowy(los) : kvznak{}; });
    d.klatka(0)->czas = 200;
    d.klatka(1)->czas = 1234;
    d.klatka(2)->czas = 70000;
    OpcjeC64 o;
    o.kolumna = 4;
    o.wiersz = 3;
    o.shifted = true;

    QByteArray oczekiwane;
    oczekiwane += char(3);
    oczekiwane += char(12);
    oczekiwane += char(0x17);
    oczekiwane += char(3);
    oczekiwane += char(0);
    for (int ms : {200, 1234, 65535}) {
        oczekiwane += char(ms & 0xFF);
        oczekiwane += char(ms >> 8);
    }
    for (int k = 0; k < 3; ++k) {
        const EkranC64 e = SplaszczKlatke(d, k, 4, 3);
        oczekiwane.append(reinterpret_cast<const char*>(e.kody.data()), KOMORKI_C64);
        oczekiwane.append(reinterpret_cast<const char*>(e.kolory.data()), KOMORKI_C64);
    }

    const QByteArray tekst = TekstAsm(d, o);
    EXPECT_TRUE(tekst.contains("\nklatka_2_kolory:\n"));
    EXPECT_EQ(Ca65(tekst, 0x1000), oczekiwane);

    // ACME has no ".byte": its variant differs only there and assembles to the same bytes.
    o.skladnia = SkladniaAsm::Acme;
    const QByteArray acme = TekstAsm(d, o);
    EXPECT_EQ(QByteArray(acme).replace("!byte", ".byte"), tekst);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(ZapiszPlik(dir.filePath("dane.asm"), acme));
    ASSERT_TRUE(ZapiszPlik(dir.filePath("glowny.asm"), "* = $1000\n!source \"dane.asm\"\n"));
    ASSERT_FALSE(QString(KALEIDRA_ACME).isEmpty()) << "acme is not installed (scripts/deps.sh)";
    const Proces p = Uruchom(KALEIDRA_ACME, {"-f", "plain", "-o", "dane.bin", "glowny.asm"}, dir.path());
    EXPECT_EQ(p.kod, 0) << p.bledy.constData() << p.wyjscie.constData();
    EXPECT_EQ(CzytajPlik(dir.filePath("dane.bin")), oczekiwane);
}

}  // namespace
