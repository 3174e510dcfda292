// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// What the model's objects take on the heap, so that a reader can tell from the counts in a file,
// before it builds anything, whether the document would fit in memory. Each figure is an upper
// estimate for the C library's allocator (a block rounded up with its bookkeeping); the tests hold
// the estimates against measured use.

// The heap a block of `bajty` bytes takes.
std::uint64_t PrzydzialSterty(std::uint64_t bajty);
// A text decoded from `bajtyUtf8` bytes of UTF-8 (nothing for an empty one).
std::uint64_t KosztTekstu(std::int64_t bajtyUtf8);
// A layer of `komorki` cells; its name and its place in the frame's list (KosztKlatki) not included.
std::uint64_t KosztWarstwy(std::uint64_t komorki);
// A frame with room for `liczbaWarstw` layers in its list, grown one at a time as a reader adds
// them; the layers themselves not included. A frame stored without layers is KosztKlatki(0).
std::uint64_t KosztKlatki(std::int64_t liczbaWarstw);
// The document's list of `liczba` frames, made at once by a reader that knows the count.
std::uint64_t KosztListyKlatek(std::int64_t liczba);
// A block of `liczba` records, their texts not included.
std::uint64_t KosztObiektow(std::int64_t liczba);
