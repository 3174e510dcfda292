// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/uslugi/autozapissesji.h"

#include "app/uslugi/uchwytsesji.h"

AutozapisSesji::AutozapisSesji(UchwytSesji& sesja, const QString& folderOdzysku, QObject* rodzic)
    : QObject(rodzic), sesja_(sesja), zapis_(folderOdzysku)
{
    zegar_.setSingleShot(true);
    UstawOpoznienie(std::chrono::seconds(10));
    connect(&zegar_, &QTimer::timeout, this, &AutozapisSesji::Zapisz);
    connect(&sesja_, &UchwytSesji::zmieniono, this, &AutozapisSesji::PoZmianie);
    connect(&sesja_, &UchwytSesji::zamieniona, this, &AutozapisSesji::PoZmianie);
    // Reported on the writer's thread, heard on this one (a queued connection).
    connect(&zapis_, &Autozapis::zapisano, this, [this](const WynikZapisu& wynik, const QString&) { PoZapisie(wynik); });
    PoZmianie();
}

void AutozapisSesji::UstawOpoznienie(std::chrono::milliseconds opoznienie)
{
    zegar_.setInterval(opoznienie);
    if (opoznienie.count() <= 0)
        zegar_.stop();
}

void AutozapisSesji::PoZmianie()
{
    if (zakonczono_)
        return;
    if (!sesja_.sesja().zmodyfikowany()) {
        zegar_.stop();
        zapis_.Usun();
    } else if (zegar_.interval() > 0) {
        // From the last change on: a run of changes is written once it pauses.
        zegar_.start();
    }
}

void AutozapisSesji::Zapisz()
{
    const SesjaEdycji& s = sesja_.sesja();
    if (zakonczono_ || !s.zmodyfikowany())
        return;
    // A restored document carries the name of the one it held until it is saved under its own.
    const QString nazwa = s.nazwaPliku().isEmpty() ? sesja_.plik().nazwaOdzyskana : s.nazwaPliku();
    zapis_.Zapisz(s.dokument().kopia(), nazwa);
}

void AutozapisSesji::PoZapisie(const WynikZapisu& wynik)
{
    if (wynik.zapisano) {
        zgloszono_ = false;
    } else if (!zgloszono_) {
        zgloszono_ = true;
        emit nieudany(wynik);
    }
}

void AutozapisSesji::Zakoncz()
{
    zakonczono_ = true;
    zegar_.stop();
    zapis_.Usun();
    zapis_.Czekaj();
}
