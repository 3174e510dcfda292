// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/kvklatka.h"

#include <QString>
#include <memory>
#include <vector>

// A record of three texts that travels unchanged from the file that was opened to the file saved.
struct kvobiekt {
    QString tekst1;
    QString tekst2;
    QString tekst3;
    friend bool operator==(const kvobiekt&, const kvobiekt&) = default;
};

// Largest workspace side in cells; larger sizes are refused (the picture would not fit in memory).
inline constexpr std::int32_t MAKS_WYMIAR = 4096;

// The document: frames of equal size, the two screen colours, three texts and the records.
class c64kvfile {
public:
    static constexpr std::uint8_t DOMYSLNY_KOLOR_RAMKI = 14;
    static constexpr std::uint8_t DOMYSLNY_KOLOR_TLA = 6;

    c64kvfile(std::int32_t szerokosc, std::int32_t wysokosc);

    std::uint8_t kolorRamki = DOMYSLNY_KOLOR_RAMKI;
    std::uint8_t kolorTla = DOMYSLNY_KOLOR_TLA;
    QString autor;
    QString nazwa;
    QString data;  // "yyyymmddhhnnss" of the first save, empty until then

    std::int32_t liczbaKlatek() const { return std::int32_t(klatki_.size()); }
    std::int32_t szerokosc() const { return szerokosc_; }
    std::int32_t wysokosc() const { return wysokosc_; }
    std::int32_t liczbaObiektow() const { return std::int32_t(obiekty_.size()); }

    kvklatka* klatka(std::int32_t i);
    const kvklatka* klatka(std::int32_t i) const;
    std::int32_t dodajKlatke(std::int32_t liczbaWarstw);
    void zamienKlatki(std::int32_t i, std::int32_t j);
    // Puts a frame at `indeks` (0..liczbaKlatek()); a new frame of one empty layer when none is
    // given. Refused (nullptr, the frame dropped) for an index out of range or another size.
    kvklatka* wstawKlatke(std::int32_t indeks, std::unique_ptr<kvklatka> klatka = nullptr);
    // Takes the frame out of the document and hands it over whole.
    std::unique_ptr<kvklatka> wyjmijKlatke(std::int32_t indeks);
    // Moves the frame at `z` so that it ends at index `na`.
    bool przeniesKlatke(std::int32_t z, std::int32_t na);
    void usunKlatke(std::int32_t i);
    bool zmienRozmiar(std::int32_t szerokosc, std::int32_t wysokosc);

    kvznak* pobierzZnak(std::int32_t klatka, std::int32_t warstwa, std::int32_t wiersz, std::int32_t kolumna);
    const kvznak* pobierzZnak(std::int32_t klatka, std::int32_t warstwa, std::int32_t wiersz, std::int32_t kolumna) const;
    void ustawZnak(std::int32_t klatka, std::int32_t warstwa, std::int32_t wiersz, std::int32_t kolumna, kvznak wartosc);
    // Layer `warstwa` of frame `klatka`; none when either is out of range.
    kvwarstwa* warstwa(std::int32_t klatka, std::int32_t warstwa);
    const kvwarstwa* warstwa(std::int32_t klatka, std::int32_t warstwa) const;

    kvobiekt* obiekt(std::int32_t i);
    const kvobiekt* obiekt(std::int32_t i) const;
    kvobiekt& dodajObiekt();

    // Makes room for that many records and frames in all, so a reader that knows the counts does
    // not hold twice the room while the lists grow.
    void rezerwuj(std::int32_t obiekty, std::int32_t klatki);

    // Empties the document before a reader refills it: no frames, no records, size 0, no texts.
    void wyczysc();

    std::size_t bajtyNaStercie() const;

private:
    std::vector<std::unique_ptr<kvklatka>> klatki_;
    std::vector<kvobiekt> obiekty_;
    std::int32_t szerokosc_;
    std::int32_t wysokosc_;
};

// Deep comparison of two documents: every field, frame, layer and cell.
bool RowneDokumenty(const c64kvfile& a, const c64kvfile& b);
