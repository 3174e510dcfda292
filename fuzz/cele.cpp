// SPDX-License-Identifier: GPL-3.0-or-later
#include "cele.h"

#include "files/tablicaznakow.h"
#include "editing/schowek.h"
#include "files/kodowanie.h"
#include "files/komorki.h"
#include "base/listanazw.h"
#include "files/plikqlm.h"
#include "files/spakowany.h"
#include "settings/ustawienia.h"
#include "text/plikjezyka.h"
#include "text/stronaskrotow.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Every cell reader this processor has must agree with the plain loop on any bytes, for a count
// that usually fits them and one that usually does not, and write nothing past the last cell.
void SprawdzDekodery(const std::uint8_t* dane, std::size_t rozmiar)
{
    const kvznak straznik{0xEE, 0xEE};
    for (const std::size_t n : {rozmiar * 2 / 3, rozmiar}) {
        std::vector<kvznak> wzor(n + 64, straznik);
        const std::size_t uzyte = DekodujKomorkiProsto(dane, rozmiar, wzor.data(), n);
        for (const auto& [nazwa, dekoduj] : DostepneDekodery()) {
            std::vector<kvznak> komorki(n + 64, straznik);
            if (dekoduj(dane, rozmiar, komorki.data(), n) != uzyte)
                std::abort();
            if (!std::all_of(komorki.begin() + long(n), komorki.end(), [&](kvznak z) { return z == straznik; }))
                std::abort();
            if (uzyte != BRAK_BAJTOW && komorki != wzor)
                std::abort();
        }
    }
}

}  // namespace

void SprawdzQlm(const std::uint8_t* dane, std::size_t rozmiar)
{
    SprawdzDekodery(dane, rozmiar);
    c64kvfile d(1, 1);
    const BladQlm blad = WczytajDokument(d, std::span(dane, rozmiar));
    // Memory in proportion to the input, whether it was read or refused half-way: a few tens of
    // bytes for each byte of the file.
    if (d.bajtyNaStercie() > 32 * rozmiar + 65536)
        std::abort();
    if (blad != BladQlm::Brak)
        return;
    c64kvfile kopia(1, 1);
    const QByteArray b = ZapiszDokument(d);
    const auto bajty = std::span(reinterpret_cast<const std::uint8_t*>(b.constData()), std::size_t(b.size()));
    if (WczytajDokument(kopia, bajty) != BladQlm::Brak || !RowneDokumenty(d, kopia))
        std::abort();
}

void SprawdzSpakowany(const std::uint8_t* dane, std::size_t rozmiar)
{
    const QByteArray b = QByteArray::fromRawData(reinterpret_cast<const char*>(dane), qsizetype(rozmiar));
    if (const auto linie = RozpakujLinie(b)) {
        // A data file is refused before its lines could cost more than a few megabytes of text.
        if (linie->size() > MAKS_LINII + 1)
            std::abort();
        ListaNazw l(*linie);
        for (const QString& linia : l.linie)
            if (const auto para = PodzielLinie(linia))
                (void)l.liczba(para->first, 0);
    }
}

void SprawdzDane(const std::uint8_t* dane, std::size_t rozmiar)
{
    const QByteArray b = QByteArray::fromRawData(reinterpret_cast<const char*>(dane), qsizetype(rozmiar));
    const QStringList linie = PodzielNaLinie(DekodujTekst(b));

    SekcjeJezyka sekcje = PodzielPlikJezyka(linie);
    ZastosujWpisy(sekcje.komponenty, [](const QStringList& sciezka, const QString&) { (void)sciezka.size(); });
    const ListaNazw komunikaty(sekcje.komunikaty);
    (void)ZlozKomunikat(komunikaty, "ramka_on", "x", "kolor1");

    const ListaNazw lista(linie);
    (void)CzytajUstawieniaWidoku(lista);
    (void)CzytajDomyslne(lista);
    (void)CzytajPalete(lista);
    (void)KolorMapy(lista);
    (void)CzytajKoloryUzytkownika(lista);

    // The shortcuts page: taking blocks out never adds text.
    const QString strona = DekodujTekst(b);
    if (StronaBezObrazkow(strona, LiczbaObrazkowStrony(strona)).size() > strona.size())
        std::abort();
    (void)RozbierzZrodloObrazka(strona, 0);

    TablicaZnakow tablica;
    (void)TablicaZLinii(linie, tablica);
}

void SprawdzSchowek(const std::uint8_t* dane, std::size_t rozmiar)
{
    const auto blok = CzytajBlok(std::span(dane, rozmiar));
    if (!blok)
        return;
    const QByteArray b = ZapiszBlok(*blok);
    if (std::size_t(b.size()) != rozmiar || !std::equal(b.begin(), b.end(), reinterpret_cast<const char*>(dane)))
        std::abort();
}
