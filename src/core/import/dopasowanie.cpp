// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/dopasowanie.h"

#include <bit>
#include <limits>
#include <memory>

namespace {

constexpr int PIKSELE = 64;
// Two candidates closer than this are one: rounding, not the picture, tells them apart, so the
// earlier code and colour are kept and equal pictures always give equal cells. Different pictures
// of a cell differ by far more (the two nearest palette colours are 0.0025 apart, per pixel).
constexpr float ROWNE = 1e-4f;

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

// The sums of one cell: for every code the sum of its on pixels (L, a, b) and how many of them
// show the background, then the whole cell's.
struct DopasowanieZnakow::Komorka {
    alignas(16) float sL[256];
    alignas(16) float sa[256];
    alignas(16) float sb[256];
    alignas(16) float sT[256];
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
}

void DopasowanieZnakow::SumyKomorki(const PikseleObrazu& p, std::int32_t wiersz, std::int32_t kolumna, Komorka& k) const
{
    struct Suma {
        float L = 0, a = 0, b = 0, t = 0;
    };
    // pol[h][n]: the sum of pattern n of half row h (h = 2r for columns 0-3 of row r, 2r+1 for
    // 4-7; bit 3 of n is the leftmost column, as in the character's row byte).
    Suma pol[16][16];
    double kwadraty = 0;
    const std::size_t x0 = std::size_t(kolumna) * 8, y0 = std::size_t(wiersz) * 8;
    for (int h = 0; h < 16; ++h) {
        Suma piksel[4];
        const std::size_t y = y0 + std::size_t(h >> 1);
        for (int j = 0; j < 4; ++j) {
            const std::size_t i = p.indeks(x0 + std::size_t((h & 1) * 4 + j), y);
            if (p.tlo[i]) {
                piksel[3 - j] = {0, 0, 0, 1};
            } else {
                piksel[3 - j] = {p.L[i], p.a[i], p.b[i], 0};
                kwadraty += double(p.L[i]) * p.L[i] + double(p.a[i]) * p.a[i] + double(p.b[i]) * p.b[i];
            }
        }
        pol[h][0] = {};
        for (int n = 1; n < 16; ++n) {
            const Suma& reszta = pol[h][n & (n - 1)];
            const Suma& x = piksel[std::countr_zero(unsigned(n))];
            pol[h][n] = {reszta.L + x.L, reszta.a + x.a, reszta.b + x.b, reszta.t + x.t};
        }
    }
    Suma calosc;
    for (int h = 0; h < 16; ++h) {
        calosc.L += pol[h][15].L;
        calosc.a += pol[h][15].a;
        calosc.b += pol[h][15].b;
        calosc.t += pol[h][15].t;
    }
    k.SL = calosc.L;
    k.Sa = calosc.a;
    k.Sb = calosc.b;
    k.nT = calosc.t;
    k.kwadraty = kwadraty;
    for (int kod = 0; kod < 256; ++kod) {
        if (dopelnienie_[std::size_t(kod)]) {
            k.sL[kod] = calosc.L - k.sL[kod - 128];
            k.sa[kod] = calosc.a - k.sa[kod - 128];
            k.sb[kod] = calosc.b - k.sb[kod - 128];
            k.sT[kod] = calosc.t - k.sT[kod - 128];
            continue;
        }
        const std::uint8_t* n = polowki_[std::size_t(kod)].data();
        Suma s;
        for (int h = 0; h < 16; ++h) {
            const Suma& x = pol[h][n[h]];
            s.L += x.L;
            s.a += x.a;
            s.b += x.b;
            s.t += x.t;
        }
        k.sL[kod] = s.L;
        k.sa[kod] = s.a;
        k.sb[kod] = s.b;
        k.sT[kod] = s.t;
    }
}

namespace {

// The palette colour f with the least n |f|^2 - 2 f.A (the nearest to A / n), and that value.
struct NajblizszyKolor {
    float wartosc;
    int kolor;
};

inline NajblizszyKolor Najblizszy(const std::array<KolorOkLab, 16>& kolory, const std::array<float, 16>& kwadraty,
                                  float n, float AL, float Aa, float Ab)
{
    float v[16];
    for (int f = 0; f < 16; ++f)
        v[f] = n * kwadraty[std::size_t(f)] -
               2.0f * (kolory[std::size_t(f)].L * AL + kolory[std::size_t(f)].a * Aa + kolory[std::size_t(f)].b * Ab);
    NajblizszyKolor w{v[0], 0};
    for (int f = 1; f < 16; ++f)
        if (v[f] < w.wartosc)
            w = {v[f], f};
    return w;
}

}  // namespace

void DopasowanieZnakow::NajlepszeDlaTla(const Komorka& k, int tlo, kvznak& znak, float& blad) const
{
    const KolorOkLab& B = kolory_[std::size_t(tlo)];
    const float bb = kwadraty_[std::size_t(tlo)];
    // Background pixels count as pixels of the background colour.
    const float TL = k.SL + k.nT * B.L, Ta = k.Sa + k.nT * B.a, Tb = k.Sb + k.nT * B.b;
    float najlepszy = std::numeric_limits<float>::infinity();
    for (int kod = 0; kod < 256; ++kod) {
        const float n = wlaczone_[std::size_t(kod)];
        const float AL = k.sL[kod] + k.sT[kod] * B.L, Aa = k.sa[kod] + k.sT[kod] * B.a,
                    Ab = k.sb[kod] + k.sT[kod] * B.b;
        const NajblizszyKolor f = Najblizszy(kolory_, kwadraty_, n, AL, Aa, Ab);
        const float e = f.wartosc - 2.0f * (B.L * (TL - AL) + B.a * (Ta - Aa) + B.b * (Tb - Ab)) + (PIKSELE - n) * bb;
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
                const NajblizszyKolor f =
                    Najblizszy(kolory_, kwadraty_, wlaczone_[std::size_t(kod)], k->sL[kod], k->sa[kod], k->sb[kod]);
                G[kod] = f.wartosc;
                F[kod] = f.kolor;
            }
            for (KomorkiObrazu& wynik : wyniki) {
                const KolorOkLab& B = kolory_[std::size_t(wynik.tlo)];
                const float bb = kwadraty_[std::size_t(wynik.tlo)];
                float najlepszy = std::numeric_limits<float>::infinity();
                int kodNajlepszy = 0;
                for (int kod = 0; kod < 256; ++kod) {
                    const float e = G[kod] -
                                    2.0f * (B.L * (k->SL - k->sL[kod]) + B.a * (k->Sa - k->sa[kod]) +
                                            B.b * (k->Sb - k->sb[kod])) +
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
