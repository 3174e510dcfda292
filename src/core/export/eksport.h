// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "display/ekran.h"
#include "display/paleta.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QIODevice;

// What an animation writer reports. `anulowano` when the progress callback asked to stop; the
// device then holds a partial file the caller throws away (an uncommitted QSaveFile).
struct WynikEksportu {
    bool ok = true;
    bool anulowano = false;
    QString blad;  // the reason, empty unless a write or the encoder failed

    static WynikEksportu Blad(QString tekst) { return {false, false, std::move(tekst)}; }
    static WynikEksportu Anulowany() { return {false, true, {}}; }
};

// Called after every written frame with the frames done and the total (and now and then inside a
// frame that takes long to write); false stops the export.
using PostepEksportu = std::function<bool(int zrobione, int wszystkie)>;

// The frames of an animation as the writers take them. `obraz(k)` answers frame k as an RGB32
// picture of `rozmiar` (a null picture fails the export); `czas(k)` its display time in ms.
struct ZrodloKlatek {
    int liczba = 0;
    QSize rozmiar;
    int pikselC64 = 1;  // picture pixels per C64 pixel across (the cell size / 8)
    Paleta paleta = DOMYSLNA_PALETA;
    std::function<QImage(int)> obraz;
    std::function<int(int)> czas;
};

// The document's frames rendered afresh as the export draws them: background, border when shown,
// the visible layers and a floating block over its layer; never the grid, cursor or selection.
// The scene and everything it points to must outlive the source and stay unchanged while in use.
ZrodloKlatek KlatkiDokumentu(const ScenaEkranu& scena, const WidokEkranu& widok);

// The still picture: the current frame as the workspace shows it, with the grid when it is shown,
// without the cursor frame and the selection block. Null when it cannot be rendered.
QImage ObrazStopklatki(const ScenaEkranu& scena, const WidokEkranu& widok);

// The writers. Each writes one whole file into `plik`, a device open for writing and seekable
// (AVI and MP4 go back to fill in their headers); every failed write is reported with the device's
// reason. They never show anything.

// Animated GIF: one global table of the sixteen palette colours; each frame after the first is the
// smallest rectangle that differs from the one before, opaque, not disposed; delays in hundredths
// from OpoznieniaGif; the "NETSCAPE2.0" loop extension (repeat forever) when there are two frames or more.
WynikEksportu ZapiszGif(QIODevice& plik, const ZrodloKlatek& klatki, const PostepEksportu& postep = {});

// AVI of uncompressed BGR24 frames (OpenDML index for large files), rate 1000 and scale T = KrokAvi
// of the frame times; each frame is written PowtorzeniaKlatki(czas, T) times.
WynikEksportu ZapiszAvi(QIODevice& plik, const ZrodloKlatek& klatki, const PostepEksportu& postep = {});

// MP4 of H.264 (libx264, yuv420p), scaled by SkalaMp4 with nearest neighbour; each frame is shown for
// exactly its own time (presentation times in milliseconds).
WynikEksportu ZapiszMp4(QIODevice& plik, const ZrodloKlatek& klatki, const PostepEksportu& postep = {});

// Pushes what a file device still buffers to the system; empty on success, else the reason. The
// writers end with it, so a write that fails only at the end is still reported.
QString OproznijUrzadzenie(QIODevice& plik);

// The timing rules, shared by the writers and their tests.
// A display time as the writers use it: 0 or below counts as 1 ms.
int CzasKlatki(int czas);
// Every frame's display time, in order.
std::vector<int> CzasyZrodla(const ZrodloKlatek& klatki);
// The GIF delays in hundredths. Each frame's end is rounded to the nearest hundredth of its exact
// time from the start of the loop (a half upwards), and a delay is the step between two rounded
// ends: the remainder of one frame is carried into the next, so no end is more than 5 ms off and
// the loop lasts its exact time to the hundredth. A time is first capped at 655350 ms, the longest
// delay a GIF holds.
std::vector<int> OpoznieniaGif(const std::vector<int>& czasy);
// The AVI step T in ms: the greatest common divisor of the frame times, so that round times come
// out exact, but never below KROK_AVI_MIN (each sample is a whole picture in the file).
inline constexpr int KROK_AVI_MIN = 10;
int KrokAvi(const std::vector<int>& czasy);
// How many T-long AVI samples a frame of `czas` ms takes: round(czas / T), at least 1 (exact when
// T divides it).
int PowtorzeniaKlatki(int czas, int T);
// The whole-number factor of the MP4 picture: the least that makes one C64 pixel an even number
// of video pixels across, at least 2, so colours never mix in the halved chroma planes.
int SkalaMp4(int pikselC64);
