// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "base/listanazw.h"

#include <QString>
#include <optional>

// The reference picture a document is traced over, remembered per document file in the settings:
// "podklad_dokumentN", "podklad_obrazN" and "podklad_kryciaN" (N = 1 … MAKS_PODKLADOW), the document
// used last first. A document without a file name has nothing remembered.
inline constexpr int MAKS_PODKLADOW = 16;
inline constexpr int DOMYSLNE_KRYCIE_PODKLADU = 50;  // percent

struct PodkladDokumentu {
    QString obraz;                            // the picture file
    int krycie = DOMYSLNE_KRYCIE_PODKLADU;    // opacity in percent, 0-100
    friend bool operator==(const PodkladDokumentu&, const PodkladDokumentu&) = default;
};

// The reference remembered for `dokument`; nullopt when there is none (or no name).
std::optional<PodkladDokumentu> CzytajPodklad(const ListaNazw& ustawienia, const QString& dokument);
// Remembers `podklad` for `dokument` first in the list (nullopt forgets it); the oldest entry past
// MAKS_PODKLADOW goes. Names a settings line cannot hold (a line break) are not remembered.
void ZapiszPodklad(ListaNazw& ustawienia, const QString& dokument, const std::optional<PodkladDokumentu>& podklad);
