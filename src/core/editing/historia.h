// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/stanedycji.h"
#include "editing/transakcja.h"
#include "editing/zmiany.h"
#include "model/c64kvfile.h"

#include <QString>
#include <QUndoCommand>
#include <QUndoStack>
#include <memory>
#include <optional>
#include <vector>

// One undoable step over a document. `text()` is the language key of the step's name
// ("krok_pisanie", …), translated where it is shown. A step is made from the document as it is
// (read only: commands that answer steps may not change it) and changes it only when the history
// applies it. It tells what applying it, or taking it back, changes, for the session's notice.
class KrokHistorii : public QUndoCommand {
public:
    KrokHistorii(const c64kvfile& dokument, const char* klucz);
    // What redo (or undo, `cofniecie`) changes in the document.
    virtual void Opisz(bool cofniecie, ZmianySesji& zmiany) const = 0;
    // The frame the step belongs to, which undo and redo bring into view; -1 for the whole document
    // or for what the picture does not show (frame times, texts).
    virtual std::int32_t klatka() const { return -1; }
    // Heap bytes the step holds, itself included.
    virtual std::size_t bajtyNaStercie() const;

protected:
    c64kvfile& dokument_;
};

// Cells of one layer before and after, as a transaction of the session recorded them while it wrote
// (the first redo of the push does nothing: the cells are written already). A later transaction of
// the same burst on the same layer adds its cells to the step at the top instead of a new step.
class ZmianaKomorek : public KrokHistorii {
public:
    ZmianaKomorek(const c64kvfile& dokument, const char* klucz, std::int32_t klatka, std::int32_t warstwa, Seria seria,
                  LatkiKomorek latki);
    std::int32_t warstwa() const { return warstwa_; }
    Seria seria() const { return seria_; }
    void Dolacz(const LatkiKomorek& latki) { latki_.Dolacz(latki); }

    void undo() override;
    void redo() override;
    void Opisz(bool cofniecie, ZmianySesji& zmiany) const override;
    std::int32_t klatka() const override { return klatka_; }
    std::size_t bajtyNaStercie() const override;

private:
    kvwarstwa* Warstwa();

    std::int32_t klatka_;
    std::int32_t warstwa_;
    Seria seria_;
    bool zastosowana_ = true;
    LatkiKomorek latki_;
};

// The workspace size. Cells a smaller size cuts off are kept, per layer, to be put back.
class ZmianaRozmiaru : public KrokHistorii {
public:
    ZmianaRozmiaru(const c64kvfile& dokument, std::int32_t szerokosc, std::int32_t wysokosc);
    void undo() override;
    void redo() override;
    void Opisz(bool, ZmianySesji& zmiany) const override { zmiany.pola |= PoleDokumentu::Rozmiar; }
    std::size_t bajtyNaStercie() const override;

private:
    std::int32_t staraSzerokosc_, staraWysokosc_, szerokosc_, wysokosc_;
    std::vector<kvznak> odciete_;  // every layer's cut-off cells, layer after layer, row after row
};

// Border and background colour.
class ZmianaKolorowEkranu : public KrokHistorii {
public:
    ZmianaKolorowEkranu(const c64kvfile& dokument, std::uint8_t ramka, std::uint8_t tlo);
    void undo() override;
    void redo() override;
    void Opisz(bool, ZmianySesji& zmiany) const override { zmiany.pola |= PoleDokumentu::Kolory; }

private:
    std::uint8_t przed_[2], po_[2];
};

// Author and name of the document.
class ZmianaTekstow : public KrokHistorii {
public:
    ZmianaTekstow(const c64kvfile& dokument, QString autor, QString nazwa);
    void undo() override;
    void redo() override;
    void Opisz(bool, ZmianySesji& zmiany) const override { zmiany.pola |= PoleDokumentu::Teksty; }

private:
    QString przed_[2], po_[2];
};

// The display times of frames `od` .. `od` + czasy.size() - 1 (the timing tool), or of one frame.
class ZmianaCzasowKlatek : public KrokHistorii {
public:
    ZmianaCzasowKlatek(const c64kvfile& dokument, std::int32_t od, std::vector<std::int32_t> czasy);
    ZmianaCzasowKlatek(const c64kvfile& dokument, std::int32_t klatka, std::int32_t czas)
        : ZmianaCzasowKlatek(dokument, klatka, std::vector<std::int32_t>{czas})
    {
    }
    void undo() override;
    void redo() override;
    void Opisz(bool cofniecie, ZmianySesji& zmiany) const override;
    std::size_t bajtyNaStercie() const override;

private:
    void Ustaw(const std::vector<std::int32_t>& czasy);
    std::int32_t od_;
    std::vector<std::int32_t> przed_, po_;
};

// Name and the two flags of a layer.
class ZmianaWarstwy : public KrokHistorii {
public:
    ZmianaWarstwy(const c64kvfile& dokument, const char* klucz, std::int32_t klatka, std::int32_t warstwa, QString nazwa,
                  bool zablokowana, bool niewidoczna);
    void undo() override;
    void redo() override;
    void Opisz(bool cofniecie, ZmianySesji& zmiany) const override;
    std::int32_t klatka() const override { return klatka_; }

private:
    void Ustaw(const QString& nazwa, bool zablokowana, bool niewidoczna);
    std::int32_t klatka_, warstwa_;
    QString nazwa_[2];
    bool zablokowana_[2], niewidoczna_[2];
};

// Where a structure step works: the layer stack of one frame, or the document's frames. Each puts
// an element in at an index (nullptr when it could not), takes one out, moves one, makes a new
// empty one, tells the change for the session's notice and the frame the step belongs to.
struct StosWarstw {
    using Element = kvwarstwa;
    static constexpr const char* KLUCZE[3] = {"krok_nowa_warstwa", "krok_usun_warstwe", "krok_przenies_warstwe"};
    std::int32_t klatka;
    kvwarstwa* Wstaw(c64kvfile& d, std::int32_t i, std::unique_ptr<kvwarstwa> w) const;
    std::unique_ptr<kvwarstwa> Wyjmij(c64kvfile& d, std::int32_t i) const;
    void Przenies(c64kvfile& d, std::int32_t z, std::int32_t na) const;
    std::unique_ptr<kvwarstwa> Nowy(const c64kvfile& d) const;  // empty, unnamed, unlocked, visible
    void Dodany(ZmianySesji& z, std::int32_t i) const { z.warstwy.push_back({ZmianaWarstw::Rodzaj::Dodana, klatka, -1, i}); }
    void Usuniety(ZmianySesji& z, std::int32_t i) const { z.warstwy.push_back({ZmianaWarstw::Rodzaj::Usunieta, klatka, i, -1}); }
    void Przeniesiony(ZmianySesji& z, std::int32_t od, std::int32_t na) const
    {
        z.warstwy.push_back({ZmianaWarstw::Rodzaj::Przeniesiona, klatka, od, na});
    }
    std::int32_t Klatka(std::int32_t) const { return klatka; }
};

struct StosKlatek {
    using Element = kvklatka;
    static constexpr const char* KLUCZE[3] = {"krok_nowa_klatka", "krok_usun_klatke", "krok_przenies_klatke"};
    kvklatka* Wstaw(c64kvfile& d, std::int32_t i, std::unique_ptr<kvklatka> k) const;
    std::unique_ptr<kvklatka> Wyjmij(c64kvfile& d, std::int32_t i) const;
    void Przenies(c64kvfile& d, std::int32_t z, std::int32_t na) const;
    std::unique_ptr<kvklatka> Nowy(const c64kvfile& d) const;  // one empty layer, the default time
    void Dodany(ZmianySesji& z, std::int32_t i) const { z.klatki.push_back({ZmianaKlatek::Rodzaj::Dodana, -1, i}); }
    void Usuniety(ZmianySesji& z, std::int32_t i) const { z.klatki.push_back({ZmianaKlatek::Rodzaj::Usunieta, i, -1}); }
    void Przeniesiony(ZmianySesji& z, std::int32_t od, std::int32_t na) const
    {
        z.klatki.push_back({ZmianaKlatek::Rodzaj::Przeniesiona, od, na});
    }
    std::int32_t Klatka(std::int32_t i) const { return i; }
};

// An element put in: the one given or a new empty one. While out of the document (before redo,
// after undo) the step keeps it alive.
template <class Stos>
class Wstawienie : public KrokHistorii {
public:
    using Element = typename Stos::Element;
    Wstawienie(const c64kvfile& dokument, Stos stos, std::int32_t indeks, std::unique_ptr<Element> e = nullptr);
    void undo() override;
    void redo() override;
    void Opisz(bool cofniecie, ZmianySesji& zmiany) const override;
    std::int32_t klatka() const override { return stos_.Klatka(indeks_); }
    std::size_t bajtyNaStercie() const override;

private:
    Stos stos_;
    std::int32_t indeks_;
    std::unique_ptr<Element> element_;
};

// An element taken out, kept here until undo puts it back.
template <class Stos>
class Usuniecie : public KrokHistorii {
public:
    using Element = typename Stos::Element;
    Usuniecie(const c64kvfile& dokument, Stos stos, std::int32_t indeks);
    void undo() override;
    void redo() override;
    void Opisz(bool cofniecie, ZmianySesji& zmiany) const override;
    std::int32_t klatka() const override { return stos_.Klatka(indeks_); }
    std::size_t bajtyNaStercie() const override;

private:
    Stos stos_;
    std::int32_t indeks_;
    std::unique_ptr<Element> element_;
};

// An element moved from `z` to `na`, the ones between shifted by one (equal indexes: a step that
// changes nothing).
template <class Stos>
class Przeniesienie : public KrokHistorii {
public:
    Przeniesienie(const c64kvfile& dokument, Stos stos, std::int32_t z, std::int32_t na);
    void undo() override { stos_.Przenies(dokument_, na_, z_); }
    void redo() override { stos_.Przenies(dokument_, z_, na_); }
    void Opisz(bool cofniecie, ZmianySesji& zmiany) const override;
    std::int32_t klatka() const override { return stos_.Klatka(na_); }

private:
    Stos stos_;
    std::int32_t z_, na_;
};

extern template class Wstawienie<StosWarstw>;
extern template class Wstawienie<StosKlatek>;
extern template class Usuniecie<StosWarstw>;
extern template class Usuniecie<StosKlatek>;
extern template class Przeniesienie<StosWarstw>;
extern template class Przeniesienie<StosKlatek>;

using WstawienieWarstwy = Wstawienie<StosWarstw>;
using UsuniecieWarstwy = Usuniecie<StosWarstw>;
using PrzeniesienieWarstwy = Przeniesienie<StosWarstw>;
using WstawienieKlatki = Wstawienie<StosKlatek>;
using UsuniecieKlatki = Usuniecie<StosKlatek>;
using PrzeniesienieKlatki = Przeniesienie<StosKlatek>;

// The edit history of one document: undo, redo and the clean mark (the state last saved or
// opened). "Modified" is the distance from that mark. Only the editing session changes it.
class Historia {
public:
    Historia() = default;
    Historia(const Historia&) = delete;
    Historia& operator=(const Historia&) = delete;

    // Pushes and applies a step; `zmiany` gets what it changed.
    void Dodaj(std::unique_ptr<KrokHistorii> krok, ZmianySesji& zmiany);
    // Cells a transaction already wrote: they continue the step at the top when it belongs to the
    // same burst on the same layer and the burst is still open, else they make a new step.
    void DodajKomorki(const c64kvfile& dokument, const char* klucz, std::int32_t klatka, std::int32_t warstwa,
                      Seria seria, LatkiKomorek latki);
    // Ends the current burst: the next typing or erasing starts a step of its own.
    void ZamknijSerie() { seriaOtwarta_ = false; }

    bool MoznaCofnac() const { return stos_.canUndo(); }
    bool MoznaPowtorzyc() const { return stos_.canRedo(); }
    // Undoes or redoes one step and tells what it changed; answers the step's frame (-1 for the
    // whole document), nothing when there was no step.
    std::optional<std::int32_t> Cofnij(ZmianySesji& zmiany);
    std::optional<std::int32_t> Powtorz(ZmianySesji& zmiany);
    // Language keys of the step undo / redo would take, empty when none.
    QString KluczCofniecia() const { return stos_.undoText(); }
    QString KluczPowtorzenia() const { return stos_.redoText(); }

    bool czysta() const { return stos_.isClean(); }
    void OznaczCzysta() { stos_.setClean(); }
    // No state of the history is the one on disk (a document brought back from elsewhere).
    void OznaczNiezapisana() { stos_.resetClean(); }
    std::int32_t liczbaKrokow() const { return stos_.count(); }
    std::int32_t indeks() const { return stos_.index(); }
    std::size_t bajtyNaStercie() const;

private:
    const KrokHistorii* Krok(int indeks) const;
    QUndoStack stos_;
    bool seriaOtwarta_ = false;
};
