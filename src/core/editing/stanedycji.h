// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

class c64kvfile;
class kvwarstwa;

// The part of the main window's state that typing and the permission checks work on. The window
// keeps the fields itself; its handlers copy them in and back around one call into the core.
struct StanEdycji {
    std::int32_t kursorWiersz = 0;
    std::int32_t kursorKolumna = 0;
    std::int32_t zaznaczenieWiersz = 0;  // the selection anchor
    std::int32_t zaznaczenieKolumna = 0;
    std::int32_t aktualnaKlatka = 0;
    std::int32_t aktualnaWarstwa = 0;
    std::int32_t trybKlawiatury = 0;  // 0 normal, 1 Shift, 2 Commodore
    std::int32_t kolorKursora = 14;
    bool przechodzenie = false;
    bool negatyw = false;
    bool zaznaczanie = false;
    bool wklejanie = false;
    bool wypelnianie = false;
    bool tylkoDoOdczytu = false;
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

// The permission checks every changing command asks. Each answers the message keys to show, in
// order (the last one stays visible); an empty list means the command may go on.
//
// May change: the document is not read-only.
QStringList OdmowaZmiany(const StanEdycji& stan);
// May edit the cells of layer `warstwa` of the current frame (-1: the current layer): may change,
// and the layer is visible and unlocked, and no pasted block floats and flood fill is not armed.
// The checks after the first all run, so every failing one reports.
QStringList OdmowaEdycji(const c64kvfile& dokument, const StanEdycji& stan, std::int32_t warstwa = -1);

// Whether a refusal was for a mode that wants the keyboard back on the workspace.
bool OdmowaOddajeFokus(const QStringList& odmowa);
