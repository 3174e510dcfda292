// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/listanazw.h"
#include "model/c64kvfile.h"
#include "model/wlasciwosci.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(Wlasciwosci, DataWDlugichFormatach)
{
    struct Case {
        const char* data;
        QLocale jezyk;
        const char* tekst;  // nullptr: no date
    };
    const QLocale pl(QLocale::Polish, QLocale::Poland);
    const QLocale en(QLocale::English, QLocale::UnitedKingdom);
    const std::vector<Case> przypadki = {
        {"20121224183005", pl, "poniedziałek, 24 grudnia 2012 18:30:05"},
        {"20121224183005", en, "Monday, 24 December 2012 18:30:05"},
        {"20000229000000", en, "Tuesday, 29 February 2000 00:00:00"},
        {"20230326023000", pl, "niedziela, 26 marca 2023 02:30:00"},  // an hour the clocks skip in Poland
        {"2012122418300", pl, nullptr},     // 13 digits
        {"201212241830051", pl, nullptr},   // 15 digits
        {"2012-12-241830", pl, nullptr},
        {"20121224 83005", pl, nullptr},
        {"2012122418:305", pl, nullptr},
        {"", pl, nullptr},
        {"20121324183005", pl, nullptr},    // month 13
        {"20121224253005", pl, nullptr},    // hour 25
        {"20130229120000", pl, nullptr},    // no 29 February in 2013
        {"２０１２１２２４１８３００５", pl, nullptr},  // digits, but not ASCII ones
    };
    for (const Case& c : przypadki) {
        const QString data = QString::fromUtf8(c.data);
        const auto tekst = TekstDaty(data, c.jezyk);
        // Qt's long time format may add a time zone name; what comes before it is fixed.
        if (c.tekst) {
            ASSERT_TRUE(tekst) << c.data;
            EXPECT_TRUE(tekst->startsWith(QString::fromUtf8(c.tekst))) << c.data << " gave " << tekst->toStdString();
            EXPECT_EQ(PoleDaty(data, c.jezyk, "brak"), *tekst);
        } else {
            EXPECT_FALSE(tekst) << c.data;
            EXPECT_EQ(PoleDaty(data, c.jezyk, "Brak informacji o dacie"), "Brak informacji o dacie") << c.data;
        }
    }
}

TEST(Wlasciwosci, GotoweIAutorDomyslny)
{
    struct Case {
        bool domyslny;
        const char* autor;
        const char* defAutor;  // def_autor afterwards
    };
    const std::vector<Case> przypadki = {
        {false, "Ala", "Stary"},
        {true, "Ala", "Ala"},
        {true, "", ""},
        {true, "Ala\r\nkolor1=0", "Ala  kolor1=0"},  // stays one settings line
    };
    for (const Case& c : przypadki) {
        ListaNazw u(QStringList{"def_autor=Stary", "kolor1=5"});
        if (c.domyslny)
            ZapiszDomyslnegoAutora(u, QString::fromLatin1(c.autor));
        EXPECT_EQ(DomyslnyAutor(u).toStdString(), c.defAutor);
        EXPECT_EQ(u.wartosc("kolor1"), "5");
        EXPECT_EQ(u.linie.size(), *c.defAutor ? 2 : 1);  // an empty value takes the line out
    }
    EXPECT_EQ(DomyslnyAutor(ListaNazw(QStringList{"kolor1=5"})), "");
}

}  // namespace
