// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Inside import: pictures coming one by one (a still, GIF frames, video frames) made into a document.
#include "import/import.h"

#include <QImage>

// Takes one picture and the time it is shown, in milliseconds; false stops the reader.
using KlatkaObrazu = std::function<bool(const QImage& obraz, std::int32_t czas)>;
// Gives every frame in order to `klatka`, until it answers false. Answers the reader's error, or a
// result with BladImportu::Brak. It may be called twice and must then give the same frames.
using CzytnikKlatek = std::function<WynikImportu(const KlatkaObrazu& klatka)>;

// Converts every frame with `opcje`. With a given background one pass; with TLO_AUTO the
// background with the least error over all frames is chosen, from the candidates of every frame
// kept in memory, or, for an animation too long to keep them, by reading the frames a second time.
WynikImportu ZbudujAnimacje(const CzytnikKlatek& czytnik, const OpcjeImportu& opcje, const TablicaZnakow& tablica,
                            const PostepImportu& postep, const LimityImportu& limity);

// The frames of a GIF and of a video file.
CzytnikKlatek CzytnikGif(const QByteArray& dane, const LimityImportu& limity);
CzytnikKlatek CzytnikWideo(const QString& sciezka, const LimityImportu& limity);
// A still picture through Qt's readers, its size checked before its pixels are decoded.
WynikImportu CzytajObraz(const QByteArray& dane, const LimityImportu& limity, QImage& obraz);

// The bytes of a file for a reader, or the reason it cannot have them: not a regular file, larger
// than `limit` (refused before anything is read).
WynikImportu CzytajBajty(const QString& sciezka, std::uint64_t limit, QByteArray& dane);
