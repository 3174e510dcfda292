// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/klawisze.h"

#include "base/listanazw.h"

#include <Qt>

// clang-format off
const std::array<std::array<std::int32_t, LICZBA_KLAWISZY>, LICZBA_TRYBOW> znakiKlawiszy = {{
    // normal
    {31, 49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 43, 45, 28, 30,
     17, 23, 5, 18, 20, 25, 21, 9, 15, 16, 0, 42,
     1, 19, 4, 6, 7, 8, 10, 11, 12, 58, 59, 61,
     26, 24, 3, 22, 2, 14, 13, 44, 46, 47},
    // Shift
    {31, 33, 34, 35, 36, 37, 38, 39, 40, 41, 48, 91, 93, 105, 94,
     81, 87, 69, 82, 84, 89, 85, 73, 79, 80, 122, 64,
     65, 83, 68, 70, 71, 72, 74, 75, 76, 27, 29, 61,
     90, 88, 67, 86, 66, 78, 77, 60, 62, 63},
    // Commodore
    {31, 49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 102, 92, 104, 94,
     107, 115, 113, 114, 99, 119, 120, 98, 121, 111, 100, 95,
     112, 110, 108, 123, 101, 116, 117, 97, 118, 27, 29, 61,
     109, 125, 124, 126, 127, 106, 103, 60, 62, 63},
}};

// Labels share the key index used by each row of `znakiKlawiszy`, so `OpisKlawisza` can name a key
// from the index `ZnajdzKlawisz` returns. Some labels show both the unshifted and the shifted
// symbol of the key.
const std::array<QString, LICZBA_KLAWISZY> etykietyKlawiszy = {
    QStringLiteral("'~'"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
    QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
    QStringLiteral("0"), QStringLiteral("-"), QStringLiteral("="), QStringLiteral("Ins"), QStringLiteral("Del"),
    QStringLiteral("Q"), QStringLiteral("W"), QStringLiteral("E"), QStringLiteral("R"), QStringLiteral("T"),
    QStringLiteral("Y"), QStringLiteral("U"), QStringLiteral("I"), QStringLiteral("O"), QStringLiteral("P"),
    QStringLiteral("["), QStringLiteral("]"),
    QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("D"), QStringLiteral("F"), QStringLiteral("G"),
    QStringLiteral("H"), QStringLiteral("J"), QStringLiteral("K"), QStringLiteral("L"),
    QStringLiteral(";"), QStringLiteral("' \""), QStringLiteral("\\|"),
    QStringLiteral("Z"), QStringLiteral("X"), QStringLiteral("C"), QStringLiteral("V"), QStringLiteral("B"),
    QStringLiteral("N"), QStringLiteral("M"), QStringLiteral("',<'"), QStringLiteral("'.>'"), QStringLiteral("'/?'"),
};

namespace {

// XKB keycodes (evdev + 8) of the 49 keys on a standard PC keyboard.
constexpr std::array<std::uint32_t, LICZBA_KLAWISZY> skanyKlawiszy = {
    49, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 118, 119,
    24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,
    38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 51,
    52, 53, 54, 55, 56, 57, 58, 59, 60, 61,
};

// The two Qt key codes one key can report, used only when no scan code is available. Both map to
// the same index, so holding Shift does not change which key is recognised.
struct KlawiszQt {
    int zwykly;
    int zShiftem;  // what a US layout reports for the same key with Shift held
};

// Listed in key-index order. Letters, Insert and Delete repeat the same code in both fields
// because they have no separate shifted symbol.
constexpr std::array<KlawiszQt, LICZBA_KLAWISZY> klawiszeQt = {{
    {Qt::Key_QuoteLeft, Qt::Key_AsciiTilde},
    {Qt::Key_1, Qt::Key_Exclam}, {Qt::Key_2, Qt::Key_At}, {Qt::Key_3, Qt::Key_NumberSign},
    {Qt::Key_4, Qt::Key_Dollar}, {Qt::Key_5, Qt::Key_Percent}, {Qt::Key_6, Qt::Key_AsciiCircum},
    {Qt::Key_7, Qt::Key_Ampersand}, {Qt::Key_8, Qt::Key_Asterisk}, {Qt::Key_9, Qt::Key_ParenLeft},
    {Qt::Key_0, Qt::Key_ParenRight},
    {Qt::Key_Minus, Qt::Key_Underscore}, {Qt::Key_Equal, Qt::Key_Plus},
    {Qt::Key_Insert, Qt::Key_Insert}, {Qt::Key_Delete, Qt::Key_Delete},
    {Qt::Key_Q, Qt::Key_Q}, {Qt::Key_W, Qt::Key_W}, {Qt::Key_E, Qt::Key_E}, {Qt::Key_R, Qt::Key_R},
    {Qt::Key_T, Qt::Key_T}, {Qt::Key_Y, Qt::Key_Y}, {Qt::Key_U, Qt::Key_U}, {Qt::Key_I, Qt::Key_I},
    {Qt::Key_O, Qt::Key_O}, {Qt::Key_P, Qt::Key_P},
    {Qt::Key_BracketLeft, Qt::Key_BraceLeft}, {Qt::Key_BracketRight, Qt::Key_BraceRight},
    {Qt::Key_A, Qt::Key_A}, {Qt::Key_S, Qt::Key_S}, {Qt::Key_D, Qt::Key_D}, {Qt::Key_F, Qt::Key_F},
    {Qt::Key_G, Qt::Key_G}, {Qt::Key_H, Qt::Key_H}, {Qt::Key_J, Qt::Key_J}, {Qt::Key_K, Qt::Key_K},
    {Qt::Key_L, Qt::Key_L},
    {Qt::Key_Semicolon, Qt::Key_Colon}, {Qt::Key_Apostrophe, Qt::Key_QuoteDbl}, {Qt::Key_Backslash, Qt::Key_Bar},
    {Qt::Key_Z, Qt::Key_Z}, {Qt::Key_X, Qt::Key_X}, {Qt::Key_C, Qt::Key_C}, {Qt::Key_V, Qt::Key_V},
    {Qt::Key_B, Qt::Key_B}, {Qt::Key_N, Qt::Key_N}, {Qt::Key_M, Qt::Key_M},
    {Qt::Key_Comma, Qt::Key_Less}, {Qt::Key_Period, Qt::Key_Greater}, {Qt::Key_Slash, Qt::Key_Question},
}};
// clang-format on

}  // namespace

// Linear search of the 49 keycodes; the first match gives the index. Any keycode not in the table
// gives -1.
int IndeksZeSkanu(std::uint32_t skan)
{
    for (int i = 0; i < LICZBA_KLAWISZY; ++i)
        if (skanyKlawiszy[std::size_t(i)] == skan)
            return i;
    return -1;
}

// Either field matches. For example, Qt::Key_Plus matches the shifted half of the `=` entry and
// gives index 12, the same as Qt::Key_Equal.
int IndeksZKlawisza(int klawiszQt)
{
    for (int i = 0; i < LICZBA_KLAWISZY; ++i)
        if (klawiszeQt[std::size_t(i)].zwykly == klawiszQt || klawiszeQt[std::size_t(i)].zShiftem == klawiszQt)
            return i;
    return -1;
}

int IndeksKlawisza(std::uint32_t skan, int klawiszQt)
{
    // A nonzero scan code decides alone: if it is not in the table the result is -1, even when the
    // Qt key code would have matched.
    return skan != 0 ? IndeksZeSkanu(skan) : IndeksZKlawisza(klawiszQt);
}

// Bit 7 is masked off before the search, so codes 128-255 find the same key as their normal form,
// and that bit is returned as `negatyw`; 129 searches for 1 with `negatyw` true. Keys form the
// outer loop and modes the inner one, so the lowest key index wins, and a code one key types in
// several modes is reported in the lowest of them.
std::optional<KlawiszZnaku> ZnajdzKlawisz(int kod)
{
    const std::int32_t znak = kod & 0x7F;
    for (int i = 0; i < LICZBA_KLAWISZY; ++i)
        for (int tryb = 0; tryb < LICZBA_TRYBOW; ++tryb)
            if (znakiKlawiszy[std::size_t(tryb)][std::size_t(i)] == znak)
                return KlawiszZnaku{i, tryb, (kod & 0x80) != 0};
    return std::nullopt;
}

// The empty-cell text gets the same two trailing spaces as a key description.
std::optional<QString> OpisKlawisza(kvznak znak, const ListaNazw& jezyk)
{
    const QString odstep = QStringLiteral("  ");
    if (!znak.maZnak())
        return jezyk.wartosc(QStringLiteral("brak_znaku_pod_kursorem")) + odstep;
    QString tekst;
    // No key row holds the space: it is typed with Shift+Space.
    if ((znak.kod & 0x7F) == 32)
        tekst = jezyk.wartosc(QStringLiteral("shift_spacja"));
    else if (const auto k = ZnajdzKlawisz(znak.kod)) {
        // Indexed by keyboard mode. Mode 0 has no prefix, so a key typed in normal mode shows only
        // its label.
        static const std::array<QString, LICZBA_TRYBOW> przedrostki = {QString(), QStringLiteral("Shift + "),
                                                                       QStringLiteral("C= + ")};
        tekst = przedrostki[std::size_t(k->tryb)] + etykietyKlawiszy[std::size_t(k->klawisz)];
    }
    // Empty when `ZnajdzKlawisz` found no key, or when the language list returns an empty
    // "shift_spacja" text.
    if (tekst.isEmpty())
        return std::nullopt;
    // For codes 0-255 this is the same test as bit 7, which `ZnajdzKlawisz` reports as `negatyw`.
    if (znak.kod >= 128)
        tekst += QStringLiteral(" + (N)");
    return tekst + odstep;
}
