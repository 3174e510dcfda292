// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Inside the video module: the functions its table hands out.
#include "export/modulwideo.h"

namespace wideo {

WynikEksportu ZapiszAvi(QIODevice& plik, const ZrodloKlatek& klatki, const PostepEksportu& postep);
WynikEksportu ZapiszMp4(QIODevice& plik, const ZrodloKlatek& klatki, const PostepEksportu& postep);
WynikWideo Czytaj(const BajtyWideo& bajty, std::uint64_t rozmiar, std::uint64_t pikseleObrazu,
                  std::uint64_t pikseleRazem, const KlatkaWideo& klatka);

}  // namespace wideo
