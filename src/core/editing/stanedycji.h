// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class BlokPlywajacy;
class c64kvfile;
class kvwarstwa;

// Frees a floating block where its type is known (schowek.cpp).
struct UsunBlok {
    void operator()(BlokPlywajacy* blok) const;
};

// The editor state around the document that typing, the tools and the permission checks work on.
// The editing session holds it and announces every change to it.
struct StanEdycji {
    std::int32_t kursorWiersz = 0;
    std::int32_t kursorKolumna = 0;
    std::int32_t zaznaczenieWiersz = 0;  // the selection anchor
    std::int32_t zaznaczenieKolumna = 0;
    std::int32_t aktualnaKlatka = 0;
    std::int32_t aktualnaWarstwa = 0;
    std::int32_t trybKlawiatury = 0;  // 0 normal, 1 Shift, 2 Commodore
    bool przechodzenie = false;
    bool negatyw = false;
    bool zaznaczanie = false;  // the mouse is selecting
    bool wypelnianie = false;  // flood fill armed
    bool tylkoDoOdczytu = false;
    // The pasted block while it floats; nothing else says that one floats.
    std::unique_ptr<BlokPlywajacy, UsunBlok> wklejany;

    bool wklejanie() const { return wklejany != nullptr; }
};

// An inclusive rectangle of cells.
struct Prostokat {
    std::int32_t wiersz1 = 0;
    std::int32_t kolumna1 = 0;
    std::int32_t wiersz2 = 0;
    std::int32_t kolumna2 = 0;

    bool jedenZnak() const { return wiersz1 == wiersz2 && kolumna1 == kolumna2; }
    friend bool operator==(const Prostokat&, const Prostokat&) = default;
};

// The rectangle spanned by the anchor and the cursor, both ends included.
Prostokat Zaznaczenie(const StanEdycji& stan);

// What kind of refusal a command met, for the window to decide about the keyboard.
enum class RodzajOdmowy {
    Brak,      // allowed
    Plik,      // the document may not change (read-only)
    Warstwa,   // the layer is hidden or locked
    Tryb,      // a pasted block floats or flood fill is armed: the workspace is in the middle of something
    Inna,      // anything else the command itself refuses (nothing selected, an empty clipboard, ...)
};
// The kind of a list of refusal keys of the checks below: a mode wins over a layer, a layer over
// the file.
RodzajOdmowy Rodzaj(const QStringList& odmowa);

// The permission checks every changing command asks. Each answers the message keys to show, in
// order (the last one stays visible); an empty list means the command may go on.
//
// May change: the document is not read-only.
QStringList OdmowaZmiany(const StanEdycji& stan);
// May edit the cells of layer `warstwa` of the current frame (-1: the current layer): may change,
// and the layer is visible and unlocked, and no pasted block floats and flood fill is not armed.
// The checks after the first all run, so every failing one reports.
QStringList OdmowaEdycji(const c64kvfile& dokument, const StanEdycji& stan, std::int32_t warstwa = -1);
