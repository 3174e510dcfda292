// SPDX-License-Identifier: GPL-3.0-or-later
// The layer commands: add above and below, delete, the four moves, going to the layer above or
// below, lock and visibility. Each change to the stack is one step of the history.
#include "app/polecenia/warstwy.h"

#include "app/polecenia/kontekst.h"
#include "app/polecenia/rejestr.h"
#include "editing/warstwy.h"

#include <QTime>

namespace {

// Applies the command's step through the history, tells the list, redraws and reports. False when
// refused or nothing changed.
bool Zakoncz(KontekstPolecenia& k, WynikWarstwy& w)
{
    SesjaEdycji& s = k.Sesja();
    bool zmieniono = false;
    if (!w.odmowa) {
        if (w.krok) {
            s.Wykonaj(std::move(w.krok));
            zmieniono = true;
        }
        s.stan.aktualnaWarstwa = w.aktualnaWarstwa;
        const std::int32_t wklejania = k.WarstwaWklejania();
        if (s.stan.wklejanie && w.warstwaWklejania >= 0 && w.warstwaWklejania != wklejania) {
            k.UstawWarstweWklejania(w.warstwaWklejania);
            // The block is shown on its new layer at once.
            w.rysujEkran = true;
        }
        k.PokazZmianeWarstw(w.zmiana);
    }
    for (const QString& klucz : w.komunikaty)
        k.Komunikat(klucz);
    if (w.rysujEkran && !w.odmowa)
        k.OdrysujEkran();
    else
        k.OdswiezStatus();
    return zmieniono;
}

void Dodaj(KontekstPolecenia& k, bool wyzej)
{
    SesjaEdycji& s = k.Sesja();
    const QString nazwa = NazwaNowejWarstwy(k.Teksty(), QTime::currentTime());
    WynikWarstwy w = wyzej ? DodajWarstweWyzej(s.dokument(), s.stan, nazwa) : DodajWarstweNizej(s.dokument(), s.stan, nazwa);
    Zakoncz(k, w);
}

void Przenies(KontekstPolecenia& k, RuchWarstwy ruch)
{
    SesjaEdycji& s = k.Sesja();
    WynikWarstwy w = PrzeniesWarstwe(s.dokument(), s.stan, ruch);
    Zakoncz(k, w);
}

void Idz(KontekstPolecenia& k, bool wyzej)
{
    SesjaEdycji& s = k.Sesja();
    WynikWarstwy w = PrzejdzDoWarstwy(s.dokument(), s.stan, wyzej, k.WarstwaWklejania());
    Zakoncz(k, w);
}

}  // namespace

bool PrzelaczWarstwe(KontekstPolecenia& k, bool widocznosc)
{
    SesjaEdycji& s = k.Sesja();
    WynikWarstwy w = widocznosc ? PrzelaczWidocznosc(s.dokument(), s.stan, k.WarstwaWklejania())
                                : PrzelaczBlokade(s.dokument(), s.stan, k.WarstwaWklejania());
    return Zakoncz(k, w);
}

bool ZmienNazweWarstwy(KontekstPolecenia& k, std::int32_t warstwa, const QString& tekst)
{
    SesjaEdycji& s = k.Sesja();
    WynikWarstwy w = ::ZmienNazweWarstwy(s.dokument(), s.stan, warstwa, tekst, k.Teksty());
    return Zakoncz(k, w);
}

void RejestrujWarstwy(RejestrPolecen& r)
{
    r.Dodaj("MDodajWarstweWyzej", [](KontekstPolecenia& k, const QObject*) { Dodaj(k, true); });
    r.Dodaj("MDodajWarstweNizej", [](KontekstPolecenia& k, const QObject*) { Dodaj(k, false); });
    r.Dodaj("MUsunWarstwe", [](KontekstPolecenia& k, const QObject*) {
        SesjaEdycji& s = k.Sesja();
        WynikWarstwy w = UsunWarstwe(s.dokument(), s.stan);
        Zakoncz(k, w);
    });
    r.Dodaj("MWarstwaToTop", [](KontekstPolecenia& k, const QObject*) { Przenies(k, RuchWarstwy::NaGore); });
    r.Dodaj("MWarstwaToUp", [](KontekstPolecenia& k, const QObject*) { Przenies(k, RuchWarstwy::Wyzej); });
    r.Dodaj("MWarstwaToDown", [](KontekstPolecenia& k, const QObject*) { Przenies(k, RuchWarstwy::Nizej); });
    r.Dodaj("MWarstwaToBottom", [](KontekstPolecenia& k, const QObject*) { Przenies(k, RuchWarstwy::NaDol); });
    r.Dodaj("MGoUp", [](KontekstPolecenia& k, const QObject*) { Idz(k, true); });
    r.Dodaj("MGoDown", [](KontekstPolecenia& k, const QObject*) { Idz(k, false); });
    r.Dodaj("MBlokadaWarstwy", [](KontekstPolecenia& k, const QObject*) { PrzelaczWarstwe(k, false); });
    r.Dodaj("MWidocznoscWarstwy", [](KontekstPolecenia& k, const QObject*) { PrzelaczWarstwe(k, true); });
}
