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
// ("krok_pisanie", …), translated where it is shown.
class KrokHistorii : public QUndoCommand {
public:
    KrokHistorii(c64kvfile& dokument, const char* klucz);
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

// The display time of one frame.
class ZmianaCzasuKlatki : public KrokHistorii {
public:
    ZmianaCzasuKlatki(c64kvfile& dokument, std::int32_t klatka, std::int32_t czas);
    void undo() override;
    void redo() override;
    Odrysowanie odrysowanie() const override { return {Odrysowanie::Zakres::Nic, klatka_, -1, {}}; }

private:
    std::int32_t klatka_, przed_, po_;
};

// Name and the two flags of a layer.
class ZmianaWarstwy : public KrokHistorii {
public:
    ZmianaWarstwy(c64kvfile& dokument, const char* klucz, std::int32_t klatka, std::int32_t warstwa, QString nazwa,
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

// A layer put in (`warstwa` given, or a new empty one) or taken out; the one out of the document
// is kept alive here.
class WstawienieWarstwy : public KrokHistorii {
public:
    WstawienieWarstwy(c64kvfile& dokument, std::int32_t klatka, std::int32_t indeks,
                      std::unique_ptr<kvwarstwa> warstwa = nullptr);
    void undo() override;
    void redo() override;
    Odrysowanie odrysowanie() const override { return {Odrysowanie::Zakres::Ekran, klatka_, indeks_, {}}; }
    std::size_t bajtyNaStercie() const override;

private:
    std::int32_t klatka_, indeks_;
    std::unique_ptr<kvwarstwa> warstwa_;
};

class UsuniecieWarstwy : public KrokHistorii {
public:
    UsuniecieWarstwy(c64kvfile& dokument, std::int32_t klatka, std::int32_t indeks);
    void undo() override;
    void redo() override;
    Odrysowanie odrysowanie() const override { return {Odrysowanie::Zakres::Ekran, klatka_, indeks_, {}}; }
    std::size_t bajtyNaStercie() const override;

private:
    std::int32_t klatka_, indeks_;
    std::unique_ptr<kvwarstwa> warstwa_;
};

class PrzeniesienieWarstwy : public KrokHistorii {
public:
    PrzeniesienieWarstwy(c64kvfile& dokument, std::int32_t klatka, std::int32_t z, std::int32_t na);
    void undo() override;
    void redo() override;
    Odrysowanie odrysowanie() const override { return {Odrysowanie::Zakres::Ekran, klatka_, na_, {}}; }

private:
    std::int32_t klatka_, z_, na_;
};

// A frame put in (a copy, or a new one of one empty layer), taken out, or moved.
class WstawienieKlatki : public KrokHistorii {
public:
    WstawienieKlatki(c64kvfile& dokument, std::int32_t indeks, std::unique_ptr<kvklatka> klatka = nullptr);
    void undo() override;
    void redo() override;
    Odrysowanie odrysowanie() const override { return {Odrysowanie::Zakres::Ekran, indeks_, -1, {}}; }
    std::size_t bajtyNaStercie() const override;

private:
    std::int32_t indeks_;
    std::unique_ptr<kvklatka> klatka_;
};

class UsuniecieKlatki : public KrokHistorii {
public:
    UsuniecieKlatki(c64kvfile& dokument, std::int32_t indeks);
    void undo() override;
    void redo() override;
    Odrysowanie odrysowanie() const override { return {Odrysowanie::Zakres::Ekran, indeks_, -1, {}}; }
    std::size_t bajtyNaStercie() const override;

private:
    std::int32_t indeks_;
    std::unique_ptr<kvklatka> klatka_;
};

class PrzeniesienieKlatki : public KrokHistorii {
public:
    PrzeniesienieKlatki(c64kvfile& dokument, std::int32_t z, std::int32_t na);
    void undo() override;
    void redo() override;
    Odrysowanie odrysowanie() const override { return {Odrysowanie::Zakres::Ekran, na_, -1, {}}; }

private:
    std::int32_t z_, na_;
};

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
