// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing tools of the selection: both flips, flood fill (armed by its item, run by the next
// character key) and the three frame creators.
#include "app/polecenia/kontekst.h"
#include "app/polecenia/narzedzia.h"
#include "app/polecenia/rejestr.h"
#include "app/tdialogramka.h"
#include "editing/narzedzia.h"
#include "editing/przeksztalcenia.h"
#include "editing/wypelnianie.h"
#include "base/listanazw.h"

#include <QRadioButton>
#include <algorithm>

namespace {

// Messages of a tool; false when it was refused.
bool Pokaz(KontekstPolecenia& k, const WynikNarzedzia& w)
{
    for (const QString& klucz : w.komunikaty)
        k.Komunikat(klucz);
    if (w.fokusNaPulpit)
        k.FokusNaPulpit();
    return !w.odmowa;
}

void Odbij(KontekstPolecenia& k, bool wPoziomie)
{
    SesjaEdycji& s = k.Sesja();
    WynikNarzedzia w;
    s.ZmienKomorki("krok_odbicie", PrzytnijDoDokumentu(Zaznaczenie(s.stan), s.dokument()),
                   [&] { w = OdbijZaznaczenie(s.dokument(), s.stan, wPoziomie); });
    if (!Pokaz(k, w))
        return;
    k.OdrysujEkran();
    k.FokusNaPulpit();
}

void MFloodFill(KontekstPolecenia& k, const QObject*)
{
    SesjaEdycji& s = k.Sesja();
    const WynikNarzedzia w = UzbrojWypelnianie(s.dokument(), s.stan);
    if (!Pokaz(k, w))
        return;
    s.historia().ZamknijSerie();
    k.PokazTrybEdycji();
    k.FokusNaPulpit();
}

void Ramka(KontekstPolecenia& k, std::optional<bool> kwadratowa)
{
    SesjaEdycji& s = k.Sesja();
    if (!MoznaEdytowac(k)) {
        k.FokusNaPulpit();
        return;
    }
    const Prostokat p = PrzytnijDoDokumentu(Zaznaczenie(s.stan), s.dokument());
    if (!RamkaMozliwa(p))
        return;
    StylRamki styl = StylRamki::Okragla;
    if (kwadratowa) {
        const ScenaEkranu scena = k.ScenaRysowania();
        TDialogRamka dialog(k.RodzicDialogow(), *kwadratowa, scena.glify, scena.paleta, s.dokument().kolorTla,
                            std::clamp(s.stan.kolorKursora, 0, 15), &k.Teksty());
        // The language's entries for the dialog; the square creator's own two captions win.
        k.ZastosujTekstyOkien();
        if (*kwadratowa) {
            dialog.RadioButton1->setText(k.Teksty().wartosc(QStringLiteral("wybierz_ramke_a")));
            dialog.RadioButton2->setText(k.Teksty().wartosc(QStringLiteral("wybierz_ramke_b")));
        }
        const std::optional<StylRamki> wybrany = dialog.Styl(dialog.exec());
        if (!wybrany) {
            k.FokusNaPulpit();
            return;
        }
        styl = *wybrany;
    }
    WynikNarzedzia w;
    s.ZmienKomorki("krok_ramka", p, [&] { w = RamkaZaznaczenia(s.dokument(), s.stan, styl); });
    if (!Pokaz(k, w))
        return;
    if (w.zmiana)
        k.OdrysujKomorki(*w.zmiana);
    k.FokusNaPulpit();
    k.OdswiezStatus();
}

}  // namespace

void KlawiszWypelniania(KontekstPolecenia& k, std::int32_t kod)
{
    SesjaEdycji& s = k.Sesja();
    const kvznak wartosc{std::uint8_t(std::clamp(s.stan.kolorKursora, 0, 15)), std::uint8_t(kod)};
    WynikNarzedzia w;
    if (const std::optional<Prostokat> obszar = ObszarWypelnienia(s.dokument(), s.stan.aktualnaKlatka,
                                                                  s.stan.aktualnaWarstwa, s.stan.kursorWiersz,
                                                                  s.stan.kursorKolumna, wartosc))
        s.ZmienKomorki("krok_wypelnienie", *obszar, [&] { w = WypelnijOdKursora(s.dokument(), s.stan, kod); });
    s.stan.wypelnianie = false;
    Pokaz(k, w);
    k.PokazTrybEdycji();
    k.OdrysujEkran();
}

void RejestrujNarzedzia(RejestrPolecen& r)
{
    r.Dodaj("MOdbijWPoziomie", [](KontekstPolecenia& k, const QObject*) { Odbij(k, true); });
    r.Dodaj("MOdbijWPionie", [](KontekstPolecenia& k, const QObject*) { Odbij(k, false); });
    r.Dodaj("MFloodFill", MFloodFill);
    r.Dodaj("MRamkaOkragla", [](KontekstPolecenia& k, const QObject*) { Ramka(k, std::nullopt); });
    r.Dodaj("MRamkaScieta", [](KontekstPolecenia& k, const QObject*) { Ramka(k, false); });
    r.Dodaj("MRamkaKwadratowa", [](KontekstPolecenia& k, const QObject*) { Ramka(k, true); });
}
