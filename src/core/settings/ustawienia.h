// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "base/listanazw.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The per-user settings ("ustawienia.cdf" in the data folder) read into typed values. Whatever is
// missing, damaged or out of range reads as its default, so a hand-edited file never stops start-up.

inline constexpr char PLIK_USTAWIEN[] = "ustawienia.cdf";
inline constexpr char PLIK_KOLOROW_UZYTKOWNIKA[] = "kolory_uzytkownika.cdf";

// The six tool panels whose place is remembered, in the order they are restored.
inline constexpr int LICZBA_PANELI = 7;
extern const std::array<QString, LICZBA_PANELI> nazwyPaneli;  // "PanelWymiary" … "PanelKlatki", "PanelPaletaZnakow"

struct StanPanelu {
    bool widoczny = false;
    std::optional<std::int32_t> gora;  // top within the tool column; none when not stored or unreadable
};

// What the window restores at start-up and stores at close.
struct UstawieniaWidoku {
    bool zmaksymalizowane = false;
    std::int32_t wielkoscZnaku = 16;  // 8 to 64 pixels in steps of 8 (zoom 1x-8x)
    bool siatka = false;
    bool ramka = false;
    bool status = true;
    bool przybornik = true;
    bool mapaKlawiatury = true;
    bool lustrzaneZnaki = true;  // the flips also mirror each character
    QString opendir;
    QString savedir;
    std::array<StanPanelu, LICZBA_PANELI> panele;
};

// Defaults of every new document.
struct DomyslneDokumentu {
    std::int32_t kolorRamki = 14;
    std::int32_t kolorTla = 6;
    std::int32_t szerokosc = 40;
    std::int32_t wysokosc = 25;
    QString autor;
};

// The list before any settings file is read.
ListaNazw UstawieniaPoczatkowe();

UstawieniaWidoku CzytajUstawieniaWidoku(const ListaNazw& ustawienia);
// Stores the view state at close, in the order the file keeps: window state, panels, zoom, grid,
// border, status bar, tool strip, keyboard map, smart flip. A hidden panel keeps its last stored top.
void ZapiszUstawieniaWidoku(ListaNazw& ustawienia, const UstawieniaWidoku& widok);
// The smart-flip choice alone ("odbicie_znakow", on unless turned off), for its menu item.
bool OdbicieZnakow(const ListaNazw& ustawienia);
void UstawOdbicieZnakow(ListaNazw& ustawienia, bool wlaczone);

DomyslneDokumentu CzytajDomyslne(const ListaNazw& ustawienia);
void ZapiszDomyslneKolory(ListaNazw& ustawienia, std::int32_t kolorRamki, std::int32_t kolorTla);
void ZapiszDomyslneWymiary(ListaNazw& ustawienia, std::int32_t szerokosc, std::int32_t wysokosc);

// Palette entries "kolor0" … "kolor15" as 0x00BBGGRR values; none where the key is missing or
// not a number.
std::array<std::optional<std::uint32_t>, 16> CzytajPalete(const ListaNazw& ustawienia);
void ZapiszPalete(ListaNazw& ustawienia, const std::array<std::uint32_t, 16>& paleta);

// Colour of the characters on the keyboard map, 0x00BBGGRR; 0xFF0000 when missing or unreadable.
std::uint32_t KolorMapy(const ListaNazw& ustawienia);

// The custom colours of the colour dialog, lines "ColorA" … "ColorP" of at least six lower-case
// hexadecimal digits (0x00BBGGRR). A missing or unreadable line leaves that colour unset.
std::array<std::optional<std::uint32_t>, 16> CzytajKoloryUzytkownika(const ListaNazw& lista);
ListaNazw ZapiszKoloryUzytkownika(const std::array<std::uint32_t, 16>& kolory);

// Seconds from the last change of a document with unsaved changes to its recovery file being
// written (setting "autozapis"); 0 writes none. Missing, unreadable, negative or longer than an
// hour: the default.
inline constexpr std::int32_t DOMYSLNY_AUTOZAPIS = 10;
inline constexpr std::int32_t MAKS_AUTOZAPIS = 3600;
std::int32_t CzytajAutozapis(const ListaNazw& ustawienia);
void ZapiszAutozapis(ListaNazw& ustawienia, std::int32_t sekundy);

// A colour number from outside (a file, the settings) kept within 0-15: out of range gives `domyslny`.
std::int32_t KolorWZakresie(std::int64_t kolor, std::int32_t domyslny);

// A compressed Name=Value file of the data folder. Reading answers false and leaves `lista` as it
// was when the file is missing or damaged, so the defaults stay; writing replaces the file only
// when it was written whole.
bool CzytajPlikListy(const QString& folderDanych, const QString& nazwaPliku, ListaNazw& lista);
bool ZapiszPlikListy(const QString& folderDanych, const QString& nazwaPliku, const ListaNazw& lista);

// The files opened or saved last, newest first, kept under "ostatni1" … "ostatni8". Empty values and
// repeats are skipped when read, so a hand-edited list still reads as a list.
inline constexpr int MAKS_OSTATNICH = 8;
QStringList CzytajOstatnie(const ListaNazw& ustawienia);
// Stores up to eight names in their order; the places past them are cleared.
void ZapiszOstatnie(ListaNazw& ustawienia, const QStringList& pliki);
// The list with `plik` first (taken from where it was), at most eight long. A name a settings
// line cannot hold (with a line break) leaves the list as it is.
QStringList DodajOstatni(QStringList pliki, const QString& plik);
