// SPDX-License-Identifier: GPL-3.0-or-later
// The frame commands: new and copied frames, delete, going through the sequence, reordering it,
// and the frame times (the panel's field and the timing tool). Each change is one history step.
#include "app/polecenia/klatki.h"

#include "app/polecenia/rejestr.h"
#include "app/tozmianaczasu.h"
#include "app/uslugi/uchwytsesji.h"
#include "app/uslugi/uslugi.h"
#include "editing/klatki.h"
#include "base/listanazw.h"

namespace {

// The command's step and the frame it lands on, as one change; the keyboard back to the workspace
// when it went to another frame.
void Zakoncz(Uslugi& u, WynikKlatki& w)
{
    SesjaEdycji& s = u.sesja.sesja();
    if (!w.odmowa) {
        const bool przejdz = w.przejdz;
        const CelKlatki cel = w.cel;
        s.Wykonaj(std::move(w.krok), [&](StanEdycji& st) {
            if (przejdz) {
                st.aktualnaKlatka = cel.klatka;
                st.aktualnaWarstwa = cel.warstwa;
            }
        });
    }
    u.komunikaty.Pokaz(w.komunikaty);
    if (!w.odmowa && w.przejdz)
        u.pulpit.Fokus();
}

void Komenda(Uslugi& u, KomendaKlatki komenda)
{
    const SesjaEdycji& s = u.sesja.sesja();
    WynikKlatki w = WykonajKomendeKlatki(s.dokument(), s.stan(), komenda);
    Zakoncz(u, w);
}

void MKlatkiZmianaCzasu(Uslugi& u)
{
    if (!MoznaZmieniac(u))
        return;
    const SesjaEdycji& s = u.sesja.sesja();
    TOZmianaCzasu okno(u.dialogi.Rodzic(), s.dokument(), &u.komunikaty.Teksty());
    u.dialogi.Przetlumacz();
    if (okno.exec() == QDialog::Accepted) {
        WynikKlatki w = ZmienCzasyKlatek(s.dokument(), s.stan(), okno.wynik());
        Zakoncz(u, w);
    }
}

}  // namespace

void UstawCzasKlatki(Uslugi& u, const QString& tekst)
{
    const SesjaEdycji& s = u.sesja.sesja();
    WynikKlatki w = ::UstawCzasKlatki(s.dokument(), s.stan(), tekst);
    Zakoncz(u, w);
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
        r.Dodaj(para.first, [komenda](Uslugi& u) { Komenda(u, komenda); });
    }
    r.Dodaj("MKlatkiZmianaCzasu", MKlatkiZmianaCzasu);
    r.Dodaj("MPodgladAnimacji", [](Uslugi& u) { u.pulpit.PrzelaczPodglad(); });
}
