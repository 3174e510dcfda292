#include "display/ekran.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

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

// Solid fill of a rectangle of an RGB32 picture, clipped to it.
void Wypelnij(QImage& cel, QRect prostokat, QRgb kolor)
{
    prostokat &= cel.rect();
    if (prostokat.isEmpty())
        return;
    uchar* bity = cel.bits();
    const qsizetype bpl = cel.bytesPerLine();
    for (int y = prostokat.top(); y <= prostokat.bottom(); ++y) {
        QRgb* wiersz = reinterpret_cast<QRgb*>(bity + y * bpl) + prostokat.left();
        std::fill_n(wiersz, prostokat.width(), kolor);
    }
}

void RysujRamke(QImage& cel, const GeometriaEkranu& g, QRgb ramka)
{
    const int w = int(g.szerokosc), h = int(g.wysokosc);
    Wypelnij(cel, QRect(0, 0, w, g.B), ramka);
    Wypelnij(cel, QRect(0, 0, g.B, h), ramka);
    Wypelnij(cel, QRect(w - g.B, 0, g.B, h), ramka);
    Wypelnij(cel, QRect(0, h - g.B, w, g.B), ramka);
}

void RysujTloIRamke(QImage& cel, const GeometriaEkranu& g, const Paleta& paleta, const c64kvfile& d)
{
    Wypelnij(cel, QRect(0, 0, int(g.szerokosc), int(g.wysokosc)), KolorPalety(paleta, d.kolorTla));
    if (g.O)
        RysujRamke(cel, g, KolorPalety(paleta, d.kolorRamki));
}

// What one cell of a row of cells gets: rows of a sheet block (stride = the sheet's line length),
// the background (one row repeated, stride 0), or nothing.
struct ZrodloKomorki {
    const uchar* bity = nullptr;
    qsizetype krok = 0;
};

// Copies a row of cells pixel row by pixel row, so the picture is written in address order (the
// large workspaces stay as fast per cell as the small). A fixed S turns each copy into a few moves.
template <int S>
void KopiujWierszKomorek(uchar* docel, qsizetype bpl, int odstep, const ZrodloKomorki* zrodla, int ile, int s)
{
    const int szer = S ? S : s;
    for (int k = 0; k < szer; ++k, docel += bpl) {
        uchar* d = docel;
        for (int c = 0; c < ile; ++c, d += odstep)
            if (zrodla[c].bity)
                std::memcpy(d, zrodla[c].bity + k * zrodla[c].krok, std::size_t(S ? S : s) * sizeof(QRgb));
    }
}

void KopiujWierszKomorek(int s, uchar* docel, qsizetype bpl, int odstep, const ZrodloKomorki* zrodla, int ile)
{
    switch (s) {
    case 8: KopiujWierszKomorek<8>(docel, bpl, odstep, zrodla, ile, s); break;
    case 16: KopiujWierszKomorek<16>(docel, bpl, odstep, zrodla, ile, s); break;
    case 24: KopiujWierszKomorek<24>(docel, bpl, odstep, zrodla, ile, s); break;
    default: KopiujWierszKomorek<0>(docel, bpl, odstep, zrodla, ile, s);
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
    RysujKomorki(scena, cel ? cel : &obraz_, pierwszyWiersz, pierwszaKolumna, ostatniWiersz, ostatniaKolumna, numerKlatki, false);
}

void EkranRoboczy::RysujKomorki(const ScenaEkranu& scena, QImage* cel, int pierwszyWiersz, int pierwszaKolumna,
                                int ostatniWiersz, int ostatniaKolumna, int numerKlatki, bool tloPustych) const
{
    if (zamykanie || !cel || !scena.dokument || numerKlatki < -1)
        return;
    c64kvfile& d = *scena.dokument;
    const int numer = numerKlatki == -1 ? scena.aktualnaKlatka : numerKlatki;
    kvklatka* klatka = d.klatka(numer);
    if (!klatka || !Rgb32(*cel))
        return;
    const GeometriaEkranu g = geometria(d);
    const Paleta& paleta = scena.paleta ? *scena.paleta : DOMYSLNA_PALETA;
    if (numerKlatki >= 0)
        RysujTloIRamke(*cel, g, paleta, d);
    const Zakres z = RozwiazZakres(std::min(d.szerokosc(), klatka->szerokosc()),
                                   std::min(d.wysokosc(), klatka->wysokosc()), pierwszyWiersz, pierwszaKolumna,
                                   ostatniWiersz, ostatniaKolumna);
    if (z.pusty())
        return;

    // Visible layers from the top; the walk of every cell stops at the first one with a character.
    std::vector<kvwarstwa*> warstwy;
    int indeksWklejania = -1;
    for (int i = klatka->liczbaWarstw() - 1; i >= 0; --i) {
        kvwarstwa* w = klatka->warstwa(i);
        if (w->niewidoczna)
            continue;
        if (scena.wklejany && i == scena.wklejany->warstwa())
            indeksWklejania = int(warstwy.size());
        warstwy.push_back(w);
    }
    const QRect obiekt = indeksWklejania >= 0 ? scena.wklejany->obszar() : QRect();

    const int s = g.S;
    const QImage* arkusz = nullptr;
    if (scena.glify && scena.glify->zbudowane() && scena.glify->wielkoscZnaku() == s)
        arkusz = &scena.glify->arkusz(scena.zestawShifted);
    const uchar* zrodlo = arkusz ? arkusz->constBits() : nullptr;
    const qsizetype zrodloBpl = arkusz ? arkusz->bytesPerLine() : 0;
    uchar* bity = cel->bits();
    const qsizetype bpl = cel->bytesPerLine();
    const std::vector<QRgb> tlo(std::size_t(s), KolorPalety(paleta, d.kolorTla));
    const ZrodloKomorki zTla{reinterpret_cast<const uchar*>(tlo.data()), 0};
    // Only cells lying wholly inside the target are drawn.
    const int ostatniaKolumna2 = std::min(z.c2, OstatniaMieszczaca(cel->width(), g.O, s, s + g.G));
    const int ostatniWiersz2 = std::min(z.r2, OstatniaMieszczaca(cel->height(), g.O, s, s + g.G));
    if (ostatniaKolumna2 < z.c1)
        return;
    std::vector<ZrodloKomorki> zrodla(std::size_t(ostatniaKolumna2 - z.c1 + 1));

    for (int r = z.r1; r <= ostatniWiersz2; ++r) {
        const bool wierszObiektu = r >= obiekt.top() && r <= obiekt.bottom();
        const bool wierszObok = r == obiekt.top() - 1 || r == obiekt.bottom() + 1;
        for (int c = z.c1; c <= ostatniaKolumna2; ++c) {
            ZrodloKomorki zr = tloPustych ? zTla : ZrodloKomorki{};
            for (std::size_t i = 0; i < warstwy.size(); ++i) {
                kvznak* komorka = warstwy[i]->wiersz(r) + c;
                kvznak znak = *komorka;
                if (int(i) == indeksWklejania) {
                    if (wierszObiektu && c >= obiekt.left() && c <= obiekt.right()) {
                        const kvznak z2 = scena.wklejany->znak(r - obiekt.top(), c - obiekt.left());
                        if (z2.kolor < 16)
                            znak = z2;
                    } else if ((wierszObiektu && (c == obiekt.left() - 1 || c == obiekt.right() + 1)) ||
                               wierszObok) {
                        // Wipes the traces the block left when it was drawn one cell away.
                        if (znak.kolor == ZNAK_PUSTY)
                            znak.kolor = ZNAK_WYMAZANY;
                    }
                }
                if (znak.kolor == ZNAK_WYMAZANY) {
                    // Background, unless a layer below has a character.
                    komorka->kolor = ZNAK_PUSTY;
                    zr = zTla;
                    continue;
                }
                if (znak.kolor >= 16)
                    continue;
                if (zrodlo)
                    zr = {zrodlo + qsizetype(znak.kod) * s * zrodloBpl + qsizetype(znak.kolor) * s * 4, zrodloBpl};
                break;
            }
            zrodla[std::size_t(c - z.c1)] = zr;
        }
        KopiujWierszKomorek(s, bity + qsizetype(g.gora(r)) * bpl + qsizetype(g.lewa(z.c1)) * 4, bpl,
                            (s + g.G) * 4, zrodla.data(), int(zrodla.size()));
    }
}

bool EkranRoboczy::RysujEkran(const ScenaEkranu& scena)
{
    if (zamykanie || !scena.dokument)
        return false;
    const GeometriaEkranu g = geometria(*scena.dokument);
    if (!g.miesciSie()) {
        obraz_ = QImage();
        return false;
    }
    if (obraz_.size() != g.rozmiar() || obraz_.format() != ZestawGlifow::FORMAT) {
        obraz_ = QImage(g.rozmiar(), ZestawGlifow::FORMAT);
        if (obraz_.isNull())
            return false;
    }
    // Every cell is written anyway (a block or the background), so only the border and the grid
    // gaps need a fill first.
    const Paleta& paleta = scena.paleta ? *scena.paleta : DOMYSLNA_PALETA;
    if (g.G)
        RysujTloIRamke(obraz_, g, paleta, *scena.dokument);
    else if (g.O)
        RysujRamke(obraz_, g, KolorPalety(paleta, scena.dokument->kolorRamki));
    RysujKomorki(scena, &obraz_, -1, -1, -1, -1, -1, true);
    RysujSiatke(obraz_, g);
    return true;
}

void EkranRoboczy::RysujSiatke(QImage& cel, const GeometriaEkranu& g) const
{
    if (zamykanie || !widok.siatka || !Rgb32(cel))
        return;
    // A dotted 1-pixel pen (3 on, 3 off) in NOT mode: each pixel under a dot is inverted.
    constexpr QRgb ODWROC = 0x00FFFFFF;
    auto kropka = [](int i) { return i % 6 < 3; };
    uchar* bity = cel.bits();
    const qsizetype bpl = cel.bytesPerLine();
    const int w = int(std::min<std::int64_t>(g.szerokosc, cel.width()));
    const int h = int(std::min<std::int64_t>(g.wysokosc, cel.height()));
    for (int c = 1; c < g.kolumny; ++c) {
        const int x = g.liniaPionowa(c);
        if (x < 0 || x >= w)
            continue;
        for (int y = 0; y < h; ++y)
            if (kropka(y))
                reinterpret_cast<QRgb*>(bity + y * bpl)[x] ^= ODWROC;
    }
    for (int r = 1; r < g.wiersze; ++r) {
        const int y = g.liniaPozioma(r);
        if (y < 0 || y >= h)
            continue;
        QRgb* wiersz = reinterpret_cast<QRgb*>(bity + y * bpl);
        for (int x = 0; x < w; ++x)
            if (kropka(x))
                wiersz[x] ^= ODWROC;
    }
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
