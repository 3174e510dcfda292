// SPDX-License-Identifier: GPL-3.0-or-later
// The layer commands: add above and below, delete, the four moves, going to the layer above or
// below, lock and visibility. Each change to the stack is one step of the history; the step tells
// the layer list and the workspace what changed.
#include "app/polecenia/warstwy.h"

#include "app/polecenia/rejestr.h"
#include "app/uslugi/uchwytsesji.h"
#include "app/uslugi/uslugi.h"
#include "editing/warstwy.h"

#include <QTime>

namespace {

// Applies the command's step and its indexes as one change, and reports. False when refused or
// nothing changed.
bool Zakoncz(Uslugi& u, WynikWarstwy& w)
{
    SesjaEdycji& s = u.sesja.sesja();
    const bool zmieniono = !w.odmowa && w.krok;
    if (!w.odmowa) {
        const std::int32_t aktualna = w.aktualnaWarstwa;
        const std::int32_t wklejania = w.warstwaWklejania;
        s.Wykonaj(std::move(w.krok), [&](StanEdycji& st) {
            st.aktualnaWarstwa = aktualna;
            // The floating block moves onto the layer that takes it.
            if (st.wklejany && wklejania >= 0)
                st.wklejany->warstwaWklejania = wklejania;
        });
    }
    u.komunikaty.Pokaz(w.komunikaty);
    return zmieniono;
}

std::int32_t WarstwaWklejania(const SesjaEdycji& s)
{
    return s.wklejany() ? s.wklejany()->warstwaWklejania : -1;
}

void Dodaj(Uslugi& u, bool wyzej)
{
    const SesjaEdycji& s = u.sesja.sesja();
    const QString nazwa = NazwaNowejWarstwy(u.komunikaty.Teksty(), QTime::currentTime());
    WynikWarstwy w = wyzej ? DodajWarstweWyzej(s.dokument(), s.stan(), nazwa) : DodajWarstweNizej(s.dokument(), s.stan(), nazwa);
    Zakoncz(u, w);
}

void Przenies(Uslugi& u, RuchWarstwy ruch)
{
    const SesjaEdycji& s = u.sesja.sesja();
    WynikWarstwy w = PrzeniesWarstwe(s.dokument(), s.stan(), ruch);
    Zakoncz(u, w);
}

void Idz(Uslugi& u, bool wyzej)
{
    const SesjaEdycji& s = u.sesja.sesja();
    WynikWarstwy w = PrzejdzDoWarstwy(s.dokument(), s.stan(), wyzej, WarstwaWklejania(s));
    Zakoncz(u, w);
}

}  // namespace

bool PrzelaczWarstwe(Uslugi& u, bool widocznosc)
{
    const SesjaEdycji& s = u.sesja.sesja();
    WynikWarstwy w = widocznosc ? PrzelaczWidocznosc(s.dokument(), s.stan(), WarstwaWklejania(s))
                                : PrzelaczBlokade(s.dokument(), s.stan(), WarstwaWklejania(s));
    return Zakoncz(u, w);
}

bool ZmienNazweWarstwy(Uslugi& u, std::int32_t warstwa, const QString& tekst)
{
    const SesjaEdycji& s = u.sesja.sesja();
    WynikWarstwy w = ::ZmienNazweWarstwy(s.dokument(), s.stan(), warstwa, tekst, u.komunikaty.Teksty());
    return Zakoncz(u, w);
}

void RejestrujWarstwy(RejestrPolecen& r)
{
    r.Dodaj("MDodajWarstweWyzej", [](Uslugi& u) { Dodaj(u, true); });
    r.Dodaj("MDodajWarstweNizej", [](Uslugi& u) { Dodaj(u, false); });
    r.Dodaj("MUsunWarstwe", [](Uslugi& u) {
        const SesjaEdycji& s = u.sesja.sesja();
        WynikWarstwy w = UsunWarstwe(s.dokument(), s.stan());
        Zakoncz(u, w);
    });
    r.Dodaj("MWarstwaToTop", [](Uslugi& u) { Przenies(u, RuchWarstwy::NaGore); });
    r.Dodaj("MWarstwaToUp", [](Uslugi& u) { Przenies(u, RuchWarstwy::Wyzej); });
    r.Dodaj("MWarstwaToDown", [](Uslugi& u) { Przenies(u, RuchWarstwy::Nizej); });
    r.Dodaj("MWarstwaToBottom", [](Uslugi& u) { Przenies(u, RuchWarstwy::NaDol); });
    r.Dodaj("MGoUp", [](Uslugi& u) { Idz(u, true); });
    r.Dodaj("MGoDown", [](Uslugi& u) { Idz(u, false); });
    r.Dodaj("MBlokadaWarstwy", [](Uslugi& u) { PrzelaczWarstwe(u, false); });
    r.Dodaj("MWidocznoscWarstwy", [](Uslugi& u) { PrzelaczWarstwe(u, true); });
}
