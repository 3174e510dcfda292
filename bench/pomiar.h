// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared scaffolding of the benchmarks: timing and the registry of printed ratios.
#include "model/tablicaznakow.h"

#include <functional>
#include <string>

// Mean seconds of one call of `f`, the best of several rounds of at least 20 ms each.
double Czas(const std::function<void()>& f);

// A ratio printed as NAME=VALUE after the benchmark tables.
struct Wskaznik {
    Wskaznik(std::string nazwa, std::function<double()> licz);
};

#define KALEIDRA_WSKAZNIK(nazwa, funkcja) static const Wskaznik wskaznik_##funkcja(nazwa, funkcja)

// The shipped character table, read once as files/ reads it.
const TablicaZnakow& TablicaWysylana();
