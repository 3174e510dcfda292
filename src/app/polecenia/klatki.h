// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

struct Uslugi;

// The frame panel's "Gotowe!": the current frame's time from the text of the time field (300 when
// it is not a number; below 1 ms refused with a message). One step of the history.
void UstawCzasKlatki(Uslugi& u, const QString& tekst);
