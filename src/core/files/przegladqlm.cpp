// SPDX-License-Identifier: GPL-3.0-or-later
// The memory a project file asks for, counted in one pass over its fields before anything is built.
#include "files/komorki.h"
#include "files/plikqlm.h"
#include "model/kosztpamieci.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {

// Walks the fields in the reader's order and with its checks, but builds nothing.
class Przeglad {
public:
    explicit Przeglad(std::span<const std::uint8_t> dane) : dane_(dane) {}

    // Adds `n` bytes to the count of bytes the file must hold; false when it is smaller.
    bool potrzeba(std::uint64_t n)
    {
        potrzebne_ += n;
        return potrzebne_ <= dane_.size();
    }
    std::uint64_t zostalo() const { return dane_.size() - pozycja_; }
    std::uint8_t bajt() { return dane_[pozycja_++]; }
    std::int32_t liczba()
    {
        const std::uint8_t* b = &dane_[pozycja_];
        pozycja_ += 4;
        return std::int32_t(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16
                            | std::uint32_t(b[3]) << 24);
    }
    const std::uint8_t* bajty(std::size_t n)
    {
        const std::uint8_t* b = &dane_[pozycja_];
        pozycja_ += n;
        return b;
    }
    // A text whose count is counted already: its cost, or nullopt when its bytes do not fit.
    std::optional<std::uint64_t> tekst()
    {
        const std::int32_t n = liczba();
        if (n <= 0)
            return 0;
        if (!potrzeba(std::uint64_t(n)))
            return std::nullopt;
        pozycja_ += std::size_t(n);
        return KosztTekstu(n);
    }
    // Steps over `n` cells whose one byte each is counted already; false when the file ends first.
    bool komorki(std::uint64_t n)
    {
        std::array<kvznak, 4096> brudnopis;
        while (n > 0) {
            const std::size_t ile = std::size_t(std::min<std::uint64_t>(n, brudnopis.size()));
            const std::size_t uzyte = DekodujKomorki(&dane_[pozycja_], dane_.size() - pozycja_, brudnopis.data(), ile);
            if (uzyte == BRAK_BAJTOW)
                return false;
            pozycja_ += uzyte;
            potrzebne_ += uzyte - ile;
            n -= ile;
        }
        return potrzebne_ <= dane_.size();
    }

private:
    std::span<const std::uint8_t> dane_;
    std::size_t pozycja_ = 0;
    std::uint64_t potrzebne_ = 0;
};

}  // namespace

std::uint64_t PamiecDokumentu(std::span<const std::uint8_t> dane, std::uint64_t granica)
{
    Przeglad p(dane);
    std::uint64_t suma = PrzydzialSterty(sizeof(c64kvfile));
    // Adds a cost; true when the sum has passed the limit and counting can stop.
    auto ponad = [&](std::uint64_t koszt) {
        suma += koszt;
        return suma > granica;
    };
    auto teksty = [&](int ile, bool policzonaPierwsza) {
        for (int i = 0; i < ile; ++i) {
            if ((i > 0 || !policzonaPierwsza) && !p.potrzeba(4))
                return false;
            const auto koszt = p.tekst();
            if (!koszt || ponad(*koszt))
                return false;
        }
        return true;
    };

    if (!p.potrzeba(25) || std::memcmp(p.bajty(DLUGOSC_SYGNATURY), SYGNATURA_QLM, DLUGOSC_SYGNATURY) != 0)
        return suma;
    if (p.bajt() != 1 || p.bajt() != 0 || !p.potrzeba(4 + 4 + 1 + 1 + 4))
        return suma;
    const std::int32_t szerokosc = p.liczba();
    const std::int32_t wysokosc = p.liczba();
    if (szerokosc < 1 || wysokosc < 1 || p.bajt() > 15 || p.bajt() > 15)
        return suma;
    const std::uint64_t komorki = std::uint64_t(szerokosc) * std::uint64_t(wysokosc);
    // Author, name, date.
    if (!teksty(3, true) || !p.potrzeba(4))
        return suma;

    const std::int32_t liczbaObiektow = p.liczba();
    if (liczbaObiektow > 0) {
        // The reader makes room for as many as the rest of the file could hold, and one more
        // record doubles that room before a file too short for them fails.
        const std::uint64_t miejsce = std::min<std::uint64_t>(std::uint64_t(liczbaObiektow), p.zostalo() / 12);
        const std::uint64_t wiecej = std::uint64_t(liczbaObiektow) > miejsce ? miejsce + 1 : 0;
        if (ponad(KosztObiektow(std::int64_t(miejsce)) + KosztObiektow(std::int64_t(2 * wiecej))))
            return suma;
        for (std::int32_t i = 0; i < liczbaObiektow; ++i)
            if (!p.potrzeba(4) || !teksty(3, true))
                return suma;
    }

    if (!p.potrzeba(4))
        return suma;
    const std::int32_t liczbaKlatek = p.liczba();
    if (liczbaKlatek < 1)
        return suma;
    // The reader makes room at once for as many frames as the rest of the file can hold, and every
    // one of them costs at least an empty frame: a count past the limit is answered here.
    const std::uint64_t klatki = std::min<std::uint64_t>(std::uint64_t(liczbaKlatek), p.zostalo() / 4);
    if (ponad(KosztListyKlatek(std::int64_t(klatki))) || suma + klatki * KosztKlatki(0) > granica)
        return suma + klatki * KosztKlatki(0);
    bool wspolnaPusta = false;
    for (std::int32_t f = 0; f < liczbaKlatek; ++f) {
        if (!p.potrzeba(4))
            return suma;
        const std::int32_t liczbaWarstw = p.liczba();
        if (liczbaWarstw <= 0) {
            // A frame stored without layers shows one empty layer, shared by all such frames.
            if (komorki > 2 * std::uint64_t(dane.size()) + 65536)
                return suma;
            if (ponad(KosztKlatki(0) + (wspolnaPusta ? 0 : KosztWarstwy(komorki))))
                return suma;
            wspolnaPusta = true;
            continue;
        }
        if (10 + komorki > p.zostalo())
            return suma;
        const std::uint64_t warstwy = std::min<std::uint64_t>(std::uint64_t(liczbaWarstw), p.zostalo() / (10 + komorki));
        if (ponad(KosztKlatki(std::int64_t(warstwy))) || suma + warstwy * KosztWarstwy(komorki) > granica)
            return suma + warstwy * KosztWarstwy(komorki);
        for (std::int32_t k = 0; k < liczbaWarstw; ++k) {
            if (!p.potrzeba(1 + 1 + 4) || 10 + komorki > p.zostalo())
                return suma;
            p.bajt();
            p.bajt();
            const auto nazwa = p.tekst();
            if (!nazwa || ponad(*nazwa + KosztWarstwy(komorki)) || !p.potrzeba(4))
                return suma;
            p.liczba();
            if (!p.potrzeba(komorki) || !p.komorki(komorki))
                return suma;
        }
    }
    return suma;
}
