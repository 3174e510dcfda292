// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/mapaklawiatury.h"

#include "display/paleta.h"

// clang-format off
const std::array<QPoint, LICZBA_KLAWISZY> pozycjeKlawiszy = {{
    {14, 10}, {50, 10}, {86, 10}, {122, 10}, {158, 10}, {193, 10}, {229, 10}, {265, 10}, {300, 10}, {336, 10},
    {373, 10}, {409, 10}, {445, 10}, {480, 10}, {516, 10},
    {70, 41}, {106, 41}, {143, 41}, {179, 41}, {215, 41}, {250, 41}, {287, 41}, {322, 41}, {358, 41}, {395, 41},
    {430, 41}, {466, 41},
    {80, 72}, {116, 72}, {153, 72}, {188, 72}, {224, 72}, {260, 72}, {296, 72}, {332, 72}, {368, 72},
    {404, 72}, {440, 72}, {475, 72},
    {94, 102}, {130, 102}, {166, 102}, {202, 102}, {238, 102}, {274, 102}, {310, 102},
    {346, 102}, {382, 102}, {417, 102},
}};
// clang-format on

QImage BudujMape(const TablicaZnakow& tablica, int tryb, bool zestawShifted, std::uint32_t kolorMapy)
{
    if (tryb < 0 || tryb >= LICZBA_TRYBOW)
        return {};
    QImage mapa(SZEROKOSC_MAPY, WYSOKOSC_MAPY, QImage::Format_ARGB32);
    if (mapa.isNull())
        return {};
    // Masking to the low 24 bits clears the alpha byte of the ARGB32 pixel, so every pixel no
    // glyph bit sets stays fully transparent.
    mapa.fill(KolorPiksela(KolorPrzezroczystyMapy(kolorMapy)) & 0x00FFFFFFu);
    const QRgb kolor = KolorPiksela(kolorMapy & 0xFFFFFFu);
    for (int k = 0; k < LICZBA_KLAWISZY; ++k) {
        // Only the low 7 bits of the table entry pick the glyph.
        const int kod = znakiKlawiszy[std::size_t(tryb)][std::size_t(k)] & 0x7F;
        const QPoint p = pozycjeKlawiszy[std::size_t(k)];
        for (int r = 0; r < 8; ++r) {
            const std::uint8_t wiersz = tablica.wierszKodu(kod, zestawShifted, r);
            // Bits are read from the most significant down, so bit 7 is the leftmost pixel; each
            // set bit becomes a 2x2 block, making the 8x8 glyph 16x16 at the key's position.
            for (int c = 0; c < 8; ++c)
                if ((wiersz >> (7 - c)) & 1)
                    for (int y = 0; y < 2; ++y) {
                        auto* linia = reinterpret_cast<QRgb*>(mapa.scanLine(p.y() + 2 * r + y));
                        linia[p.x() + 2 * c] = linia[p.x() + 2 * c + 1] = kolor;
                    }
        }
    }
    return mapa;
}

void OznaczKlawisz(QImage& mapa, int klawisz, bool pelna, std::uint32_t kolorMapy)
{
    if (klawisz < 0 || klawisz >= LICZBA_KLAWISZY || mapa.isNull())
        return;
    const QRgb kolor = KolorPiksela(kolorMapy & 0xFFFFFFu);
    const QPoint p = pozycjeKlawiszy[std::size_t(klawisz)];
    // A 20x20 square starting 2 pixels above and left of the key, leaving a 2-pixel ring around
    // the 16x16 glyph once the middle is excluded.
    const QRect ramka(p.x() - 2, p.y() - 2, 20, 20);
    const QRect srodek = ramka.adjusted(2, 2, -2, -2);
    for (int y = ramka.top(); y <= ramka.bottom(); ++y)
        for (int x = ramka.left(); x <= ramka.right(); ++x) {
            // Dashes of 3 pixels along the edges, gaps of 3.
            const int wzdluz = (y < srodek.top() || y > srodek.bottom()) ? x - ramka.left() : y - ramka.top();
            // Unless full, pixels 0-2 of each edge are drawn and 3-5 skipped; pixels outside the
            // map are left out.
            if (!srodek.contains(x, y) && mapa.rect().contains(x, y) && (pelna || (wzdluz / 3) % 2 == 0))
                mapa.setPixel(x, y, kolor);
        }
}

void MapyKlawiatury::Buduj(const TablicaZnakow& tablica, std::uint32_t kolorMapy)
{
    tablica_ = tablica;
    kolorMapy_ = kolorMapy;
    // Drops every cached picture, so each one is rebuilt with the new table and colour on its next
    // request.
    mapy_ = {};
}

const QImage& MapyKlawiatury::mapa(int tryb, bool zestawShifted) const
{
    static const QImage brak;
    if (tryb < 0 || tryb >= LICZBA_TRYBOW || !tablica_)
        return brak;
    // Unshifted pictures come first and shifted ones after them: mode 2 with the shifted set is
    // slot LICZBA_TRYBOW + 2.
    QImage& m = mapy_[std::size_t((zestawShifted ? LICZBA_TRYBOW : 0) + tryb)];
    // Built on first request only; a build that returns a null picture is attempted again on the
    // next call.
    if (m.isNull())
        m = BudujMape(*tablica_, tryb, zestawShifted, kolorMapy_);
    return m;
}
