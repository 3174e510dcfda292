// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/klatki.h"

#include "model/c64kvfile.h"

#include <algorithm>
#include <utility>

namespace {

// Builds a refused result that carries the given message keys. An empty list refuses with no
// message, which is used when the current frame cannot be found.
WynikKlatki Odmowa(QStringList klucze)
{
    WynikKlatki w;
    w.komunikaty = std::move(klucze);
    w.odmowa = true;
    return w;
}

// Copies the cells of every layer of the source frame, then resets the frame's time to the default
// and clears each layer's name, lock and invisibility, so only the cell content carries over.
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

// True for every command except the four that only change which frame is current (first, previous,
// next, last). Only those four skip the read-only check.
bool ZmieniaSekwencje(KomendaKlatki k)
{
    return k != KomendaKlatki::Pierwsza && k != KomendaKlatki::Poprzednia && k != KomendaKlatki::Nastepna
        && k != KomendaKlatki::Ostatnia;
}

}  // namespace

WynikKlatki WykonajKomendeKlatki(const c64kvfile& d, const StanEdycji& s, KomendaKlatki komenda)
{
    if (ZmieniaSekwencje(komenda))
        if (QStringList odmowa = OdmowaZmiany(s); !odmowa.isEmpty())
            return Odmowa(std::move(odmowa));
    if (s.wklejanie())
        return Odmowa({QStringLiteral("trwa_ustawianie_obiektu")});
    // A missing current frame refuses with no message. The lambdas below dereference `biezaca`
    // without checking it.
    const kvklatka* biezaca = d.klatka(s.aktualnaKlatka);
    if (!biezaca)
        return Odmowa({});

    const std::int32_t a = s.aktualnaKlatka;
    const std::int32_t n = d.liczbaKlatek();
    const std::int32_t ostatnia = n - 1;
    const std::int32_t L = s.aktualnaWarstwa;
    WynikKlatki w;
    // Where the command lands, counted in the sequence as the step leaves it.
    auto idzPo = [&](std::int32_t liczbaKlatek, std::int32_t cel, const kvklatka& klatka, std::int32_t warstwa) {
        // The document still holds the old sequence when this runs, so callers pass the frame
        // count the sequence will have after the step, along with the frame that will stand at
        // `cel`.
        w.przejdz = true;
        w.cel = PrzejdzDoKlatki(liczbaKlatek, cel, klatka.liczbaWarstw(), warstwa);
    };
    auto wstaw = [&](std::int32_t indeks, std::unique_ptr<kvklatka> klatka, std::int32_t warstwa) {
        // A null frame means a new empty one, made at the document's size.
        if (!klatka)
            klatka = std::make_unique<kvklatka>(d.szerokosc(), d.wysokosc(), 1);
        // The count is n + 1 because the inserted frame is not in the document yet. For example,
        // with n = 3 and a = 1, DodajPustaPo lands on index 2 of four frames.
        idzPo(n + 1, indeks, *klatka, warstwa);
        w.krok = std::make_unique<WstawienieKlatki>(d, StosKlatek{}, indeks, std::move(klatka));
    };
    auto idz = [&](std::int32_t cel) {
        // Going to the frame that is already current sets nothing. `przejdz` then stays false, and
        // the fallback at the end fills `cel`.
        if (cel != a)
            idzPo(n, cel, *d.klatka(cel), L);
    };
    auto przenies = [&](std::int32_t cel) {
        if (cel == a)
            return;
        // The moved frame is the current one, so its own layer count decides where the layer index
        // lands.
        idzPo(n, cel, *biezaca, L);
        w.krok = std::make_unique<PrzeniesienieKlatki>(d, StosKlatek{}, a, cel);
    };

    switch (komenda) {
    // Empty frames make layer 0 current. Copies keep the current layer index L.
    case KomendaKlatki::DodajPustaPrzed: wstaw(a, nullptr, 0); break;
    case KomendaKlatki::DodajPustaPo: wstaw(a + 1, nullptr, 0); break;
    case KomendaKlatki::SkopiujPrzed: wstaw(a, KopiaKomorek(*biezaca), L); break;
    case KomendaKlatki::SkopiujPo: wstaw(a + 1, KopiaKomorek(*biezaca), L); break;
    case KomendaKlatki::Usun:
        if (n == 1)
            return Odmowa({QStringLiteral("nie_mozna_usunac_ostatniej_klatki")});
        // The frame that followed takes the index; after the last one, the one before it.
        idzPo(n - 1, std::min(a, n - 2), *d.klatka(a < ostatnia ? a + 1 : a - 1), L);
        // With n = 5 and a = 2, the step lands on index 2, now showing the old frame 3. With a = 4
        // (the last frame), it lands on 3, which is the old frame 3.
        w.krok = std::make_unique<UsuniecieKlatki>(d, StosKlatek{}, a);
        break;
    case KomendaKlatki::Pierwsza: idz(0); break;
    // At either end the clamp makes the target equal to `a`, so the command does nothing.
    case KomendaKlatki::Poprzednia: idz(std::max(a - 1, 0)); break;
    case KomendaKlatki::Nastepna: idz(std::min(a + 1, ostatnia)); break;
    case KomendaKlatki::Ostatnia: idz(ostatnia); break;
    case KomendaKlatki::NaPrzod: przenies(0); break;
    // At frame 0, DoPrzodu clamps to 0 and `przenies` makes no step. DoTylu does the same on the
    // last frame.
    case KomendaKlatki::DoPrzodu: przenies(std::max(a - 1, 0)); break;
    case KomendaKlatki::DoTylu: przenies(std::min(a + 1, ostatnia)); break;
    case KomendaKlatki::NaSpod: przenies(ostatnia); break;
    }
    // Nothing to go to: `cel` describes the current frame and layer in the unchanged document, and
    // `przejdz` stays false.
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
    // Empty text, non-digits or a number outside int all leave `ok` false.
    const int v = tekst.toInt(&ok);
    return ok ? std::int32_t(v) : domyslny;
}

QString OdmowaCzasu(std::int32_t czas)
{
    return czas < 1 ? QStringLiteral("czas_klatki_za_maly") : QString();
}

WynikKlatki UstawCzasKlatki(const c64kvfile& d, const StanEdycji& s, const QString& tekst)
{
    if (QStringList odmowa = OdmowaZmiany(s); !odmowa.isEmpty())
        return Odmowa(std::move(odmowa));
    const kvklatka* k = d.klatka(s.aktualnaKlatka);
    if (!k)
        return Odmowa({});
    // Text that is not a number falls back to 300 ms, which always passes the check below.
    const std::int32_t t = CzytajCzas(tekst, 300);
    if (const QString odmowa = OdmowaCzasu(t); !odmowa.isEmpty())
        return Odmowa({odmowa});
    WynikKlatki w;
    // An equal time makes no step, but `cel` is still filled.
    if (k->czas != t)
        w.krok = std::make_unique<ZmianaCzasowKlatek>(d, s.aktualnaKlatka, t);
    w.cel = PrzejdzDoKlatki(d, s.aktualnaKlatka, s.aktualnaWarstwa);
    return w;
}

CzasyZakresu CzasyKlatek(const c64kvfile& d, std::int32_t od, std::int32_t do_, SposobCzasu sposob,
                         std::int32_t wartosc)
{
    CzasyZakresu wynik;
    if (od > do_)
        std::swap(od, do_);
    // The refusal is set before the range check, so a missing end returns a refusal with an empty
    // key.
    wynik.odmowa = true;
    if (!d.klatka(od) || !d.klatka(do_))
        return wynik;
    const std::int32_t n = do_ - od + 1;
    // Rozlozony uses integer division. For example, 1000 over 3 frames gives 333 each, with 1
    // dropped. 2 over 3 frames gives 0 and is refused with czas_calosci_za_maly.
    const std::int32_t t = sposob == SposobCzasu::Rowny ? wartosc : wartosc / n;
    if (t < 1) {
        wynik.klucz = sposob == SposobCzasu::Rowny ? QStringLiteral("czas_klatki_za_maly")
                                                    : QStringLiteral("czas_calosci_za_maly");
        return wynik;
    }
    wynik.odmowa = false;
    wynik.od = od;
    wynik.czasy.assign(std::size_t(n), t);
    return wynik;
}

WynikKlatki ZmienCzasyKlatek(const c64kvfile& d, const StanEdycji& s, const CzasyZakresu& czasy)
{
    if (QStringList odmowa = OdmowaZmiany(s); !odmowa.isEmpty())
        return Odmowa(std::move(odmowa));
    if (czasy.odmowa)
        return Odmowa(czasy.klucz.isEmpty() ? QStringList{} : QStringList{czasy.klucz});
    bool rozne = false;
    // Each frame of the range is checked against the document as it is now, and a missing one
    // refuses with no message. A single differing time is enough to make the one step.
    for (std::size_t i = 0; i < czasy.czasy.size(); ++i) {
        const kvklatka* k = d.klatka(czasy.od + std::int32_t(i));
        if (!k)
            return Odmowa({});
        rozne = rozne || k->czas != czasy.czasy[i];
    }
    WynikKlatki w;
    if (rozne)
        w.krok = std::make_unique<ZmianaCzasowKlatek>(d, czasy.od, czasy.czasy);
    w.cel = PrzejdzDoKlatki(d, s.aktualnaKlatka, s.aktualnaWarstwa);
    return w;
}
