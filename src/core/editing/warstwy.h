// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/historia.h"
#include "editing/stanedycji.h"
#include "model/kvwarstwa.h"

#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>
#include <memory>

class c64kvfile;
class ListaNazw;

// The outcome of a layer command. The command only reads the document: the change is `krok`, one
// step for the edit history, which makes it when pushed (the step tells the layer list what changed
// in the stack). Then the session takes the indexes and the window shows the messages in order (the
// last stays).
struct WynikWarstwy {
    QStringList komunikaty;
    bool odmowa = false;              // refused: nothing to change
    std::int32_t aktualnaWarstwa = 0; // the new current layer
    std::int32_t warstwaWklejania = -1; // the layer of the floating block (unchanged unless moved)
    std::unique_ptr<KrokHistorii> krok;  // nullptr when refused or nothing changes
};

// The name of a new layer: the language's `vt_nowawarstwa` followed by " (hh:mm:ss)".
QString NazwaNowejWarstwy(const ListaNazw& jezyk, const QTime& czas);

// The seven commands that change the stack refuse on a read-only file and while a block floats
// (`stan.wklejany`). The new layer is empty, unlocked and visible.
//
// Above the current layer; the new layer becomes current.
WynikWarstwy DodajWarstweWyzej(const c64kvfile& dokument, const StanEdycji& stan, const QString& nazwa);
// Below the current layer; the new layer takes the current index, so it is current.
WynikWarstwy DodajWarstweNizej(const c64kvfile& dokument, const StanEdycji& stan, const QString& nazwa);
// Refused for the last layer of the frame and for a locked layer; the layer below becomes current
// (the one above when the bottom layer was deleted).
WynikWarstwy UsunWarstwe(const c64kvfile& dokument, const StanEdycji& stan);

enum class RuchWarstwy { NaGore, Wyzej, Nizej, NaDol };
// The current layer moves and stays current; at the edge nothing moves but there is still a step
// (the document is marked modified) and a redraw.
WynikWarstwy PrzeniesWarstwe(const c64kvfile& dokument, const StanEdycji& stan, RuchWarstwy ruch);

// Go to the layer above (`wyzej`) or below. Works on read-only files too. While a block floats it
// follows onto the new current layer when that layer is unlocked and visible; otherwise it stays
// with a message. Never marks the document modified.
WynikWarstwy PrzejdzDoWarstwy(const c64kvfile& dokument, const StanEdycji& stan, bool wyzej,
                              std::int32_t warstwaWklejania);
// Lock / unlock the current layer. While a block floats an unlocked layer cannot be locked, and an
// unlocked one takes the block when it is visible.
WynikWarstwy PrzelaczBlokade(const c64kvfile& dokument, const StanEdycji& stan, std::int32_t warstwaWklejania);
// Show / hide the current layer, with the same rules for a floating block.
WynikWarstwy PrzelaczWidocznosc(const c64kvfile& dokument, const StanEdycji& stan, std::int32_t warstwaWklejania);

// Rename layer `warstwa` of the current frame to the text as typed; the language's placeholder for
// an unnamed layer (`vt_beznazwy`) gives an unnamed layer. Refused on a read-only file.
WynikWarstwy ZmienNazweWarstwy(const c64kvfile& dokument, const StanEdycji& stan, std::int32_t warstwa,
                               const QString& tekst, const ListaNazw& jezyk);

// Where going to frame `numerKlatki` lands: that frame (clamped to the sequence), and layer
// `numerWarstwy` clamped to its top layer (0 for a negative index).
struct CelKlatki {
    std::int32_t klatka = 0;
    std::int32_t warstwa = 0;
    bool pierwsza = true;   // the frame buttons of "earlier" are disabled
    bool ostatnia = true;   // the frame buttons of "later" are disabled
    friend bool operator==(const CelKlatki&, const CelKlatki&) = default;
};
CelKlatki PrzejdzDoKlatki(const c64kvfile& dokument, std::int32_t numerKlatki, std::int32_t numerWarstwy);
// The same for a sequence of `liczbaKlatek` frames whose target frame holds `liczbaWarstw` layers:
// where a frame command lands once its step is applied.
CelKlatki PrzejdzDoKlatki(std::int32_t liczbaKlatek, std::int32_t numerKlatki, std::int32_t liczbaWarstw,
                          std::int32_t numerWarstwy);
