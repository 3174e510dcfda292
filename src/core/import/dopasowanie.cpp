// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/dopasowanie.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <map>
#include <memory>
#include <mutex>

namespace {

constexpr int PIKSELE = 64;
// Two candidates closer than this are one: rounding, not the picture, tells them apart, so the
// earlier code and colour are kept and equal pictures always give equal cells. Different pictures
// of a cell differ by far more (the two nearest palette colours are 0.0025 apart, per pixel).
constexpr float ROWNE = 1e-4f;

// The grid of nearest-colour candidates: N boxes a side over a box holding every sRGB colour in
// OKLab (L 0..1, a -0.234..0.277, b -0.312..0.199), with a margin.
constexpr int N_SIATKI = 32;
constexpr float L0 = -0.01f, L1 = 1.01f, A0 = -0.25f, A1 = 0.29f, B0 = -0.33f, B1 = 0.21f;

std::vector<std::uint16_t> BudujKandydatow(const std::array<KolorOkLab, 16>& kolory)
{
    std::vector<std::uint16_t> siatka(std::size_t(N_SIATKI) * N_SIATKI * N_SIATKI);
    auto granica = [](float od, float doo, int i) { return od + (doo - od) * float(i) / N_SIATKI; };
    for (int i = 0; i < N_SIATKI; ++i)
        for (int j = 0; j < N_SIATKI; ++j)
            for (int k = 0; k < N_SIATKI; ++k) {
                const float lo[3] = {granica(L0, L1, i), granica(A0, A1, j), granica(B0, B1, k)};
                const float hi[3] = {granica(L0, L1, i + 1), granica(A0, A1, j + 1), granica(B0, B1, k + 1)};
                float dmin[16], dmax[16];
                for (int f = 0; f < 16; ++f) {
                    const float p[3] = {kolory[std::size_t(f)].L, kolory[std::size_t(f)].a, kolory[std::size_t(f)].b};
                    dmin[f] = dmax[f] = 0;
                    for (int d = 0; d < 3; ++d) {
                        const float blisko = std::max({lo[d] - p[d], 0.0f, p[d] - hi[d]});
                        const float daleko = std::max(std::abs(lo[d] - p[d]), std::abs(hi[d] - p[d]));
                        dmin[f] += blisko * blisko;
                        dmax[f] += daleko * daleko;
                    }
                }
                // A colour farther from the whole box than another colour is from any of its
                // points can never be the nearest there.
                const float granicaDalej = *std::min_element(dmax, dmax + 16) + 1e-5f;
                std::uint16_t maska = 0;
                for (int f = 0; f < 16; ++f)
                    if (dmin[f] <= granicaDalej)
                        maska = std::uint16_t(maska | (1u << f));
                siatka[(std::size_t(i) * N_SIATKI + std::size_t(j)) * N_SIATKI + std::size_t(k)] = maska;
            }
    return siatka;
}

// Grids are kept per palette: building one costs a few milliseconds, and a palette serves many
// pictures (a preview, every frame of an animation).
std::shared_ptr<const std::vector<std::uint16_t>> Kandydaci(const std::array<KolorOkLab, 16>& kolory)
{
    static std::mutex zamek;
    static std::map<std::array<float, 48>, std::shared_ptr<const std::vector<std::uint16_t>>> pamiec;
    std::array<float, 48> klucz{};
    for (std::size_t f = 0; f < 16; ++f)
        klucz[3 * f] = kolory[f].L, klucz[3 * f + 1] = kolory[f].a, klucz[3 * f + 2] = kolory[f].b;
    const std::lock_guard<std::mutex> blokada(zamek);
    if (const auto it = pamiec.find(klucz); it != pamiec.end())
        return it->second;
    if (pamiec.size() >= 8)  // palettes change rarely; a few are plenty
        pamiec.clear();
    auto nowy = std::make_shared<const std::vector<std::uint16_t>>(BudujKandydatow(kolory));
    pamiec.emplace(klucz, nowy);
    return nowy;
}

}  // namespace

PikseleObrazu::PikseleObrazu(std::int32_t k, std::int32_t w)
    : kolumny(k), wiersze(w)
{
    const std::size_t n = std::size_t(k) * std::size_t(w) * PIKSELE;
    L.assign(n, 0.0f);
    a.assign(n, 0.0f);
    b.assign(n, 0.0f);
    tlo.assign(n, 0);
}

// Four floats added as one: L, a, b of a sum of pixels and how many of them show the background.
// A vector of the compiler's, not of one processor: it lowers to whatever the target has.
using Suma4 = float __attribute__((vector_size(16)));

// The sums of one cell: for every code the sum of its on pixels, then the whole cell's.
struct DopasowanieZnakow::Komorka {
    Suma4 s[256];
    Suma4 calosc;
    float SL = 0, Sa = 0, Sb = 0, nT = 0;
    double kwadraty = 0;  // sum of |p|^2 over the picture's pixels
};

DopasowanieZnakow::DopasowanieZnakow(const TablicaZnakow& tablica, bool shifted, const Paleta& paleta)
{
    for (int kod = 0; kod < 256; ++kod) {
        std::uint64_t m = 0;
        for (int r = 0; r < 8; ++r) {
            const std::uint8_t bajt = tablica.wierszKodu(kod, shifted, r);
            polowki_[std::size_t(kod)][std::size_t(2 * r)] = std::uint8_t(bajt >> 4);
            polowki_[std::size_t(kod)][std::size_t(2 * r + 1)] = std::uint8_t(bajt & 15);
            for (int c = 0; c < 8; ++c)
                if ((bajt >> (7 - c)) & 1)
                    m |= std::uint64_t(1) << (r * 8 + c);
        }
        maski_[std::size_t(kod)] = m;
        wlaczone_[std::size_t(kod)] = float(std::popcount(m));
        odwrotnosci_[kod] = m ? 1.0f / wlaczone_[std::size_t(kod)] : 0.0f;
        if (m == 0 && kodPusty_ < 0)
            kodPusty_ = kod;
    }
    for (int kod = 128; kod < 256; ++kod)
        dopelnienie_[std::size_t(kod)] = maski_[std::size_t(kod)] == ~maski_[std::size_t(kod - 128)];
    for (int f = 0; f < LICZBA_KOLOROW; ++f) {
        kolory_[std::size_t(f)] = OkLab(KolorPalety(paleta, f));
        const KolorOkLab& k = kolory_[std::size_t(f)];
        kwadraty_[std::size_t(f)] = k.L * k.L + k.a * k.a + k.b * k.b;
    }
    kandydaci_ = Kandydaci(kolory_);
}

void DopasowanieZnakow::SumyKomorki(const PikseleObrazu& p, std::int32_t wiersz, std::int32_t kolumna, Komorka& k) const
{
    // pol[h][n]: the sum of pattern n of half row h (h = 2r for columns 0-3 of row r, 2r+1 for
    // 4-7; bit 3 of n is the leftmost column, as in the character's row byte).
    Suma4 pol[16][16];
    double kwadraty = 0;
    const std::size_t x0 = std::size_t(kolumna) * 8, y0 = std::size_t(wiersz) * 8;
    for (int h = 0; h < 16; ++h) {
        Suma4 piksel[4];
        const std::size_t y = y0 + std::size_t(h >> 1);
        for (int j = 0; j < 4; ++j) {
            const std::size_t i = p.indeks(x0 + std::size_t((h & 1) * 4 + j), y);
            if (p.tlo[i]) {
                piksel[3 - j] = Suma4{0, 0, 0, 1};
            } else {
                piksel[3 - j] = Suma4{p.L[i], p.a[i], p.b[i], 0};
                kwadraty += double(p.L[i]) * p.L[i] + double(p.a[i]) * p.a[i] + double(p.b[i]) * p.b[i];
            }
        }
        pol[h][0] = Suma4{0, 0, 0, 0};
        for (int n = 1; n < 16; ++n)
            pol[h][n] = pol[h][n & (n - 1)] + piksel[std::countr_zero(unsigned(n))];
    }
    Suma4 calosc = pol[0][15];
    for (int h = 1; h < 16; ++h)
        calosc += pol[h][15];
    k.calosc = calosc;
    k.SL = calosc[0];
    k.Sa = calosc[1];
    k.Sb = calosc[2];
    k.nT = calosc[3];
    k.kwadraty = kwadraty;
    for (int kod = 0; kod < 256; ++kod) {
        if (dopelnienie_[std::size_t(kod)]) {
            k.s[kod] = calosc - k.s[kod - 128];
            continue;
        }
        const std::uint8_t* n = polowki_[std::size_t(kod)].data();
        Suma4 s = pol[0][n[0]];
        for (int h = 1; h < 16; ++h)
            s += pol[h][n[h]];
        k.s[kod] = s;
    }
}

DopasowanieZnakow::Najblizszy DopasowanieZnakow::NajblizszyKolor(float n, float AL, float Aa, float Ab) const
{
    if (n <= 0.0f)
        return {0.0f, 0};
    unsigned maska = 0xFFFF;  // outside the grid: every colour
    {
        const float odw = 1.0f / n;
        const int i = int((AL * odw - L0) * (N_SIATKI / (L1 - L0)));
        const int j = int((Aa * odw - A0) * (N_SIATKI / (A1 - A0)));
        const int k = int((Ab * odw - B0) * (N_SIATKI / (B1 - B0)));
        if (i >= 0 && i < N_SIATKI && j >= 0 && j < N_SIATKI && k >= 0 && k < N_SIATKI)
            maska = (*kandydaci_)[(std::size_t(i) * N_SIATKI + std::size_t(j)) * N_SIATKI + std::size_t(k)];
    }
    Najblizszy w{std::numeric_limits<float>::infinity(), 0};
    for (; maska; maska &= maska - 1) {
        const int f = std::countr_zero(maska);
        const KolorOkLab& k = kolory_[std::size_t(f)];
        const float v = n * kwadraty_[std::size_t(f)] - 2.0f * (k.L * AL + k.a * Aa + k.b * Ab);
        if (v < w.wartosc)
            w = {v, f};
    }
    return w;
}

void DopasowanieZnakow::NajlepszeDlaTla(const Komorka& k, int tlo, kvznak& znak, float& blad) const
{
    const KolorOkLab& B = kolory_[std::size_t(tlo)];
    const float bb = kwadraty_[std::size_t(tlo)];
    // Background pixels count as pixels of the background colour.
    const float TL = k.SL + k.nT * B.L, Ta = k.Sa + k.nT * B.a, Tb = k.Sb + k.nT * B.b;
    float najlepszy = std::numeric_limits<float>::infinity();
    for (int kod = 0; kod < 256; ++kod) {
        const float n = wlaczone_[std::size_t(kod)];
        const Suma4 s = k.s[kod];
        const float AL = s[0] + s[3] * B.L, Aa = s[1] + s[3] * B.a, Ab = s[2] + s[3] * B.b;
        const float wylaczone = -2.0f * (B.L * (TL - AL) + B.a * (Ta - Aa) + B.b * (Tb - Ab)) + (PIKSELE - n) * bb;
        // The on pixels cost at least -|A|^2 / n (a colour right at their mean): a code that cannot
        // beat the best one even so needs no colour search. Far most codes end here.
        if (wylaczone - (AL * AL + Aa * Aa + Ab * Ab) * odwrotnosci_[kod] >= najlepszy)
            continue;
        const Najblizszy f = NajblizszyKolor(n, AL, Aa, Ab);
        const float e = f.wartosc + wylaczone;
        if (e < najlepszy - ROWNE) {
            najlepszy = e;
            znak = {std::uint8_t(f.kolor), std::uint8_t(kod)};
        }
    }
    blad = najlepszy + float(k.kwadraty) + k.nT * bb;
}

std::vector<KomorkiObrazu> DopasowanieZnakow::Dopasuj(const PikseleObrazu& piksele, int tlo) const
{
    const bool automat = tlo < 0 || tlo >= LICZBA_KOLOROW;
    std::vector<KomorkiObrazu> wyniki(automat ? LICZBA_KOLOROW : 1);
    const std::size_t komorki = std::size_t(piksele.kolumny) * std::size_t(piksele.wiersze);
    for (std::size_t i = 0; i < wyniki.size(); ++i) {
        wyniki[i].kolumny = piksele.kolumny;
        wyniki[i].wiersze = piksele.wiersze;
        wyniki[i].tlo = automat ? int(i) : tlo;
        wyniki[i].znaki.assign(komorki, kvznak{});
    }
    auto k = std::make_unique<Komorka>();
    float G[256];
    int F[256];
    for (std::int32_t w = 0; w < piksele.wiersze; ++w)
        for (std::int32_t c = 0; c < piksele.kolumny; ++c) {
            const std::size_t indeks = std::size_t(w) * std::size_t(piksele.kolumny) + std::size_t(c);
            SumyKomorki(piksele, w, c, *k);
            if (k->nT == PIKSELE && kodPusty_ >= 0) {
                // Only background: an empty character, no error whatever the background.
                for (KomorkiObrazu& wynik : wyniki)
                    wynik.znaki[indeks] = {std::uint8_t(wynik.tlo), std::uint8_t(kodPusty_)};
                continue;
            }
            if (!automat || k->nT > 0) {
                // One background, or a cell part background: the on sums depend on the background.
                for (KomorkiObrazu& wynik : wyniki) {
                    float e = 0;
                    NajlepszeDlaTla(*k, wynik.tlo, wynik.znaki[indeks], e);
                    wynik.blad += double(e);
                }
                continue;
            }
            // Every background over a cell of picture pixels only: the best colour of each code does
            // not depend on the background, so it is found once and each background only adds the
            // error of the off pixels.
            for (int kod = 0; kod < 256; ++kod) {
                const Najblizszy f = NajblizszyKolor(wlaczone_[std::size_t(kod)], k->s[kod][0], k->s[kod][1], k->s[kod][2]);
                G[kod] = f.wartosc;
                F[kod] = f.kolor;
            }
            for (KomorkiObrazu& wynik : wyniki) {
                const KolorOkLab& B = kolory_[std::size_t(wynik.tlo)];
                const float bb = kwadraty_[std::size_t(wynik.tlo)];
                float najlepszy = std::numeric_limits<float>::infinity();
                int kodNajlepszy = 0;
                for (int kod = 0; kod < 256; ++kod) {
                    const Suma4 s = k->s[kod];
                    const float e = G[kod] -
                                    2.0f * (B.L * (k->SL - s[0]) + B.a * (k->Sa - s[1]) + B.b * (k->Sb - s[2])) +
                                    (PIKSELE - wlaczone_[std::size_t(kod)]) * bb;
                    if (e < najlepszy - ROWNE) {
                        najlepszy = e;
                        kodNajlepszy = kod;
                    }
                }
                wynik.znaki[indeks] = {std::uint8_t(F[kodNajlepszy]), std::uint8_t(kodNajlepszy)};
                wynik.blad += double(najlepszy) + k->kwadraty;
            }
        }
    return wyniki;
}

double DopasowanieZnakow::BladKomorki(const PikseleObrazu& p, std::int32_t wiersz, std::int32_t kolumna, kvznak znak,
                                      int tlo) const
{
    const KolorOkLab& B = kolory_[std::size_t(tlo & 15)];
    const KolorOkLab& F = kolory_[std::size_t(znak.kolor & 15)];
    const std::uint64_t m = maski_[znak.kod];
    double blad = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const std::size_t i = p.indeks(std::size_t(kolumna) * 8 + std::size_t(c), std::size_t(wiersz) * 8 + std::size_t(r));
            const KolorOkLab cel = p.tlo[i] ? B : KolorOkLab{p.L[i], p.a[i], p.b[i]};
            const KolorOkLab& pokazany = (m >> (r * 8 + c)) & 1 ? F : B;
            const double dL = double(cel.L) - pokazany.L, da = double(cel.a) - pokazany.a, db = double(cel.b) - pokazany.b;
            blad += dL * dL + da * da + db * db;
        }
    return blad;
}
