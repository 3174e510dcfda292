// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/krokiwarstw.h"

#include "model/c64kvfile.h"

// Each branch first undoes the command's change on the document, then builds the step whose redo
// applies it again. A missing frame `z.klatka`, or a change with nothing to undo, gives nullptr
// and leaves no step.
std::unique_ptr<KrokHistorii> KrokWarstw(c64kvfile& d, ZmianaWarstw& z)
{
    kvklatka* k = d.klatka(z.klatka);
    if (!k)
        return nullptr;
    using R = ZmianaWarstw::Rodzaj;
    switch (z.rodzaj) {
    case R::Brak:
        return nullptr;
    case R::Dodana: {
        // The command already inserted the layer at `z.na`. It is taken out again and handed to
        // the step, which owns it until redo puts it back.
        std::unique_ptr<kvwarstwa> nowa = k->wyjmijWarstwe(z.na);
        if (!nowa)
            return nullptr;
        return std::make_unique<WstawienieWarstwy>(d, z.klatka, z.na, std::move(nowa));
    }
    case R::Usunieta:
        // The removed layer carried by the report is moved back into the frame at its old index
        // `z.z`. There is no step when the report holds none or the insert is refused.
        if (!z.usunieta || !k->wstawWarstwe(z.z, std::move(z.usunieta)))
            return nullptr;
        return std::make_unique<UsuniecieWarstwy>(d, z.klatka, z.z);
    case R::Przeniesiona:
        // A layer already at the edge: an empty step still marks the document modified.
        k->przeniesWarstwe(z.na, z.z);
        return std::make_unique<PrzeniesienieWarstwy>(d, z.klatka, z.z, z.na);
    case R::Flagi:
    case R::Nazwa: {
        kvwarstwa* w = k->warstwa(z.z);
        if (!w)
            return nullptr;
        // Read before the rollback, so these are the values the command produced. The step
        // receives them to reapply on redo.
        const QString nazwa = w->nazwa;
        const bool zablokowana = w->zablokowana;
        const bool niewidoczna = w->niewidoczna;
        // Flagi restores both flags and Nazwa only the name. If the layer already holds the old
        // values, nothing changed and no step is made.
        if (z.rodzaj == R::Flagi) {
            if (zablokowana == z.zablokowana && niewidoczna == z.niewidoczna)
                return nullptr;
            w->zablokowana = z.zablokowana;
            w->niewidoczna = z.niewidoczna;
        } else {
            if (nazwa == z.staraNazwa)
                return nullptr;
            w->nazwa = z.staraNazwa;
        }
        return std::make_unique<ZmianaWarstwy>(d, "krok_warstwa", z.klatka, z.z, nazwa, zablokowana, niewidoczna);
    }
    }
    return nullptr;
}

// Follows the same undo-then-build pattern as `KrokWarstw`, but for frames of the whole document.
std::unique_ptr<KrokHistorii> KrokKlatek(c64kvfile& d, ZmianaKlatek& z)
{
    using R = ZmianaKlatek::Rodzaj;
    switch (z.rodzaj) {
    case R::Brak:
        return nullptr;
    case R::Dodana: {
        std::unique_ptr<kvklatka> nowa = d.wyjmijKlatke(z.na);
        if (!nowa)
            return nullptr;
        return std::make_unique<WstawienieKlatki>(d, z.na, std::move(nowa));
    }
    case R::Usunieta:
        if (!z.usunieta || !d.wstawKlatke(z.z, std::move(z.usunieta)))
            return nullptr;
        return std::make_unique<UsuniecieKlatki>(d, z.z);
    case R::Przeniesiona:
        // Unlike a layer move, a move onto itself, or one `przeniesKlatke` refuses, produces no
        // step.
        if (z.z == z.na || !d.przeniesKlatke(z.na, z.z))
            return nullptr;
        return std::make_unique<PrzeniesienieKlatki>(d, z.z, z.na);
    case R::Czasy: {
        // `z.stareCzasy` holds the times of consecutive frames starting at `z.od`. The loop saves
        // each current time in `nowe`, writes the old time back, and notes whether any pair
        // differed.
        std::vector<std::int32_t> nowe;
        bool rozne = false;
        for (std::size_t i = 0; i < z.stareCzasy.size(); ++i) {
            kvklatka* k = d.klatka(z.od + std::int32_t(i));
            if (!k)
                return nullptr;
            nowe.push_back(k->czas);
            rozne = rozne || k->czas != z.stareCzasy[i];
            k->czas = z.stareCzasy[i];
        }
        if (!rozne)
            return nullptr;
        // One changed frame gets the single-frame step; several frames share one
        // `ZmianaCzasowKlatek`. An empty `stareCzasy` leaves `rozne` false, so no step is made.
        if (nowe.size() == 1)
            return std::make_unique<ZmianaCzasuKlatki>(d, z.od, nowe.front());
        return std::make_unique<ZmianaCzasowKlatek>(d, z.od, std::move(nowe));
    }
    }
    return nullptr;
}

ZmianaCzasowKlatek::ZmianaCzasowKlatek(c64kvfile& dokument, std::int32_t od, std::vector<std::int32_t> czasy)
    : KrokHistorii(dokument, "krok_czas_klatki"), od_(od), po_(std::move(czasy))
{
    // Called after `KrokKlatek` has restored the old times, so `przed_` reads them from the
    // document. A missing frame copies its value from `po_`, so undo writes back the same value
    // redo does.
    for (std::size_t i = 0; i < po_.size(); ++i) {
        const kvklatka* k = dokument.klatka(od_ + std::int32_t(i));
        przed_.push_back(k ? k->czas : po_[i]);
    }
}

void ZmianaCzasowKlatek::Ustaw(const std::vector<std::int32_t>& czasy)
{
    // Frames no longer present in the document are skipped.
    for (std::size_t i = 0; i < czasy.size(); ++i)
        if (kvklatka* k = dokument_.klatka(od_ + std::int32_t(i)))
            k->czas = czasy[i];
}

void ZmianaCzasowKlatek::undo() { Ustaw(przed_); }
void ZmianaCzasowKlatek::redo() { Ustaw(po_); }

std::size_t ZmianaCzasowKlatek::bajtyNaStercie() const
{
    // Counts the vectors' capacity, not their size, since capacity is what they hold on the heap.
    return KrokHistorii::bajtyNaStercie() + (przed_.capacity() + po_.capacity()) * sizeof(std::int32_t);
}
