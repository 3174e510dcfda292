// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "export/c64/ekranc64.h"
#include "model/c64kvfile.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// Output for the real machine: a runnable program (.prg), a PETSCII stream (.seq) and assembler
// data (.asm), each of the 40 x 25 screen taken from the document at an origin.

enum class SkladniaAsm {
    Ca65,  // ".byte" rows
    Acme,  // "!byte" rows: ACME knows no ".byte"
};

struct OpcjeC64 {
    std::int32_t kolumna = 0;  // the document cell shown at the top left of the C64 screen
    std::int32_t wiersz = 0;
    bool shifted = false;      // the lower/upper case set instead of upper case/graphics
    std::int32_t klatka = 0;   // the still a SEQ stream prints (out of range: the first frame)
    SkladniaAsm skladnia = SkladniaAsm::Ca65;
};

enum class BladC64 {
    Brak,
    ZaDuzo,  // the program would not fit in the C64's memory; nothing was written
    Zapis,   // the device did not take every byte
};

struct WynikC64 {
    BladC64 blad = BladC64::Brak;
    QString klucz;            // language key of the message, empty on success
    QStringList argumenty;    // values for %1, %2 ... of the message
    QString tekst;            // the message in English, for logs and the command line
    std::int32_t klatkiMieszczace = 0;  // ZaDuzo: how many first frames would fit
    bool ok() const { return blad == BladC64::Brak; }
};

inline constexpr char KLUCZ_C64_ZA_DUZO[] = "c64_za_duzo";
inline constexpr char KLUCZ_C64_BLAD_ZAPISU[] = "c64_blad_zapisu";
// A written program whose frames stay on screen longer than their time (a warning: %1 the frames).
inline constexpr char KLUCZ_C64_ZA_WOLNO[] = "c64_za_wolno";

// A program loaded at $0801 with a BASIC SYS line: the player and the screens of every frame.
// When writing a frame takes longer than the time of the one shown before it, the program is
// written and the result carries KLUCZ_C64_ZA_WOLNO naming the frames shown too long.
WynikC64 ZapiszPrg(const c64kvfile& dokument, const OpcjeC64& opcje, QIODevice& cel);
// The PETSCII stream that prints frame `opcje.klatka` on a cleared screen without scrolling.
WynikC64 ZapiszSeq(const c64kvfile& dokument, const OpcjeC64& opcje, QIODevice& cel);
// Labelled byte rows: colours, set, frame count and times, and every frame's codes and colours.
WynikC64 ZapiszAsm(const c64kvfile& dokument, const OpcjeC64& opcje, QIODevice& cel);

// The bytes of the program, or empty with `wynik` filled when it would not fit.
QByteArray ProgramC64(const c64kvfile& dokument, const OpcjeC64& opcje, WynikC64& wynik);
QByteArray StrumienSeq(const c64kvfile& dokument, const OpcjeC64& opcje);
QByteArray TekstAsm(const c64kvfile& dokument, const OpcjeC64& opcje);

// Where programs live on the C64: from the BASIC start up to the I/O area; the player's data
// start past its second screen.
inline constexpr std::uint32_t ADRES_PROGRAMU = 0x0801;
inline constexpr std::uint32_t ADRES_DANYCH = 0x1000;
inline constexpr std::uint32_t KONIEC_PAMIECI = 0xD000;
// A PAL frame in CPU clock cycles: 63 cycles a raster line, 312 lines.
inline constexpr std::int64_t CYKLE_LINII = 63;
inline constexpr std::int64_t LINIE_PAL = 312;
inline constexpr std::int64_t CYKLE_RAMKI_PAL = CYKLE_LINII * LINIE_PAL;
// One record of the player's data: the time in PAL frames (0: until a key), then the runs that
// turn screen `stary` into `nowy`, codes first, colours second.
QByteArray RekordC64(const EkranC64& stary, const EkranC64& nowy, std::uint16_t czas);
// PAL frames (20 ms each, at least one) for a frame time in milliseconds.
std::uint16_t RamkiPal(std::int32_t milisekundy);

// An upper bound of the CPU cycles the player spends on one run list (screen or colour RAM) at
// `przebiegi`, up to its end mark.
std::int64_t CyklePrzebiegow(const std::uint8_t* przebiegi, std::size_t rozmiar);
// Clock cycles from the vertical blank at which the player starts writing (line $FB) until the CPU
// has run `cykle` cycles: the VIC stops the CPU for 40 cycles on each of the 25 lines that fetch a
// text row (lines 51, 59 ... 243).
std::int64_t CzasProcesora(std::int64_t cykle);
// PAL frames each frame of the animation stays on screen as the player plays it in its loop: its
// rounded time, or longer when writing the next frame takes longer (the first frame: the longer of
// its first showing and its showing after the loop). Empty for a still.
std::vector<std::int32_t> RamkiPokazuC64(const c64kvfile& dokument, const OpcjeC64& opcje);
