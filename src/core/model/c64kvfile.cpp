// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/c64kvfile.h"

#include <algorithm>
#include <utility>

// The size is taken as given, without checks, and the document starts with one frame of one layer.
c64kvfile::c64kvfile(std::int32_t szerokosc, std::int32_t wysokosc)
    : szerokosc_(szerokosc), wysokosc_(wysokosc)
{
    dodajKlatke(1);
}

// An index outside 0..liczbaKlatek()-1 gives nullptr. The other frame and cell accessors rely on
// this check.
kvklatka* c64kvfile::klatka(std::int32_t i)
{
    if (i < 0 || i >= liczbaKlatek())
        return nullptr;
    return klatki_[std::size_t(i)].get();
}

const kvklatka* c64kvfile::klatka(std::int32_t i) const
{
    // The const overload reuses the non-const lookup, which only reads the list.
    return const_cast<c64kvfile*>(this)->klatka(i);
}

std::int32_t c64kvfile::dodajKlatke(std::int32_t liczbaWarstw)
{
    klatki_.push_back(std::make_unique<kvklatka>(szerokosc_, wysokosc_, liczbaWarstw));
    // Returns the new frame count, which is the new frame's index plus one.
    return liczbaKlatek();
}

void c64kvfile::zamienKlatki(std::int32_t i, std::int32_t j)
{
    // If either index is out of range, nothing changes.
    if (klatka(i) && klatka(j))
        std::swap(klatki_[std::size_t(i)], klatki_[std::size_t(j)]);
}

kvklatka* c64kvfile::wstawKlatke(std::int32_t indeks, std::unique_ptr<kvklatka> k)
{
    // An index equal to the count appends. A given frame must have the document's size, while a
    // null one is replaced by a new one-layer frame.
    if (indeks < 0 || indeks > liczbaKlatek())
        return nullptr;
    if (!k)
        k = std::make_unique<kvklatka>(szerokosc_, wysokosc_, 1);
    else if (k->szerokosc() != szerokosc_ || k->wysokosc() != wysokosc_)
        return nullptr;
    return klatki_.insert(klatki_.begin() + indeks, std::move(k))->get();
}

std::unique_ptr<kvklatka> c64kvfile::wyjmijKlatke(std::int32_t indeks)
{
    if (!klatka(indeks))
        return nullptr;
    auto k = std::move(klatki_[std::size_t(indeks)]);
    klatki_.erase(klatki_.begin() + indeks);
    return k;
}

// Both indices must name existing frames. For [A,B,C,D], moving 1 to 3 gives [A,C,D,B], and moving
// 3 to 1 gives [A,D,B,C].
bool c64kvfile::przeniesKlatke(std::int32_t z, std::int32_t na)
{
    if (!klatka(z) || !klatka(na))
        return false;
    auto poczatek = klatki_.begin();
    if (z < na)
        std::rotate(poczatek + z, poczatek + z + 1, poczatek + na + 1);
    else if (z > na)
        std::rotate(poczatek + na, poczatek + z, poczatek + z + 1);
    return true;
}

void c64kvfile::usunKlatke(std::int32_t i)
{
    if (klatka(i))
        klatki_.erase(klatki_.begin() + i);
}

// Every frame is resized even after one fails, because the call comes before `&& wszystkie`. The
// document's size changes either way, and the return is false when any frame failed.
bool c64kvfile::zmienRozmiar(std::int32_t szerokosc, std::int32_t wysokosc)
{
    if (szerokosc < 1 || wysokosc < 1)
        return false;
    bool wszystkie = true;
    for (auto& k : klatki_)
        wszystkie = k->zmienRozmiar(szerokosc, wysokosc) && wszystkie;
    szerokosc_ = szerokosc;
    wysokosc_ = wysokosc;
    return wszystkie;
}

kvznak* c64kvfile::pobierzZnak(std::int32_t k, std::int32_t w, std::int32_t wiersz, std::int32_t kolumna)
{
    // The non-const path goes through kvklatka::warstwa, which makes a deferred layer real before
    // handing it out to write.
    kvklatka* kl = klatka(k);
    kvwarstwa* wa = kl ? kl->warstwa(w) : nullptr;
    return wa ? wa->znak(wiersz, kolumna) : nullptr;
}

const kvznak* c64kvfile::pobierzZnak(std::int32_t k, std::int32_t w, std::int32_t wiersz, std::int32_t kolumna) const
{
    // Through the const view: reading neither makes a deferred layer nor copies shared cells.
    const kvwarstwa* wa = warstwa(k, w);
    return wa ? wa->znak(wiersz, kolumna) : nullptr;
}

void c64kvfile::ustawZnak(std::int32_t k, std::int32_t w, std::int32_t wiersz, std::int32_t kolumna, kvznak wartosc)
{
    // A cell out of range is ignored.
    if (kvznak* z = pobierzZnak(k, w, wiersz, kolumna))
        *z = wartosc;
}

kvwarstwa* c64kvfile::warstwa(std::int32_t k, std::int32_t w)
{
    kvklatka* kl = klatka(k);
    return kl ? kl->warstwa(w) : nullptr;
}

const kvwarstwa* c64kvfile::warstwa(std::int32_t k, std::int32_t w) const
{
    const kvklatka* kl = klatka(k);
    return kl ? kl->warstwa(w) : nullptr;
}

kvobiekt* c64kvfile::obiekt(std::int32_t i)
{
    if (i < 0 || i >= liczbaObiektow())
        return nullptr;
    return &obiekty_[std::size_t(i)];
}

const kvobiekt* c64kvfile::obiekt(std::int32_t i) const
{
    return const_cast<c64kvfile*>(this)->obiekt(i);
}

kvobiekt& c64kvfile::dodajObiekt()
{
    return obiekty_.emplace_back();
}

std::unique_ptr<c64kvfile> c64kvfile::kopia() const
{
    // The constructor makes one frame, which is dropped at once so only copies of this document's
    // frames remain.
    auto d = std::make_unique<c64kvfile>(0, 0);
    d->klatki_.clear();
    d->klatki_.reserve(klatki_.size());
    for (const auto& k : klatki_)
        d->klatki_.push_back(k->kopia());
    d->obiekty_ = obiekty_;
    d->szerokosc_ = szerokosc_;
    d->wysokosc_ = wysokosc_;
    d->kolorRamki = kolorRamki;
    d->kolorTla = kolorTla;
    d->autor = autor;
    d->nazwa = nazwa;
    d->data = data;
    return d;
}

void c64kvfile::wyczysc()
{
    // Both colours are left as they are.
    klatki_.clear();
    obiekty_.clear();
    szerokosc_ = 0;
    wysokosc_ = 0;
    autor.clear();
    nazwa.clear();
    data.clear();
}

std::size_t c64kvfile::bajtyNaStercie() const
{
    // The estimate counts list capacity, not size, and adds each frame's own share of the heap.
    std::size_t suma = klatki_.capacity() * sizeof(klatki_[0]) + obiekty_.capacity() * sizeof(kvobiekt);
    for (const auto& k : klatki_)
        suma += sizeof(kvklatka) + k->bajtyNaStercie();
    return suma;
}

namespace {
// Layers are equal when their flags, name, size and every cell match.
bool RowneWarstwy(const kvwarstwa& a, const kvwarstwa& b)
{
    return a.zablokowana == b.zablokowana && a.niewidoczna == b.niewidoczna && a.nazwa == b.nazwa
        && a.szerokosc() == b.szerokosc() && a.wysokosc() == b.wysokosc()
        && std::ranges::equal(a.znaki(), b.znaki());
}

bool RowneKlatki(const kvklatka& a, const kvklatka& b)
{
    // Frames go through the const accessors, so a deferred layer is compared as the shared empty
    // layer without being made.
    if (a.czas != b.czas || a.liczbaWarstw() != b.liczbaWarstw() || a.szerokosc() != b.szerokosc()
        || a.wysokosc() != b.wysokosc())
        return false;
    for (std::int32_t i = 0; i < a.liczbaWarstw(); ++i)
        if (!RowneWarstwy(*a.warstwa(i), *b.warstwa(i)))
            return false;
    return true;
}
}  // namespace

bool RowneDokumenty(const c64kvfile& a, const c64kvfile& b)
{
    // Sizes and counts are compared first, so the index loops below stay inside both documents.
    if (a.szerokosc() != b.szerokosc() || a.wysokosc() != b.wysokosc() || a.kolorRamki != b.kolorRamki
        || a.kolorTla != b.kolorTla || a.autor != b.autor || a.nazwa != b.nazwa || a.data != b.data
        || a.liczbaObiektow() != b.liczbaObiektow() || a.liczbaKlatek() != b.liczbaKlatek())
        return false;
    for (std::int32_t i = 0; i < a.liczbaObiektow(); ++i)
        if (!(*a.obiekt(i) == *b.obiekt(i)))
            return false;
    for (std::int32_t i = 0; i < a.liczbaKlatek(); ++i)
        if (!RowneKlatki(*a.klatka(i), *b.klatka(i)))
            return false;
    return true;
}

void c64kvfile::rezerwuj(std::int32_t obiekty, std::int32_t klatki)
{
    // A count of zero or less reserves nothing.
    if (obiekty > 0)
        obiekty_.reserve(std::size_t(obiekty));
    if (klatki > 0)
        klatki_.reserve(std::size_t(klatki));
}
