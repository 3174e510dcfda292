// SPDX-License-Identifier: GPL-3.0-or-later
// The command registry and the one list of command families. A new family is a file in this
// folder with a `Rejestruj...` function, declared and listed below.
#include "app/polecenia/rejestr.h"

void RejestrujHistorie(RejestrPolecen& r);
void RejestrujTrybyEdycji(RejestrPolecen& r);
void RejestrujKolory(RejestrPolecen& r);
void RejestrujPomoc(RejestrPolecen& r);
void RejestrujPodrecznik(RejestrPolecen& r);
void RejestrujWarstwy(RejestrPolecen& r);
void RejestrujKlatki(RejestrPolecen& r);
void RejestrujEksport(RejestrPolecen& r);
void RejestrujSchowek(RejestrPolecen& r);
void RejestrujNarzedzia(RejestrPolecen& r);
void RejestrujWidok(RejestrPolecen& r);
void RejestrujJezyk(RejestrPolecen& r);
void RejestrujPliki(RejestrPolecen& r);
void RejestrujOstatnie(RejestrPolecen& r);
void RejestrujImport(RejestrPolecen& r);
void RejestrujPodklad(RejestrPolecen& r);
void RejestrujPanele(RejestrPolecen& r);
void RejestrujRysowanie(RejestrPolecen& r);

namespace {

// Families register in this order, and Znajdz returns the first entry with a given name, so a name
// registered by two families runs the earlier family's command.
constexpr void (*RODZINY[])(RejestrPolecen&) = {
    RejestrujHistorie,
    RejestrujTrybyEdycji,
    RejestrujKolory,
    RejestrujPomoc,
    RejestrujPodrecznik,
    RejestrujWarstwy,
    RejestrujKlatki,
    RejestrujEksport,
    RejestrujSchowek,
    RejestrujNarzedzia,
    RejestrujWidok,
    RejestrujJezyk,
    RejestrujPliki,
    RejestrujOstatnie,
    RejestrujImport,
    RejestrujPodklad,
    RejestrujPanele,
    RejestrujRysowanie,
};

}  // namespace

// Names are converted as Latin-1 and appended without checking for duplicates; registering a name
// again adds a second entry that Znajdz never reaches.
void RejestrPolecen::Dodaj(const char* nazwa, Polecenie polecenie)
{
    polecenia_.emplace_back(QString::fromLatin1(nazwa), std::move(polecenie));
}

// Linear search by exact, case-sensitive name; null when no family registered it. The pointer
// stays valid because the registry returned by Polecenia is const and never changes after it is
// built.
const Polecenie* RejestrPolecen::Znajdz(const QString& nazwa) const
{
    for (const auto& [n, p] : polecenia_)
        if (n == nazwa)
            return &p;
    return nullptr;
}

const RejestrPolecen& Polecenia()
{
    // A function-local static is built once, on the first call, and that initialization is
    // thread-safe; every family's Rejestruj function runs only then.
    static const RejestrPolecen rejestr = [] {
        RejestrPolecen r;
        for (auto rejestruj : RODZINY)
            rejestruj(r);
        return r;
    }();
    return rejestr;
}
