// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing tools of the selection: both flips, flood fill (armed by its item; the next character
// key on the workspace fills) and the three frame creators. Each change is one transaction of the
// session.
#include "app/polecenia/rejestr.h"
#include "app/tdialogramka.h"
#include "app/uslugi/stanwidoku.h"
#include "app/uslugi/uchwytsesji.h"
#include "app/uslugi/uslugi.h"
#include "app/uslugi/ustawieniaedytora.h"
#include "editing/narzedzia.h"
#include "editing/przeksztalcenia.h"
#include "base/listanazw.h"
#include "settings/ustawienia.h"

#include <QRadioButton>
#include <algorithm>

namespace {

// Messages of a tool; false when it was refused.
bool Pokaz(Uslugi& u, const WynikNarzedzia& w)
{
    PokazOdmowe(u, w.komunikaty);
    return w.odmowa == RodzajOdmowy::Brak;
}

void Odbij(Uslugi& u, bool wPoziomie)
{
    SesjaEdycji& s = u.sesja.sesja();
    WynikNarzedzia w;
    const OpcjeOdbicia opcje{OdbicieZnakow(u.ustawienia.lista()), u.widok.zestawShifted()};
    s.Edytuj("krok_odbicie", [&](PisarzKomorek& p) { w = OdbijZaznaczenie(p, s.stan(), wPoziomie, opcje); });
    if (!Pokaz(u, w))
        return;
    // The characters left as they were, for want of a mirror image in the set.
    if (w.bezLustra > 0)
        u.komunikaty.Komunikat(QString(),
                               u.komunikaty.Teksty().wartosc(QStringLiteral("znaki_bez_lustra")).arg(w.bezLustra));
    u.pulpit.Fokus();
}

void MFloodFill(Uslugi& u)
{
    SesjaEdycji& s = u.sesja.sesja();
    WynikNarzedzia w;
    s.ZmienStan([&](StanEdycji& st) { w = UzbrojWypelnianie(s.dokument(), st); });
    if (!Pokaz(u, w))
        return;
    s.ZamknijSerie();
    u.pulpit.Fokus();
}

void Ramka(Uslugi& u, std::optional<bool> kwadratowa)
{
    SesjaEdycji& s = u.sesja.sesja();
    if (!MoznaEdytowac(u)) {
        u.pulpit.Fokus();
        return;
    }
    if (!RamkaMozliwa(PrzytnijDoDokumentu(Zaznaczenie(s.stan()), s.dokument())))
        return;
    StylRamki styl = StylRamki::Okragla;
    if (kwadratowa) {
        const ScenaEkranu scena = u.pulpit.Scena();
        const ListaNazw& teksty = u.komunikaty.Teksty();
        TDialogRamka dialog(u.dialogi.Rodzic(), *kwadratowa, scena.glify, scena.paleta, s.dokument().kolorTla,
                            u.widok.kolorKursora(), &teksty);
        // The language's entries for the dialog; the square creator's own two captions win.
        u.dialogi.Przetlumacz();
        if (*kwadratowa) {
            dialog.RadioButton1->setText(teksty.wartosc(QStringLiteral("wybierz_ramke_a")));
            dialog.RadioButton2->setText(teksty.wartosc(QStringLiteral("wybierz_ramke_b")));
        }
        const std::optional<StylRamki> wybrany = dialog.Styl(dialog.exec());
        if (!wybrany) {
            u.pulpit.Fokus();
            return;
        }
        styl = *wybrany;
    }
    WynikNarzedzia w;
    s.Edytuj("krok_ramka", [&](PisarzKomorek& p) { w = RamkaZaznaczenia(p, s.stan(), styl, u.widok.kolorKursora()); });
    if (Pokaz(u, w))
        u.pulpit.Fokus();
}

}  // namespace

void RejestrujNarzedzia(RejestrPolecen& r)
{
    r.Dodaj("MOdbijWPoziomie", [](Uslugi& u) { Odbij(u, true); });
    r.Dodaj("MOdbijWPionie", [](Uslugi& u) { Odbij(u, false); });
    r.Dodaj("MOdbicieZnakow", [](Uslugi& u) {
        ListaNazw& lista = u.ustawienia.lista();
        UstawOdbicieZnakow(lista, !OdbicieZnakow(lista));
    });
    r.Dodaj("MFloodFill", MFloodFill);
    r.Dodaj("MRamkaOkragla", [](Uslugi& u) { Ramka(u, std::nullopt); });
    r.Dodaj("MRamkaScieta", [](Uslugi& u) { Ramka(u, false); });
    r.Dodaj("MRamkaKwadratowa", [](Uslugi& u) { Ramka(u, true); });
}
