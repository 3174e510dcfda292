#include "model/kvklatka.h"

#include <algorithm>
#include <utility>

kvklatka::kvklatka(std::int32_t szerokosc, std::int32_t wysokosc, std::int32_t liczbaWarstw)
    : szerokosc_(szerokosc), wysokosc_(wysokosc)
{
    for (std::int32_t i = 0; i < liczbaWarstw; ++i)
        dodajWarstwe();
}

kvwarstwa* kvklatka::warstwa(std::int32_t i)
{
    if (i < 0 || i >= liczbaWarstw())
        return nullptr;
    return warstwy_[std::size_t(i)].get();
}

const kvwarstwa* kvklatka::warstwa(std::int32_t i) const
{
    return const_cast<kvklatka*>(this)->warstwa(i);
}

std::int32_t kvklatka::dodajWarstwe()
{
    warstwy_.push_back(std::make_unique<kvwarstwa>(szerokosc_, wysokosc_));
    return liczbaWarstw();
}

kvwarstwa* kvklatka::wstawWarstwe(std::int32_t indeks, std::unique_ptr<kvwarstwa> w)
{
    if (indeks < 0 || indeks > liczbaWarstw())
        return nullptr;
    if (!w)
        w = std::make_unique<kvwarstwa>(szerokosc_, wysokosc_);
    else if (w->szerokosc() != szerokosc_ || w->wysokosc() != wysokosc_)
        return nullptr;
    return warstwy_.insert(warstwy_.begin() + indeks, std::move(w))->get();
}

std::unique_ptr<kvwarstwa> kvklatka::wyjmijWarstwe(std::int32_t indeks)
{
    if (!warstwa(indeks))
        return nullptr;
    auto w = std::move(warstwy_[std::size_t(indeks)]);
    warstwy_.erase(warstwy_.begin() + indeks);
    return w;
}

bool kvklatka::przeniesWarstwe(std::int32_t z, std::int32_t na)
{
    if (!warstwa(z) || !warstwa(na))
        return false;
    auto poczatek = warstwy_.begin();
    if (z < na)
        std::rotate(poczatek + z, poczatek + z + 1, poczatek + na + 1);
    else if (z > na)
        std::rotate(poczatek + na, poczatek + z, poczatek + z + 1);
    return true;
}

std::unique_ptr<kvklatka> kvklatka::kopia() const
{
    auto k = std::make_unique<kvklatka>(szerokosc_, wysokosc_, 0);
    k->czas = czas;
    k->warstwy_.reserve(warstwy_.size());
    for (const auto& w : warstwy_)
        k->warstwy_.push_back(std::make_unique<kvwarstwa>(*w));
    return k;
}

void kvklatka::zamienWarstwy(std::int32_t i, std::int32_t j)
{
    if (warstwa(i) && warstwa(j))
        std::swap(warstwy_[std::size_t(i)], warstwy_[std::size_t(j)]);
}

void kvklatka::usunWarstwe(std::int32_t i)
{
    if (warstwa(i))
        warstwy_.erase(warstwy_.begin() + i);
}

bool kvklatka::zmienRozmiar(std::int32_t szerokosc, std::int32_t wysokosc)
{
    if (szerokosc < 1 || wysokosc < 1)
        return false;
    bool wszystkie = true;
    for (auto& w : warstwy_)
        wszystkie = w->zmienRozmiar(szerokosc, wysokosc) && wszystkie;
    szerokosc_ = szerokosc;
    wysokosc_ = wysokosc;
    return wszystkie;
}

std::size_t kvklatka::bajtyNaStercie() const
{
    std::size_t suma = warstwy_.capacity() * sizeof(warstwy_[0]);
    for (const auto& w : warstwy_)
        suma += sizeof(kvwarstwa) + w->bajtyNaStercie();
    return suma;
}
