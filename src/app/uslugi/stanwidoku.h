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

    // Each tells what changed, and nothing when nothing did.
    void UstawKolorKursora(std::int32_t kolor);  // clamped into 0..15
    void UstawZestaw(bool shifted);
    void UstawWidok(const WidokEkranu& widok);
    void UstawPalete(const Paleta& paleta);
    void UstawPaski(const Paski& paski);

signals:
    void zmieniono(CzesciWidoku co);

private:
    std::int32_t kolorKursora_ = 14;
    bool zestawShifted_ = false;
    WidokEkranu widok_;
    Paleta paleta_ = DOMYSLNA_PALETA;
    Paski paski_;
};
