// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "base/geometria.h"
#include "files/zapispliku.h"
#include "model/c64kvfile.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

class ZestawGlifow;

// Still pictures of one frame (PNG, BMP, JPEG) as the editor exports them: background, border, the
// cells of the visible layers, no grid.

struct OpcjeObrazu {
    int klatka = 0;  // 0-based
    WidokEkranu widok{8, true, false};
    bool shifted = false;
};

// The image format of an output file extension ("png", "bmp", "jpg", "jpeg", any case); empty when
// the extension is not a picture this module writes.
QByteArray FormatObrazu(const QString& rozszerzenie);

// Why a picture cannot be made from `dokument` with `opcje` (no such frame; too large, naming the
// largest zoom that fits); empty when it can. Checked before anything is drawn or any file is touched.
QString OdmowaObrazu(const c64kvfile& dokument, const OpcjeObrazu& opcje);

// Draws the frame with the built sheets `glify` and writes it in `format` into `cel`. Returns an
// empty text on success, else the reason; `cel` is then to be discarded.
QString ZapiszObraz(c64kvfile& dokument, const OpcjeObrazu& opcje, const ZestawGlifow& glify,
                    const QByteArray& format, QIODevice& cel);

// The same into the file `sciezka`, through the checked writer: the old file stays on any failure.
WynikZapisu ZapiszPlikObrazu(c64kvfile& dokument, const OpcjeObrazu& opcje, const ZestawGlifow& glify,
                             const QByteArray& format, const QString& sciezka);
