// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/klatki.h"

#include "model/c64kvfile.h"

#include <algorithm>
#include <utility>

namespace {

WynikKlatki Odmowa(QStringList klucze)
{
    WynikKlatki w;
    w.komunikaty = std::move(klucze);
    w.odmowa = true;
    return w;
}

std::unique_ptr<kvklatka> KopiaKomorek(const kvklatka& zrodlo)
{
    auto k = zrodlo.kopia();
    k->czas = kvklatka::DOMYSLNY_CZAS;
    for (std::int32_t i = 0; i < k->liczbaWarstw(); ++i) {
        kvwarstwa* w = k->warstwa(i);
        w->nazwa.clear();
        w->zablokowana = false;
        w->niewidoczna = false;
    }
    return k;
}

bool ZmieniaSekwencje(KomendaKlatki k)
{
    return k != KomendaKlatki::Pierwsza && k != KomendaKlatki::Poprzednia && k != KomendaKlatki::Nastepna
        && k != KomendaKlatki::Ostatnia;
}

}  // namespace

WynikKlatki WykonajKomendeKlatki(c64kvfile& d, const StanEdycji& s, KomendaKlatki komenda)
{
    if (ZmieniaSekwencje(komenda))
        if (QStringList odmowa = OdmowaZmiany(s); !odmowa.isEmpty())
            return Odmowa(std::move(odmowa));
    if (s.wklejanie)
        return Odmowa({QStringLiteral("trwa_ustawianie_obiektu")});
    const kvklatka* biezaca = d.klatka(s.aktualnaKlatka);
    if (!biezaca)
        return Odmowa({});

    const std::int32_t a = s.aktualnaKlatka;
    const std::int32_t ostatnia = d.liczbaKlatek() - 1;
    const std::int32_t L = s.aktualnaWarstwa;
    WynikKlatki w;
    auto wstaw = [&](std::int32_t indeks, std::unique_ptr<kvklatka> klatka, std::int32_t warstwa) {
        d.wstawKlatke(indeks, std::move(klatka));
        w.zmiana.rodzaj = ZmianaKlatek::Rodzaj::Dodana;
        w.zmiana.na = indeks;
        w.zmieniono = w.przejdz = true;
        w.cel = PrzejdzDoKlatki(d, indeks, warstwa);
    };
    auto idz = [&](std::int32_t cel) {
        if (cel == a)
            return;
        w.przejdz = true;
        w.cel = PrzejdzDoKlatki(d, cel, L);
    };
    auto przenies = [&](std::int32_t cel) {
        if (cel == a)
            return;
        d.przeniesKlatke(a, cel);
        w.zmiana.rodzaj = ZmianaKlatek::Rodzaj::Przeniesiona;
        w.zmiana.z = a;
        w.zmiana.na = cel;
        w.zmieniono = w.przejdz = true;
        w.cel = PrzejdzDoKlatki(d, cel, L);
    };

    switch (komenda) {
    case KomendaKlatki::DodajPustaPrzed: wstaw(a, nullptr, 0); break;
    case KomendaKlatki::DodajPustaPo: wstaw(a + 1, nullptr, 0); break;
    case KomendaKlatki::SkopiujPrzed: wstaw(a, KopiaKomorek(*biezaca), L); break;
    case KomendaKlatki::SkopiujPo: wstaw(a + 1, KopiaKomorek(*biezaca), L); break;
    case KomendaKlatki::Usun:
        if (d.liczbaKlatek() == 1)
            return Odmowa({QStringLiteral("nie_mozna_usunac_ostatniej_klatki")});
        w.zmiana.usunieta = d.wyjmijKlatke(a);
        w.zmiana.rodzaj = ZmianaKlatek::Rodzaj::Usunieta;
        w.zmiana.z = a;
        w.zmieniono = w.przejdz = true;
        w.cel = PrzejdzDoKlatki(d, std::min(a, d.liczbaKlatek() - 1), L);
        break;
    case KomendaKlatki::Pierwsza: idz(0); break;
    case KomendaKlatki::Poprzednia: idz(std::max(a - 1, 0)); break;
    case KomendaKlatki::Nastepna: idz(std::min(a + 1, ostatnia)); break;
    case KomendaKlatki::Ostatnia: idz(ostatnia); break;
    case KomendaKlatki::NaPrzod: przenies(0); break;
    case KomendaKlatki::DoPrzodu: przenies(std::max(a - 1, 0)); break;
    case KomendaKlatki::DoTylu: przenies(std::min(a + 1, ostatnia)); break;
    case KomendaKlatki::NaSpod: przenies(ostatnia); break;
    }
    if (!w.przejdz)
        w.cel = PrzejdzDoKlatki(d, a, L);
    return w;
}

QString OpisKlatki(const c64kvfile& d, std::int32_t aktualnaKlatka)
{
    return QStringLiteral("%1 / %2").arg(aktualnaKlatka + 1).arg(d.liczbaKlatek());
}

std::int32_t CzytajCzas(const QString& tekst, std::int32_t domyslny)
{
    bool ok = false;
    const int v = tekst.toInt(&ok);
    return ok ? std::int32_t(v) : domyslny;
}

QString OdmowaCzasu(std::int32_t czas)
{
    return czas < 1 ? QStringLiteral("czas_klatki_za_maly") : QString();
}

WynikKlatki UstawCzasKlatki(c64kvfile& d, const StanEdycji& s, const QString& tekst)
{
    if (QStringList odmowa = OdmowaZmiany(s); !odmowa.isEmpty())
        return Odmowa(std::move(odmowa));
    kvklatka* k = d.klatka(s.aktualnaKlatka);
    if (!k)
        return Odmowa({});
    const std::int32_t t = CzytajCzas(tekst, 300);
    if (const QString odmowa = OdmowaCzasu(t); !odmowa.isEmpty())
        return Odmowa({odmowa});
    WynikKlatki w;
    w.zmiana.rodzaj = ZmianaKlatek::Rodzaj::Czasy;
    w.zmiana.od = s.aktualnaKlatka;
    w.zmiana.stareCzasy = {k->czas};
    k->czas = t;
    w.zmieniono = true;
    w.cel = PrzejdzDoKlatki(d, s.aktualnaKlatka, s.aktualnaWarstwa);
    return w;
}

WynikKlatki ZmienCzasyKlatek(c64kvfile& d, const StanEdycji& s, std::int32_t od, std::int32_t do_,
                             SposobCzasu sposob, std::int32_t wartosc)
{
    if (QStringList odmowa = OdmowaZmiany(s); !odmowa.isEmpty())
        return Odmowa(std::move(odmowa));
    if (od > do_)
        std::swap(od, do_);
    if (!d.klatka(od) || !d.klatka(do_))
        return Odmowa({});
    const std::int32_t n = do_ - od + 1;
    const std::int32_t t = sposob == SposobCzasu::Rowny ? wartosc : wartosc / n;
    if (t < 1)
        return Odmowa({sposob == SposobCzasu::Rowny ? QStringLiteral("czas_klatki_za_maly")
                                                    : QStringLiteral("czas_calosci_za_maly")});
    WynikKlatki w;
    w.zmiana.rodzaj = ZmianaKlatek::Rodzaj::Czasy;
    w.zmiana.od = od;
    for (std::int32_t i = od; i <= do_; ++i) {
        w.zmiana.stareCzasy.push_back(d.klatka(i)->czas);
        d.klatka(i)->czas = t;
    }
    w.zmieniono = true;
    w.cel = PrzejdzDoKlatki(d, s.aktualnaKlatka, s.aktualnaWarstwa);
    return w;
}
