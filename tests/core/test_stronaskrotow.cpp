// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/stronaskrotow.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(StronaSkrotow, ZrodloObrazkaZKolorem)
{
    struct Case {
        const char* zrodlo;
        const char* plik;
        std::uint32_t kolor;  // 0x00BBGGRR
    };
    const std::vector<Case> przypadki = {
        {"a.png?rgb=255:0:0", "a.png", 0x0000FF},
        {"a.png?rgb=0:0:255", "a.png", 0xFF0000},
        {"a.png", "a.png", 0x123456},             // no colour: the default
        {"a.png?rgb=300", "a.png", 44},           // cut to 8 bits
        {"a.png?rgb=7", "a.png", 7},              // one part: (R, 0, 0)
        {"a.png?rgb=1:2", "a.png", 0x000201},     // two parts: (R, G, 0)
        {"a.png?rgb=", "a.png", 0},               // nothing after: black
        {"x/b.png?rgb=x:2:3", "x/b.png", 0x030200},  // not a number: 0
        {"a.png?rgb=0x10:0:0", "a.png", 0x10},    // the data files' hexadecimal
        {"a.png?rgb=1:2:3:4", "a.png", 0x000201}, // "3:4" is no number
        {"?rgb=1:2:3", "", 0x030201},
    };
    for (const Case& c : przypadki) {
        const ZrodloObrazka z = RozbierzZrodloObrazka(QString::fromLatin1(c.zrodlo), 0x123456);
        EXPECT_EQ(z.plik.toStdString(), c.plik) << c.zrodlo;
        EXPECT_EQ(z.kolor, c.kolor) << c.zrodlo;
    }
}

TEST(StronaSkrotow, DeklaracjaObrazkow)
{
    struct Case {
        const char* html;
        int liczba;
    };
    const std::vector<Case> przypadki = {
        {"<p>x</p><!--#maximgid num=3-->", 3},
        {"<!--#maximgid num=\"12\" -->", 12},
        {"<!--# maximgid num='2'-->", 2},
        {"<!--#maximgid-->", 0},
        {"<!--#maximgid num=abc-->", 0},
        {"<!--#maximgid num=-4-->", 0},
        {"<!--#maximgid num=99999999-->", 0},  // more blocks than the page could hold
        {"<!--#include num=3-->", 0},
        {"<!-- maximgid num=3 -->", 0},        // a plain comment declares nothing
        {"<!--#maximgid num=1--><!--#maximgid num=2-->", 2},
    };
    for (const Case& c : przypadki)
        EXPECT_EQ(LiczbaObrazkowStrony(QString::fromLatin1(c.html)), c.liczba) << c.html;
}

TEST(StronaSkrotow, BlokiObrazkowZnikaja)
{
    struct Case {
        const char* html;
        int n;
        const char* wynik;
    };
    const std::vector<Case> przypadki = {
        {"<p>a</p><div id=\"obrazek1\"><p>x</p></div><p>b</p>", 1, "<p>a</p><p>b</p>"},
        {"<div id=\"obrazek1\"><div>x</div>y</div>z", 1, "z"},           // nested elements of the same name
        {"<DIV ID=obrazek2>x</div>z", 2, "z"},                           // any case, no quotes
        {"<p id='obrazek3'>x</p>z", 2, "<p id='obrazek3'>x</p>z"},       // beyond N: kept
        {"<img id=\"obrazek1\" src=\"a.png\">z", 1, "z"},                // an element without an end tag
        {"<span id=\"obrazek1\"/>z", 1, "z"},
        {"a<div id=\"obrazek1\">never closed", 1, "a"},
        {"<div id=\"obrazek10\">x</div>z", 1, "<div id=\"obrazek10\">x</div>z"},
        {"<div id=\"obrazek1\">x</div><div id=\"obrazek2\">y</div>z", 2, "z"},
        {"<div id=\"obrazek1\">x</div>", 0, "<div id=\"obrazek1\">x</div>"},
    };
    for (const Case& c : przypadki)
        EXPECT_EQ(StronaBezObrazkow(QString::fromLatin1(c.html), c.n).toStdString(), c.wynik) << c.html;
}

}  // namespace
