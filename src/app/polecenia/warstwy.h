// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <cstdint>

struct Uslugi;

// The layer list's own actions, shared with the menu commands: toggling the eye (`widocznosc`) or
// the padlock of the current layer, and renaming a layer of the current frame. Each answers whether
// the document changed (one step of the history when it did).
bool PrzelaczWarstwe(Uslugi& u, bool widocznosc);
bool ZmienNazweWarstwy(Uslugi& u, std::int32_t warstwa, const QString& tekst);
