// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "base/geometria.h"
#include "display/paleta.h"

#include <QFlags>
#include <QObject>
#include <cstdint>

// The parts of the view state.
enum class CzescWidoku : unsigned {
    Kolor = 1,     // the cursor colour
    Zestaw = 2,    // the character set shown
    Widok = 4,     // cell size, border or grid
    Paleta = 8,    // the colours of the sixteen colour numbers
    Paski = 16,    // which bars show
    Pedzel = 32,   // the mouse tool or the brush character
};
Q_DECLARE_FLAGS(CzesciWidoku, CzescWidoku)
Q_DECLARE_OPERATORS_FOR_FLAGS(CzesciWidoku)

// The bars of the window that the View menu shows or hides.
struct Paski {
    bool mapa = true;        // the keyboard map
    bool status = true;      // the hint bar
    bool przybornik = true;  // the tool strip
    friend bool operator==(const Paski&, const Paski&) = default;
};

// What the left mouse button does on the workspace.
enum class NarzedzieMyszy { Zaznaczanie, Pioro, Linia, Prostokat, ProstokatPelny };

// How the editor shows the work, kept in one place: the cursor colour typing uses, the character
// set, the workspace's cell size, border and grid, the palette and the bars. Menus, buttons and
// boxes show it and commands set it; whatever depends on it follows `zmieniono`.
class StanWidoku : public QObject {
    Q_OBJECT
public:
    explicit StanWidoku(QObject* rodzic = nullptr) : QObject(rodzic) {}

    std::int32_t kolorKursora() const { return kolorKursora_; }
    bool zestawShifted() const { return zestawShifted_; }
    const WidokEkranu& widok() const { return widok_; }
    const Paleta& paleta() const { return paleta_; }
    const Paski& paski() const { return paski_; }
    NarzedzieMyszy narzedzie() const { return narzedzie_; }
    // The screen code the mouse tools paint (the character palette picks it).
    std::uint8_t znakPedzla() const { return znakPedzla_; }

    // Each tells what changed, and nothing when nothing did.
    void UstawKolorKursora(std::int32_t kolor);  // clamped into 0..15
    void UstawZestaw(bool shifted);
    void UstawWidok(const WidokEkranu& widok);
    void UstawPalete(const Paleta& paleta);
    void UstawPaski(const Paski& paski);
    void UstawNarzedzie(NarzedzieMyszy narzedzie);
    void UstawZnakPedzla(std::uint8_t kod);

signals:
    void zmieniono(CzesciWidoku co);

private:
    std::int32_t kolorKursora_ = 14;
    bool zestawShifted_ = false;
    WidokEkranu widok_;
    Paleta paleta_ = DOMYSLNA_PALETA;
    Paski paski_;
    NarzedzieMyszy narzedzie_ = NarzedzieMyszy::Zaznaczanie;
    std::uint8_t znakPedzla_ = 81;  // the ball
};
