// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/stanedycji.h"
#include "model/kvznak.h"

#include <cstdint>
#include <vector>

class c64kvfile;
class kvwarstwa;

// The bursts of small edits that undo as one step: a transaction of the same kind on the same layer
// continues the step before it while its burst lasts.
enum class Seria {
    Brak = 0,     // a step of its own
    Pisanie,      // typing
    Wymazywanie,  // Backspace and Space
    Zawijanie,    // arrows in the edge wrap tool
    Pioro,        // the motion events of one pen stroke
};

// Rectangles of one layer's cells before and after a change: what a cell step keeps. The rectangles
// of one transaction never overlap; those of a burst may, so they are put back in reverse order.
struct LatkiKomorek {
    struct Latka {
        Prostokat p;
        std::uint32_t poczatek;  // index of the rectangle's first "before" cell in `komorki`
    };
    std::vector<Latka> latki;
    std::vector<kvznak> komorki;  // per rectangle: its cells before, then after, row after row
    Prostokat obszar;             // the union of the rectangles

    bool puste() const { return latki.empty(); }
    // Appends the rectangles of a later transaction.
    void Dolacz(const LatkiKomorek& pozniejsze);
    // Writes every rectangle's cells after (`poZmianie`) or before the change into the layer.
    void Wpisz(kvwarstwa& warstwa, bool poZmianie) const;
    std::size_t bajtyNaStercie() const;
};

// The writer one transaction of the session hands out (SesjaEdycji::Edytuj): the only way to change
// cells. It writes into one layer of one frame and records, as it goes, the cells each write is about
// to change; when the transaction ends, the cells that really differ become the history's step and
// the session's notice. Reading goes through the document as it is now.
class PisarzKomorek {
public:
    PisarzKomorek(c64kvfile& dokument, std::int32_t klatka, std::int32_t warstwa, const char* klucz,
                  Seria seria = Seria::Brak);
    PisarzKomorek(const PisarzKomorek&) = delete;
    PisarzKomorek& operator=(const PisarzKomorek&) = delete;

    const c64kvfile& dokument() const { return dokument_; }
    std::int32_t klatka() const { return klatka_; }
    std::int32_t warstwa() const { return warstwa_; }
    // The layer written, nullptr when the frame or layer does not exist (every write then does nothing).
    const kvwarstwa* warstwaDoOdczytu() const { return odczyt_; }
    std::int32_t szerokosc() const;
    std::int32_t wysokosc() const;
    // The cell as it is now; nullptr outside the layer.
    const kvznak* znak(std::int32_t wiersz, std::int32_t kolumna) const;

    // One cell; nothing outside the layer.
    void Zapisz(std::int32_t wiersz, std::int32_t kolumna, kvznak wartosc);
    // Columns `od` .. `do_` of row `wiersz` to be written in place: their pointer (column `od`), or
    // nullptr when the span is not wholly inside the layer. Only those columns may be written through it.
    kvznak* Wiersz(std::int32_t wiersz, std::int32_t od, std::int32_t do_);

    // The step's name (a language key, "krok_pisanie") and the burst it may continue, when the edit
    // finds out only as it goes (typing or erasing).
    void Opisz(const char* klucz, Seria seria = Seria::Brak);
    const char* klucz() const { return klucz_; }
    Seria seria() const { return seria_; }

    // The rectangles of the cells that differ now from before the first write; the records are
    // used up. Empty when nothing changed.
    LatkiKomorek Zakoncz();

private:
    struct Odcinek {
        std::int32_t od, do_;
        std::uint32_t przed;  // index of the cell of column `od` before the change, in `przed_`
    };
    struct ZapisWiersza {
        std::int32_t wiersz;
        std::vector<Odcinek> odcinki;  // sorted, apart by at least one column
    };
    void Zapamietaj(std::int32_t wiersz, std::int32_t od, std::int32_t do_);

    c64kvfile& dokument_;
    std::int32_t klatka_;
    std::int32_t warstwa_;
    const kvwarstwa* odczyt_;
    kvwarstwa* zapis_ = nullptr;  // made real (a deferred empty layer) only by the first write
    const char* klucz_;
    Seria seria_;
    std::vector<ZapisWiersza> wiersze_;
    std::vector<std::int32_t> indeksWiersza_;  // per row of the layer: its record, -1 for none
    std::vector<kvznak> przed_;                // the cells before, per span
};
