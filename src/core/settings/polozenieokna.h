// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QRect>
#include <optional>

class ListaNazw;

// The main window's place and size (not maximised), kept across runs under the settings key
// "okno_polozenie" as "left,top,width,height". Files written before the key existed have none, and
// a value that is not four numbers, or whose numbers lie beyond MAKS_WSPOLRZEDNEJ, reads as none.
inline constexpr int MAKS_WSPOLRZEDNEJ = 1'000'000;
std::optional<QRect> CzytajPolozenieOkna(const ListaNazw& ustawienia);
void ZapiszPolozenieOkna(ListaNazw& ustawienia, const QRect& polozenie);

// Where to put a remembered window on the screens there are now (their available rectangles).
// When at least `widoczne` of it (a corner to grab) lies on one of `ekrany`: its place, or, when
// it is larger than that screen, the screen's size at most and moved onto it. Else the same size,
// no larger than the first screen, centred on it. Nothing without screens.
std::optional<QRect> DopasujPolozenieOkna(const QRect& zapamietane, const QList<QRect>& ekrany,
                                          const QSize& widoczne = QSize(120, 60));
