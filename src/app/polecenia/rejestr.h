// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class KontekstPolecenia;
class QObject;

// A command: run on the context by the menu item it is registered under, or a button that
// shares that item (`nadawca` tells which).
using Polecenie = std::function<void(KontekstPolecenia& kontekst, const QObject* nadawca)>;

// Commands by the form name of their menu item ("MCofnij", "MNowy", ...).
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
