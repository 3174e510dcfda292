// SPDX-License-Identifier: GPL-3.0-or-later
// SEQ files: the PETSCII a C64 prints, played through a model of its screen editor: colours,
// reverse, cursor moves, clear and home, insert and delete, the character-set switch, quote and
// insert modes, 40-column rows joined into 80-column lines, and scrolling. The screen at the end
// of the stream is the document.
#include "import/ekrany.h"

#include <algorithm>
#include <array>

namespace {

constexpr int KOLUMNY = 40;
constexpr int WIERSZE = 25;
constexpr std::uint8_t SPACJA = 32;
// The machine after power-on: light blue text on blue, light blue border.
constexpr std::uint8_t KOLOR_POCZATKOWY = 14;
constexpr std::uint8_t TLO = 6;
constexpr std::uint8_t RAMKA = 14;

// The colour codes, by colour number.
constexpr std::uint8_t KODY_KOLOROW[16] = {0x90, 0x05, 0x1C, 0x9F, 0x9C, 0x1E, 0x1F, 0x9E,
                                           0x81, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B};

class EdytorEkranu {
public:
    EdytorEkranu() { Czysc(); }

    void Bajt(std::uint8_t z)
    {
        if (z == 0x0D || z == 0x8D) {
            NowaLinia();
            return;
        }
        const bool sterujacy = (z & 0x7F) < 0x20;
        if (!sterujacy) {
            Drukuj(KodEkranu(z), z == 0x22);
            return;
        }
        // Inside quotes and after an insert, control codes print as reverse characters; only DEL
        // still deletes inside quotes.
        if ((cudzyslow_ && z != 0x14) || wstawienia_ > 0) {
            Drukuj(std::uint8_t(((z & 0x80) ? (z & 0x1F) + 0x40 : z) | 0x80), false, false);
            return;
        }
        for (int k = 0; k < 16; ++k)
            if (KODY_KOLOROW[k] == z) {
                kolor_ = std::uint8_t(k);
                return;
            }
        switch (z) {
        case 0x12: negatyw_ = true; break;
        case 0x92: negatyw_ = false; break;
        case 0x0E: shifted = true; break;
        case 0x8E: shifted = false; break;
        case 0x93: Czysc(); break;
        case 0x13: wiersz_ = kolumna_ = 0; break;
        case 0x11: W_dol(); break;
        case 0x91: if (wiersz_ > 0) --wiersz_; break;
        case 0x1D: W_prawo(); break;
        case 0x9D: W_lewo(); break;
        case 0x14: Usun(); break;
        case 0x94: Wstaw(); break;
        default: break;  // the rest do nothing on the screen
        }
    }

    std::array<std::uint8_t, KOLUMNY * WIERSZE> kody{};
    std::array<std::uint8_t, KOLUMNY * WIERSZE> kolory{};
    bool shifted = false;

private:
    static std::uint8_t KodEkranu(std::uint8_t z)
    {
        if (z == 0xFF)
            return 0x5E;
        if (z < 0x40)
            return z;
        if (z < 0x60)
            return std::uint8_t(z - 0x40);
        if (z < 0x80)
            return std::uint8_t(z - 0x20);
        if (z < 0xC0)
            return std::uint8_t(z - 0x40);
        return std::uint8_t(z - 0x80);
    }

    int Pozycja() const { return wiersz_ * KOLUMNY + kolumna_; }
    // The first row of the logical line holding row w, and its length in rows.
    int Poczatek(int w) const { return ciag_[std::size_t(w)] ? w - 1 : w; }
    int Rzedy(int w) const
    {
        const int p = Poczatek(w);
        return p + 1 < WIERSZE && ciag_[std::size_t(p + 1)] ? 2 : 1;
    }

    void PustyWiersz(int w)
    {
        std::fill_n(kody.begin() + w * KOLUMNY, KOLUMNY, SPACJA);
        std::fill_n(kolory.begin() + w * KOLUMNY, KOLUMNY, TLO);
    }

    void Czysc()
    {
        kody.fill(SPACJA);
        kolory.fill(TLO);
        ciag_.fill(false);
        wiersz_ = kolumna_ = 0;
    }

    // The top logical line leaves the screen and everything moves up.
    void Przewin()
    {
        const int n = Rzedy(0);
        std::copy(kody.begin() + n * KOLUMNY, kody.end(), kody.begin());
        std::copy(kolory.begin() + n * KOLUMNY, kolory.end(), kolory.begin());
        std::copy(ciag_.begin() + n, ciag_.end(), ciag_.begin());
        for (int w = WIERSZE - n; w < WIERSZE; ++w) {
            PustyWiersz(w);
            ciag_[std::size_t(w)] = false;
        }
        wiersz_ -= n;
    }

    // An empty row opens below row w; the rows under it move down and the last one is lost.
    void OtworzPod(int w)
    {
        for (int r = WIERSZE - 1; r > w + 1; --r) {
            std::copy_n(kody.begin() + (r - 1) * KOLUMNY, KOLUMNY, kody.begin() + r * KOLUMNY);
            std::copy_n(kolory.begin() + (r - 1) * KOLUMNY, KOLUMNY, kolory.begin() + r * KOLUMNY);
            ciag_[std::size_t(r)] = ciag_[std::size_t(r - 1)];
        }
        PustyWiersz(w + 1);
    }

    // Row w, a line of one row, takes the next row as its second half.
    void Wydluz(int& w)
    {
        if (w == WIERSZE - 1) {
            Przewin();  // the cursor, on row w, moves up with it
            w = wiersz_;
        } else {
            OtworzPod(w);
        }
        ciag_[std::size_t(w + 1)] = true;
    }

    void NowyWiersz()
    {
        if (++wiersz_ >= WIERSZE)
            Przewin();
        kolumna_ = 0;
    }

    void Drukuj(std::uint8_t kod, bool przelaczCudzyslow, bool negatyw = true)
    {
        if (negatyw && negatyw_)
            kod |= 0x80;
        kody[std::size_t(Pozycja())] = kod;
        kolory[std::size_t(Pozycja())] = kolor_;
        if (przelaczCudzyslow)
            cudzyslow_ = !cudzyslow_;
        if (wstawienia_ > 0)
            --wstawienia_;
        if (++kolumna_ < KOLUMNY)
            return;
        // Past the row's end: on into the line's second row, which a one-row line first gets.
        if (!ciag_[std::size_t(wiersz_)] && Rzedy(wiersz_) == 1) {
            int w = wiersz_;
            Wydluz(w);
            wiersz_ = w;
        }
        if (wiersz_ + 1 < WIERSZE && ciag_[std::size_t(wiersz_ + 1)]) {
            ++wiersz_;
            kolumna_ = 0;
        } else {
            NowyWiersz();
        }
    }

    void NowaLinia()
    {
        negatyw_ = false;
        cudzyslow_ = false;
        wstawienia_ = 0;
        const int w = Poczatek(wiersz_) + Rzedy(wiersz_);
        wiersz_ = w - 1;
        NowyWiersz();
    }

    void W_dol()
    {
        if (++wiersz_ >= WIERSZE)
            Przewin();
    }

    void W_prawo()
    {
        if (++kolumna_ < KOLUMNY)
            return;
        NowyWiersz();
    }

    void W_lewo()
    {
        if (kolumna_ > 0) {
            --kolumna_;
        } else if (wiersz_ > 0) {
            --wiersz_;
            kolumna_ = KOLUMNY - 1;
        }
    }

    // The cells of the logical line from the cursor to its end move one to the left.
    void Usun()
    {
        const int poczatek = Poczatek(wiersz_) * KOLUMNY;
        const int p = Pozycja();
        if (p == poczatek)
            return;
        const int koniec = poczatek + Rzedy(wiersz_) * KOLUMNY;
        std::copy(kody.begin() + p, kody.begin() + koniec, kody.begin() + p - 1);
        std::copy(kolory.begin() + p, kolory.begin() + koniec, kolory.begin() + p - 1);
        kody[std::size_t(koniec - 1)] = SPACJA;
        kolory[std::size_t(koniec - 1)] = kolor_;
        W_lewo();
    }

    // A space opens at the cursor and the rest of the logical line moves right; a full line gets
    // its second row first, and a full line of two rows takes no insert.
    void Wstaw()
    {
        int poczatek = Poczatek(wiersz_);
        if (kody[std::size_t((poczatek + Rzedy(wiersz_)) * KOLUMNY - 1)] != SPACJA) {
            if (Rzedy(wiersz_) == 2)
                return;
            Wydluz(poczatek);  // a one-row line: the cursor's row is its start
            wiersz_ = poczatek;
        }
        const int p = Pozycja();
        const int koniec = (poczatek + Rzedy(wiersz_)) * KOLUMNY;
        std::copy_backward(kody.begin() + p, kody.begin() + koniec - 1, kody.begin() + koniec);
        std::copy_backward(kolory.begin() + p, kolory.begin() + koniec - 1, kolory.begin() + koniec);
        kody[std::size_t(p)] = SPACJA;
        kolory[std::size_t(p)] = kolor_;
        ++wstawienia_;
    }

    std::array<bool, WIERSZE> ciag_{};  // row w continues the logical line of row w - 1
    int wiersz_ = 0;
    int kolumna_ = 0;
    std::uint8_t kolor_ = KOLOR_POCZATKOWY;
    bool negatyw_ = false;
    bool cudzyslow_ = false;
    int wstawienia_ = 0;
};

}  // namespace

WynikImportu CzytajSeq(const QByteArray& dane, const LimityImportu& limity)
{
    if (std::uint64_t(dane.size()) > limity.bajtyPliku)
        return WynikImportu::Blad(BladImportu::ZaDuzy, QStringLiteral("the SEQ file is too large to import"));
    EdytorEkranu ekran;
    for (const char z : dane)
        ekran.Bajt(std::uint8_t(z));
    std::vector<EkranPliku> ekrany(1);
    EkranPliku& e = ekrany[0];
    e.szerokosc = KOLUMNY;
    e.wysokosc = WIERSZE;
    e.znaki.resize(KOLUMNY * WIERSZE);
    for (std::size_t i = 0; i < e.znaki.size(); ++i)
        e.znaki[i] = {std::uint8_t(ekran.kolory[i] & 15), ekran.kody[i]};
    return DokumentZEkranow(ekrany, RAMKA, TLO, ekran.shifted, limity);
}
