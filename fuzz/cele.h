// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each fuzz target does with one input; shared with the corpus replay test.
#include <cstddef>
#include <cstdint>

// A project file: read it; whatever reads without fault must write back to bytes that read the same.
// The same bytes also go through every cell reader, which must all agree with the plain one.
void SprawdzQlm(const std::uint8_t* dane, std::size_t rozmiar);
// A compressed data file: unpack it and read the lines as a Name=Value list.
void SprawdzSpakowany(const std::uint8_t* dane, std::size_t rozmiar);
// The unpacked text of a data file, read as a language file, a settings file, a colour file and
// a character table.
void SprawdzDane(const std::uint8_t* dane, std::size_t rozmiar);
// A block from the system clipboard: read it; a block that reads must write back to the same bytes.
void SprawdzSchowek(const std::uint8_t* dane, std::size_t rozmiar);
// Other tools' files and our own programs (Petmate, C source, SEQ, PRG): read them; a document that
// reads must be sound (size, colours, frames) and within the limits given to the reader.
void SprawdzPetmate(const std::uint8_t* dane, std::size_t rozmiar);
void SprawdzZrodloC(const std::uint8_t* dane, std::size_t rozmiar);
void SprawdzSeq(const std::uint8_t* dane, std::size_t rozmiar);
void SprawdzPrg(const std::uint8_t* dane, std::size_t rozmiar);
// A GIF (still or animated) and a picture in any format Qt reads, turned into a few cells.
void SprawdzGif(const std::uint8_t* dane, std::size_t rozmiar);
void SprawdzObraz(const std::uint8_t* dane, std::size_t rozmiar);
// A video in any container and codec FFmpeg reads, turned into a few cells.
void SprawdzWideo(const std::uint8_t* dane, std::size_t rozmiar);
