// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/historia.h"

#include <algorithm>

namespace {

// What Qt keeps behind every command (its private part with the text), not visible to us.
constexpr std::size_t NARZUT_KROKU = 128;

}  // namespace

// Documents are never const objects: the const only keeps the step's maker from writing.
KrokHistorii::KrokHistorii(const c64kvfile& dokument, const char* klucz) : dokument_(const_cast<c64kvfile&>(dokument))
{
    // The step's text is its key exactly as given, for example "krok_wymiary" for a size change.
    setText(QString::fromLatin1(klucz));
}

// This counts only the base object. Steps that hold heap data add their own share on top of it.
std::size_t KrokHistorii::bajtyNaStercie() const { return sizeof(*this) + NARZUT_KROKU; }

// ---- Cells ----

ZmianaKomorek::ZmianaKomorek(const c64kvfile& dokument, const char* klucz, std::int32_t klatka, std::int32_t warstwa,
                             Seria seria, LatkiKomorek latki)
    : KrokHistorii(dokument, klucz), klatka_(klatka), warstwa_(warstwa), seria_(seria), latki_(std::move(latki))
{
}

// The layer is looked up anew at each undo and redo. When that frame or layer is not there, undo
// and redo do nothing.
kvwarstwa* ZmianaKomorek::Warstwa()
{
    return dokument_.warstwa(klatka_, warstwa_);
}

void ZmianaKomorek::undo()
{
    if (kvwarstwa* w = Warstwa())
        latki_.Wpisz(*w, false);
}

void ZmianaKomorek::redo()
{
    // The transaction wrote the cells before the step was pushed.
    if (zastosowana_) {
        zastosowana_ = false;
        return;
    }
    if (kvwarstwa* w = Warstwa())
        latki_.Wpisz(*w, true);
}

void ZmianaKomorek::Opisz(bool, ZmianySesji& zmiany) const
{
    // The reported area is the same in both directions, so the direction flag is ignored.
    zmiany.komorki.push_back({klatka_, warstwa_, latki_.obszar});
}

std::size_t ZmianaKomorek::bajtyNaStercie() const
{
    // The patches' own heap memory is added to the fixed part.
    return sizeof(*this) + NARZUT_KROKU + latki_.bajtyNaStercie();
}

// ---- Size ----

ZmianaRozmiaru::ZmianaRozmiaru(const c64kvfile& dokument, std::int32_t szerokosc, std::int32_t wysokosc)
    : KrokHistorii(dokument, "krok_wymiary"),
      staraSzerokosc_(dokument.szerokosc()),
      staraWysokosc_(dokument.wysokosc()),
      szerokosc_(szerokosc),
      wysokosc_(wysokosc)
{
    // Saves every cell the new size cuts off, over all frames and layers, row by row in that
    // order; undo reads them back in the same order.
    for (std::int32_t k = 0; k < dokument.liczbaKlatek(); ++k) {
        const kvklatka* klatka = dokument.klatka(k);
        for (std::int32_t i = 0; i < klatka->liczbaWarstw(); ++i) {
            const kvwarstwa* w = klatka->warstwa(i);
            for (std::int32_t r = 0; r < w->wysokosc(); ++r) {
                const kvznak* wiersz = w->wiersz(r);
                // Example: a 40 x 25 layer resized to 30 x 20. Rows 0-19 save columns 30-39 (10
                // cells each) and rows 20-24 save all 40 cells, 400 cells in all. When the layer
                // grows, od equals the width and nothing is saved.
                const std::int32_t od = r < wysokosc ? std::min(szerokosc, w->szerokosc()) : 0;
                odciete_.insert(odciete_.end(), wiersz + od, wiersz + w->szerokosc());
            }
        }
    }
    // After the trim, the capacity that bajtyNaStercie counts matches the saved cells.
    odciete_.shrink_to_fit();
}

// The cut cells are dropped here. Only odciete_ keeps them.
void ZmianaRozmiaru::redo() { dokument_.zmienRozmiar(szerokosc_, wysokosc_); }

void ZmianaRozmiaru::undo()
{
    // The old size must come back first, so each layer again has the width and height the
    // constructor walked. Only then does the running pointer z line up with the saved order.
    dokument_.zmienRozmiar(staraSzerokosc_, staraWysokosc_);
    const kvznak* z = odciete_.data();
    for (std::int32_t k = 0; k < dokument_.liczbaKlatek(); ++k) {
        kvklatka* klatka = dokument_.klatka(k);
        for (std::int32_t i = 0; i < klatka->liczbaWarstw(); ++i) {
            kvwarstwa* w = klatka->warstwa(i);
            for (std::int32_t r = 0; r < w->wysokosc(); ++r) {
                // szerokosc_ and wysokosc_ are the values the constructor's loop used, so each
                // row's od matches the one computed when the cells were saved.
                const std::int32_t od = r < wysokosc_ ? std::min(szerokosc_, w->szerokosc()) : 0;
                std::copy_n(z, w->szerokosc() - od, w->wiersz(r) + od);
                z += w->szerokosc() - od;
            }
        }
    }
}

std::size_t ZmianaRozmiaru::bajtyNaStercie() const
{
    // The capacity is counted rather than the size, because that is what the vector holds on the
    // heap.
    return sizeof(*this) + NARZUT_KROKU + odciete_.capacity() * sizeof(kvznak);
}

// ---- Colours, texts, times, layer fields ----

ZmianaKolorowEkranu::ZmianaKolorowEkranu(const c64kvfile& dokument, std::uint8_t ramka, std::uint8_t tlo)
    : KrokHistorii(dokument, "krok_kolory"), przed_{dokument.kolorRamki, dokument.kolorTla}, po_{ramka, tlo}
{
}

void ZmianaKolorowEkranu::undo()
{
    // Index 0 of each pair is the border colour and index 1 the background colour.
    dokument_.kolorRamki = przed_[0];
    dokument_.kolorTla = przed_[1];
}

void ZmianaKolorowEkranu::redo()
{
    dokument_.kolorRamki = po_[0];
    dokument_.kolorTla = po_[1];
}

ZmianaTekstow::ZmianaTekstow(const c64kvfile& dokument, QString autor, QString nazwa)
    : KrokHistorii(dokument, "krok_teksty"), przed_{dokument.autor, dokument.nazwa}, po_{std::move(autor), std::move(nazwa)}
{
}

void ZmianaTekstow::undo()
{
    // Index 0 of each pair is the author and index 1 the name.
    dokument_.autor = przed_[0];
    dokument_.nazwa = przed_[1];
}

void ZmianaTekstow::redo()
{
    dokument_.autor = po_[0];
    dokument_.nazwa = po_[1];
}

ZmianaCzasowKlatek::ZmianaCzasowKlatek(const c64kvfile& dokument, std::int32_t od, std::vector<std::int32_t> czasy)
    : KrokHistorii(dokument, "krok_czas_klatki"), od_(od), po_(std::move(czasy))
{
    for (std::size_t i = 0; i < po_.size(); ++i) {
        const kvklatka* k = dokument.klatka(od_ + std::int32_t(i));
        // A frame that does not exist takes its new time as its old one. Undo then writes back
        // that same value.
        przed_.push_back(k ? k->czas : po_[i]);
    }
}

void ZmianaCzasowKlatek::Ustaw(const std::vector<std::int32_t>& czasy)
{
    // Frames from od_ onward get the times in order. A missing frame is skipped, and the others
    // are still written.
    for (std::size_t i = 0; i < czasy.size(); ++i)
        if (kvklatka* k = dokument_.klatka(od_ + std::int32_t(i)))
            k->czas = czasy[i];
}

void ZmianaCzasowKlatek::undo() { Ustaw(przed_); }

void ZmianaCzasowKlatek::Opisz(bool, ZmianySesji& zmiany) const
{
    // The range is inclusive: from 3 with two times reports frames 3 to 4.
    zmiany.klatki.push_back({ZmianaKlatek::Rodzaj::Czasy, od_, od_ + std::int32_t(po_.size()) - 1});
}
void ZmianaCzasowKlatek::redo() { Ustaw(po_); }

std::size_t ZmianaCzasowKlatek::bajtyNaStercie() const
{
    // The two time vectors are added to the base estimate.
    return KrokHistorii::bajtyNaStercie() + (przed_.capacity() + po_.capacity()) * sizeof(std::int32_t);
}

ZmianaWarstwy::ZmianaWarstwy(const c64kvfile& dokument, const char* klucz, std::int32_t klatka, std::int32_t warstwa,
                             QString nazwa, bool zablokowana, bool niewidoczna)
    : KrokHistorii(dokument, klucz), klatka_(klatka), warstwa_(warstwa)
{
    // Slot 0 keeps the layer's state before the change and slot 1 the state after it. A missing
    // layer records an empty name and both flags off.
    const kvwarstwa* w = dokument.warstwa(klatka, warstwa);
    nazwa_[0] = w ? w->nazwa : QString();
    zablokowana_[0] = w && w->zablokowana;
    niewidoczna_[0] = w && w->niewidoczna;
    nazwa_[1] = std::move(nazwa);
    zablokowana_[1] = zablokowana;
    niewidoczna_[1] = niewidoczna;
}

void ZmianaWarstwy::Ustaw(const QString& nazwa, bool zablokowana, bool niewidoczna)
{
    if (kvwarstwa* w = dokument_.warstwa(klatka_, warstwa_)) {
        w->nazwa = nazwa;
        w->zablokowana = zablokowana;
        w->niewidoczna = niewidoczna;
    }
}

void ZmianaWarstwy::Opisz(bool, ZmianySesji& zmiany) const
{
    const bool nazwa = nazwa_[0] != nazwa_[1];
    // A name change is reported as Nazwa even when the flags change with it. Only an unchanged
    // name reports Flagi.
    zmiany.warstwy.push_back({nazwa ? ZmianaWarstw::Rodzaj::Nazwa : ZmianaWarstw::Rodzaj::Flagi, klatka_, warstwa_, -1});
}

void ZmianaWarstwy::undo() { Ustaw(nazwa_[0], zablokowana_[0], niewidoczna_[0]); }
void ZmianaWarstwy::redo() { Ustaw(nazwa_[1], zablokowana_[1], niewidoczna_[1]); }

// ---- Layer and frame structure ----

kvwarstwa* StosWarstw::Wstaw(c64kvfile& d, std::int32_t i, std::unique_ptr<kvwarstwa> w) const
{
    // A layer stack works inside the one frame `klatka`. When that frame is gone, Wstaw and Wyjmij
    // give null and Przenies does nothing.
    kvklatka* k = d.klatka(klatka);
    return k ? k->wstawWarstwe(i, std::move(w)) : nullptr;
}

std::unique_ptr<kvwarstwa> StosWarstw::Wyjmij(c64kvfile& d, std::int32_t i) const
{
    kvklatka* k = d.klatka(klatka);
    return k ? k->wyjmijWarstwe(i) : nullptr;
}

void StosWarstw::Przenies(c64kvfile& d, std::int32_t z, std::int32_t na) const
{
    if (kvklatka* k = d.klatka(klatka))
        k->przeniesWarstwe(z, na);
}

std::unique_ptr<kvwarstwa> StosWarstw::Nowy(const c64kvfile& d) const
{
    // A new layer takes the document's width and height.
    return std::make_unique<kvwarstwa>(d.szerokosc(), d.wysokosc());
}

kvklatka* StosKlatek::Wstaw(c64kvfile& d, std::int32_t i, std::unique_ptr<kvklatka> k) const
{
    return d.wstawKlatke(i, std::move(k));
}

std::unique_ptr<kvklatka> StosKlatek::Wyjmij(c64kvfile& d, std::int32_t i) const { return d.wyjmijKlatke(i); }
void StosKlatek::Przenies(c64kvfile& d, std::int32_t z, std::int32_t na) const { d.przeniesKlatke(z, na); }

std::unique_ptr<kvklatka> StosKlatek::Nowy(const c64kvfile& d) const
{
    return std::make_unique<kvklatka>(d.szerokosc(), d.wysokosc(), 1);
}

namespace {
template <class T>
std::size_t BajtyElementu(const std::unique_ptr<T>& e)
{
    // A null element counts nothing. That is the case while the element sits in the document
    // rather than in the step.
    return e ? sizeof(T) + e->bajtyNaStercie() : 0;
}
}  // namespace

template <class Stos>
Wstawienie<Stos>::Wstawienie(const c64kvfile& dokument, Stos stos, std::int32_t indeks, std::unique_ptr<Element> e)
    : KrokHistorii(dokument, Stos::KLUCZE[0]), stos_(stos), indeks_(indeks), element_(std::move(e))
{
    // With no element given, an empty one sized to the document is made here, so redo always has
    // something to insert.
    if (!element_)
        element_ = stos_.Nowy(dokument);
}

template <class Stos>
void Wstawienie<Stos>::redo()
{
    // The element moves into the document and element_ is left empty. If the insert fails, the
    // step marks itself obsolete, and QUndoStack then drops it after this redo.
    if (element_ && !stos_.Wstaw(dokument_, indeks_, std::move(element_)))
        setObsolete(true);
}

template <class Stos>
void Wstawienie<Stos>::undo()
{
    // Undo takes the element back out, so the step owns it while undone and bajtyNaStercie counts
    // it.
    element_ = stos_.Wyjmij(dokument_, indeks_);
}

template <class Stos>
void Wstawienie<Stos>::Opisz(bool cofniecie, ZmianySesji& zmiany) const
{
    // Undoing an insertion is reported as a removal at the same index, and redoing it as an
    // addition.
    if (cofniecie)
        stos_.Usuniety(zmiany, indeks_);
    else
        stos_.Dodany(zmiany, indeks_);
}

template <class Stos>
std::size_t Wstawienie<Stos>::bajtyNaStercie() const
{
    return sizeof(*this) + NARZUT_KROKU + BajtyElementu(element_);
}

template <class Stos>
Usuniecie<Stos>::Usuniecie(const c64kvfile& dokument, Stos stos, std::int32_t indeks)
    : KrokHistorii(dokument, Stos::KLUCZE[1]), stos_(stos), indeks_(indeks)
{
}

template <class Stos>
void Usuniecie<Stos>::redo()
{
    // The removed element stays owned by the step until undo returns it.
    element_ = stos_.Wyjmij(dokument_, indeks_);
}

template <class Stos>
void Usuniecie<Stos>::undo()
{
    // When redo found nothing to take out, undo has nothing to put back.
    if (element_)
        stos_.Wstaw(dokument_, indeks_, std::move(element_));
}

template <class Stos>
void Usuniecie<Stos>::Opisz(bool cofniecie, ZmianySesji& zmiany) const
{
    if (cofniecie)
        stos_.Dodany(zmiany, indeks_);
    else
        stos_.Usuniety(zmiany, indeks_);
}

template <class Stos>
std::size_t Usuniecie<Stos>::bajtyNaStercie() const
{
    return sizeof(*this) + NARZUT_KROKU + BajtyElementu(element_);
}

template <class Stos>
Przeniesienie<Stos>::Przeniesienie(const c64kvfile& dokument, Stos stos, std::int32_t z, std::int32_t na)
    : KrokHistorii(dokument, Stos::KLUCZE[2]), stos_(stos), z_(z), na_(na)
{
}

template <class Stos>
void Przeniesienie<Stos>::Opisz(bool cofniecie, ZmianySesji& zmiany) const
{
    // An undone move is reported from na_ back to z_.
    if (cofniecie)
        stos_.Przeniesiony(zmiany, na_, z_);
    else
        stos_.Przeniesiony(zmiany, z_, na_);
}

// These explicit instantiations make the template members defined in this file exist for both
// stacks. Any other Stos would fail to link.
template class Wstawienie<StosWarstw>;
template class Wstawienie<StosKlatek>;
template class Usuniecie<StosWarstw>;
template class Usuniecie<StosKlatek>;
template class Przeniesienie<StosWarstw>;
template class Przeniesienie<StosKlatek>;

// ---- The history ----

void Historia::Dodaj(std::unique_ptr<KrokHistorii> krok, ZmianySesji& zmiany)
{
    // Any step pushed this way ends an open burst, so later cell patches start a new step.
    seriaOtwarta_ = false;
    // Told before the push: a step that could not apply itself is dropped by it.
    krok->Opisz(false, zmiany);
    // The stack takes ownership of the step and runs its redo during the push.
    stos_.push(krok.release());
    zmiany.historia = true;
}

void Historia::DodajKomorki(const c64kvfile& dokument, const char* klucz, std::int32_t klatka, std::int32_t warstwa,
                            Seria seria, LatkiKomorek latki)
{
    // An empty set of patches adds no step.
    if (latki.puste())
        return;
    // As a burst grows: never into the saved state, and only at the top with nothing to redo.
    if (seria != Seria::Brak && seriaOtwarta_ && stos_.index() == stos_.count() && stos_.index() != stos_.cleanIndex()
        && stos_.index() > 0) {
        // The last done step is widened only when it has the same burst kind, frame and layer.
        // Example: a drag painting ten cells of one layer leaves one step. Dolacz only grows the
        // stored patches and runs no redo, since the cells are already written.
        auto* z = dynamic_cast<ZmianaKomorek*>(const_cast<QUndoCommand*>(stos_.command(stos_.index() - 1)));
        if (z && z->seria() == seria && z->klatka() == klatka && z->warstwa() == warstwa) {
            z->Dolacz(latki);
            return;
        }
    }
    // Push runs redo here, which ZmianaKomorek skips once because the cells are already in place.
    stos_.push(new ZmianaKomorek(dokument, klucz, klatka, warstwa, seria, std::move(latki)));
    // A burst stays open only for a step that has a burst kind.
    seriaOtwarta_ = seria != Seria::Brak;
}

const KrokHistorii* Historia::Krok(int indeks) const
{
    // The cast holds for the steps this class pushes, which are all KrokHistorii.
    return static_cast<const KrokHistorii*>(stos_.command(indeks));
}

std::optional<std::int32_t> Historia::Cofnij(ZmianySesji& zmiany)
{
    // Undo ends any open burst, so the next paint starts a fresh step.
    seriaOtwarta_ = false;
    if (!stos_.canUndo())
        return std::nullopt;
    // The step to undo sits just below the stack index. It is described and its frame read before
    // undo runs, so both see the state the step left behind.
    const KrokHistorii* krok = Krok(stos_.index() - 1);
    krok->Opisz(true, zmiany);
    const std::int32_t klatka = krok->klatka();
    stos_.undo();
    zmiany.historia = true;
    return klatka;
}

std::optional<std::int32_t> Historia::Powtorz(ZmianySesji& zmiany)
{
    seriaOtwarta_ = false;
    if (!stos_.canRedo())
        return std::nullopt;
    // The step to redo sits at the stack index itself.
    const KrokHistorii* krok = Krok(stos_.index());
    krok->Opisz(false, zmiany);
    const std::int32_t klatka = krok->klatka();
    stos_.redo();
    zmiany.historia = true;
    return klatka;
}

std::size_t Historia::bajtyNaStercie() const
{
    std::size_t bajty = 0;
    // Done and undone steps are counted alike, since the stack holds both.
    for (int i = 0; i < stos_.count(); ++i)
        bajty += Krok(i)->bajtyNaStercie();
    return bajty;
}
