// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/stanedycji.h"
#include "model/c64kvfile.h"

#include <QString>
#include <QUndoCommand>
#include <QUndoStack>
#include <memory>
#include <optional>
#include <vector>

// What a step touched, so undo and redo redraw only that.
struct Odrysowanie {
    enum class Zakres {
        Nic,      // nothing on screen (texts, frame times)
        Komorki,  // `prostokat` of frame `klatka`
        Ekran,    // the whole picture (structure, size)
        Znaki,    // the glyph sheets too (screen colours)
    };
    Zakres zakres = Zakres::Ekran;
    std::int32_t klatka = 0;    // -1 for steps of the whole document, which leave the frame shown
    std::int32_t warstwa = -1;  // the layer the step belongs to, -1 when none
    Prostokat prostokat;
};

// One undoable step over a document. `text()` is the language key of the step's name
// ("krok_pisanie", …), translated where it is shown. A step is made from the document as it is
// (read only: commands that answer steps may not change it) and changes it only when the history
// applies it.
class KrokHistorii : public QUndoCommand {
public:
    KrokHistorii(const c64kvfile& dokument, const char* klucz);
    virtual Odrysowanie odrysowanie() const = 0;
    // Heap bytes the step holds, itself included.
    virtual std::size_t bajtyNaStercie() const;

protected:
    c64kvfile& dokument_;
};

// Cells of rectangles of one layer, before and after. Recorded around an edit that already
// happened (`Zacznij` before, `Zakoncz` after); the first redo of the push does nothing.
// Steps of the same kind (typing, erasing, edge wrapping) on the same layer merge while their burst
// lasts.
class ZmianaKomorek : public KrokHistorii {
public:
    enum Rodzaj { Inna = -1, Pisanie = 1, Wymazywanie = 2, Zawijanie = 3 };

    ZmianaKomorek(c64kvfile& dokument, const char* klucz, std::int32_t klatka, std::int32_t warstwa,
                  Rodzaj rodzaj = Inna);
    // Records the cells of `p` (inside the layer) as they are before the edit.
    void Zacznij(const Prostokat& p);
    // Records the same cells after the edit; false (and the patch dropped) when they did not change.
    bool Zakoncz();
    std::int32_t klatka() const { return klatka_; }
    std::int32_t warstwa() const { return warstwa_; }

    void undo() override;
    void redo() override;
    int id() const override { return rodzaj_; }
    bool mergeWith(const QUndoCommand* inny) override;
    Odrysowanie odrysowanie() const override;
    std::size_t bajtyNaStercie() const override;

    bool nowaSeria = true;  // set by the history: may not merge into the step before it

private:
    struct Latka {
        Prostokat p;
        std::uint32_t poczatek;  // index of the patch's first "before" cell in `komorki_`
    };
    void Wpisz(bool poZmianie);
    kvwarstwa* Warstwa();

    std::int32_t klatka_;
    std::int32_t warstwa_;
    Rodzaj rodzaj_;
    bool zastosowana_ = true;
    std::vector<Latka> latki_;
    std::vector<kvznak> komorki_;  // per patch: its cells before, then after
    Prostokat obszar_;             // union of the patches
};

// The workspace size. Cells a smaller size cuts off are kept, per layer, to be put back.
class ZmianaRozmiaru : public KrokHistorii {
public:
    ZmianaRozmiaru(c64kvfile& dokument, std::int32_t szerokosc, std::int32_t wysokosc);
    void undo() override;
    void redo() override;
    Odrysowanie odrysowanie() const override { return {Odrysowanie::Zakres::Ekran, -1, -1, {}}; }
    std::size_t bajtyNaStercie() const override;

private:
    std::int32_t staraSzerokosc_, staraWysokosc_, szerokosc_, wysokosc_;
    std::vector<kvznak> odciete_;  // every layer's cut-off cells, layer after layer, row after row
};

// Border and background colour.
class ZmianaKolorowEkranu : public KrokHistorii {
public:
    ZmianaKolorowEkranu(c64kvfile& dokument, std::uint8_t ramka, std::uint8_t tlo);
    void undo() override;
    void redo() override;
    Odrysowanie odrysowanie() const override { return {Odrysowanie::Zakres::Znaki, -1, -1, {}}; }

private:
    std::uint8_t przed_[2], po_[2];
};

// Author and name of the document.
class ZmianaTekstow : public KrokHistorii {
public:
    ZmianaTekstow(c64kvfile& dokument, QString autor, QString nazwa);
    void undo() override;
    void redo() override;
    Odrysowanie odrysowanie() const override { return {Odrysowanie::Zakres::Nic, -1, -1, {}}; }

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
    Odrysowanie odrysowanie() const override { return {Odrysowanie::Zakres::Nic, od_, -1, {}}; }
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
    Odrysowanie odrysowanie() const override { return {Odrysowanie::Zakres::Ekran, klatka_, warstwa_, {}}; }

private:
    void Ustaw(const QString& nazwa, bool zablokowana, bool niewidoczna);
    std::int32_t klatka_, warstwa_;
    QString nazwa_[2];
    bool zablokowana_[2], niewidoczna_[2];
};

// Where a structure step works: the layer stack of one frame, or the document's frames. Each puts
// an element in at an index (nullptr when it could not), takes one out, moves one, makes a new
// empty one and tells what to redraw for an index.
struct StosWarstw {
    using Element = kvwarstwa;
    static constexpr const char* KLUCZE[3] = {"krok_nowa_warstwa", "krok_usun_warstwe", "krok_przenies_warstwe"};
    std::int32_t klatka;
    kvwarstwa* Wstaw(c64kvfile& d, std::int32_t i, std::unique_ptr<kvwarstwa> w) const;
    std::unique_ptr<kvwarstwa> Wyjmij(c64kvfile& d, std::int32_t i) const;
    void Przenies(c64kvfile& d, std::int32_t z, std::int32_t na) const;
    std::unique_ptr<kvwarstwa> Nowy(const c64kvfile& d) const;  // empty, unnamed, unlocked, visible
    Odrysowanie Odrysuj(std::int32_t i) const { return {Odrysowanie::Zakres::Ekran, klatka, i, {}}; }
};

struct StosKlatek {
    using Element = kvklatka;
    static constexpr const char* KLUCZE[3] = {"krok_nowa_klatka", "krok_usun_klatke", "krok_przenies_klatke"};
    kvklatka* Wstaw(c64kvfile& d, std::int32_t i, std::unique_ptr<kvklatka> k) const;
    std::unique_ptr<kvklatka> Wyjmij(c64kvfile& d, std::int32_t i) const;
    void Przenies(c64kvfile& d, std::int32_t z, std::int32_t na) const;
    std::unique_ptr<kvklatka> Nowy(const c64kvfile& d) const;  // one empty layer, the default time
    Odrysowanie Odrysuj(std::int32_t i) const { return {Odrysowanie::Zakres::Ekran, i, -1, {}}; }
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
    Odrysowanie odrysowanie() const override { return stos_.Odrysuj(indeks_); }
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
    Odrysowanie odrysowanie() const override { return stos_.Odrysuj(indeks_); }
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
    Odrysowanie odrysowanie() const override { return stos_.Odrysuj(na_); }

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
// opened). "Modified" is the distance from that mark.
class Historia {
public:
    Historia() = default;
    Historia(const Historia&) = delete;
    Historia& operator=(const Historia&) = delete;
    // A history going away tells no one: its listeners may be going away with it.
    ~Historia() { stos_.blockSignals(true); }

    // Pushes and applies a step (or, for a recorded cell change, keeps what already happened).
    void Dodaj(std::unique_ptr<KrokHistorii> krok);
    // Ends the current burst: the next typing or erasing starts a step of its own.
    void ZamknijSerie() { seriaOtwarta_ = false; }
    // The step at the top that a cell change of this kind on this layer would merge into, to be
    // extended in place (typing then costs no new step per key); none when it would not merge.
    ZmianaKomorek* OtwartaSeria(ZmianaKomorek::Rodzaj rodzaj, std::int32_t klatka, std::int32_t warstwa);

    bool MoznaCofnac() const { return stos_.canUndo(); }
    bool MoznaPowtorzyc() const { return stos_.canRedo(); }
    // Undoes or redoes one step; answers what to redraw, or nothing when there was no step.
    std::optional<Odrysowanie> Cofnij();
    std::optional<Odrysowanie> Powtorz();
    // Language keys of the step undo / redo would take, empty when none.
    QString KluczCofniecia() const { return stos_.undoText(); }
    QString KluczPowtorzenia() const { return stos_.redoText(); }

    bool czysta() const { return stos_.isClean(); }
    void OznaczCzysta() { stos_.setClean(); }
    std::int32_t liczbaKrokow() const { return stos_.count(); }
    std::size_t bajtyNaStercie() const;

    // Signals of the stack (cleanChanged, indexChanged) for the window.
    QUndoStack& stos() { return stos_; }

private:
    const KrokHistorii* Krok(int indeks) const;
    QUndoStack stos_;
    bool seriaOtwarta_ = false;
};
