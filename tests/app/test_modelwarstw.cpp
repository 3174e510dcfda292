// SPDX-License-Identifier: GPL-3.0-or-later
// The layer list model: rows top layer first, toggles and renames through setData, and the change
// signals that structure commands send, all watched by QAbstractItemModelTester.
#include "editing/modelwarstw.h"
#include "editing/warstwy.h"
#include "files/listanazw.h"
#include "model/c64kvfile.h"
#include "text/jezykwbudowany.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

class TestModelWarstw : public QObject {
    Q_OBJECT
    ListaNazw jezyk{TekstyWbudowane()};

    // Frame 1 of a two-frame document: layers 0 "A", 1 "B", 2 unnamed.
    static std::unique_ptr<c64kvfile> Dokument()
    {
        auto d = std::make_unique<c64kvfile>(4, 3);
        d->dodajKlatke(3);
        d->klatka(1)->warstwa(0)->nazwa = QStringLiteral("A");
        d->klatka(1)->warstwa(1)->nazwa = QStringLiteral("B");
        return d;
    }

    static QStringList Wiersze(const ModelWarstw& m)
    {
        QStringList s;
        for (int r = 0; r < m.rowCount(); ++r)
            s << m.index(r, ModelWarstw::KolumnaNazwa).data().toString();
        return s;
    }

private slots:
    void wierszeOdGory()
    {
        auto d = Dokument();
        ModelWarstw m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.UstawJezyk(&jezyk);
        m.UstawDokument(d.get(), 1, 1);
        QCOMPARE(Wiersze(m), (QStringList{"(bez nazwy)", "B", "A"}));
        QCOMPARE(m.columnCount(), 3);
        QCOMPARE(m.index(2, 0).data(ModelWarstw::RolaWarstwa).toInt(), 0);
        const QFont bezNazwy = m.index(0, 2).data(Qt::FontRole).value<QFont>();
        QVERIFY(bezNazwy.italic());
        QVERIFY(!bezNazwy.bold());
        QCOMPARE(m.index(0, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(80, 80, 80));
        QVERIFY(m.index(1, 2).data(Qt::FontRole).value<QFont>().bold());  // layer 1 is current
        QVERIFY(!m.index(2, 2).data(Qt::FontRole).isValid());
        QCOMPARE(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Nazwa"));
        QCOMPARE(m.index(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Ta warstwa jest widoczna"));
        QVERIFY(m.flags(m.index(0, 2)) & Qt::ItemIsEditable);
        QVERIFY(!(m.flags(m.index(0, 0)) & Qt::ItemIsEditable));

        // Another frame or no document at all.
        m.UstawDokument(d.get(), 0);
        QCOMPARE(Wiersze(m), QStringList{"(bez nazwy)"});
        m.UstawDokument(nullptr, 0);
        QCOMPARE(m.rowCount(), 0);
    }

    void przelaczeniaWysylajaJedenWiersz()
    {
        auto d = Dokument();
        ModelWarstw m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.UstawJezyk(&jezyk);
        m.UstawDokument(d.get(), 1);
        QSignalSpy zmiany(&m, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&m, &QAbstractItemModel::modelReset);

        QVERIFY(m.Przelacz(m.index(1, ModelWarstw::KolumnaWidocznosc)));  // layer 1's eye
        QVERIFY(d->klatka(1)->warstwa(1)->niewidoczna);
        QCOMPARE(m.index(1, 0).data(ModelWarstw::RolaWlaczona).toBool(), false);
        QCOMPARE(m.index(1, 0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Ta warstwa jest schowana, nie można jej edytować"));
        QVERIFY(m.Przelacz(m.index(2, ModelWarstw::KolumnaBlokada)));  // layer 0's padlock
        QVERIFY(d->klatka(1)->warstwa(0)->zablokowana);
        QVERIFY(m.setData(m.index(2, 1), false, ModelWarstw::RolaWlaczona));
        QVERIFY(!d->klatka(1)->warstwa(0)->zablokowana);
        QVERIFY(m.setData(m.index(2, 1), false, ModelWarstw::RolaWlaczona));  // already so: no signal
        QVERIFY(!m.Przelacz(m.index(0, ModelWarstw::KolumnaNazwa)));

        QCOMPARE(reset.size(), 0);
        QCOMPARE(zmiany.size(), 3);
        const QList<int> wiersze{1, 2, 2};
        for (int i = 0; i < zmiany.size(); ++i) {
            const auto od = zmiany[i][0].value<QModelIndex>();
            const auto doIndeksu = zmiany[i][1].value<QModelIndex>();
            QCOMPARE(od.row(), wiersze[i]);
            QCOMPARE(doIndeksu.row(), wiersze[i]);
        }
        QVERIFY(!d->klatka(0)->warstwa(0)->niewidoczna);  // the other frame is untouched
    }

    void przelaczenieIZmianaNazwyPrzezKomende()
    {
        auto d = Dokument();
        ModelWarstw m;
        m.UstawJezyk(&jezyk);
        m.UstawDokument(d.get(), 1);
        QList<std::pair<int, int>> wywolania;
        m.przelacz = [&](int warstwa, int kolumna) {
            wywolania << std::pair{warstwa, kolumna};
            return false;  // refused, e.g. a block floats on it
        };
        QSignalSpy zmiany(&m, &QAbstractItemModel::dataChanged);
        QVERIFY(!m.Przelacz(m.index(0, ModelWarstw::KolumnaBlokada)));
        QCOMPARE(wywolania, (QList<std::pair<int, int>>{{2, ModelWarstw::KolumnaBlokada}}));
        QVERIFY(!d->klatka(1)->warstwa(2)->zablokowana);
        QCOMPARE(zmiany.size(), 0);

        QString nazwa;
        m.zmienNazwe = [&](int warstwa, const QString& tekst) {
            nazwa = QStringLiteral("%1:%2").arg(warstwa).arg(tekst);
            return true;
        };
        QVERIFY(m.setData(m.index(1, 2), QStringLiteral("Nowa")));
        QCOMPARE(nazwa, QStringLiteral("1:Nowa"));
        QCOMPARE(zmiany.size(), 1);
    }

    void ikony()
    {
        Q_INIT_RESOURCE(ikony);
        const QStringList nazwy{"oko_otwarte", "oko_zamkniete", "klodka_otwarta", "klodka_zamknieta"};
        QList<QIcon> ikony;
        for (const QString& n : nazwy) {
            const QIcon ikona(QStringLiteral(":/ikony/%1.svg").arg(n));
            const QImage obraz = ikona.pixmap(16, 16).toImage();
            QVERIFY2(!obraz.isNull(), qPrintable(n));
            bool cosWidac = false;
            for (int y = 0; y < 16 && !cosWidac; ++y)
                for (int x = 0; x < 16 && !cosWidac; ++x)
                    cosWidac = qAlpha(obraz.pixel(x, y)) > 0;
            QVERIFY2(cosWidac, qPrintable(n));
            ikony << ikona;
        }
        auto d = Dokument();
        d->klatka(1)->warstwa(2)->niewidoczna = true;
        ModelWarstw m;
        m.UstawIkony(ikony[0], ikony[1], ikony[2], ikony[3]);
        m.UstawDokument(d.get(), 1);
        QCOMPARE(m.index(0, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey(), ikony[1].cacheKey());
        QCOMPARE(m.index(1, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey(), ikony[0].cacheKey());
        QCOMPARE(m.index(1, 1).data(Qt::DecorationRole).value<QIcon>().cacheKey(), ikony[2].cacheKey());
        QCOMPARE(m.headerData(1, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().cacheKey(), ikony[3].cacheKey());
        QVERIFY(!m.index(1, 2).data(Qt::DecorationRole).isValid());
    }

    void zmianaNazwy_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("pokazana");
        QTest::newRow("text") << "Tlo" << "Tlo" << "Tlo";
        QTest::newRow("spaces kept") << " a " << " a " << " a ";
        QTest::newRow("placeholder") << "(bez nazwy)" << "" << "(bez nazwy)";
        QTest::newRow("empty") << "" << "" << "(bez nazwy)";
    }
    void zmianaNazwy()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, nazwa);
        QFETCH(QString, pokazana);
        auto d = Dokument();
        ModelWarstw m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.UstawJezyk(&jezyk);
        m.UstawDokument(d.get(), 1);
        QCOMPARE(m.index(2, 2).data(Qt::EditRole).toString(), QStringLiteral("A"));
        QVERIFY(m.setData(m.index(2, 2), tekst));
        QCOMPARE(d->klatka(1)->warstwa(0)->nazwa, nazwa);
        QCOMPARE(m.index(2, 2).data().toString(), pokazana);
    }

    void zmianyStosu()
    {
        auto d = Dokument();
        ModelWarstw m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.UstawJezyk(&jezyk);
        m.UstawDokument(d.get(), 1, 0);
        QSignalSpy wstawione(&m, &QAbstractItemModel::rowsInserted);
        QSignalSpy usuniete(&m, &QAbstractItemModel::rowsRemoved);
        QSignalSpy przeniesione(&m, &QAbstractItemModel::rowsMoved);
        QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
        StanEdycji s;
        s.aktualnaKlatka = 1;

        // The command's step goes into the history first, then the list hears of it.
        Historia historia;
        const auto Zastosuj = [&](WynikWarstwy& w) {
            if (w.krok)
                historia.Dodaj(std::move(w.krok));
            m.Zastosuj(w.zmiana);
        };

        // Add above layer 0: the new layer 1 shows in the row above the last.
        WynikWarstwy w = DodajWarstweWyzej(*d, s, QStringLiteral("N"));
        Zastosuj(w);
        m.UstawAktualnaWarstwe(w.aktualnaWarstwa);
        QCOMPARE(Wiersze(m), (QStringList{"(bez nazwy)", "B", "N", "A"}));
        QCOMPARE(wstawione.size(), 1);
        QCOMPARE(wstawione[0][1].toInt(), 2);
        QVERIFY(m.index(2, 2).data(Qt::FontRole).value<QFont>().bold());

        // Move layer 1 ("N") to the top.
        s.aktualnaWarstwa = w.aktualnaWarstwa;
        w = PrzeniesWarstwe(*d, s, RuchWarstwy::NaGore);
        Zastosuj(w);
        QCOMPARE(Wiersze(m), (QStringList{"N", "(bez nazwy)", "B", "A"}));
        QCOMPARE(przeniesione.size(), 1);

        // And to the bottom.
        s.aktualnaWarstwa = w.aktualnaWarstwa;
        w = PrzeniesWarstwe(*d, s, RuchWarstwy::NaDol);
        Zastosuj(w);
        QCOMPARE(Wiersze(m), (QStringList{"(bez nazwy)", "B", "A", "N"}));
        QCOMPARE(przeniesione.size(), 2);

        // Add below layer 0 and delete the top layer.
        s.aktualnaWarstwa = 0;
        w = DodajWarstweNizej(*d, s, QStringLiteral("M"));
        Zastosuj(w);
        QCOMPARE(Wiersze(m), (QStringList{"(bez nazwy)", "B", "A", "N", "M"}));
        s.aktualnaWarstwa = 4;
        w = UsunWarstwe(*d, s);
        Zastosuj(w);
        QCOMPARE(Wiersze(m), (QStringList{"B", "A", "N", "M"}));
        QCOMPARE(usuniete.size(), 1);
        QCOMPARE(usuniete[0][1].toInt(), 0);

        // A move at the edge and a refused command send nothing.
        s.aktualnaWarstwa = 3;
        w = PrzeniesWarstwe(*d, s, RuchWarstwy::NaGore);
        Zastosuj(w);
        s.wklejanie = true;
        w = UsunWarstwe(*d, s);
        Zastosuj(w);
        QCOMPARE(przeniesione.size(), 2);
        QCOMPARE(usuniete.size(), 1);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(m.rowCount(), d->klatka(1)->liczbaWarstw());
    }
};

QTEST_MAIN(TestModelWarstw)
#include "test_modelwarstw.moc"
