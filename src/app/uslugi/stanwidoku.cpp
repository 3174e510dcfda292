// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/uslugi/stanwidoku.h"

#include <algorithm>

void StanWidoku::UstawKolorKursora(std::int32_t kolor)
{
    // The colour is clamped before the comparison, so 20 becomes 15 and emits nothing when 15 is
    // already set.
    kolor = std::clamp(kolor, 0, 15);
    if (kolor == kolorKursora_)
        return;
    kolorKursora_ = kolor;
    emit zmieniono(CzescWidoku::Kolor);
}

void StanWidoku::UstawZestaw(bool shifted)
{
    if (shifted == zestawShifted_)
        return;
    zestawShifted_ = shifted;
    emit zmieniono(CzescWidoku::Zestaw);
}

void StanWidoku::UstawWidok(const WidokEkranu& widok)
{
    // Only cell size, border and grid are compared and stored together. A call that differs in no
    // field but these returns without storing the new value or emitting anything.
    if (widok.wielkoscZnaku == widok_.wielkoscZnaku && widok.ramka == widok_.ramka && widok.siatka == widok_.siatka)
        return;
    widok_ = widok;
    emit zmieniono(CzescWidoku::Widok);
}

void StanWidoku::UstawPalete(const Paleta& paleta)
{
    if (paleta == paleta_)
        return;
    paleta_ = paleta;
    emit zmieniono(CzescWidoku::Paleta);
}

void StanWidoku::UstawPaski(const Paski& paski)
{
    if (paski == paski_)
        return;
    paski_ = paski;
    emit zmieniono(CzescWidoku::Paski);
}

void StanWidoku::UstawNarzedzie(NarzedzieMyszy narzedzie)
{
    if (narzedzie == narzedzie_)
        return;
    narzedzie_ = narzedzie;
    // The tool and the brush character share the Pedzel flag, so a listener cannot tell which of
    // the two changed.
    emit zmieniono(CzescWidoku::Pedzel);
}

void StanWidoku::UstawZnakPedzla(std::uint8_t kod)
{
    if (kod == znakPedzla_)
        return;
    znakPedzla_ = kod;
    emit zmieniono(CzescWidoku::Pedzel);
}
