// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <functional>
#include <utility>
#include <vector>

struct Uslugi;

// A command: run over the services by the menu item it is registered under, or by the buttons
// that share that item.
using Polecenie = std::function<void(Uslugi& uslugi)>;

// Commands by the form name of their menu item ("MCofnij", "MNowy", ...), or of their button when
// it has no item ("GZoomPlus").
class RejestrPolecen {
public:
    void Dodaj(const char* nazwaPozycji, Polecenie polecenie);
    const Polecenie* Znajdz(const QString& nazwaPozycji) const;
    const std::vector<std::pair<QString, Polecenie>>& wszystkie() const { return polecenia_; }

private:
    std::vector<std::pair<QString, Polecenie>> polecenia_;
};

// Every command of the editor, registered once by the families listed in polecenia.cpp.
const RejestrPolecen& Polecenia();
