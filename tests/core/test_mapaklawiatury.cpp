// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/mapaklawiatury.h"
#include "display/paleta.h"

#include <QFile>
#include <QRect>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// A table whose line n shows the byte n in its top row and nothing else, so the overlay at a key
// tells which table line was drawn there.
TablicaZnakow TablicaNumerow()
{
    TablicaZnakow t;
    for (int n = 0; n < 256; ++n)
        t.znaki[std::size_t(n)] = {std::uint8_t(n), 0, 0, 0, 0, 0, 0, 0};
    return t;
}

// The table line drawn at `p`, read back from the top row of the 2 x 2 pixels, or -1 when the
// rest of the 16 x 16 area or the squares do not hold.
int OdczytajLinie(const QImage& mapa, QPoint p, QRgb kolor)
{
    int linia = 0;
    for (int c = 0; c < 8; ++c) {
        const bool wlaczony = mapa.pixel(p.x() + 2 * c, p.y()) == kolor;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                if ((mapa.pixel(p.x() + 2 * c + x, p.y() + y) == kolor) != wlaczony)
                    return -1;
        linia = linia * 2 + (wlaczony ? 1 : 0);
    }
    for (int y = 2; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (mapa.pixel(p.x() + x, p.y() + y) == kolor)
                return -1;
    return linia;
}

TEST(MapaKlawiatury, KlawiszQIKoloryMapy)
{
    struct Case {
        int tryb;
        bool shifted;
        std::uint32_t kolorMapy;  // 0x00BBGGRR from the settings
        int linia;                // table line expected on the Q key
        QRgb znak;                // ARGB of the character pixels
        QRgb tlo;                 // ARGB of everything else
    };
    const std::vector<Case> przypadki = {
        {0, false, 0xFF0000, 17, 0xFF0000FF, 0x00FF00FF},        // C64 Q, pure blue by default
        {1, false, 0xFF0000, 81, 0xFF0000FF, 0x00FF00FF},
        {2, false, 0xFF0000, 107, 0xFF0000FF, 0x00FF00FF},
        {0, true, 0xFF0000, 128 + 17, 0xFF0000FF, 0x00FF00FF},   // shifted set: lines 128-255
        {2, true, 0xFF0000, 128 + 107, 0xFF0000FF, 0x00FF00FF},
        {0, false, 255, 17, 0xFFFF0000, 0x00FF00FF},             // red
        {1, false, 0xFF00FF, 81, 0xFFFF00FF, 0x00505050},        // magenta on dark grey
        {0, false, 0x1FF00FF, 17, 0xFFFF00FF, 0x00505050},       // bits above 24 do not count
        {0, false, 0x505050, 17, 0xFF505050, 0x00FF00FF},
    };
    const TablicaZnakow t = TablicaNumerow();
    for (const Case& c : przypadki) {
        SCOPED_TRACE(testing::Message() << "mode " << c.tryb << (c.shifted ? " shifted" : "") << " colour "
                                        << std::hex << c.kolorMapy);
        const QImage m = BudujMape(t, c.tryb, c.shifted, c.kolorMapy);
        ASSERT_EQ(m.size(), QSize(535, 120));
        EXPECT_EQ(OdczytajLinie(m, QPoint(70, 41), c.znak), c.linia);
        EXPECT_EQ(m.pixel(0, 0), c.tlo);
        EXPECT_EQ(m.pixel(534, 119), c.tlo);
        // Only the two colours appear.
        for (int y = 0; y < m.height(); ++y)
            for (int x = 0; x < m.width(); ++x)
                ASSERT_TRUE(m.pixel(x, y) == c.znak || m.pixel(x, y) == c.tlo) << x << "," << y;
    }
}

TEST(MapaKlawiatury, KazdyKlawiszPokazujeSwojZnakTylkoNaSwoimMiejscu)
{
    const TablicaZnakow t = TablicaNumerow();
    MapyKlawiatury mapy;
    EXPECT_TRUE(mapy.mapa(0, false).isNull());
    mapy.Buduj(t, DOMYSLNY_KOLOR_MAPY);
    const QRgb kolor = KolorPiksela(DOMYSLNY_KOLOR_MAPY);
    for (bool shifted : {false, true})
        for (int tryb = 0; tryb < LICZBA_TRYBOW; ++tryb) {
            const QImage& m = mapy.mapa(tryb, shifted);
            ASSERT_FALSE(m.isNull());
            QImage reszta = m;
            for (int k = 0; k < LICZBA_KLAWISZY; ++k) {
                const QPoint p = pozycjeKlawiszy[std::size_t(k)];
                EXPECT_EQ(OdczytajLinie(m, p, kolor),
                          znakiKlawiszy[std::size_t(tryb)][std::size_t(k)] + (shifted ? 128 : 0))
                    << "key " << k << " mode " << tryb;
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < 16; ++x)
                        reszta.setPixel(p.x() + x, p.y() + y, 0);
            }
            for (int y = 0; y < reszta.height(); ++y)
                for (int x = 0; x < reszta.width(); ++x)
                    ASSERT_NE(reszta.pixel(x, y), kolor) << "stray pixel at " << x << "," << y;
        }
    EXPECT_TRUE(mapy.mapa(3, false).isNull());
    EXPECT_TRUE(mapy.mapa(-1, true).isNull());
}

// The overlay must sit on the keys of our keyboard picture: every character area on exactly one
// key top, and no two keys nor a key and the frame touching.
TEST(MapaKlawiatury, ObrazekKlawiaturyPasujeDoPozycji)
{
    QFile plik(KALEIDRA_SOURCE_DIR "/data/icons/klawiatura.svg");
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&plik);
    std::vector<QRect> klawisze, wierzchy;
    QRect ramka;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"svg")
            continue;
        if (xml.name() == u"rect") {
            const auto a = xml.attributes();
            const QRect r(a.value("x").toInt(), a.value("y").toInt(), a.value("width").toInt(), a.value("height").toInt());
            if (ramka.isNull())
                ramka = r;
            else if (a.value("fill") == u"#ebe6dc")
                wierzchy.push_back(r);
            else
                klawisze.push_back(r);
        }
        xml.skipCurrentElement();
    }
    ASSERT_FALSE(xml.hasError());
    ASSERT_EQ(ramka, QRect(0, 0, 535, 120));
    ASSERT_EQ(klawisze.size(), wierzchy.size());
    ASSERT_GE(klawisze.size(), std::size_t(LICZBA_KLAWISZY));
    for (const QPoint p : pozycjeKlawiszy) {
        int ile = 0;
        for (const QRect& w : wierzchy)
            ile += w.contains(QRect(p, QSize(16, 16)));
        EXPECT_EQ(ile, 1) << "character area at " << p.x() << "," << p.y();
    }
    for (std::size_t i = 0; i < klawisze.size(); ++i) {
        const QRect& a = klawisze[i];
        EXPECT_TRUE(ramka.adjusted(2, 2, -2, 0).contains(a.adjusted(0, 0, 0, -1)))
            << "key at " << a.x() << "," << a.y() << " touches the frame";
        for (std::size_t j = i + 1; j < klawisze.size(); ++j)
            EXPECT_FALSE(a.adjusted(-2, -2, 2, 2).intersects(klawisze[j]))
                << "keys at " << a.x() << "," << a.y() << " and " << klawisze[j].x() << "," << klawisze[j].y();
    }
}

}  // namespace
