// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse tools: which one the left button uses, and the character palette panel.
#include "app/polecenia/rejestr.h"
#include "app/uslugi/stanwidoku.h"
#include "app/uslugi/uslugi.h"

#include <utility>

// The tool items of the menu, in the order of `NarzedzieMyszy`.
extern const std::pair<const char*, NarzedzieMyszy> POZYCJE_NARZEDZI[5];
const std::pair<const char*, NarzedzieMyszy> POZYCJE_NARZEDZI[5] = {
    {"MMyszZ", NarzedzieMyszy::Zaznaczanie}, {"MMyszP", NarzedzieMyszy::Pioro},
    {"MMyszL", NarzedzieMyszy::Linia},       {"MMyszR", NarzedzieMyszy::Prostokat},
    {"MMyszW", NarzedzieMyszy::ProstokatPelny},
};

void RejestrujRysowanie(RejestrPolecen& r)
{
    for (const auto& [nazwa, narzedzie] : POZYCJE_NARZEDZI) {
        const NarzedzieMyszy n = narzedzie;
        r.Dodaj(nazwa, [n](Uslugi& u) {
            u.widok.UstawNarzedzie(n);
            u.pulpit.Fokus();
        });
    }
    r.Dodaj("MPaletaZnakow", [](Uslugi& u) { u.pulpit.PrzelaczPanel(QStringLiteral("PanelPaletaZnakow")); });
}
