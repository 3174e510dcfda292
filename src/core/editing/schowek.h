// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/klawiatura.h"
#include "editing/stanedycji.h"
#include "editing/transakcja.h"
#include "model/kvznak.h"
#include "model/obiektplywajacy.h"

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class c64kvfile;

// One copied block of cells, row after row; its position is where it floats while being placed.
class kvschowekpozycja {
public:
    kvschowekpozycja(std::int32_t szerokosc, std::int32_t wysokosc);

    std::int32_t kolumna = 0;  // top-left of the block while it floats; may be negative
    std::int32_t wiersz = 0;

    std::int32_t szerokosc() const { return szerokosc_; }
    std::int32_t wysokosc() const { return wysokosc_; }
    // None (nullptr) outside the block.
    kvznak* znak(std::int32_t wiersz, std::int32_t kolumna);
    const kvznak* znak(std::int32_t wiersz, std::int32_t kolumna) const;
    std::span<kvznak> znaki() { return znaki_; }
    std::span<const kvznak> znaki() const { return znaki_; }

    friend bool operator==(const kvschowekpozycja&, const kvschowekpozycja&) = default;

private:
    std::int32_t szerokosc_;
    std::int32_t wysokosc_;
    std::vector<kvznak> znaki_;
};

// The program's own clipboard. Paste only ever uses the newest block, so only that one is kept:
// `liczbaPozycji` is 0 or 1.
class kvschowek {
public:
    // The new block replaces the one held; nullptr (and nothing changes) for a size below 1.
    kvschowekpozycja* dodajPozycje(std::int32_t szerokosc, std::int32_t wysokosc);
    kvschowekpozycja* dodajPozycje(kvschowekpozycja pozycja);
    std::int32_t liczbaPozycji() const { return pozycja_ ? 1 : 0; }
    kvschowekpozycja* pozycja(std::int32_t i);
    const kvschowekpozycja* pozycja(std::int32_t i) const;
    kvznak* znakPozycji(std::int32_t i, std::int32_t wiersz, std::int32_t kolumna);
    // The block Paste uses, or nullptr when the store is empty.
    const kvschowekpozycja* najnowsza() const { return pozycja_.get(); }

private:
    std::unique_ptr<kvschowekpozycja> pozycja_;
};

// What a clipboard command did.
struct WynikSchowka {
    QStringList komunikaty;                  // message keys in the order shown; the last one stays
    RodzajOdmowy odmowa = RodzajOdmowy::Brak;  // refused (nothing copied, nothing changed), and why
};

// Copies rectangle `p` of layer `warstwa` of frame `klatka` into a new block of the store, cells as
// they are (empty and erased cells stay so). Refused on a hidden layer and for a one-cell rectangle.
WynikSchowka KopiujProstokat(const c64kvfile& dokument, std::int32_t klatka, std::int32_t warstwa, Prostokat p,
                             kvschowek& schowek);
// Copy of the workspace selection (current frame and layer); refused too while a block floats.
WynikSchowka Kopiuj(const c64kvfile& dokument, const StanEdycji& stan, kvschowek& schowek);
// Cut: the permission to edit, Copy, then every cell of the selection emptied through `pisarz` (the
// current layer of the current frame).
WynikSchowka Wytnij(PisarzKomorek& pisarz, const StanEdycji& stan, kvschowek& schowek);

// The pasted block while it floats over layer `warstwa` of the current frame; the renderer draws it.
class BlokPlywajacy final : public ObiektPlywajacy {
public:
    BlokPlywajacy(kvschowekpozycja blok, std::int32_t warstwa);

    kvschowekpozycja blok;  // a copy: the store keeps its own block for the next paste
    std::int32_t warstwaWklejania;

    int warstwa() const override { return warstwaWklejania; }
    QRect obszar() const override { return QRect(blok.kolumna, blok.wiersz, blok.szerokosc(), blok.wysokosc()); }
    kvznak znak(int wiersz, int kolumna) const override;

    // One step of the block, held so that at least one column and one row stay over a workspace of
    // `kolumny` x `wiersze`.
    void Przesun(std::int32_t oWierszy, std::int32_t oKolumn, std::int32_t kolumny, std::int32_t wiersze);
    // The cursor on the block's top-left and the anchor on its bottom-right, each clamped into the
    // workspace, so the selection frames the part of the block over it.
    void UstawZaznaczenie(StanEdycji& stan, std::int32_t kolumny, std::int32_t wiersze) const;
    // Writes the block's written cells through `pisarz` (the block's layer), transparently: empty and
    // erased block cells leave the layer's cells, and cells outside the workspace are dropped.
    void Zatwierdz(PisarzKomorek& pisarz) const;
};

// Paste: the permission to edit, then the newest block floats (`stan.wklejany`) at the top-left
// corner over the current layer; the selection frames it. Nothing floats when refused.
struct WynikWklejenia {
    QStringList komunikaty;
    RodzajOdmowy odmowa = RodzajOdmowy::Brak;
};
WynikWklejenia Wklej(const c64kvfile& dokument, StanEdycji& stan, const kvschowek& schowek);

// A key while the block floats: arrows move it, Enter asks for the commit, Esc for the cancel, any
// other key does nothing. The editing session writes the block on Zatwierdz and drops it on both.
struct WynikUstawiania {
    enum class Dalej { Odswiez, Zatwierdz, Anuluj };
    Dalej dalej = Dalej::Odswiez;
};
WynikUstawiania ObsluzKlawiszWklejania(const c64kvfile& dokument, StanEdycji& stan, const Klawisz& klawisz);

// The MIME type name of blocks on the system clipboard.
inline constexpr char FORMAT_SCHOWKA[] = "Kaleidra Format";
// A block as bytes: "KLDB", version 1, width and height (little-endian int32), then two bytes per
// cell (colour, code) row after row.
QByteArray ZapiszBlok(const kvschowekpozycja& blok);
// The block back from bytes of outside origin; nullopt for anything damaged: wrong marker or
// version, a side below 1 or above 4096, a length that does not match, or a colour byte that no
// cell holds.
std::optional<kvschowekpozycja> CzytajBlok(std::span<const std::uint8_t> dane);
