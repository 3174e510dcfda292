// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/eksport.h"

#include <QFileDevice>

#include <algorithm>
#include <climits>
#include <numeric>

ZrodloKlatek KlatkiDokumentu(const ScenaEkranu& scena, const WidokEkranu& widok)
{
    ZrodloKlatek z;
    if (!scena.dokument)
        return z;
    // The grid is switched off only in a copy of the view, so neither the geometry nor the
    // rendered frames ever include it while the caller's view keeps its setting.
    WidokEkranu bezSiatki = widok;
    bezSiatki.siatka = false;
    const GeometriaEkranu g(scena.dokument->szerokosc(), scena.dokument->wysokosc(), bezSiatki);
    z.liczba = scena.dokument->liczbaKlatek();
    // A picture too large to make leaves a null size, and every writer then refuses the source
    // because each one requires a width and height of at least 1.
    z.rozmiar = g.miesciSie() ? g.rozmiar() : QSize();
    // For example, a 16-pixel cell gives 2 picture pixels per C64 pixel, and a cell narrower than
    // 8 still counts as 1.
    z.pikselC64 = std::max(1, widok.wielkoscZnaku / 8);
    if (scena.paleta)
        z.paleta = *scena.paleta;
    // The lambda holds its own copy of the scene and of the grid-free view, but whatever the scene
    // points to is shared, which is why it must outlive the source.
    z.obraz = [scena, bezSiatki](int k) { return RenderujKlatke(scena, bezSiatki, k, false); };
    const c64kvfile* d = scena.dokument;
    // An index the document does not answer with a frame gets the default time instead of failing.
    z.czas = [d](int k) {
        const kvklatka* klatka = d->klatka(k);
        return klatka ? klatka->czas : kvklatka::DOMYSLNY_CZAS;
    };
    return z;
}

QImage ObrazStopklatki(const ScenaEkranu& scena, const WidokEkranu& widok)
{
    return RenderujKlatke(scena, widok, scena.aktualnaKlatka, true);
}

int CzasKlatki(int czas)
{
    return std::max(czas, 1);
}

std::vector<int> CzasyZrodla(const ZrodloKlatek& klatki)
{
    std::vector<int> czasy;
    if (!klatki.czas)
        return czasy;
    czasy.reserve(std::size_t(std::max(klatki.liczba, 0)));
    for (int k = 0; k < klatki.liczba; ++k)
        czasy.push_back(klatki.czas(k));
    return czasy;
}

std::vector<int> OpoznieniaGif(const std::vector<int>& czasy)
{
    // 65535 hundredths is the largest delay the GIF field holds, i.e. 655350 ms.
    constexpr long long NAJDLUZSZY = 65535LL * 10;
    std::vector<int> opoznienia;
    opoznienia.reserve(czasy.size());
    long long koniec = 0, zaokraglony = 0;  // ms since the loop began; its rounded hundredths
    for (const int czas : czasy) {
        koniec += std::min<long long>(CzasKlatki(czas), NAJDLUZSZY);
        // Times 33, 33 and 34 ms give ends 33, 66 and 100, which round to 3, 7 and 10 hundredths,
        // so the delays are 3, 4 and 3, adding up to the exact 10.
        const long long setne = (koniec + 5) / 10;
        opoznienia.push_back(int(setne - zaokraglony));
        zaokraglony = setne;
    }
    return opoznienia;
}

int KrokAvi(const std::vector<int>& czasy)
{
    int nwd = 0;
    // gcd(0, x) is x, so the first time seeds the divisor; times 40, 60 and 100 give 20, while 33
    // and 50 give 1, which is raised to KROK_AVI_MIN.
    for (const int czas : czasy)
        nwd = std::gcd(nwd, CzasKlatki(czas));
    return std::max(nwd, KROK_AVI_MIN);
}

int PowtorzeniaKlatki(int czas, int T)
{
    const long long c = CzasKlatki(czas), t = CzasKlatki(T);
    // Rounds half up: c = 50 and t = 20 give (50 + 10) / 20 = 3; c = 5 gives 0, which is clamped
    // up to 1 so every frame gets at least one sample.
    return int(std::clamp<long long>((c + t / 2) / t, 1, INT_MAX));
}

int SkalaMp4(int pikselC64)
{
    const int p = std::max(pikselC64, 1);
    // An odd width is doubled and an even one kept: 1 gives 2 video pixels, 3 gives 6, and 2 stays
    // 2.
    return p % 2 == 0 ? 1 : 2;
}

QString OproznijUrzadzenie(QIODevice& plik)
{
    auto* f = qobject_cast<QFileDevice*>(&plik);
    // A device that is not a file has nothing of its own to flush and counts as success.
    if (!f || f->flush())
        return {};
    // Falls back to a fixed text when the device gives no reason, so a failure is never reported
    // as an empty string, which callers read as success.
    return f->errorString().isEmpty() ? QStringLiteral("write failed") : f->errorString();
}
