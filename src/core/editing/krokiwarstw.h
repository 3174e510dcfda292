// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/historia.h"
#include "editing/klatki.h"
#include "editing/warstwy.h"

#include <memory>
#include <vector>

// The layer and frame commands change the document at once and report what they did. These turn
// such a report into one history step: the change is taken back and the step made to redo it, so
// pushing the step leaves the document as the command left it. Removed layers and frames move into
// the step whole. nullptr when nothing changed.
std::unique_ptr<KrokHistorii> KrokWarstw(c64kvfile& dokument, ZmianaWarstw& zmiana);
std::unique_ptr<KrokHistorii> KrokKlatek(c64kvfile& dokument, ZmianaKlatek& zmiana);

// The display times of frames `od` .. `od` + czasy.size() - 1, as one step.
class ZmianaCzasowKlatek : public KrokHistorii {
public:
    ZmianaCzasowKlatek(c64kvfile& dokument, std::int32_t od, std::vector<std::int32_t> czasy);
    void undo() override;
    void redo() override;
    Odrysowanie odrysowanie() const override { return {Odrysowanie::Zakres::Nic, od_, -1, {}}; }
    std::size_t bajtyNaStercie() const override;

private:
    void Ustaw(const std::vector<std::int32_t>& czasy);
    std::int32_t od_;
    std::vector<std::int32_t> przed_, po_;
};
