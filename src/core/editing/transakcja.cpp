// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/transakcja.h"

#include "model/c64kvfile.h"

#include <algorithm>
#include <numeric>

namespace {

// Bounding box of both rectangles, so it can take in cells that lie in neither: {0,0,1,1} and
// {3,2,3,5} give {0,0,3,5}.
Prostokat Suma(const Prostokat& a, const Prostokat& b)
{
    return {std::min(a.wiersz1, b.wiersz1), std::min(a.kolumna1, b.kolumna1), std::max(a.wiersz2, b.wiersz2),
            std::max(a.kolumna2, b.kolumna2)};
}

// Cell count with both ends included: {2,3,4,5} has 3 × 3 = 9 cells.
std::size_t Pole(const Prostokat& p)
{
    return std::size_t(p.wiersz2 - p.wiersz1 + 1) * std::size_t(p.kolumna2 - p.kolumna1 + 1);
}

}  // namespace

// ---- The patches ----

void LatkiKomorek::Dolacz(const LatkiKomorek& pozniejsze)
{
    // An empty later set must leave `obszar` alone, or its default {0,0,0,0} would stretch the
    // union to the origin.
    if (pozniejsze.puste())
        return;
    // The later patches index their own `komorki`. They are shifted by the cells already held so
    // they still point at the same cells once those are appended below. With 20 cells here, a
    // later `poczatek` of 0 becomes 20.
    const auto przesuniecie = std::uint32_t(komorki.size());
    for (Latka l : pozniejsze.latki) {
        l.poczatek += przesuniecie;
        latki.push_back(l);
    }
    komorki.insert(komorki.end(), pozniejsze.komorki.begin(), pozniejsze.komorki.end());
    // When this set was empty, the later rectangles are now all there is, so their area is taken
    // as it is rather than joined with the default rectangle.
    obszar = latki.size() == pozniejsze.latki.size() ? pozniejsze.obszar : Suma(obszar, pozniejsze.obszar);
}

void LatkiKomorek::Wpisz(kvwarstwa& w, bool poZmianie) const
{
    const auto wpisz = [&](const Latka& l) {
        // Cells are stored row after row with this stride.
        const std::size_t szerokosc = std::size_t(l.p.kolumna2 - l.p.kolumna1 + 1);
        // The "after" cells follow the "before" cells of the same rectangle. For a 2 × 3 rectangle
        // at 10, "before" is 10..15 and "after" is 16..21.
        const kvznak* z = komorki.data() + l.poczatek + (poZmianie ? Pole(l.p) : 0);
        for (std::int32_t r = l.p.wiersz1; r <= l.p.wiersz2; ++r, z += szerokosc)
            std::copy_n(z, szerokosc, w.wiersz(r) + l.p.kolumna1);
    };
    // Later rectangles of a burst may cover earlier ones: the state before is reached backwards.
    if (poZmianie)
        std::for_each(latki.begin(), latki.end(), wpisz);
    else
        std::for_each(latki.rbegin(), latki.rend(), wpisz);
}

std::size_t LatkiKomorek::bajtyNaStercie() const
{
    // Counted by capacity, so space that is reserved but not filled counts too.
    return latki.capacity() * sizeof(Latka) + komorki.capacity() * sizeof(kvznak);
}

// ---- The writer ----

PisarzKomorek::PisarzKomorek(c64kvfile& dokument, std::int32_t klatka, std::int32_t warstwa, const char* klucz,
                             Seria seria)
    : dokument_(dokument),
      klatka_(klatka),
      warstwa_(warstwa),
      odczyt_(static_cast<const c64kvfile&>(dokument).warstwa(klatka, warstwa)),
      klucz_(klucz),
      seria_(seria)
{
}

// Zero when the frame or layer does not exist.
std::int32_t PisarzKomorek::szerokosc() const { return odczyt_ ? odczyt_->szerokosc() : 0; }
std::int32_t PisarzKomorek::wysokosc() const { return odczyt_ ? odczyt_->wysokosc() : 0; }

const kvznak* PisarzKomorek::znak(std::int32_t wiersz, std::int32_t kolumna) const
{
    return odczyt_ ? odczyt_->znak(wiersz, kolumna) : nullptr;
}

void PisarzKomorek::Opisz(const char* klucz, Seria seria)
{
    // Only the name and the burst change; the cells recorded so far stay, so this may be called in
    // the middle of a transaction.
    klucz_ = klucz;
    seria_ = seria;
}

void PisarzKomorek::Zapisz(std::int32_t wiersz, std::int32_t kolumna, kvznak wartosc)
{
    // Goes through a one-column span, so the cell is recorded before it is overwritten.
    if (kvznak* z = Wiersz(wiersz, kolumna, kolumna))
        *z = wartosc;
}

kvznak* PisarzKomorek::Wiersz(std::int32_t wiersz, std::int32_t od, std::int32_t do_)
{
    // The whole span is refused unless it lies wholly inside. With width 40, columns 38..40 give
    // nullptr and nothing is recorded.
    if (!odczyt_ || wiersz < 0 || wiersz >= odczyt_->wysokosc() || od < 0 || do_ < od || do_ >= odczyt_->szerokosc())
        return nullptr;
    if (!zapis_) {
        // The first write makes a deferred empty layer real; its cells are the same empty ones.
        zapis_ = dokument_.warstwa(klatka_, warstwa_);
        // Later reads and records now see the very cells being written.
        odczyt_ = zapis_;
    }
    // Recording comes before the pointer is handed out, so the old values are copied while they
    // are still unchanged.
    Zapamietaj(wiersz, od, do_);
    return zapis_->wiersz(wiersz) + od;
}

void PisarzKomorek::Zapamietaj(std::int32_t wiersz, std::int32_t od, std::int32_t do_)
{
    // Sized to the layer's height on the first record of the transaction.
    if (indeksWiersza_.empty())
        indeksWiersza_.assign(std::size_t(odczyt_->wysokosc()), -1);
    std::int32_t& indeks = indeksWiersza_[std::size_t(wiersz)];
    // The row's first record. `wiersze_` stays in first-write order until `Zakoncz` sorts it.
    if (indeks < 0) {
        indeks = std::int32_t(wiersze_.size());
        wiersze_.push_back({wiersz, {}});
    }
    std::vector<Odcinek>& odcinki = wiersze_[std::size_t(indeks)].odcinki;
    const kvznak* teraz = odczyt_->wiersz(wiersz);
    // The spans this one overlaps or touches.
    auto pierwszy = std::find_if(odcinki.begin(), odcinki.end(), [&](const Odcinek& o) { return o.do_ + 1 >= od; });
    // With the spans sorted and apart, [pierwszy, koniec) holds exactly the spans to merge.
    auto koniec = std::find_if(pierwszy, odcinki.end(), [&](const Odcinek& o) { return o.od > do_ + 1; });
    if (pierwszy != koniec && pierwszy->od <= od && pierwszy->do_ >= do_)
        return;  // already recorded
    // Existing spans 2..4 and 8..9 with a new 5..7 touch both, so the merge gives lewa 2 and prawa
    // 9.
    const std::int32_t lewa = pierwszy != koniec ? std::min(od, pierwszy->od) : od;
    const std::int32_t prawa = pierwszy != koniec ? std::max(do_, std::prev(koniec)->do_) : do_;
    // A cell recorded before keeps its first value; the others are as they are now, not written yet.
    std::vector<kvznak> komorki(teraz + lewa, teraz + prawa + 1);
    for (auto o = pierwszy; o != koniec; ++o)
        std::copy_n(przed_.begin() + o->przed, o->do_ - o->od + 1, komorki.begin() + (o->od - lewa));
    const Odcinek nowy{lewa, prawa, std::uint32_t(przed_.size())};
    przed_.insert(przed_.end(), komorki.begin(), komorki.end());
    // `erase` returns the place of the removed spans, so the merged span goes there and the list
    // stays sorted.
    odcinki.insert(odcinki.erase(pierwszy, koniec), nowy);
}

LatkiKomorek PisarzKomorek::Zakoncz()
{
    LatkiKomorek wynik;
    // With nothing written or nothing recorded, the result is empty.
    if (!zapis_ || wiersze_.empty())
        return wynik;
    // The grouping below needs rows in ascending order to find rows that lie one under another.
    std::sort(wiersze_.begin(), wiersze_.end(), [](const ZapisWiersza& a, const ZapisWiersza& b) { return a.wiersz < b.wiersz; });

    // The runs of each row from the first to the last cell that differs.
    struct Kawalek {
        std::int32_t wiersz, od, do_;
        std::uint32_t przed;
    };
    std::vector<Kawalek> kawalki;
    for (const ZapisWiersza& w : wiersze_) {
        const kvznak* teraz = zapis_->wiersz(w.wiersz);
        for (const Odcinek& o : w.odcinki) {
            std::int32_t a = o.od, b = o.do_;
            const auto inny = [&](std::int32_t c) { return przed_[o.przed + std::uint32_t(c - o.od)] != teraz[c]; };
            // Unchanged cells are trimmed from both ends only. In span 2..9 where just 4 and 6
            // differ, the run is 4..6, and the unchanged 5 goes with it.
            while (a <= b && !inny(a))
                ++a;
            while (b >= a && !inny(b))
                --b;
            // A span whose writes left every cell as it was gives no run.
            if (a <= b)
                kawalki.push_back({w.wiersz, a, b, o.przed + std::uint32_t(a - o.od)});
        }
    }

    // Runs of the same columns in rows one under another make one rectangle.
    struct Grupa {
        Prostokat p;
        std::vector<std::uint32_t> przed;  // per row: its first cell before, in `przed_`
    };
    std::vector<Grupa> grupy;
    std::vector<std::size_t> poprzedni, biezacy;  // groups that ended in the row before / in this one
    // With -2, the first row never counts as following a previous row, whatever its number.
    std::int32_t wiersz = -2;
    for (const Kawalek& k : kawalki) {
        if (k.wiersz != wiersz) {
            // Groups carry on only into the very next row; a gap of one row starts afresh.
            poprzedni = k.wiersz == wiersz + 1 ? std::move(biezacy) : std::vector<std::size_t>{};
            biezacy.clear();
            wiersz = k.wiersz;
        }
        // Only exactly the same columns extend a group. Runs 3..5 in rows 7 and 8 make one
        // rectangle 7..8 × 3..5; a run 3..6 in row 8 starts another, so rectangles never overlap.
        const auto dalsza = std::find_if(poprzedni.begin(), poprzedni.end(), [&](std::size_t g) {
            return grupy[g].p.kolumna1 == k.od && grupy[g].p.kolumna2 == k.do_;
        });
        if (dalsza != poprzedni.end()) {
            Grupa& g = grupy[*dalsza];
            g.p.wiersz2 = k.wiersz;
            g.przed.push_back(k.przed);
            biezacy.push_back(*dalsza);
        } else {
            grupy.push_back({{k.wiersz, k.od, k.wiersz, k.do_}, {k.przed}});
            biezacy.push_back(grupy.size() - 1);
        }
    }

    std::size_t komorek = 0;
    for (const Grupa& g : grupy)
        komorek += 2 * Pole(g.p);
    wynik.latki.reserve(grupy.size());
    wynik.komorki.reserve(komorek);
    for (const Grupa& g : grupy) {
        const std::size_t szerokosc = std::size_t(g.p.kolumna2 - g.p.kolumna1 + 1);
        wynik.latki.push_back({g.p, std::uint32_t(wynik.komorki.size())});
        for (const std::uint32_t p : g.przed)
            wynik.komorki.insert(wynik.komorki.end(), przed_.begin() + p, przed_.begin() + p + std::ptrdiff_t(szerokosc));
        // The "after" cells are read from the layer as it is now.
        for (std::int32_t r = g.p.wiersz1; r <= g.p.wiersz2; ++r)
            wynik.komorki.insert(wynik.komorki.end(), zapis_->wiersz(r) + g.p.kolumna1,
                                 zapis_->wiersz(r) + g.p.kolumna1 + szerokosc);
        // The first rectangle sets the area rather than being joined with the default one.
        wynik.obszar = wynik.latki.size() == 1 ? g.p : Suma(wynik.obszar, g.p);
    }
    // `zapis_` is kept, so the writer may go on writing, and a later `Zakoncz` reports only what
    // changed after this one.
    wiersze_.clear();
    indeksWiersza_.clear();
    przed_.clear();
    return wynik;
}
