// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/c64kvfile.h"

#include <QIODevice>

// The document as one JSON object (size, colours, texts, records, and for each frame its time and
// its layers' names, flags and count of coloured cells), written in pieces as it goes, so a
// document of a million frames never sits in memory as text. False when `cel` refused a write.
bool ZapiszOpisJson(const c64kvfile& dokument, QIODevice& cel);
