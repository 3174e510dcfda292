// SPDX-License-Identifier: GPL-3.0-or-later
#include "cele.h"
#include "export/modulwideo.h"

// The video module's code is linked into this target, so the fuzzer sees its coverage.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    UstawModulWideo(kaleidra_wideo_interfejs(WERSJA_MODULU_WIDEO));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar)
{
    SprawdzWideo(dane, rozmiar);
    return 0;
}
