// SPDX-License-Identifier: GPL-3.0-or-later
// The one function the module exports: its table, for the version the program asks for.
#include "wideo/wideo.h"

extern "C" __attribute__((visibility("default"))) const InterfejsWideo* kaleidra_wideo_interfejs(int wersja)
{
    static const InterfejsWideo tablica{WERSJA_MODULU_WIDEO, wideo::ZapiszAvi, wideo::ZapiszMp4, wideo::Czytaj};
    return wersja == WERSJA_MODULU_WIDEO ? &tablica : nullptr;
}
