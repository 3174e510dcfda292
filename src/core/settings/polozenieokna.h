// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QRect>
#include <optional>

class ListaNazw;

// The main window's place and size (not maximised), kept across runs under the settings key
// "okno_polozenie" as "left,top,width,height". Files written before the key existed have none.
std::optional<QRect> CzytajPolozenieOkna(const ListaNazw& ustawienia);
void ZapiszPolozenieOkna(ListaNazw& ustawienia, const QRect& polozenie);

// Where to put a remembered window on the screens there are now: the place as it was when at
// least `widoczne` of it (a corner to grab) lies on one of `ekrany`; else the same size, no
// larger than the first screen, centred on it. Nothing without screens.
std::optional<QRect> DopasujPolozenieOkna(const QRect& zapamietane, const QList<QRect>& ekrany,
                                          const QSize& widoczne = QSize(120, 60));
