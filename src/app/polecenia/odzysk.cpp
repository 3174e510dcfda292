// SPDX-License-Identifier: GPL-3.0-or-later
// Recovery at start: the work of editors that were killed or crashed, offered back.
#include "app/polecenia/odzysk.h"

#include "app/polecenia/pliki.h"
#include "app/tdialogodzysku.h"
#include "app/uslugi/uchwytsesji.h"
#include "app/uslugi/uslugi.h"
#include "base/listanazw.h"
#include "files/dokumentpliki.h"

void ZaproponujOdzysk(Uslugi& u, const QString& folderOdzysku)
{
    // Until one is restored or the rest are left for later; each removal shows what is left.
    for (QList<PlikOdzysku> pliki = OsieroconeOdzyski(folderOdzysku); !pliki.isEmpty();
         pliki = OsieroconeOdzyski(folderOdzysku)) {
        TDialogOdzysku dialog(u.dialogi.Rodzic(), pliki, u.komunikaty.Teksty());
        const int odpowiedz = u.dialogi.Zapytaj(dialog);
        const int wiersz = dialog.wybrany();
        if (odpowiedz == TDialogOdzysku::Pozniej || wiersz < 0 || wiersz >= pliki.size())
            return;
        if (odpowiedz == TDialogOdzysku::Przywroc) {
            PrzywrocOdzysk(u, pliki[wiersz]);
            return;
        }
        if (!UsunOdzysk(pliki[wiersz].sciezka))
            return;
    }
}

bool PrzywrocOdzysk(Uslugi& u, const PlikOdzysku& plik)
{
    WynikOdczytu odczyt = WczytajPlikDokumentu(plik.sciezka);
    if (!odczyt.udany()) {
        const ListaNazw& teksty = u.komunikaty.Teksty();
        u.dialogi.Blad(odczyt.powod == PowodOdczytu::Brak
                           ? teksty.wartosc(KodBledu(odczyt.blad))
                           : teksty.wartosc(QStringLiteral("load_error_a")) + plik.sciezka + u' '
                                 + OpisPowodu(teksty, odczyt.powod, odczyt.bladSystemu));
        return false;
    }
    PlikSesji zrodlo;
    zrodlo.odzysk = plik.sciezka;
    if (!plik.nazwaDokumentu.isEmpty())
        zrodlo.nazwaOdzyskana = plik.nazwaDokumentu + QStringLiteral(".qlm");
    u.sesja.Zamien(std::make_unique<SesjaEdycji>(std::move(odczyt.dokument)), std::move(zrodlo));
    // Not what any file holds: the title star until it is saved.
    u.sesja.sesja().OznaczNiezapisany();
    u.komunikaty.Komunikat(QStringLiteral("odzysk_przywrocono"));
    return true;
}
