// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/polecenia/zmianapliku.h"

#include "app/polecenia/pliki.h"
#include "app/tdialogpytanie.h"
#include "app/uslugi/uchwytsesji.h"
#include "app/uslugi/uslugi.h"
#include "base/listanazw.h"

namespace {

QString Tekst(Uslugi& u, const char* klucz)
{
    return u.komunikaty.Teksty().wartosc(QString::fromLatin1(klucz));
}

// Shows the question with the shared title and the keyed text, with `%1` replaced by the file
// name, and returns the dialog's answer as an index into `odpowiedzi`.
int Zapytaj(Uslugi& u, const char* klucz, const QString& plik, const QStringList& odpowiedzi)
{
    TDialogPytanie pytanie(u.dialogi.Rodzic(), Tekst(u, "plik_zmieniony_tytul"), Tekst(u, klucz).arg(plik), odpowiedzi);
    return u.dialogi.Zapytaj(pytanie);
}

}  // namespace

// Overwrites without asking when no file is recorded or the recorded file is not the session's
// current name. It also does so when SprawdzPlik reports anything but Zmieniony, including a file
// deleted on disk, which is simply written again.
ZapisZmienionego ZapytajPrzedZapisem(Uslugi& u)
{
    PlikSesji& p = u.sesja.plik();
    const QString& plik = u.sesja.sesja().nazwaPliku();
    if (p.sciezka.isEmpty() || p.sciezka != plik || SprawdzPlik(plik, p.tozsamosc) != ZmianaPliku::Zmieniony)
        return ZapisZmienionego::Nadpisz;
    // The button order gives the index: 0 overwrites, 1 saves under another name, and any other
    // value cancels.
    switch (Zapytaj(u, "plik_zmieniony_zapis", plik,
                    {Tekst(u, "plik_nadpisz"), Tekst(u, "plik_zapisz_jako"), Tekst(u, "plik_anuluj")})) {
    case 0:
        return ZapisZmienionego::Nadpisz;
    case 1:
        return ZapisZmienionego::ZapiszJako;
    default:
        return ZapisZmienionego::Anuluj;
    }
}

void PoZmianieNaDysku(Uslugi& u)
{
    PlikSesji& p = u.sesja.plik();
    const SesjaEdycji& s = u.sesja.sesja();
    // A notice about another file, or about one already warned of, is ignored.
    if (p.sciezka.isEmpty() || p.sciezka != s.nazwaPliku() || p.ostrzezony)
        return;
    const ZmianaPliku zmiana = SprawdzPlik(p.sciezka, p.tozsamosc);
    if (zmiana == ZmianaPliku::Bez)
        return;
    // Once for this file: the next save asks anyway.
    p.ostrzezony = true;
    // The path is copied so the argument to OtworzPlik does not refer into the session's file
    // record, which opening may replace.
    const QString plik = p.sciezka;
    if (zmiana == ZmianaPliku::Usuniety) {
        u.komunikaty.Komunikat(QStringLiteral("plik_usuniety_na_dysku"));
        return;
    }
    // Unsaved changes are never replaced by a reload: the user is only warned and keeps the
    // document.
    if (s.zmodyfikowany()) {
        u.dialogi.Blad(Tekst(u, "plik_zmieniony_ostrzezenie").arg(plik), Tekst(u, "plik_zmieniony_tytul"));
        return;
    }
    // Answer 0 is the reload, and it keeps the document's read-only setting.
    if (Zapytaj(u, "plik_zmieniony_wczytaj", plik, {Tekst(u, "plik_wczytaj_ponownie"), Tekst(u, "plik_zostaw")}) == 0)
        OtworzPlik(u, plik, s.tylkoDoOdczytu());
}
