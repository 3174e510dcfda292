// SPDX-License-Identifier: GPL-3.0-or-later
// The frame commands: new and copied frames, delete, going through the sequence, reordering it,
// and the frame times (the panel's field and the timing tool). Each change is one history step.
#include "app/polecenia/klatki.h"

#include "app/polecenia/kontekst.h"
#include "app/polecenia/rejestr.h"
#include "app/tozmianaczasu.h"
#include "editing/klatki.h"

namespace {

void Zakoncz(KontekstPolecenia& k, WynikKlatki& w)
{
    SesjaEdycji& s = k.Sesja();
    if (!w.odmowa && w.krok)
        s.Wykonaj(std::move(w.krok));
    for (const QString& klucz : w.komunikaty)
        k.Komunikat(klucz);
    if (w.odmowa)
        return;
    if (w.przejdz)
        k.PrzejdzDoKlatki(w.cel.klatka, w.cel.warstwa);
    else
        k.OdswiezKlatki();
}

void Komenda(KontekstPolecenia& k, KomendaKlatki komenda)
{
    SesjaEdycji& s = k.Sesja();
    WynikKlatki w = WykonajKomendeKlatki(s.dokument(), s.stan, komenda);
    Zakoncz(k, w);
}

void MKlatkiZmianaCzasu(KontekstPolecenia& k, const QObject*)
{
    if (!MoznaZmieniac(k))
        return;
    SesjaEdycji& s = k.Sesja();
    TOZmianaCzasu okno(k.RodzicDialogow(), s.dokument(), &k.Teksty());
    k.PrzetlumaczOkna();
    if (okno.exec() == QDialog::Accepted) {
        WynikKlatki w = ZmienCzasyKlatek(s.dokument(), s.stan, okno.wynik());
        Zakoncz(k, w);
    }
    k.OdswiezKlatki();
}

}  // namespace

void UstawCzasKlatki(KontekstPolecenia& k, const QString& tekst)
{
    SesjaEdycji& s = k.Sesja();
    WynikKlatki w = ::UstawCzasKlatki(s.dokument(), s.stan, tekst);
    Zakoncz(k, w);
}

void RejestrujKlatki(RejestrPolecen& r)
{
    const std::pair<const char*, KomendaKlatki> komendy[] = {
        {"MKlatkiDodajPustaPrzed", KomendaKlatki::DodajPustaPrzed},
        {"MKlatkiSkopiujPrzed", KomendaKlatki::SkopiujPrzed},
        {"MKlatkiDodajPustaPo", KomendaKlatki::DodajPustaPo},
        {"MKlatkiSkopiujPo", KomendaKlatki::SkopiujPo},
        {"MKlatkiUsun", KomendaKlatki::Usun},
        {"MKlatkiPierwsza", KomendaKlatki::Pierwsza},
        {"MKlatkiPoprzednia", KomendaKlatki::Poprzednia},
        {"MKlatkiNastepna", KomendaKlatki::Nastepna},
        {"MKlatkiOstatnia", KomendaKlatki::Ostatnia},
        {"MKlatkiNaPrzod", KomendaKlatki::NaPrzod},
        {"MKlatkiDoPrzodu", KomendaKlatki::DoPrzodu},
        {"MKlatkiDoTylu", KomendaKlatki::DoTylu},
        {"MKlatkiNaSpod", KomendaKlatki::NaSpod},
    };
    for (const auto& para : komendy) {
        const KomendaKlatki komenda = para.second;
        r.Dodaj(para.first, [komenda](KontekstPolecenia& k, const QObject*) { Komenda(k, komenda); });
    }
    r.Dodaj("MKlatkiZmianaCzasu", MKlatkiZmianaCzasu);
    r.Dodaj("MPodgladAnimacji", [](KontekstPolecenia& k, const QObject*) { k.PrzelaczPodglad(); });
}
