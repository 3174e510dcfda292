// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/tablicaznakow.h"
#include "files/otwarcie.h"
#include "import/konwersja.h"
#include "model/c64kvfile.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// Bringing work in: pictures, animated GIFs and videos turned into PETSCII, and the files of other
// PETSCII tools (Petmate, C source arrays, SEQ streams) and our own C64 programs read back.
// Every reader takes regular files only, checks sizes before it allocates, and names the line or
// byte where a file goes wrong. Nothing here shows anything: results carry an English text for
// the command-line tool and a code for the editor's own words.

enum class BladImportu {
    Brak,
    Plik,            // the file could not be read at all; `powod` tells why
    ZaDuzy,          // larger than import takes (file, picture, frames); `tekst` names the limit
    NieznanyFormat,  // no reader knows the file
    Uszkodzony,      // a fault in the content; `tekst` names the line or byte
    Anulowano,       // the progress callback asked to stop
    ZleOpcje,        // a size or background out of range (OdmowaOpcji)
};

struct WynikImportu {
    std::unique_ptr<c64kvfile> dokument;  // set only on success
    bool shifted = false;  // the character set the work is drawn in: the file's, or the one chosen
    BladImportu blad = BladImportu::Brak;
    PowodOdczytu powod = PowodOdczytu::Brak;
    QString tekst;  // why, in English, one line; empty on success
    bool udany() const { return dokument != nullptr; }

    static WynikImportu Blad(BladImportu blad, QString tekst)
    {
        WynikImportu w;
        w.blad = blad;
        w.tekst = std::move(tekst);
        return w;
    }
};

// Called after every frame converted with the frames done and all there are (0 while not known);
// false stops the import, which then answers BladImportu::Anulowano.
using PostepImportu = std::function<bool(int zrobione, int wszystkie)>;

// The bounds every reader keeps before it allocates or works; the fuzz targets pass smaller ones.
struct LimityImportu {
    std::uint64_t bajtyPliku = std::uint64_t(64) << 20;     // tool files and animated GIFs
    std::uint64_t bajtyObrazu = std::uint64_t(256) << 20;   // still pictures
    std::uint64_t pikseleObrazu = std::uint64_t(64) << 20;  // one decoded picture or frame
    std::uint64_t pikseleRazem = std::uint64_t(16) << 30;   // every frame of an animation, decoded
    std::int32_t klatki = 20000;                            // frames of one document
    std::uint64_t komorki = std::uint64_t(64) << 20;        // cells of one document, every frame
};

// The largest size in cells a picture is turned into: the picture prepared for matching takes
// 13 bytes a pixel.
inline constexpr std::int32_t MAKS_BOK_IMPORTU = 1024;
inline constexpr std::int64_t MAKS_KOMOREK_IMPORTU = 65536;

enum class RodzajWejscia {
    Projekt,  // .qlm, read by the project reader, not here
    Obraz,    // PNG, JPEG, BMP and the rest Qt reads
    Gif,      // GIF, still or animated
    Wideo,    // a video file FFmpeg reads
    Petmate,  // .petmate
    ZrodloC,  // .c / .h arrays
    Seq,      // .seq
    Prg,      // .prg written by this program
};

// The kind of input by the file's extension (case ignored): .qlm, .petmate, .c/.h, .seq, .prg,
// .gif, the video extensions; anything else is taken for a picture.
RodzajWejscia RozpoznajWejscie(const QString& sciezka);
// Pictures, GIFs and videos are matched against the character images; the tool files are not.
bool ObrazDoDopasowania(RodzajWejscia rodzaj);
// "PNG", "Petmate" ... for messages.
QString NazwaRodzaju(RodzajWejscia rodzaj);

// Why `opcje` cannot be used (a size out of range, a background above 15); empty when they can.
QString OdmowaOpcji(const OpcjeImportu& opcje);

// Imports the file at `sciezka` as `rodzaj` (RozpoznajWejscie's, normally). Pictures, GIFs and
// videos use `opcje` and the character images `tablica`; the tool files bring their own size,
// colours and character set. A .qlm is refused here (NieznanyFormat): it is no import.
WynikImportu ImportujPlik(const QString& sciezka, RodzajWejscia rodzaj, const OpcjeImportu& opcje,
                          const TablicaZnakow& tablica, const PostepImportu& postep = {},
                          const LimityImportu& limity = {});

// The picture a preview converts (KonwertujObraz): a still picture, or the first frame of a GIF
// or video, as the import reads it. Null with `blad` filled when the file cannot give one.
QImage ObrazPodgladu(const QString& sciezka, RodzajWejscia rodzaj, WynikImportu& blad, const LimityImportu& limity = {});

// The readers over bytes already in memory (the fuzz targets and tests call these).
WynikImportu CzytajPetmate(const QByteArray& dane, const LimityImportu& limity = {});
WynikImportu CzytajZrodloC(const QByteArray& dane, const LimityImportu& limity = {});
WynikImportu CzytajSeq(const QByteArray& dane, const LimityImportu& limity = {});
WynikImportu CzytajPrg(const QByteArray& dane, const LimityImportu& limity = {});
WynikImportu ImportujObraz(const QByteArray& dane, const OpcjeImportu& opcje, const TablicaZnakow& tablica,
                           const LimityImportu& limity = {});
WynikImportu ImportujGif(const QByteArray& dane, const OpcjeImportu& opcje, const TablicaZnakow& tablica,
                         const PostepImportu& postep = {}, const LimityImportu& limity = {});
// Videos through FFmpeg (linked as the video export is): from a regular file, or from bytes. Every
// frame becomes a frame shown until the next one starts; FFmpeg never opens other files or URLs.
WynikImportu ImportujWideo(const QString& sciezka, const OpcjeImportu& opcje, const TablicaZnakow& tablica,
                           const PostepImportu& postep = {}, const LimityImportu& limity = {});
WynikImportu ImportujWideo(const QByteArray& dane, const OpcjeImportu& opcje, const TablicaZnakow& tablica,
                           const PostepImportu& postep = {}, const LimityImportu& limity = {});
