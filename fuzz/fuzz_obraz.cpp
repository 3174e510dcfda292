// SPDX-License-Identifier: GPL-3.0-or-later
#include "cele.h"

// libFuzzer entry point; every input goes to the shared picture check.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar)
{
    SprawdzObraz(dane, rozmiar);
    return 0;
}
