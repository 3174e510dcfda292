// SPDX-License-Identifier: GPL-3.0-or-later
// Our own C64 programs read back: the player as this build writes it, then the records it plays,
// each the frame's time in PAL frames and the runs that change the screen and colour RAM.
#include "import/ekrany.h"

#include <array>

extern const std::uint8_t BAJTY_ODTWARZACZA[];
extern const std::size_t BAJTY_ODTWARZACZA_ROZMIAR;

namespace {

constexpr std::uint16_t ADRES = 0x0801;
// The bytes of the player the writer fills in: border, background, $D018.
constexpr std::size_t RAMKA = 0x0813 - ADRES, TLO = 0x0814 - ADRES, ZESTAW = 0x0815 - ADRES;
constexpr int KOMORKI = 40 * 25;
constexpr std::uint8_t KONIEC_PRZEBIEGOW = 0xFF;
constexpr std::uint8_t WYPELNIENIE = 0x80;
constexpr std::uint8_t PRZENIESIENIE = 0xC0;
constexpr std::int32_t MS_RAMKI_PAL = 20;

struct Odczyt {
    const QByteArray& dane;
    qsizetype pozycja;
    QString blad;

    bool Blad(qsizetype bajt, const QString& tekst)
    {
        if (blad.isEmpty())
            blad = QStringLiteral("byte %1: %2").arg(bajt).arg(tekst);
        return false;
    }
    bool Jest(qsizetype ile) const { return dane.size() - pozycja >= ile; }
    std::uint8_t Bajt() { return std::uint8_t(dane[pozycja++]); }
};

// One run list applied to `ekran`, as the player applies it.
bool Przebiegi(Odczyt& o, std::array<std::uint8_t, KOMORKI>& ekran, std::uint8_t maska)
{
    int p = 0;
    for (;;) {
        const qsizetype naglowek = o.pozycja;
        if (!o.Jest(1))
            return o.Blad(naglowek, QStringLiteral("the data end inside a record"));
        const std::uint8_t skok = o.Bajt();
        if (skok == KONIEC_PRZEBIEGOW)
            return true;
        if (!o.Jest(1))
            return o.Blad(naglowek, QStringLiteral("the data end inside a record"));
        const std::uint8_t dlugosc = o.Bajt();
        p += skok;
        const int n = dlugosc < WYPELNIENIE ? dlugosc : dlugosc & 0x3F;
        if (p + n > KOMORKI)
            return o.Blad(naglowek, QStringLiteral("a run reaches past the screen"));
        if (dlugosc < WYPELNIENIE) {
            if (!o.Jest(n))
                return o.Blad(naglowek, QStringLiteral("the data end inside a run"));
            for (int i = 0; i < n; ++i)
                ekran[std::size_t(p + i)] = o.Bajt() & maska;
        } else if (dlugosc < PRZENIESIENIE) {
            if (!o.Jest(1))
                return o.Blad(naglowek, QStringLiteral("the data end inside a run"));
            const std::uint8_t wartosc = o.Bajt() & maska;
            for (int i = 0; i < n; ++i)
                ekran[std::size_t(p + i)] = wartosc;
        } else {
            if (!o.Jest(1))
                return o.Blad(naglowek, QStringLiteral("the data end inside a run"));
            const int odleglosc = o.Bajt();
            if (p + odleglosc + n > KOMORKI)
                return o.Blad(naglowek, QStringLiteral("a run copies from past the screen"));
            // Forward, one cell after another, as the player copies.
            for (int i = 0; i < n; ++i)
                ekran[std::size_t(p + i)] = ekran[std::size_t(p + odleglosc + i)];
        }
        p += n;
    }
}

}  // namespace

WynikImportu CzytajPrg(const QByteArray& dane, const LimityImportu& limity)
{
    auto obcy = [](const QString& tekst) {
        return WynikImportu::Blad(BladImportu::NieznanyFormat,
                                  QStringLiteral("not a C64 program written by Kaleidra: %1").arg(tekst));
    };
    if (dane.size() > 2 + 0x10000)
        return obcy(QStringLiteral("larger than the C64's memory"));
    if (dane.size() < 2 || std::uint8_t(dane[0]) != (ADRES & 0xFF) || std::uint8_t(dane[1]) != (ADRES >> 8))
        return obcy(QStringLiteral("it does not load at $0801"));
    const qsizetype gracz = 2 + qsizetype(BAJTY_ODTWARZACZA_ROZMIAR);
    for (qsizetype i = 2; i < gracz; ++i) {
        const std::size_t j = std::size_t(i - 2);
        if (j == RAMKA || j == TLO || j == ZESTAW)
            continue;
        if (i >= dane.size() || std::uint8_t(dane[i]) != BAJTY_ODTWARZACZA[j])
            return obcy(QStringLiteral("byte %1 differs from this version's player").arg(i));
    }
    const std::uint8_t ramka = std::uint8_t(dane[qsizetype(2 + RAMKA)]) & 15;
    const std::uint8_t tlo = std::uint8_t(dane[qsizetype(2 + TLO)]) & 15;
    // $D018 with the character generator at $1800: the lower/upper case set.
    const bool shifted = (std::uint8_t(dane[qsizetype(2 + ZESTAW)]) & 0x0E) == 0x06;

    std::array<std::uint8_t, KOMORKI> kody, kolory;
    kody.fill(32);
    kolory.fill(tlo);
    Odczyt o{dane, gracz, {}};
    std::vector<EkranPliku> ekrany;
    std::vector<std::uint16_t> czasy;
    for (;;) {
        const qsizetype poczatek = o.pozycja;
        if (!o.Jest(2)) {
            o.Blad(poczatek, QStringLiteral("the data end without their end mark"));
            break;
        }
        const std::uint8_t mlodszy = o.Bajt();
        const std::uint16_t czas = std::uint16_t(mlodszy | (o.Bajt() << 8));
        // A time of 0 after the first record marks the end (the player loops there).
        if (czas == 0 && !ekrany.empty())
            break;
        if (ekrany.size() > std::size_t(limity.klatki)) {
            o.Blad(poczatek, QStringLiteral("more frames than import takes"));
            break;
        }
        if (!Przebiegi(o, kody, 0xFF) || !Przebiegi(o, kolory, 0x0F))
            break;
        EkranPliku e;
        e.szerokosc = 40;
        e.wysokosc = 25;
        e.znaki.resize(KOMORKI);
        for (int i = 0; i < KOMORKI; ++i)
            e.znaki[std::size_t(i)] = {kolory[std::size_t(i)], kody[std::size_t(i)]};
        // A still waits for a key (time 0): it keeps the usual frame time.
        e.czas = czas == 0 ? kvklatka::DOMYSLNY_CZAS : std::int32_t(czas) * MS_RAMKI_PAL;
        ekrany.push_back(std::move(e));
        czasy.push_back(czas);
        if (czas == 0)
            break;  // a still is one record
    }
    if (!o.blad.isEmpty())
        return WynikImportu::Blad(BladImportu::Uszkodzony, QStringLiteral("C64 program, %1").arg(o.blad));
    // An animation ends with the record that brings back the first screen, shown again for the
    // first frame's time; it is the loop, not a frame.
    if (ekrany.size() > 1) {
        if (ekrany.size() < 3 || ekrany.back().znaki != ekrany.front().znaki || czasy.back() != czasy.front())
            return WynikImportu::Blad(BladImportu::Uszkodzony,
                                      QStringLiteral("C64 program, byte %1: the animation does not return to its first screen")
                                          .arg(o.pozycja));
        ekrany.pop_back();
    }
    return DokumentZEkranow(ekrany, ramka, tlo, shifted, limity);
}
