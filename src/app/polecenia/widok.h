// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
class KontekstPolecenia;

// Shows the status bar, keyboard map and tool strip as their items are checked.
void PokazPaski(KontekstPolecenia& k);
