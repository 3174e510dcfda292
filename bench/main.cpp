// SPDX-License-Identifier: GPL-3.0-or-later
#include "pomiar.h"

#include "files/tablicaznakow.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
// The vector is a function-local static, so Wskaznik objects built during static initialisation in
// other files find it already constructed.
std::vector<std::pair<std::string, std::function<double()>>>& Wskazniki()
{
    static std::vector<std::pair<std::string, std::function<double()>>> w;
    return w;
}
}  // namespace

Wskaznik::Wskaznik(std::string nazwa, std::function<double()> licz)
{
    Wskazniki().emplace_back(std::move(nazwa), std::move(licz));
}

double Czas(const std::function<void()>& f)
{
    using zegar = std::chrono::steady_clock;
    // There are five rounds, and each repeats f until at least 20 ms have passed. The lowest mean
    // per call is kept: 8 calls taking 24 ms give 3 ms.
    double najlepszy = 1e30;
    for (int runda = 0; runda < 5; ++runda) {
        int n = 0;
        const auto start = zegar::now();
        std::chrono::duration<double> uplynelo{};
        do {
            f();
            ++n;
            uplynelo = zegar::now() - start;
        } while (uplynelo.count() < 0.02);
        najlepszy = std::min(najlepszy, uplynelo.count() / n);
    }
    return najlepszy;
}

int main(int argc, char** argv)
{
    // Windows are measured on the offscreen platform unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // It is created before any benchmark or ratio runs, since those build windows.
    QApplication aplikacja(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // KALEIDRA_RATIOS=text limits the printed ratios to those whose name contains the text.
    const QByteArray wybrane = qgetenv("KALEIDRA_RATIOS");
    // Ratios run after the tables, in registration order, and only the selected ones are computed.
    for (const auto& [nazwa, licz] : Wskazniki())
        if (wybrane.isEmpty() || nazwa.find(wybrane.constData()) != std::string::npos)
            std::printf("%s=%.3f\n", nazwa.c_str(), licz());
    return 0;
}

const TablicaZnakow& TablicaWysylana()
{
    // The table is read from the data directory once, on the first call.
    static const TablicaZnakow tablica = [] {
        TablicaZnakow t;
        WczytajTablice(QStringLiteral(KALEIDRA_DATA_DIR "/tablica_znakow.cbf"), t);
        return t;
    }();
    return tablica;
}
