// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The video module: everything that goes through FFmpeg (writing AVI and MP4, reading video files)
// lives in a library of our own, libkaleidra-wideo, loaded the first time a video is written or
// read. A program that never touches a video never maps FFmpeg's libraries.
#include "export/eksport.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

// Raised whenever the table below changes in any way; a module of another version is refused.
inline constexpr int WERSJA_MODULU_WIDEO = 1;
// The file and its one exported function.
inline constexpr char PLIK_MODULU_WIDEO[] = "libkaleidra-wideo.so";
inline constexpr char WEJSCIE_MODULU_WIDEO[] = "kaleidra_wideo_interfejs";

// What reading a video answers: the kind of fault and an English line, empty on success.
enum class BladWideo { Brak, ZaDuzy, NieznanyFormat, Uszkodzony };
struct WynikWideo {
    BladWideo blad = BladWideo::Brak;
    QString tekst;
};

// The bytes of the video: `ile` bytes from `od` (fewer at the end, none past it), or nothing when
// they cannot be read.
using BajtyWideo = std::function<std::optional<QByteArray>(std::uint64_t od, std::uint64_t ile)>;
// One decoded frame and the milliseconds it is shown; false stops the reading.
using KlatkaWideo = std::function<bool(const QImage& obraz, std::int32_t czas)>;

struct InterfejsWideo {
    int wersja;
    // The writers of eksport.h.
    WynikEksportu (*zapiszAvi)(QIODevice& plik, const ZrodloKlatek& klatki, const PostepEksportu& postep);
    WynikEksportu (*zapiszMp4)(QIODevice& plik, const ZrodloKlatek& klatki, const PostepEksportu& postep);
    // Every frame of the video of `rozmiar` bytes, in order, to `klatka`; pictures above
    // `pikseleObrazu` or frames above `pikseleRazem` pixels together are refused as too large.
    WynikWideo (*czytaj)(const BajtyWideo& bajty, std::uint64_t rozmiar, std::uint64_t pikseleObrazu,
                         std::uint64_t pikseleRazem, const KlatkaWideo& klatka);
};

// The module's entry point: its table when it speaks `wersja`, else nullptr.
extern "C" const InterfejsWideo* kaleidra_wideo_interfejs(int wersja);

// The folders the running program looks for the module in: its own folder (a build, a portable
// copy), then the installed library folder of its prefix.
QStringList FolderyModuluWideo();

// Loads the module from the first of `foldery` that holds it. nullptr and, in `blad`, why (the
// places searched, or what was wrong with the file found) when there is none to use.
const InterfejsWideo* ZaladujModulWideo(const QStringList& foldery, QString& blad);

// The running program's module, loaded on the first call and kept; nullptr and the reason as above.
const InterfejsWideo* ModulWideo(QString& blad);

// For a program that links the module's code itself (the fuzz targets): the table to use instead
// of loading the library.
void UstawModulWideo(const InterfejsWideo* modul);
