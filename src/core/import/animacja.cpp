// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/animacja.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace {

// The candidates of every frame for all 16 backgrounds are kept up to this many bytes.
constexpr std::size_t BUDZET_KANDYDATOW = std::size_t(64) << 20;

}  // namespace

// Opens the file, refuses it by size before anything is read, then reads it whole from offset 0.
// `dane` is written only on success; every failure leaves it as it was and sets `powod` as well as
// the error.
WynikImportu CzytajBajty(const QString& sciezka, std::uint64_t limit, QByteArray& dane)
{
    OtwartyPlik plik(sciezka);
    if (!plik.otwarty()) {
        WynikImportu w = WynikImportu::Blad(BladImportu::Plik, plik.blad());
        w.powod = plik.powod();
        return w;
    }
    // The test is strictly greater: a file exactly `limit` bytes long is still read.
    if (plik.rozmiar() > limit) {
        WynikImportu w = WynikImportu::Blad(
            BladImportu::ZaDuzy,
            QStringLiteral("%1 is too large to import (%2 bytes; at most %3)").arg(sciezka).arg(plik.rozmiar()).arg(limit));
        w.powod = PowodOdczytu::ZaDuzy;
        return w;
    }
    const auto bajty = plik.czytaj(0, plik.rozmiar());
    if (!bajty) {
        // The reason is whatever errno holds after the failed read, in the system's words.
        WynikImportu w = WynikImportu::Blad(BladImportu::Plik, QString::fromLocal8Bit(std::strerror(errno)));
        w.powod = PowodOdczytu::BladSystemu;
        return w;
    }
    dane = *bajty;
    return {};
}

WynikImportu ZbudujAnimacje(const CzytnikKlatek& czytnik, const OpcjeImportu& opcje, const TablicaZnakow& tablica,
                            const PostepImportu& postep, const LimityImportu& limity)
{
    if (const QString odmowa = OdmowaOpcji(opcje); !odmowa.isEmpty())
        return WynikImportu::Blad(BladImportu::ZleOpcje, odmowa);
    const DopasowanieZnakow znaki(tablica, opcje.shifted, opcje.paleta);
    // The product is taken in size_t, so kolumny * wiersze cannot overflow int.
    const std::size_t komorki = std::size_t(opcje.kolumny) * std::size_t(opcje.wiersze);
    const bool automat = opcje.tlo == TLO_AUTO;

    std::vector<std::vector<kvznak>> klatki;  // the cells of each frame for the background chosen
    std::vector<std::int32_t> czasy;
    std::array<double, LICZBA_KOLOROW> bledy{};
    std::vector<std::vector<KomorkiObrazu>> kandydaci;  // automatic background: every frame's 16 results
    bool kandydaciCali = true;
    bool anulowano = false;
    WynikImportu zaDuzo;
    // Both passes prepare frames through this one lambda, so a frame read twice is dithered and
    // matched the same way each time.
    auto Piksele = [&](const QImage& obraz) {
        PikseleObrazu p = PrzygotujObraz(obraz, opcje.kolumny, opcje.wiersze);
        if (opcje.dithering)
            Rozprosz(p, znaki.kolory());
        return p;
    };

    // Called before a frame is converted, with the count of frames already taken. Example: 40 x 25
    // = 1000 cells and limity.komorki = 50000 let liczba = 49 through (50 * 1000 is not above
    // 50000) but stop liczba = 50. Returning false ends the reader; `zaDuzo` keeps the reason for
    // after it returns.
    auto miesciSie = [&](std::size_t liczba) {
        if (liczba >= std::size_t(limity.klatki) || (liczba + 1) * komorki > limity.komorki) {
            zaDuzo = WynikImportu::Blad(BladImportu::ZaDuzy,
                                        QStringLiteral("the animation has more frames than import takes (%1 of %2 x %3 cells)")
                                            .arg(liczba)
                                            .arg(opcje.kolumny)
                                            .arg(opcje.wiersze));
            return false;
        }
        return true;
    };
    // A progress callback that answers false marks the import cancelled and stops the reader. In
    // the first pass the total is sent as 0, since the frame count is not yet known.
    auto zglos = [&](int zrobione, int wszystkie) {
        if (postep && !postep(zrobione, wszystkie)) {
            anulowano = true;
            return false;
        }
        return true;
    };

    // First pass: every frame converted for the background given, or rated for all 16.
    WynikImportu odczyt = czytnik([&](const QImage& obraz, std::int32_t czas) {
        if (!miesciSie(czasy.size()))
            return false;
        std::vector<KomorkiObrazu> wyniki = znaki.Dopasuj(Piksele(obraz), opcje.tlo);
        if (!automat) {
            klatki.push_back(std::move(wyniki[0].znaki));
        } else {
            // Each background's error is summed over all frames, whether or not candidates are
            // still kept, so the background chosen does not depend on the budget.
            for (std::size_t b = 0; b < wyniki.size(); ++b)
                bledy[b] += wyniki[b].blad;
            if (kandydaciCali) {
                kandydaci.push_back(std::move(wyniki));
                // Once the kept candidates pass the budget, all of them are dropped and none are
                // kept afterwards. The frames are then matched again in a second pass.
                if (kandydaci.size() * komorki * LICZBA_KOLOROW * sizeof(kvznak) > BUDZET_KANDYDATOW) {
                    kandydaci = {};
                    kandydaciCali = false;
                }
            }
        }
        czasy.push_back(czas);
        return zglos(int(czasy.size()), 0);
    });
    // The reader's own error is reported first, then the frame limit, then cancellation, then an
    // empty file.
    if (odczyt.blad != BladImportu::Brak)
        return odczyt;
    if (zaDuzo.blad != BladImportu::Brak)
        return zaDuzo;
    if (anulowano)
        return WynikImportu::Blad(BladImportu::Anulowano, QStringLiteral("cancelled"));
    if (czasy.empty())
        return WynikImportu::Blad(BladImportu::Uszkodzony, QStringLiteral("the file holds no picture"));

    int tlo = opcje.tlo;
    if (automat) {
        tlo = 0;
        // The comparison is strict, so on equal errors the lowest colour number wins.
        for (int b = 1; b < LICZBA_KOLOROW; ++b)
            if (bledy[std::size_t(b)] < bledy[std::size_t(tlo)])
                tlo = b;
        if (kandydaciCali) {
            for (std::vector<KomorkiObrazu>& k : kandydaci)
                klatki.push_back(std::move(k[std::size_t(tlo)].znaki));
        } else {
            // Too long to keep every candidate: the frames again, for the background chosen.
            const int n = int(czasy.size());
            odczyt = czytnik([&](const QImage& obraz, std::int32_t) {
                // The second pass stops at the count from the first pass, so a reader that now
                // gives more frames is cut off there.
                if (klatki.size() >= czasy.size())
                    return false;
                klatki.push_back(std::move(znaki.Dopasuj(Piksele(obraz), tlo)[0].znaki));
                // Progress continues from halfway: with n = 10, the frames report 11 to 20 of 20.
                return zglos(n + int(klatki.size()), 2 * n);
            });
            if (odczyt.blad != BladImportu::Brak)
                return odczyt;
            if (anulowano)
                return WynikImportu::Blad(BladImportu::Anulowano, QStringLiteral("cancelled"));
            // This catches a reader that gave fewer frames the second time.
            if (klatki.size() != czasy.size())
                return WynikImportu::Blad(BladImportu::Uszkodzony,
                                          QStringLiteral("the file gave %1 frames the second time it was read, %2 the first")
                                              .arg(klatki.size())
                                              .arg(czasy.size()));
        }
    }

    WynikImportu wynik;
    wynik.shifted = opcje.shifted;
    auto dokument = std::make_unique<c64kvfile>(opcje.kolumny, opcje.wiersze);
    dokument->rezerwuj(0, std::int32_t(klatki.size()));
    for (std::size_t k = 0; k < klatki.size(); ++k) {
        // Frame 0 is used as the document comes; each later frame is added before it is filled.
        if (k > 0)
            dokument->dodajKlatke(1);
        kvklatka* klatka = dokument->klatka(std::int32_t(k));
        klatka->czas = czasy[k];
        std::span<kvznak> cel = klatka->warstwa(0)->znaki();
        std::copy(klatki[k].begin(), klatki[k].end(), cel.begin());
        // Each frame's cells are freed as soon as they are copied, so the cells are not held twice
        // for the whole animation.
        klatki[k] = {};
    }
    // The border takes the same colour as the background chosen.
    dokument->kolorTla = std::uint8_t(tlo);
    dokument->kolorRamki = std::uint8_t(tlo);
    wynik.dokument = std::move(dokument);
    return wynik;
}
