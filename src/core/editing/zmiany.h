// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/stanedycji.h"

#include <QFlags>
#include <cstdint>
#include <vector>

// What changed in the stack of layers of one frame.
struct ZmianaWarstw {
    enum class Rodzaj {
        Brak,          // nothing in the document changes
        Dodana,        // a layer is put in at `na`
        Usunieta,      // the layer at `z` is taken out
        Przeniesiona,  // the layer at `z` goes to `na` (equal when it is already at the edge)
        Flagi,         // layer `z` has its lock or visibility toggled
        Nazwa,         // layer `z` is renamed
    };
    Rodzaj rodzaj = Rodzaj::Brak;
    std::int32_t klatka = 0;
    std::int32_t z = -1;
    std::int32_t na = -1;
    friend bool operator==(const ZmianaWarstw&, const ZmianaWarstw&) = default;
};

// What changed in the document's list of frames.
struct ZmianaKlatek {
    enum class Rodzaj {
        Dodana,        // a frame is put in at `na`
        Usunieta,      // the frame at `z` is taken out
        Przeniesiona,  // the frame at `z` goes to `na`
        Czasy,         // frames `z` .. `na` have new display times
    };
    Rodzaj rodzaj = Rodzaj::Dodana;
    std::int32_t z = -1;
    std::int32_t na = -1;
    friend bool operator==(const ZmianaKlatek&, const ZmianaKlatek&) = default;
};

// The document's own fields.
enum class PoleDokumentu : unsigned {
    Rozmiar = 1,  // the workspace size (every layer's cells too)
    Kolory = 2,   // border and background colour
    Teksty = 4,   // author, name, first-save date
};
Q_DECLARE_FLAGS(PolaDokumentu, PoleDokumentu)
Q_DECLARE_OPERATORS_FOR_FLAGS(PolaDokumentu)

// The parts of the editor state around the document.
enum class CzescStanu : unsigned {
    Kursor = 1,        // cursor or selection anchor
    Klatka = 2,        // the current frame
    Warstwa = 4,       // the current layer
    Tryby = 8,         // keyboard mode, reverse video, edge crossing
    Wklejanie = 16,    // a pasted block appeared, moved, changed layer or went
    Wypelnianie = 32,  // flood fill armed or disarmed
    Plik = 64,         // file name or the read-only flag
};
Q_DECLARE_FLAGS(CzesciStanu, CzescStanu)
Q_DECLARE_OPERATORS_FOR_FLAGS(CzesciStanu)

// Everything one operation of the editing session changed, announced once the session is
// consistent again (frame, layer and cursor inside the document). Undo and redo are announced the
// same way as the edits themselves.
struct ZmianySesji {
    // Cells of layer `warstwa` of frame `klatka` inside `prostokat` may differ from before.
    struct Komorki {
        std::int32_t klatka = 0;
        std::int32_t warstwa = 0;
        Prostokat prostokat;
        friend bool operator==(const Komorki&, const Komorki&) = default;
    };
    std::vector<Komorki> komorki;
    std::vector<ZmianaWarstw> warstwy;
    std::vector<ZmianaKlatek> klatki;
    PolaDokumentu pola;
    CzesciStanu stan;
    bool historia = false;  // steps taken, undone or redone, or the saved mark moved

    // The document itself changed (not only the state around it).
    bool dokumentu() const { return !komorki.empty() || !warstwy.empty() || !klatki.empty() || pola; }
    bool puste() const { return !dokumentu() && !stan && !historia; }
};
