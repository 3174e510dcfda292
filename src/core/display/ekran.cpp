// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/ekran.h"

#include "display/warstwywidoczne.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

struct Zakres {
    int r1 = 0, c1 = 0, r2 = -1, c2 = -1;
    bool pusty() const { return r2 < r1 || c2 < c1; }
};

// The argument rules of RysujZnaki: -1 = first/last, last values clamped, first values beyond the
// workspace (or below -1) give nothing.
Zakres RozwiazZakres(int kolumny, int wiersze, int pw, int pk, int ow, int ok)
{
    if (pw < -1 || pk < -1 || ow < -1 || ok < -1)
        return {};
    Zakres z;
    z.r1 = std::max(pw, 0);
    z.c1 = std::max(pk, 0);
    if (z.r1 >= wiersze || z.c1 >= kolumny)
        return {};
    z.r2 = ow == -1 ? wiersze - 1 : std::min(ow, wiersze - 1);
    z.c2 = ok == -1 ? kolumny - 1 : std::min(ok, kolumny - 1);
    return z;
}

// Picture coordinates are ints; a workspace beyond them (only a damaged file makes one) holds nothing.
bool WSpolrzednych(const GeometriaEkranu& g)
{
    return g.szerokosc <= INT32_MAX / 2 && g.wysokosc <= INT32_MAX / 2;
}

int DzielDol(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int DzielGora(int a, int b)
{
    return -DzielDol(-a, b);
}

// Calls f(part, offset) for the parts of `obszar` (picture coordinates, not negative) that lie in one
// piece in a picture wrapping at w x h; the part's pixels are stored at part - offset.
template <class F>
void NaKawalkach(const QRect& obszar, int w, int h, F&& f)
{
    if (obszar.isEmpty() || w <= 0 || h <= 0)
        return;
    for (int y0 = obszar.top(); y0 <= obszar.bottom();) {
        const int oy = y0 / h * h;
        const int y1 = std::min(obszar.bottom(), oy + h - 1);
        for (int x0 = obszar.left(); x0 <= obszar.right();) {
            const int ox = x0 / w * w;
            const int x1 = std::min(obszar.right(), ox + w - 1);
            f(QRect(QPoint(x0, y0), QPoint(x1, y1)), QPoint(ox, oy));
            x0 = x1 + 1;
        }
        y0 = y1 + 1;
    }
}

// Solid fill of a picture rectangle, clipped to `obszar`, into a wrapping target.
void Wypelnij(QImage& cel, const QRect& obszar, const QRect& prostokat, QRgb kolor)
{
    uchar* bity = cel.bits();
    const qsizetype bpl = cel.bytesPerLine();
    NaKawalkach(prostokat & obszar, cel.width(), cel.height(), [&](const QRect& k, QPoint o) {
        for (int y = k.top(); y <= k.bottom(); ++y) {
            QRgb* wiersz = reinterpret_cast<QRgb*>(bity + (y - o.y()) * bpl) + (k.left() - o.x());
            std::fill_n(wiersz, k.width(), kolor);
        }
    });
}

void RysujRamke(QImage& cel, const GeometriaEkranu& g, const QRect& obszar, QRgb ramka)
{
    const int w = int(g.szerokosc), h = int(g.wysokosc);
    Wypelnij(cel, obszar, QRect(0, 0, w, g.B), ramka);
    Wypelnij(cel, obszar, QRect(0, 0, g.B, h), ramka);
    Wypelnij(cel, obszar, QRect(w - g.B, 0, g.B, h), ramka);
    Wypelnij(cel, obszar, QRect(0, h - g.B, w, g.B), ramka);
}

void RysujTloIRamke(QImage& cel, const GeometriaEkranu& g, const QRect& obszar, const Paleta& paleta,
                    const c64kvfile& d)
{
    Wypelnij(cel, obszar, g.prostokat(), KolorPalety(paleta, d.kolorTla));
    if (g.O)
        RysujRamke(cel, g, obszar, KolorPalety(paleta, d.kolorRamki));
}

// A dotted 1-pixel pen (3 on, 3 off, counted from the picture's edge) in NOT mode over the grid
// lines inside `obszar`: each pixel under a dot is inverted.
void RysujSiatkeObszaru(QImage& cel, const GeometriaEkranu& g, const QRect& obszar)
{
    if (!g.G || obszar.isEmpty())
        return;
    constexpr QRgb ODWROC = 0x00FFFFFF;
    auto kropka = [](int i) { return i % 6 < 3; };
    uchar* bity = cel.bits();
    const qsizetype bpl = cel.bytesPerLine();
    const int krok = g.S + 1;
    // Line after column c-1 lies at O + c*krok - 1.
    const int c1 = std::max(1, DzielGora(obszar.left() - g.O + 1, krok));
    const int c2 = std::min(g.kolumny - 1, DzielDol(obszar.right() - g.O + 1, krok));
    for (int c = c1; c <= c2; ++c)
        NaKawalkach(QRect(g.liniaPionowa(c), obszar.top(), 1, obszar.height()), cel.width(), cel.height(),
                    [&](const QRect& k, QPoint o) {
                        for (int y = k.top(); y <= k.bottom(); ++y)
                            if (kropka(y))
                                reinterpret_cast<QRgb*>(bity + (y - o.y()) * bpl)[k.left() - o.x()] ^= ODWROC;
                    });
    const int r1 = std::max(1, DzielGora(obszar.top() - g.O + 1, krok));
    const int r2 = std::min(g.wiersze - 1, DzielDol(obszar.bottom() - g.O + 1, krok));
    for (int r = r1; r <= r2; ++r)
        NaKawalkach(QRect(obszar.left(), g.liniaPozioma(r), obszar.width(), 1), cel.width(), cel.height(),
                    [&](const QRect& k, QPoint o) {
                        QRgb* wiersz = reinterpret_cast<QRgb*>(bity + (k.top() - o.y()) * bpl) - o.x();
                        for (int x = k.left(); x <= k.right(); ++x)
                            if (kropka(x))
                                wiersz[x] ^= ODWROC;
                    });
}

// What one cell of a row of cells gets: rows of a sheet block (stride = the sheet's line length),
// the background (one row repeated, stride 0), or nothing.
struct ZrodloKomorki {
    const uchar* bity = nullptr;
    qsizetype krok = 0;
};

// A piece of one cell's pixel row in the target: the cell (index in the row of cells), the byte
// offset inside the block row, the byte offset in the target row, and the byte count.
struct Odcinek {
    int komorka;
    int zrodlo;
    int cel;
    int dlugosc;
};

// Copies the pixel rows `pierwszy`..`ostatni` of one row of cells, so the target is written in
// address order (large workspaces stay as fast per cell as small ones). A fixed S turns each whole
// block row into a few moves.
template <int S>
void KopiujWierszKomorek(uchar* bity, qsizetype bpl, int wysokoscCelu, int y, int pierwszy, int ostatni,
                         const std::vector<Odcinek>& odcinki, const ZrodloKomorki* zrodla)
{
    int yCelu = y % wysokoscCelu;
    for (int k = pierwszy; k <= ostatni; ++k) {
        uchar* wiersz = bity + yCelu * bpl;
        for (const Odcinek& o : odcinki) {
            const ZrodloKomorki& z = zrodla[o.komorka];
            if (!z.bity)
                continue;
            const uchar* zrodlo = z.bity + k * z.krok + o.zrodlo;
            if (S && o.dlugosc == S * 4)
                std::memcpy(wiersz + o.cel, zrodlo, std::size_t(S) * 4);
            else
                std::memcpy(wiersz + o.cel, zrodlo, std::size_t(o.dlugosc));
        }
        if (++yCelu == wysokoscCelu)
            yCelu = 0;
    }
}

// KopiujWierszKomorek for the cell size of every zoom, so a block row is always a move of known length.
void KopiujWiersz(int s, uchar* bity, qsizetype bpl, int wysokoscCelu, int y, int pierwszy, int ostatni,
                  const std::vector<Odcinek>& odcinki, const ZrodloKomorki* zrodla)
{
    switch (s) {
    case 8: KopiujWierszKomorek<8>(bity, bpl, wysokoscCelu, y, pierwszy, ostatni, odcinki, zrodla); break;
    case 16: KopiujWierszKomorek<16>(bity, bpl, wysokoscCelu, y, pierwszy, ostatni, odcinki, zrodla); break;
    case 24: KopiujWierszKomorek<24>(bity, bpl, wysokoscCelu, y, pierwszy, ostatni, odcinki, zrodla); break;
    case 32: KopiujWierszKomorek<32>(bity, bpl, wysokoscCelu, y, pierwszy, ostatni, odcinki, zrodla); break;
    case 40: KopiujWierszKomorek<40>(bity, bpl, wysokoscCelu, y, pierwszy, ostatni, odcinki, zrodla); break;
    case 48: KopiujWierszKomorek<48>(bity, bpl, wysokoscCelu, y, pierwszy, ostatni, odcinki, zrodla); break;
    case 56: KopiujWierszKomorek<56>(bity, bpl, wysokoscCelu, y, pierwszy, ostatni, odcinki, zrodla); break;
    case 64: KopiujWierszKomorek<64>(bity, bpl, wysokoscCelu, y, pierwszy, ostatni, odcinki, zrodla); break;
    default: KopiujWierszKomorek<0>(bity, bpl, wysokoscCelu, y, pierwszy, ostatni, odcinki, zrodla);
    }
}

// The cells of `z` of frame `klatka` inside `obszar` (picture coordinates) into `cel`, which wraps:
// picture point (x, y) is stored at (x mod width, y mod height). Every cell's layers are walked once
// whatever the pieces it is copied in; a cell no visible layer shows (empty or erased in all of them)
// is painted with the background.
void RysujKomorki(const ScenaEkranu& scena, const GeometriaEkranu& g, const kvklatka& klatka, QImage& cel,
                  const QRect& obszar, const Zakres& z)
{
    const int s = g.S, krok = g.S + g.G;
    const int c1 = std::max(z.c1, std::max(0, DzielGora(obszar.left() - g.O - s + 1, krok)));
    const int c2 = std::min(z.c2, DzielDol(obszar.right() - g.O, krok));
    const int r1 = std::max(z.r1, std::max(0, DzielGora(obszar.top() - g.O - s + 1, krok)));
    const int r2 = std::min(z.r2, DzielDol(obszar.bottom() - g.O, krok));
    if (z.pusty() || c2 < c1 || r2 < r1)
        return;

    // Visible layers from the top; the walk of every cell stops at the first one with a character.
    const WarstwyWidoczne warstwy(klatka, scena.wklejany);

    // The sheet is asked for at the first cell with a character: an empty picture never makes it.
    const bool saGlify = scena.glify && scena.glify->zbudowane() && scena.glify->wielkoscZnaku() == s;
    bool zapytano = false;
    const uchar* zrodlo = nullptr;
    qsizetype zrodloBpl = 0;
    const Paleta& paleta = scena.paleta ? *scena.paleta : DOMYSLNA_PALETA;
    const std::vector<QRgb> tlo(std::size_t(s), KolorPalety(paleta, scena.dokument->kolorTla));
    const ZrodloKomorki zTla{reinterpret_cast<const uchar*>(tlo.data()), 0};

    // Where each cell's pixel row goes: the same for every row of cells.
    std::vector<Odcinek> odcinki;
    odcinki.reserve(std::size_t(c2 - c1 + 3));
    const int szerokoscCelu = cel.width();
    for (int c = c1; c <= c2; ++c) {
        int x = std::max(g.lewa(c), obszar.left());
        const int xKonca = std::min(g.lewa(c) + s - 1, obszar.right());
        while (x <= xKonca) {
            const int xCelu = x % szerokoscCelu;
            const int n = std::min(xKonca - x + 1, szerokoscCelu - xCelu);
            odcinki.push_back({c - c1, (x - g.lewa(c)) * 4, xCelu * 4, n * 4});
            x += n;
        }
    }

    uchar* bity = cel.bits();
    const qsizetype bpl = cel.bytesPerLine();
    std::vector<ZrodloKomorki> zrodla(std::size_t(c2 - c1 + 1));
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            ZrodloKomorki zr = zTla;
            const kvznak znak = warstwy.Znak(r, c).znak;
            if (znak.maZnak() && saGlify && !zapytano) {
                zapytano = true;
                const QImage& arkusz = scena.glify->arkusz(scena.zestawShifted);
                zrodlo = arkusz.constBits();
                zrodloBpl = arkusz.bytesPerLine();
            }
            if (znak.maZnak() && zrodlo)
                zr = {zrodlo + qsizetype(znak.kod) * s * zrodloBpl + qsizetype(znak.kolor) * s * 4, zrodloBpl};
            zrodla[std::size_t(c - c1)] = zr;
        }
        const int y = std::max(g.gora(r), obszar.top());
        const int pierwszy = y - g.gora(r), ostatni = std::min(g.gora(r) + s - 1, obszar.bottom()) - g.gora(r);
        KopiujWiersz(s, bity, bpl, cel.height(), y, pierwszy, ostatni, odcinki, zrodla.data());
    }
}

// The last cell index whose S pixels still fit below `rozmiar` (-1 when none does).
int OstatniaMieszczaca(int rozmiar, int poczatek, int s, int krok)
{
    const int wolne = rozmiar - poczatek - s;
    return wolne < 0 ? -1 : wolne / krok;
}

bool Rgb32(QImage& cel)
{
    if (cel.format() != ZestawGlifow::FORMAT && !cel.isNull())
        cel.convertTo(ZestawGlifow::FORMAT);
    return cel.format() == ZestawGlifow::FORMAT;
}

}  // namespace

void EkranRoboczy::RysujZnaki(const ScenaEkranu& scena, QImage* cel, int pierwszyWiersz, int pierwszaKolumna,
                              int ostatniWiersz, int ostatniaKolumna, int numerKlatki)
{
    if (zamykanie || !scena.dokument || numerKlatki < -1)
        return;
    const c64kvfile& d = *scena.dokument;
    const kvklatka* klatka = d.klatka(numerKlatki == -1 ? scena.aktualnaKlatka : numerKlatki);
    QImage& docel = cel ? *cel : obraz_;
    if (!klatka || docel.isNull() || !Rgb32(docel))
        return;
    const GeometriaEkranu g = geometria(d);
    if (!WSpolrzednych(g))
        return;
    // A target of its own holds the whole picture from its corner; the workspace only the view.
    const QRect obszar = cel ? g.prostokat() & cel->rect() : widoczny_ & g.prostokat();
    if (numerKlatki >= 0)
        RysujTloIRamke(docel, g, obszar, scena.paleta ? *scena.paleta : DOMYSLNA_PALETA, d);
    Zakres z = RozwiazZakres(std::min(d.szerokosc(), klatka->szerokosc()), std::min(d.wysokosc(), klatka->wysokosc()),
                             pierwszyWiersz, pierwszaKolumna, ostatniWiersz, ostatniaKolumna);
    if (cel) {
        z.c2 = std::min(z.c2, OstatniaMieszczaca(cel->width(), g.O, g.S, g.S + g.G));
        z.r2 = std::min(z.r2, OstatniaMieszczaca(cel->height(), g.O, g.S, g.S + g.G));
    }
    RysujKomorki(scena, g, *klatka, docel, obszar, z);
}

void EkranRoboczy::RysujObszar(const ScenaEkranu& scena, const QRect& obszar)
{
    const c64kvfile& d = *scena.dokument;
    const GeometriaEkranu g = geometria(d);
    const Paleta& paleta = scena.paleta ? *scena.paleta : DOMYSLNA_PALETA;
    const kvklatka* klatka = d.klatka(scena.aktualnaKlatka);
    // Every cell is written anyway (a block or the background), so only the border and the grid
    // gaps need a fill first.
    if (g.G || !klatka)
        RysujTloIRamke(obraz_, g, obszar, paleta, d);
    else if (g.O)
        RysujRamke(obraz_, g, obszar, KolorPalety(paleta, d.kolorRamki));
    if (klatka) {
        const Zakres z = RozwiazZakres(std::min(d.szerokosc(), klatka->szerokosc()),
                                       std::min(d.wysokosc(), klatka->wysokosc()), -1, -1, -1, -1);
        RysujKomorki(scena, g, *klatka, obraz_, obszar, z);
    }
    RysujSiatkeObszaru(obraz_, g, obszar);
}

void EkranRoboczy::UstawWidoczny(const ScenaEkranu& scena, const QRect& widoczny)
{
    if (zamykanie || !scena.dokument)
        return;
    const GeometriaEkranu g = geometria(*scena.dokument);
    if (!WSpolrzednych(g)) {
        widoczny_ = QRect();
        return;
    }
    const std::array<int, 5> ksztalt{g.kolumny, g.wiersze, g.S, g.O, g.G};
    const QRect nowy = widoczny & g.prostokat();
    const QRect stary = ksztalt == ksztalt_ ? widoczny_ & nowy : QRect();
    widoczny_ = nowy;
    ksztalt_ = ksztalt;
    if (nowy.isEmpty())
        return;
    // A view that outgrew the picture, or shrank to less than half of it either way, gets a picture
    // of its own size; that wraps differently, so nothing held stays where it belongs.
    if (obraz_.isNull() || nowy.width() > obraz_.width() || nowy.height() > obraz_.height() ||
        2 * nowy.width() < obraz_.width() || 2 * nowy.height() < obraz_.height()) {
        obraz_ = QImage();
        obraz_ = QImage(nowy.size(), ZestawGlifow::FORMAT);
        if (obraz_.isNull()) {
            widoczny_ = QRect();
            return;
        }
        RysujObszar(scena, nowy);
        return;
    }
    if (stary.isEmpty()) {
        RysujObszar(scena, nowy);
        return;
    }
    // Only the strips around what stays.
    const QRect pasy[] = {
        QRect(QPoint(nowy.left(), nowy.top()), QPoint(nowy.right(), stary.top() - 1)),
        QRect(QPoint(nowy.left(), stary.bottom() + 1), QPoint(nowy.right(), nowy.bottom())),
        QRect(QPoint(nowy.left(), stary.top()), QPoint(stary.left() - 1, stary.bottom())),
        QRect(QPoint(stary.right() + 1, stary.top()), QPoint(nowy.right(), stary.bottom())),
    };
    for (const QRect& pas : pasy)
        if (!pas.isEmpty())
            RysujObszar(scena, pas);
}

bool EkranRoboczy::RysujEkran(const ScenaEkranu& scena)
{
    if (zamykanie || !scena.dokument)
        return false;
    const GeometriaEkranu g = geometria(*scena.dokument);
    ksztalt_ = {g.kolumny, g.wiersze, g.S, g.O, g.G};
    if (!WSpolrzednych(g))
        widoczny_ = QRect();
    widoczny_ &= g.prostokat();
    if (!widoczny_.isEmpty() && !obraz_.isNull())
        RysujObszar(scena, widoczny_);
    return true;
}

void EkranRoboczy::RysujSiatke(QImage& cel, const GeometriaEkranu& g) const
{
    if (zamykanie || !widok.siatka || !Rgb32(cel))
        return;
    RysujSiatkeObszaru(cel, g, g.prostokat() & cel.rect());
}

QImage EkranRoboczy::Fragment(const QRect& obszar) const
{
    QImage wynik(obszar.size(), ZestawGlifow::FORMAT);
    if (wynik.isNull())
        return wynik;
    wynik.fill(Qt::black);
    NaKawalkach(obszar & widoczny_, obraz_.width(), obraz_.height(), [&](const QRect& k, QPoint o) {
        for (int y = k.top(); y <= k.bottom(); ++y)
            std::memcpy(wynik.scanLine(y - obszar.top()) + (k.left() - obszar.left()) * 4,
                        obraz_.constScanLine(y - o.y()) + (k.left() - o.x()) * 4, std::size_t(k.width()) * 4);
    });
    return wynik;
}

void EkranRoboczy::Pokaz(QPainter& malarz, const QRect& obszar) const
{
    NaKawalkach(obszar & widoczny_, obraz_.width(), obraz_.height(), [&](const QRect& k, QPoint o) {
        malarz.drawImage(k.topLeft(), obraz_, k.translated(-o));
    });
}

std::size_t EkranRoboczy::zajetaPamiec() const
{
    return std::size_t(obraz_.sizeInBytes());
}

QRect EkranRoboczy::ZmienionyObszar(const c64kvfile& dokument, int pierwszyWiersz, int pierwszaKolumna,
                                    int ostatniWiersz, int ostatniaKolumna) const
{
    const Zakres z = RozwiazZakres(dokument.szerokosc(), dokument.wysokosc(), pierwszyWiersz, pierwszaKolumna,
                                   ostatniWiersz, ostatniaKolumna);
    if (z.pusty())
        return {};
    const GeometriaEkranu g = geometria(dokument);
    return g.komorka(z.r1, z.c1).united(g.komorka(z.r2, z.c2));
}

QImage RenderujKlatke(const ScenaEkranu& scena, const WidokEkranu& widok, int numerKlatki, bool zSiatka)
{
    if (!scena.dokument || !scena.dokument->klatka(numerKlatki) || !scena.glify ||
        scena.glify->wielkoscZnaku() != widok.wielkoscZnaku)
        return {};
    EkranRoboczy ekran;
    ekran.widok = widok;
    const GeometriaEkranu g = ekran.geometria(*scena.dokument);
    if (!g.miesciSie())
        return {};
    QImage obraz(g.rozmiar(), ZestawGlifow::FORMAT);
    if (obraz.isNull())
        return {};
    ekran.RysujZnaki(scena, &obraz, 0, 0, scena.dokument->wysokosc(), scena.dokument->szerokosc(), numerKlatki);
    if (zSiatka)
        ekran.RysujSiatke(obraz, g);
    return obraz;
}

void RysujZaznaczenie(QPainter& malarz, const QRect& prostokat)
{
    malarz.save();
    malarz.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    malarz.fillRect(prostokat, QColor(192, 192, 192));
    malarz.setPen(QPen(QColor(128, 128, 128), 0, Qt::DotLine));
    malarz.setBrush(Qt::NoBrush);
    malarz.drawRect(prostokat.adjusted(0, 0, -1, -1));
    malarz.restore();
}

void RysujRamkeKursora(QPainter& malarz, const QRect& prostokat)
{
    malarz.save();
    malarz.setPen(QPen(QColor(255, 0, 0), 0));
    malarz.setBrush(Qt::NoBrush);
    malarz.drawRect(prostokat.adjusted(0, 0, -1, -1));
    malarz.restore();
}
