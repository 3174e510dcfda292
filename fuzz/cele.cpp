// SPDX-License-Identifier: GPL-3.0-or-later
#include "cele.h"

#include "files/tablicaznakow.h"
#include "editing/schowek.h"
#include "files/kodowanie.h"
#include "files/komorki.h"
#include "base/listanazw.h"
#include "files/plikqlm.h"
#include "files/spakowany.h"
#include "import/import.h"
#include "model/kosztpamieci.h"
#include "settings/ustawienia.h"
#include "text/plikjezyka.h"
#include "text/stronaskrotow.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Small bounds, so that an input cannot make the fuzzer wait on work the limits would allow.
LimityImportu LimityFuzz()
{
    LimityImportu l;
    l.pikseleObrazu = std::uint64_t(1) << 18;
    l.pikseleRazem = std::uint64_t(1) << 21;
    l.klatki = 200;
    l.komorki = std::uint64_t(1) << 20;
    return l;
}

// What every imported document must be, whatever the input.
void SprawdzImport(const WynikImportu& w, const LimityImportu& limity)
{
    if (!w.udany()) {
        if (w.blad == BladImportu::Brak || w.tekst.isEmpty())
            std::abort();
        return;
    }
    const c64kvfile& d = *w.dokument;
    if (d.szerokosc() < 1 || d.wysokosc() < 1 || d.liczbaKlatek() < 1 || d.kolorTla > 15 || d.kolorRamki > 15)
        std::abort();
    if (std::uint64_t(d.szerokosc()) * std::uint64_t(d.wysokosc()) * std::uint64_t(d.liczbaKlatek()) > limity.komorki)
        std::abort();
    for (int k = 0; k < d.liczbaKlatek(); ++k) {
        const kvklatka* klatka = d.klatka(k);
        if (!klatka || klatka->liczbaWarstw() < 1 || klatka->czas < 1)
            std::abort();
        for (const kvznak z : klatka->warstwa(0)->znaki())
            if (z.kolor > 15 && z.kolor != ZNAK_PUSTY)
                std::abort();
    }
}

QByteArray Bajty(const std::uint8_t* dane, std::size_t rozmiar)
{
    return QByteArray(reinterpret_cast<const char*>(dane), qsizetype(rozmiar));
}

// A character table with a different image for every code, so no file is needed.
const TablicaZnakow& TablicaFuzz()
{
    static const TablicaZnakow t = [] {
        TablicaZnakow tablica;
        for (int n = 0; n < 256; ++n)
            tablica.znaki[std::size_t(n)] = {std::uint8_t(n), 0x18, 0x24, 0x42, 0x81, 0x42, 0x24, std::uint8_t(255 - n)};
        return tablica;
    }();
    return t;
}

enum class Rodzaj { Obraz, Gif, Wideo };

void SprawdzObrazy(const std::uint8_t* dane, std::size_t rozmiar, Rodzaj rodzaj)
{
    const LimityImportu limity = LimityFuzz();
    OpcjeImportu opcje;
    opcje.kolumny = 4;
    opcje.wiersze = 3;
    // Half the inputs try every background, which costs 16 searches a cell.
    opcje.tlo = rozmiar % 2 ? TLO_AUTO : 6;
    const QByteArray b = Bajty(dane, rozmiar);
    switch (rodzaj) {
    case Rodzaj::Obraz: SprawdzImport(ImportujObraz(b, opcje, TablicaFuzz(), limity), limity); break;
    case Rodzaj::Gif: SprawdzImport(ImportujGif(b, opcje, TablicaFuzz(), {}, limity), limity); break;
    case Rodzaj::Wideo: SprawdzImport(ImportujWideo(b, opcje, TablicaFuzz(), {}, limity), limity); break;
    }
}

// Every cell reader must agree with the plain loop on any bytes, for a count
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
    // The memory counted before reading is never below what reading then holds, nor above the
    // most a byte of any file may ask for, besides the one empty layer that frames stored without
    // layers share (the reader allows it 65536 cells more than twice the file's bytes).
    const std::uint64_t przewidziana = PamiecDokumentu(std::span(dane, rozmiar), UINT64_MAX);
    if (przewidziana > MAKS_PAMIECI_NA_BAJT * rozmiar + KosztWarstwy(65536) + 65536)
        std::abort();
    c64kvfile d(1, 1);
    const BladQlm blad = WczytajDokument(d, std::span(dane, rozmiar));
    // Memory in proportion to the input, whether it was read or refused half-way: a few tens of
    // bytes for each byte of the file. The count made before reading covers every document read;
    // a damaged file may have taken one layer more before the reader found the damage (the count
    // stops where the damage starts), and that memory is given back with the refusal.
    if (d.bajtyNaStercie() > 32 * rozmiar + 65536 || (blad == BladQlm::Brak && d.bajtyNaStercie() > przewidziana))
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

void SprawdzPetmate(const std::uint8_t* dane, std::size_t rozmiar)
{
    const LimityImportu limity = LimityFuzz();
    SprawdzImport(CzytajPetmate(Bajty(dane, rozmiar), limity), limity);
}

void SprawdzZrodloC(const std::uint8_t* dane, std::size_t rozmiar)
{
    const LimityImportu limity = LimityFuzz();
    SprawdzImport(CzytajZrodloC(Bajty(dane, rozmiar), limity), limity);
}

void SprawdzSeq(const std::uint8_t* dane, std::size_t rozmiar)
{
    const LimityImportu limity = LimityFuzz();
    const WynikImportu w = CzytajSeq(Bajty(dane, rozmiar), limity);
    // Any stream of bytes prints some screen.
    if (!w.udany() || w.dokument->szerokosc() != 40 || w.dokument->wysokosc() != 25)
        std::abort();
    SprawdzImport(w, limity);
}

void SprawdzPrg(const std::uint8_t* dane, std::size_t rozmiar)
{
    const LimityImportu limity = LimityFuzz();
    SprawdzImport(CzytajPrg(Bajty(dane, rozmiar), limity), limity);
}

void SprawdzGif(const std::uint8_t* dane, std::size_t rozmiar)
{
    SprawdzObrazy(dane, rozmiar, Rodzaj::Gif);
}

void SprawdzObraz(const std::uint8_t* dane, std::size_t rozmiar)
{
    SprawdzObrazy(dane, rozmiar, Rodzaj::Obraz);
}

void SprawdzWideo(const std::uint8_t* dane, std::size_t rozmiar)
{
    SprawdzObrazy(dane, rozmiar, Rodzaj::Wideo);
}
