// SPDX-License-Identifier: GPL-3.0-or-later
// Document commands: New, Open, Save, Save As, Exit and the save-changes question.
#include "app/polecenia/pliki.h"

#include "app/polecenia/rejestr.h"
#include "app/polecenia/zmianapliku.h"
#include "app/tdialogpliku.h"
#include "app/tdialogpotwierdzenie.h"
#include "app/uslugi/uchwytsesji.h"
#include "app/uslugi/uslugi.h"
#include "app/uslugi/ustawieniaedytora.h"
#include "files/dokumentpliki.h"
#include "files/odzysk.h"
#include "base/listanazw.h"
#include "settings/ustawienia.h"
#include "text/jezykwbudowany.h"

#include <QCheckBox>
#include <QFileInfo>

namespace {

QString Tekst(Uslugi& u, const char* klucz)
{
    return u.komunikaty.Teksty().wartosc(QString::fromLatin1(klucz));
}

// A name from the Save dialog (in the folder of the last file saved); empty when none is given.
QString NazwaZapisu(Uslugi& u)
{
    TDialogPliku* d = u.dialogi.DialogZapisu();
    d->PrzygotujOstatni(false);
    // Restored work is offered the name of the document it held.
    if (const QString& odzyskana = u.sesja.plik().nazwaOdzyskana; !odzyskana.isEmpty())
        d->selectFile(odzyskana);
    if (d->exec() != QDialog::Accepted || d->wybrany().isEmpty())
        return QString();
    d->ostatni = d->wybrany();
    return d->ostatni;
}

void MZapisz(Uslugi& u)
{
    SesjaEdycji& s = u.sesja.sesja();
    // A read-only document is saved under a new name.
    if (s.tylkoDoOdczytu() || s.nazwaPliku().isEmpty()) {
        const QString plik = NazwaZapisu(u);
        if (plik.isEmpty())
            return;
        s.UstawNazwePliku(plik);
    }
    ZapiszDoPliku(u);
}

// The save-changes question of New and Open; false when the command must end. Otherwise the
// changes are saved or dropped and an empty document is in place.
bool ZapytajOZmiany(Uslugi& u)
{
    TDialogPotwierdzenie pytanie(u.dialogi.Rodzic());
    u.dialogi.Przetlumacz();
    switch (pytanie.exec()) {
    case TDialogPotwierdzenie::Nie:
        NowyDokument(u);
        return true;
    case TDialogPotwierdzenie::Tak:
        MZapisz(u);
        // The Save dialog was cancelled or the save failed: nothing is replaced.
        if (u.sesja.sesja().zmodyfikowany())
            return false;
        NowyDokument(u);
        return true;
    default:
        return false;
    }
}

void MNowy(Uslugi& u)
{
    if (!u.sesja.sesja().zmodyfikowany())
        NowyDokument(u);
    else if (!ZapytajOZmiany(u))
        return;
    u.pulpit.Fokus();
}


// The file goes first in the recent list, which is written at once.
void ZapamietajOstatni(Uslugi& u, const QString& plik)
{
    ListaNazw& lista = u.ustawienia.lista();
    ZapiszOstatnie(lista, DodajOstatni(CzytajOstatnie(lista), QFileInfo(plik).absoluteFilePath()));
    u.ustawienia.Zapisz();
}

void MWczytaj(Uslugi& u)
{
    if (!MoznaZastapic(u))
        return;
    TDialogPliku* d = u.dialogi.DialogOtwarcia();
    d->PrzygotujOstatni(true);
    d->tylkoDoOdczytu()->setChecked(false);
    if (d->exec() != QDialog::Accepted || d->wybrany().isEmpty()) {
        u.pulpit.Fokus();
        return;
    }
    const QString plik = d->wybrany();
    d->ostatni = plik;
    u.ustawienia.lista().ustawWartosc(QStringLiteral("opendir"), FolderPliku(plik));
    u.ustawienia.Zapisz();
    OtworzPlik(u, plik, d->tylkoDoOdczytu()->isChecked());
    u.pulpit.Fokus();
}

void MZapiszJako(Uslugi& u)
{
    const QString plik = NazwaZapisu(u);
    if (plik.isEmpty())
        return;
    u.ustawienia.lista().ustawWartosc(QStringLiteral("savedir"), FolderPliku(plik));
    u.ustawienia.Zapisz();
    u.sesja.sesja().UstawNazwePliku(plik);
    MZapisz(u);
}

// Writes the document to the session's file name. `anulowano` tells that the user gave up the save
// (asked about a file another program changed).
bool Zapisz(Uslugi& u, bool& anulowano)
{
    SesjaEdycji& s = u.sesja.sesja();
    anulowano = false;
    switch (ZapytajPrzedZapisem(u)) {
    case ZapisZmienionego::Nadpisz:
        break;
    case ZapisZmienionego::ZapiszJako: {
        const QString plik = NazwaZapisu(u);
        anulowano = plik.isEmpty();
        if (anulowano)
            return false;
        s.UstawNazwePliku(plik);
        break;
    }
    case ZapisZmienionego::Anuluj:
        anulowano = true;
        return false;
    }
    // A file that exists and may not be written is never replaced behind the user's back.
    if (PlikTylkoDoOdczytu(s.nazwaPliku())) {
        u.dialogi.Blad(Tekst(u, "readonly_save_label"), Tekst(u, "readonly_info_caption"));
        return false;
    }
    TozsamoscPliku tozsamosc;
    const WynikZapisu zapis = ZapiszPlikDokumentu(s.dokumentDoZapisu(), s.nazwaPliku(), &tozsamosc);
    if (!zapis.zapisano) {
        u.dialogi.Blad(Tekst(u, "save_error_a") + s.nazwaPliku() + u' ' + OpisPowodu(u.komunikaty.Teksty(), zapis)
                       + Tekst(u, "save_error_b"));
        return false;
    }
    // Restored work is in its own file now: the recovery file it came from has done its part.
    PlikSesji& plik = u.sesja.plik();
    if (!plik.odzysk.isEmpty())
        UsunOdzysk(plik.odzysk);
    plik = PlikSesji{s.nazwaPliku(), tozsamosc};
    s.OznaczZapisany();
    ZapamietajOstatni(u, s.nazwaPliku());
    return true;
}

// A language file older than these keys still gets a worded reason: the built-in one.
QString PowodWJezyku(const ListaNazw& teksty, const char* klucz)
{
    const QString t = teksty.wartosc(QString::fromLatin1(klucz));
    return t.isEmpty() ? ListaNazw(TekstyWbudowane()).wartosc(QString::fromLatin1(klucz)) : t;
}

}  // namespace

bool MoznaZastapic(Uslugi& u)
{
    return !u.sesja.sesja().zmodyfikowany() || ZapytajOZmiany(u);
}

void OtworzWskazany(Uslugi& u, const QString& plik)
{
    if (MoznaZastapic(u))
        OtworzPlik(u, plik, false);
    u.pulpit.Fokus();
}

bool ZapytajPrzyZamknieciu(Uslugi& u)
{
    if (u.sesja.sesja().tylkoDoOdczytu() || !u.sesja.sesja().zmodyfikowany())
        return true;
    TDialogPotwierdzenie pytanie(u.dialogi.Rodzic());
    u.dialogi.Przetlumacz();
    switch (pytanie.exec()) {
    case TDialogPotwierdzenie::Nie:
        return true;
    case TDialogPotwierdzenie::Tak:
        // Until a save succeeds or the user gives up choosing a name.
        for (;;) {
            SesjaEdycji& s = u.sesja.sesja();
            if (s.nazwaPliku().isEmpty() || s.tylkoDoOdczytu()) {
                const QString plik = NazwaZapisu(u);
                if (plik.isEmpty())
                    return false;
                s.UstawNazwePliku(plik);
            }
            bool anulowano = false;
            if (Zapisz(u, anulowano))
                return true;
            if (anulowano)
                return false;
            s.UstawNazwePliku(QString());
        }
    default:
        return false;
    }
}

QString OpisPowodu(const ListaNazw& teksty, PowodOdczytu powod, const QString& bladSystemu)
{
    const char* klucz = powod == PowodOdczytu::NieMaPliku      ? "plik_nie_istnieje"
                        : powod == PowodOdczytu::NieZwyklyPlik ? "plik_nie_zwykly"
                        : powod == PowodOdczytu::ZaDuzy        ? "plik_za_duzy"
                                                               : nullptr;
    return QStringLiteral("(%1)").arg(klucz ? PowodWJezyku(teksty, klucz) : bladSystemu);
}

QString OpisPowodu(const ListaNazw& teksty, const WynikZapisu& zapis)
{
    const char* klucz = zapis.powod == PowodZapisu::Niepelny         ? "zapis_niepelny"
                        : zapis.powod == PowodZapisu::TylkoDoOdczytu ? "zapis_tylko_do_odczytu"
                                                                     : nullptr;
    return QStringLiteral("(%1)").arg(klucz ? PowodWJezyku(teksty, klucz) : zapis.bladSystemu);
}

void NowyDokument(Uslugi& u)
{
    const DomyslneDokumentu d = CzytajDomyslne(u.ustawienia.lista());
    auto dokument = std::make_unique<c64kvfile>(d.szerokosc, d.wysokosc);
    dokument->kolorRamki = std::uint8_t(d.kolorRamki);
    dokument->kolorTla = std::uint8_t(d.kolorTla);
    dokument->autor = d.autor;
    u.sesja.Zamien(std::make_unique<SesjaEdycji>(std::move(dokument)));
}

void OtworzPlik(Uslugi& u, const QString& plik, bool tylkoDoOdczytu)
{
    if (!tylkoDoOdczytu && PlikTylkoDoOdczytu(plik)) {
        u.dialogi.Blad(Tekst(u, "readonly_info_label"), Tekst(u, "readonly_info_caption"));
        tylkoDoOdczytu = true;
    }
    WynikOdczytu odczyt = WczytajPlikDokumentu(plik);
    if (odczyt.udany()) {
        c64kvfile& d = *odczyt.dokument;
        d.kolorRamki = std::uint8_t(KolorWZakresie(d.kolorRamki, c64kvfile::DOMYSLNY_KOLOR_RAMKI));
        d.kolorTla = std::uint8_t(KolorWZakresie(d.kolorTla, c64kvfile::DOMYSLNY_KOLOR_TLA));
        u.sesja.Zamien(std::make_unique<SesjaEdycji>(std::move(odczyt.dokument), plik, tylkoDoOdczytu),
                       PlikSesji{plik, odczyt.tozsamosc});
        ZapamietajOstatni(u, plik);
        return;
    }
    // Not a project file, or not readable at all: an empty document of the size there was.
    const QString tekst = odczyt.powod == PowodOdczytu::Brak
                              ? u.komunikaty.Teksty().wartosc(KodBledu(odczyt.blad))
                              : Tekst(u, "load_error_a") + plik + u' '
                                    + OpisPowodu(u.komunikaty.Teksty(), odczyt.powod, odczyt.bladSystemu);
    u.dialogi.Blad(tekst);
    const c64kvfile& byl = u.sesja.sesja().dokument();
    u.sesja.Zamien(std::make_unique<SesjaEdycji>(
        std::make_unique<c64kvfile>(std::max(byl.szerokosc(), 1), std::max(byl.wysokosc(), 1))));
}

bool ZapiszDoPliku(Uslugi& u)
{
    bool anulowano = false;
    return Zapisz(u, anulowano);
}

void RejestrujPliki(RejestrPolecen& r)
{
    r.Dodaj("MNowy", MNowy);
    r.Dodaj("MWczytaj", MWczytaj);
    r.Dodaj("MZapisz", MZapisz);
    r.Dodaj("MZapiszJako", MZapiszJako);
    r.Dodaj("MZakoncz", [](Uslugi& u) { u.pulpit.Zamknij(); });
}
