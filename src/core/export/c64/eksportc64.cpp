// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/c64/eksportc64.h"

#include <algorithm>
#include <cstdint>
#include <vector>

extern const std::uint8_t BAJTY_ODTWARZACZA[];
extern const std::size_t BAJTY_ODTWARZACZA_ROZMIAR;

namespace {

// Offsets in the player (from $0801) of the bytes the writer fills in; odtwarzacz.s asserts them.
constexpr std::size_t PARAMETR_RAMKI = 0x0813 - ADRES_PROGRAMU;
constexpr std::size_t PARAMETR_TLA = 0x0814 - ADRES_PROGRAMU;
constexpr std::size_t PARAMETR_ZESTAWU = 0x0815 - ADRES_PROGRAMU;

constexpr std::uint8_t KONIEC_PRZEBIEGOW = 0xFF;
constexpr std::uint8_t WYPELNIENIE = 0x80;
constexpr std::uint8_t PRZENIESIENIE = 0xC0;
constexpr int NAJDLUZSZY_SKOK = 254;
constexpr int NAJDLUZSZA_KOPIA = 127;
constexpr int NAJDLUZSZA_OPERACJA = 63;  // fills and moves
// A header costs two bytes, so unchanged gaps this short are cheaper copied than skipped.
constexpr int PRZERWA_DO_SKLEJENIA = 2;
// Shortest fill or move worth its own header: at the edge of a change it replaces copied bytes
// by one byte; inside one it also costs the header of the copy after it.
constexpr int OPERACJA_NA_BRZEGU = 4;
constexpr int OPERACJA_W_SRODKU = 6;
// How far ahead a move may take its cells from: the next cell (text scrolling left) and the
// next row (scrolling up). Only forward, so the cells read were not yet overwritten.
constexpr int ODLEGLOSCI_PRZENIESIEN[] = {1, KOLUMNY_C64};

WynikC64 BladZapisu(const QIODevice& cel)
{
    WynikC64 w;
    w.blad = BladC64::Zapis;
    w.klucz = QString::fromLatin1(KLUCZ_C64_BLAD_ZAPISU);
    w.argumenty = {cel.errorString()};
    w.tekst = QStringLiteral("The file could not be written: %1").arg(cel.errorString());
    return w;
}

WynikC64 Zapisz(QIODevice& cel, const QByteArray& bajty)
{
    if (cel.write(bajty) != bajty.size())
        return BladZapisu(cel);
    return {};
}

void DopiszNaglowek(QByteArray& wyjscie, int& skok, int dlugosc)
{
    while (skok > NAJDLUZSZY_SKOK) {
        wyjscie.append(char(NAJDLUZSZY_SKOK));
        wyjscie.append(char(0));
        skok -= NAJDLUZSZY_SKOK;
    }
    wyjscie.append(char(skok));
    wyjscie.append(char(dlugosc));
    skok = 0;
}

// Cells [poczatek, koniec) of `nowe`, after `skok` cells left as they are: copies, with repeats
// written as fills and cells still on screen a little further on written as moves.
void DopiszZmiane(QByteArray& wyjscie, const std::uint8_t* stare, const std::uint8_t* nowe, int poczatek,
                  int koniec, int skok)
{
    int kopiaOd = poczatek;
    auto kopiuj = [&](int do_) {
        while (kopiaOd < do_) {
            const int n = std::min(do_ - kopiaOd, NAJDLUZSZA_KOPIA);
            DopiszNaglowek(wyjscie, skok, n);
            wyjscie.append(reinterpret_cast<const char*>(nowe) + kopiaOd, n);
            kopiaOd += n;
        }
    };
    int i = poczatek;
    while (i < koniec) {
        const int zasieg = std::min(koniec - i, NAJDLUZSZA_OPERACJA);
        int powtorzenia = 1;
        while (powtorzenia < zasieg && nowe[i + powtorzenia] == nowe[i])
            ++powtorzenia;
        int przeniesione = 0;
        int odleglosc = 0;
        for (int d : ODLEGLOSCI_PRZENIESIEN) {
            int t = 0;
            while (t < zasieg && i + t + d < KOMORKI_C64 && nowe[i + t] == stare[i + t + d])
                ++t;
            if (t > przeniesione) {
                przeniesione = t;
                odleglosc = d;
            }
        }
        const int dlugosc = std::max(powtorzenia, przeniesione);
        const bool brzeg = i == kopiaOd || i + dlugosc == koniec;
        if (dlugosc < (brzeg ? OPERACJA_NA_BRZEGU : OPERACJA_W_SRODKU)) {
            ++i;
            continue;
        }
        kopiuj(i);
        if (przeniesione >= powtorzenia) {
            DopiszNaglowek(wyjscie, skok, PRZENIESIENIE | przeniesione);
            wyjscie.append(char(odleglosc));
        } else {
            DopiszNaglowek(wyjscie, skok, WYPELNIENIE | powtorzenia);
            wyjscie.append(char(nowe[i]));
        }
        i += dlugosc;
        kopiaOd = i;
    }
    kopiuj(koniec);
}

// The runs that turn `stare` into `nowe`, ended by KONIEC_PRZEBIEGOW.
void DopiszPrzebiegi(QByteArray& wyjscie, const std::array<std::uint8_t, KOMORKI_C64>& stare,
                     const std::array<std::uint8_t, KOMORKI_C64>& nowe)
{
    auto zmieniona = [&](int i) { return stare[std::size_t(i)] != nowe[std::size_t(i)]; };
    int pozycja = 0;
    int i = 0;
    while (i < KOMORKI_C64) {
        if (!zmieniona(i)) {
            ++i;
            continue;
        }
        int koniec = i + 1;
        while (koniec < KOMORKI_C64) {
            if (zmieniona(koniec)) {
                ++koniec;
                continue;
            }
            int k = koniec;
            while (k < KOMORKI_C64 && !zmieniona(k) && k - koniec < PRZERWA_DO_SKLEJENIA)
                ++k;
            if (k < KOMORKI_C64 && zmieniona(k))
                koniec = k;
            else
                break;
        }
        DopiszZmiane(wyjscie, stare.data(), nowe.data(), i, koniec, i - pozycja);
        pozycja = koniec;
        i = koniec;
    }
    wyjscie.append(char(KONIEC_PRZEBIEGOW));
}

std::vector<EkranC64> Ekrany(const c64kvfile& dokument, const OpcjeC64& opcje)
{
    std::vector<EkranC64> ekrany;
    ekrany.reserve(std::size_t(dokument.liczbaKlatek()));
    for (std::int32_t k = 0; k < dokument.liczbaKlatek(); ++k)
        ekrany.push_back(SplaszczKlatke(dokument, k, opcje.kolumna, opcje.wiersz));
    return ekrany;
}

}  // namespace

QByteArray RekordC64(const EkranC64& stary, const EkranC64& nowy, std::uint16_t czas)
{
    QByteArray r;
    r.append(char(czas & 0xFF));
    r.append(char(czas >> 8));
    DopiszPrzebiegi(r, stary.kody, nowy.kody);
    DopiszPrzebiegi(r, stary.kolory, nowy.kolory);
    return r;
}

std::uint16_t RamkiPal(std::int32_t milisekundy)
{
    const std::int64_t ramki = (std::int64_t(milisekundy) + 10) / 20;
    return std::uint16_t(std::clamp<std::int64_t>(ramki, 1, 0xFFFF));
}

namespace {

// The records the player plays: the first screen (a still waits for a key: time 0), then each
// change up to the last frame, and the way back to the first screen. `mieszczace` gets how many
// first frames fit in `miejsce` bytes of data with their way back and the loop mark.
std::vector<QByteArray> Rekordy(const c64kvfile& dokument, const OpcjeC64& opcje, std::size_t miejsce,
                                std::size_t& mieszczace)
{
    const std::vector<EkranC64> ekrany = Ekrany(dokument, opcje);
    const std::size_t n = ekrany.size();
    EkranC64 pusty;
    pusty.kody.fill(KOD_SPACJI);
    pusty.kolory.fill(std::uint8_t(dokument.kolorTla & 15));
    auto czas = [&](std::size_t k) { return RamkiPal(dokument.klatka(std::int32_t(k))->czas); };

    std::vector<QByteArray> rekordy{RekordC64(pusty, ekrany.empty() ? pusty : ekrany[0], n > 1 ? czas(0) : 0)};
    std::size_t rozmiar = std::size_t(rekordy[0].size());
    mieszczace = 0;
    for (std::size_t k = 1; k <= n; ++k) {
        if (k > 1) {
            rekordy.push_back(RekordC64(ekrany[k - 2], ekrany[k - 1], czas(k - 1)));
            rozmiar += std::size_t(rekordy.back().size());
        }
        const std::size_t zamkniecie = k > 1 ? std::size_t(RekordC64(ekrany[k - 1], ekrany[0], czas(0)).size()) : 0;
        if (rozmiar + zamkniecie + 2 > miejsce)
            break;
        mieszczace = k;
    }
    if (mieszczace == n && n > 1)
        rekordy.push_back(RekordC64(ekrany[n - 1], ekrany[0], czas(0)));
    return rekordy;
}

// The screen and colour run lists of a record.
struct CzesciRekordu {
    const std::uint8_t* kody;
    std::size_t rozmiarKodow;
    const std::uint8_t* kolory;
    std::size_t rozmiarKolorow;
};

std::size_t DlugoscPrzebiegow(const std::uint8_t* p, std::size_t rozmiar)
{
    std::size_t i = 0;
    while (i < rozmiar && p[i] != KONIEC_PRZEBIEGOW) {
        const std::uint8_t dlugosc = p[i + 1];
        i += 2;
        if (dlugosc >= WYPELNIENIE)
            i += 1;
        else
            i += dlugosc;
    }
    return std::min(i + 1, rozmiar);
}

CzesciRekordu Czesci(const QByteArray& rekord)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(rekord.constData()) + 2;
    const std::size_t reszta = std::size_t(rekord.size()) - 2;
    const std::size_t kody = DlugoscPrzebiegow(p, reszta);
    return {p, kody, p + kody, reszta - kody};
}

// Cycles of the player's main loop around the run lists of one frame, from the vertical blank
// that shows it to the wait for the next: the hook's return, the switch, the time bookkeeping,
// the next record's header and the loop back, rounded up.
constexpr std::int64_t CYKLE_OBSLUGI_KLATKI = 400;
// The VIC's text row fetches: 25 lines, every eighth from line 51 on (the vertical scroll BASIC
// leaves, 3), each taking 40 cycles from the CPU. The player's vertical blank starts at line $FB.
constexpr std::int64_t LINIA_STARTU = 0xFB;
constexpr std::int64_t PIERWSZA_LINIA_ZNAKOW = 51;
constexpr std::int64_t CYKLE_ZABRANE = 40;

bool LiniaZnakow(std::int64_t linia)
{
    return linia >= PIERWSZA_LINIA_ZNAKOW && linia < PIERWSZA_LINIA_ZNAKOW + 8 * WIERSZE_C64 &&
           (linia - PIERWSZA_LINIA_ZNAKOW) % 8 == 0;
}

}  // namespace

std::int64_t CyklePrzebiegow(const std::uint8_t* p, std::size_t rozmiar)
{
    // Every instruction at its longest (a page crossed by each indexed read and taken branch).
    constexpr std::int64_t WEJSCIE = 14, KONIEC = 38, NAGLOWEK = 73;
    constexpr std::int64_t SKOK = 4, KOPIA = 62, KOPIA_BAJT = 22, WYPELNIENIE_STALE = 78, WYPELNIENIE_BAJT = 16,
                           PRZENIESIENIE_STALE = 97, PRZENIESIENIE_BAJT = 21;
    std::int64_t cykle = WEJSCIE + KONIEC;
    std::size_t i = 0;
    while (i + 1 < rozmiar && p[i] != KONIEC_PRZEBIEGOW) {
        const std::uint8_t dlugosc = p[i + 1];
        cykle += NAGLOWEK;
        i += 2;
        if (dlugosc == 0) {
            cykle += SKOK;
        } else if (dlugosc < WYPELNIENIE) {
            cykle += KOPIA + KOPIA_BAJT * dlugosc;
            i += dlugosc;
        } else if (dlugosc < PRZENIESIENIE) {
            cykle += WYPELNIENIE_STALE + WYPELNIENIE_BAJT * (dlugosc & 0x3F);
            i += 1;
        } else {
            cykle += PRZENIESIENIE_STALE + PRZENIESIENIE_BAJT * (dlugosc & 0x3F);
            i += 1;
        }
    }
    return cykle;
}

std::int64_t CzasProcesora(std::int64_t cykle)
{
    std::int64_t czas = 0;
    while (cykle > 0) {
        const std::int64_t linia = (LINIA_STARTU + czas / CYKLE_LINII) % LINIE_PAL;
        const std::int64_t wLinii = czas % CYKLE_LINII;
        const std::int64_t wolne = LiniaZnakow(linia) ? CYKLE_LINII - CYKLE_ZABRANE : CYKLE_LINII;
        if (wLinii >= wolne) {
            czas += CYKLE_LINII - wLinii;
            continue;
        }
        const std::int64_t teraz = std::min(cykle, wolne - wLinii);
        czas += teraz;
        cykle -= teraz;
    }
    return czas;
}

namespace {

// PAL frames a frame of `czas` frames stays when the CPU works `cykle` cycles after it appeared:
// the switch waits for the first vertical blank after the work.
std::int32_t RamkiPokazu(std::uint16_t czas, std::int64_t cykle)
{
    const std::int64_t gotowe = CzasProcesora(cykle) / CYKLE_RAMKI_PAL + 1;
    return std::int32_t(std::max<std::int64_t>(czas, gotowe));
}

std::vector<std::int32_t> RamkiPokazu(const std::vector<QByteArray>& rekordy)
{
    // Records 0 .. n-1 show frames 0 .. n-1, record n shows frame 0 again; after record r the
    // player writes r's colours, r's screen runs again and r+1's screen runs (after record n the
    // second record's).
    const std::size_t n = rekordy.size() - 1;
    std::vector<CzesciRekordu> czesci;
    for (const QByteArray& r : rekordy)
        czesci.push_back(Czesci(r));
    auto czas = [&](std::size_t r) {
        return std::uint16_t(std::uint8_t(rekordy[r][0]) | (std::uint8_t(rekordy[r][1]) << 8));
    };
    std::vector<std::int32_t> ramki(n, 0);
    for (std::size_t r = 0; r <= n; ++r) {
        const std::size_t nastepny = r == n ? 1 : r + 1;
        const std::int64_t cykle = CYKLE_OBSLUGI_KLATKI + CyklePrzebiegow(czesci[r].kolory, czesci[r].rozmiarKolorow) +
                                   CyklePrzebiegow(czesci[r].kody, czesci[r].rozmiarKodow) +
                                   CyklePrzebiegow(czesci[nastepny].kody, czesci[nastepny].rozmiarKodow);
        const std::size_t klatka = r == n ? 0 : r;
        ramki[klatka] = std::max(ramki[klatka], RamkiPokazu(czas(r), cykle));
    }
    return ramki;
}

std::size_t MiejsceNaDane()
{
    return KONIEC_PAMIECI - ADRES_PROGRAMU - BAJTY_ODTWARZACZA_ROZMIAR;
}

}  // namespace

std::vector<std::int32_t> RamkiPokazuC64(const c64kvfile& dokument, const OpcjeC64& opcje)
{
    std::size_t mieszczace = 0;
    const std::vector<QByteArray> rekordy = Rekordy(dokument, opcje, SIZE_MAX, mieszczace);
    if (rekordy.size() < 2)
        return {};
    return RamkiPokazu(rekordy);
}

QByteArray ProgramC64(const c64kvfile& dokument, const OpcjeC64& opcje, WynikC64& wynik)
{
    wynik = {};
    const std::size_t n = std::size_t(dokument.liczbaKlatek());
    std::size_t mieszczace = 0;
    const std::vector<QByteArray> rekordy = Rekordy(dokument, opcje, MiejsceNaDane(), mieszczace);
    if (mieszczace < std::max<std::size_t>(n, 1)) {
        wynik.blad = BladC64::ZaDuzo;
        wynik.klatkiMieszczace = std::int32_t(mieszczace);
        wynik.klucz = QString::fromLatin1(KLUCZ_C64_ZA_DUZO);
        wynik.argumenty = {QString::number(mieszczace), QString::number(n)};
        wynik.tekst = QStringLiteral("The animation does not fit in the C64's memory: %1 of its %2 frames fit. Nothing was written.")
                          .arg(mieszczace)
                          .arg(n);
        return {};
    }
    QByteArray dane;
    for (const QByteArray& r : rekordy)
        dane += r;
    dane.append(char(0));
    dane.append(char(0));

    if (rekordy.size() > 1) {
        const std::vector<std::int32_t> ramki = RamkiPokazu(rekordy);
        QStringList dlugie;
        for (std::size_t k = 0; k < ramki.size(); ++k)
            if (ramki[k] > RamkiPal(dokument.klatka(std::int32_t(k))->czas))
                dlugie << QString::number(k + 1);
        if (!dlugie.isEmpty()) {
            const QString lista = dlugie.join(QStringLiteral(", "));
            wynik.klucz = QString::fromLatin1(KLUCZ_C64_ZA_WOLNO);
            wynik.argumenty = {lista};
            wynik.tekst = QStringLiteral("On the C64 these frames stay on screen longer than their time, while the next "
                                         "one is written: %1")
                              .arg(lista);
        }
    }

    QByteArray program;
    program.reserve(qsizetype(2 + BAJTY_ODTWARZACZA_ROZMIAR) + dane.size());
    program.append(char(ADRES_PROGRAMU & 0xFF));
    program.append(char(ADRES_PROGRAMU >> 8));
    program.append(reinterpret_cast<const char*>(BAJTY_ODTWARZACZA), qsizetype(BAJTY_ODTWARZACZA_ROZMIAR));
    program[qsizetype(2 + PARAMETR_RAMKI)] = char(dokument.kolorRamki & 15);
    program[qsizetype(2 + PARAMETR_TLA)] = char(dokument.kolorTla & 15);
    program[qsizetype(2 + PARAMETR_ZESTAWU)] = char(RejestrZestawu(opcje.shifted));
    program += dane;
    return program;
}

WynikC64 ZapiszPrg(const c64kvfile& dokument, const OpcjeC64& opcje, QIODevice& cel)
{
    WynikC64 wynik;
    const QByteArray program = ProgramC64(dokument, opcje, wynik);
    if (!wynik.ok())
        return wynik;
    const WynikC64 zapis = Zapisz(cel, program);
    return zapis.ok() ? wynik : zapis;
}

namespace {

constexpr std::uint8_t PETSCII_KOLORY[16] = {0x90, 0x05, 0x1C, 0x9F, 0x9C, 0x1E, 0x1F, 0x9E,
                                             0x81, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B};
constexpr char RVS_ON = char(0x12);
constexpr char RVS_OFF = char(0x92);
constexpr char CZYSC = char(0x93);
constexpr char ZESTAW_SHIFTED = char(0x0E);
constexpr char ZESTAW_UNSHIFTED = char(0x8E);
constexpr char BLOKADA_ZESTAWU = char(0x08);
constexpr char KURSOR_W_LEWO = char(0x9D);
constexpr char WSTAW = char(0x94);
constexpr char USUN = char(0x14);
constexpr char CUDZYSLOW = char(0x22);

// The PETSCII code that prints screen code 0-127.
char Petscii(std::uint8_t kod)
{
    if (kod < 32)
        return char(kod + 64);
    if (kod < 64)
        return char(kod);
    if (kod < 96)
        return char(kod + 128);
    return char(kod + 64);
}

struct PisarzSeq {
    QByteArray bajty;
    int kolor = -1;
    bool negatyw = false;

    // Colour and reverse for one cell; a plain space needs no colour.
    void Atrybuty(std::uint8_t kod, std::uint8_t kolorKomorki)
    {
        const bool odwrocony = kod >= 128;
        if (odwrocony != negatyw) {
            bajty.append(odwrocony ? RVS_ON : RVS_OFF);
            negatyw = odwrocony;
        }
        if (kod != KOD_SPACJI && kolorKomorki != kolor) {
            bajty.append(char(PETSCII_KOLORY[kolorKomorki & 15]));
            kolor = kolorKomorki;
        }
    }
};

}  // namespace

QByteArray StrumienSeq(const c64kvfile& dokument, const OpcjeC64& opcje)
{
    const std::int32_t klatka = dokument.klatka(opcje.klatka) ? opcje.klatka : 0;
    const EkranC64 ekran = SplaszczKlatke(dokument, klatka, opcje.kolumna, opcje.wiersz);
    PisarzSeq p;
    p.bajty.append(opcje.shifted ? ZESTAW_SHIFTED : ZESTAW_UNSHIFTED);
    p.bajty.append(BLOKADA_ZESTAWU);
    p.bajty.append(CZYSC);
    auto komorka = [&](int i) {
        p.Atrybuty(ekran.kody[std::size_t(i)], ekran.kolory[std::size_t(i)]);
        return Petscii(ekran.kody[std::size_t(i)] & 127);
    };
    // A printed quote turns on quote mode, in which colour and cursor codes would print as
    // characters: a second quote on the next cell turns it off, and the next character covers it.
    const int ostatnia = KOMORKI_C64 - 1;
    for (int i = 0; i < ostatnia - 1; ++i) {
        const char znak = komorka(i);
        p.bajty.append(znak);
        if (znak == CUDZYSLOW) {
            p.bajty.append(CUDZYSLOW);
            p.bajty.append(KURSOR_W_LEWO);
        }
    }
    // The bottom-right cell: printing there would scroll the screen, so its character is printed
    // one cell to the left and pushed into place by an insert, which opens the cell for the last one.
    const char prawy = komorka(ostatnia);
    p.bajty.append(prawy);
    if (prawy == CUDZYSLOW) {
        p.bajty.append(USUN);  // still works in quote mode
        p.bajty.append(CUDZYSLOW);
    }
    const char lewy = komorka(ostatnia - 1);
    p.bajty.append(KURSOR_W_LEWO);
    p.bajty.append(WSTAW);
    p.bajty.append(lewy);
    return p.bajty;
}

WynikC64 ZapiszSeq(const c64kvfile& dokument, const OpcjeC64& opcje, QIODevice& cel)
{
    return Zapisz(cel, StrumienSeq(dokument, opcje));
}

namespace {

void Wiersze(QByteArray& tekst, const char* dyrektywa, const std::uint8_t* bajty, std::size_t ile, std::size_t naWiersz)
{
    static const char cyfry[] = "0123456789abcdef";
    for (std::size_t i = 0; i < ile; i += naWiersz) {
        tekst += "        ";
        tekst += dyrektywa;
        tekst += ' ';
        for (std::size_t j = i; j < std::min(ile, i + naWiersz); ++j) {
            if (j > i)
                tekst += ',';
            tekst += '$';
            tekst += cyfry[bajty[j] >> 4];
            tekst += cyfry[bajty[j] & 15];
        }
        tekst += '\n';
    }
}

}  // namespace

QByteArray TekstAsm(const c64kvfile& dokument, const OpcjeC64& opcje)
{
    const char* dyrektywa = opcje.skladnia == SkladniaAsm::Acme ? "!byte" : ".byte";
    const std::int32_t n = dokument.liczbaKlatek();
    QByteArray t;
    t += "; C64 screen data: 40 x 25, screen codes and colour numbers row after row.\n";
    t += "; zestaw_d018: $15 upper case/graphics, $17 lower/upper case.\n";
    t += "; czasy: each frame's time in milliseconds, low byte first.\n";
    auto etykieta = [&](const QByteArray& nazwa) { t += nazwa + ":\n"; };
    auto jeden = [&](std::uint8_t b) { Wiersze(t, dyrektywa, &b, 1, 1); };
    etykieta("kolor_ramki");
    jeden(std::uint8_t(dokument.kolorRamki & 15));
    etykieta("kolor_tla");
    jeden(std::uint8_t(dokument.kolorTla & 15));
    etykieta("zestaw_d018");
    jeden(RejestrZestawu(opcje.shifted));
    etykieta("liczba_klatek");
    const std::uint8_t liczba[2] = {std::uint8_t(n & 0xFF), std::uint8_t((n >> 8) & 0xFF)};
    Wiersze(t, dyrektywa, liczba, 2, 2);
    etykieta("czasy");
    std::vector<std::uint8_t> czasy;
    for (std::int32_t k = 0; k < n; ++k) {
        const std::uint16_t ms = std::uint16_t(std::clamp(dokument.klatka(k)->czas, 0, 0xFFFF));
        czasy.push_back(std::uint8_t(ms & 0xFF));
        czasy.push_back(std::uint8_t(ms >> 8));
    }
    Wiersze(t, dyrektywa, czasy.data(), czasy.size(), 16);
    for (std::int32_t k = 0; k < n; ++k) {
        const EkranC64 e = SplaszczKlatke(dokument, k, opcje.kolumna, opcje.wiersz);
        etykieta("klatka_" + QByteArray::number(k) + "_kody");
        Wiersze(t, dyrektywa, e.kody.data(), e.kody.size(), KOLUMNY_C64);
        etykieta("klatka_" + QByteArray::number(k) + "_kolory");
        Wiersze(t, dyrektywa, e.kolory.data(), e.kolory.size(), KOLUMNY_C64);
    }
    return t;
}

WynikC64 ZapiszAsm(const c64kvfile& dokument, const OpcjeC64& opcje, QIODevice& cel)
{
    return Zapisz(cel, TekstAsm(dokument, opcje));
}
