// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/listanazw.h"
#include "settings/polozenieokna.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

TEST(PolozenieOkna, ZapisanePolozenieWracaAZlaWartoscDajeNic)
{
    ListaNazw u(QStringList{QStringLiteral("kolor_mapy=0xFF0000")});
    // A settings file from before the key existed.
    EXPECT_FALSE(CzytajPolozenieOkna(u));
    ZapiszPolozenieOkna(u, QRect(-8, 20, 1024, 700));
    // The rectangle is stored as x,y,width,height separated by commas, a negative x included, and
    // other keys stay as they were.
    EXPECT_EQ(u.wartosc(QStringLiteral("okno_polozenie")), QStringLiteral("-8,20,1024,700"));
    EXPECT_EQ(CzytajPolozenieOkna(u), QRect(-8, 20, 1024, 700));
    EXPECT_EQ(u.wartosc(QStringLiteral("kolor_mapy")), QStringLiteral("0xFF0000"));

    // These fail on count, number, size or separator: empty, three or five fields, a letter, zero
    // width, negative height, semicolons.
    const char* zle[] = {"", "1,2,3", "1,2,3,4,5", "a,2,300,200", "1,2,0,200", "1,2,300,-5", "1;2;300;200"};
    for (const char* z : zle) {
        u.ustawWartosc(QStringLiteral("okno_polozenie"), QString::fromLatin1(z));
        EXPECT_FALSE(CzytajPolozenieOkna(u)) << z;
    }
}

TEST(PolozenieOkna, DopasowanieDoEkranow)
{
    const QList<QRect> dwa = {QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1000)};
    struct Przypadek {
        const char* nazwa;
        QRect zapamietane;
        QRect oczekiwane;
    };
    // A window still overlapping any screen, even by a corner, stays put; otherwise it is centred
    // on the first screen, (1920 - 900) / 2 = 510 and (1040 - 600) / 2 = 220, and one larger than
    // that screen becomes the screen's rectangle.
    const Przypadek przypadki[] = {
        {"on the first screen", QRect(100, 80, 1000, 700), QRect(100, 80, 1000, 700)},
        {"on the second screen", QRect(2000, 100, 900, 600), QRect(2000, 100, 900, 600)},
        {"mostly off, a corner left", QRect(1800, 900, 1000, 700), QRect(1800, 900, 1000, 700)},
        {"a screen gone", QRect(3400, 100, 900, 600), QRect(510, 220, 900, 600)},
        {"title bar above the screens", QRect(100, -300, 900, 600), QRect(510, 220, 900, 600)},
        {"larger than the first screen", QRect(5000, 0, 2500, 1200), QRect(0, 0, 1920, 1040)},
    };
    for (const Przypadek& p : przypadki)
        EXPECT_EQ(DopasujPolozenieOkna(p.zapamietane, dwa), p.oczekiwane) << p.nazwa;
    // With no screens, no position is given.
    EXPECT_FALSE(DopasujPolozenieOkna(QRect(0, 0, 800, 600), {}));
}

}  // namespace
