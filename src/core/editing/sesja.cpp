// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/sesja.h"

#include <algorithm>

SesjaEdycji::SesjaEdycji(std::unique_ptr<c64kvfile> dokument, QString nazwa, bool tylkoDoOdczytu)
    : nazwaPliku(std::move(nazwa)), dokument_(std::move(dokument))
{
    if (!dokument_)
        dokument_ = std::make_unique<c64kvfile>(1, 1);
    stan.tylkoDoOdczytu = tylkoDoOdczytu;
}

void SesjaEdycji::PrzejmijTryby(const StanEdycji& p)
{
    stan.trybKlawiatury = p.trybKlawiatury;
    stan.kolorKursora = p.kolorKursora;
    stan.przechodzenie = p.przechodzenie;
    stan.negatyw = p.negatyw;
}

WynikKlawisza SesjaEdycji::Klawisz(const ::Klawisz& klawisz)
{
    std::unique_ptr<ZmianaKomorek> krok;
    ZmianaKomorek* seria = nullptr;
    const auto przedZapisem = [&](const Prostokat& p, bool wymazywanie) {
        const auto rodzaj = wymazywanie ? ZmianaKomorek::Wymazywanie : ZmianaKomorek::Pisanie;
        seria = historia_.OtwartaSeria(rodzaj, stan.aktualnaKlatka, stan.aktualnaWarstwa);
        if (!seria)
            krok = std::make_unique<ZmianaKomorek>(*dokument_, wymazywanie ? "krok_wymazywanie" : "krok_pisanie",
                                                   stan.aktualnaKlatka, stan.aktualnaWarstwa, rodzaj);
        (seria ? seria : krok.get())->Zacznij(p);
    };
    WynikKlawisza wynik = ObsluzKlawisz(*dokument_, stan, klawisz, przedZapisem);
    if (seria && seria->Zakoncz()) {
        // The burst's step grew in place.
    } else if (krok && krok->Zakoncz()) {
        historia_.Dodaj(std::move(krok));
    } else if (wynik.dalej != WynikKlawisza::Dalej::Nic && klawisz.klawisz != Qt::Key_Shift
               && klawisz.klawisz != Qt::Key_Control) {
        // Moving the cursor, or a key that changed nothing, ends a burst of typing.
        historia_.ZamknijSerie();
    }
    return wynik;
}

std::optional<Prostokat> SesjaEdycji::OdwrocZaznaczenie()
{
    Prostokat p;
    const bool zmiana = ZmienKomorki("krok_negatyw", Zaznaczenie(stan), [&] { p = ::OdwrocZaznaczenie(*dokument_, stan); });
    return zmiana ? std::optional(p) : std::nullopt;
}

std::optional<Prostokat> SesjaEdycji::PokolorujZaznaczenie(std::int32_t kolor)
{
    Prostokat p;
    const bool zmiana = ZmienKomorki("krok_kolor", Zaznaczenie(stan),
                                     [&] { p = ::PokolorujZaznaczenie(*dokument_, stan, kolor); });
    return zmiana ? std::optional(p) : std::nullopt;
}

bool SesjaEdycji::ZmienRozmiar(std::int32_t szerokosc, std::int32_t wysokosc)
{
    if (szerokosc < 1 || wysokosc < 1 || (szerokosc == dokument_->szerokosc() && wysokosc == dokument_->wysokosc()))
        return false;
    historia_.Dodaj(std::make_unique<ZmianaRozmiaru>(*dokument_, szerokosc, wysokosc));
    stan.kursorWiersz = stan.kursorKolumna = stan.zaznaczenieWiersz = stan.zaznaczenieKolumna = 0;
    return true;
}

bool SesjaEdycji::ZmienKolory(std::int32_t ramka, std::int32_t tlo)
{
    const auto r = std::uint8_t(std::clamp(ramka, 0, 15));
    const auto t = std::uint8_t(std::clamp(tlo, 0, 15));
    if (r == dokument_->kolorRamki && t == dokument_->kolorTla)
        return false;
    historia_.Dodaj(std::make_unique<ZmianaKolorowEkranu>(*dokument_, r, t));
    return true;
}

void SesjaEdycji::Wykonaj(std::unique_ptr<KrokHistorii> krok)
{
    historia_.Dodaj(std::move(krok));
    PoprawStan();
}

QStringList SesjaEdycji::OdmowaCofniecia() const
{
    QStringList odmowa = OdmowaZmiany(stan);
    if (!odmowa.isEmpty())
        return odmowa;
    if (stan.wklejanie)
        odmowa << QStringLiteral("trwa_ustawianie_obiektu");
    if (stan.wypelnianie)
        odmowa << QStringLiteral("trwa_floodfill");
    return odmowa;
}

std::optional<Odrysowanie> SesjaEdycji::Cofnij() { return PoKroku(historia_.Cofnij()); }

std::optional<Odrysowanie> SesjaEdycji::Powtorz() { return PoKroku(historia_.Powtorz()); }

std::optional<Odrysowanie> SesjaEdycji::PoKroku(std::optional<Odrysowanie> o)
{
    // The step's frame comes into view; another frame than the one shown is a whole new picture.
    if (o && o->zakres != Odrysowanie::Zakres::Nic && dokument_->klatka(o->klatka)
        && o->klatka != stan.aktualnaKlatka) {
        stan.aktualnaKlatka = o->klatka;
        if (o->zakres == Odrysowanie::Zakres::Komorki)
            o->zakres = Odrysowanie::Zakres::Ekran;
    }
    PoprawStan();
    return o;
}

void SesjaEdycji::PoprawStan()
{
    const c64kvfile& d = *dokument_;
    stan.kursorWiersz = std::clamp(stan.kursorWiersz, 0, d.wysokosc() - 1);
    stan.kursorKolumna = std::clamp(stan.kursorKolumna, 0, d.szerokosc() - 1);
    stan.zaznaczenieWiersz = std::clamp(stan.zaznaczenieWiersz, 0, d.wysokosc() - 1);
    stan.zaznaczenieKolumna = std::clamp(stan.zaznaczenieKolumna, 0, d.szerokosc() - 1);
    stan.aktualnaKlatka = std::clamp(stan.aktualnaKlatka, 0, std::max(d.liczbaKlatek() - 1, 0));
    const kvklatka* k = d.klatka(stan.aktualnaKlatka);
    stan.aktualnaWarstwa = std::clamp(stan.aktualnaWarstwa, 0, k ? std::max(k->liczbaWarstw() - 1, 0) : 0);
}
