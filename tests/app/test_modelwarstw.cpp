// SPDX-License-Identifier: GPL-3.0-or-later
// The layer list model: rows top layer first, toggles and renames through setData, and the change
// signals that structure commands send, all watched by QAbstractItemModelTester; a view that reads
// only the rows it is told about shows the right rows through frame changes.
#include "editing/modelwarstw.h"
#include "editing/schowek.h"
#include "editing/warstwy.h"
#include "base/listanazw.h"
#include "files/plikqlm.h"
#include "model/c64kvfile.h"
#include "text/jezykwbudowany.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

QString Opis(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<QIcon>())
        return QStringLiteral("icon %1").arg(v.value<QIcon>().cacheKey());
    if (v.metaType() == QMetaType::fromType<QFont>())
        return v.value<QFont>().toString();
    if (v.metaType() == QMetaType::fromType<QColor>())
        return v.value<QColor>().name();
    return v.isValid() ? v.toString() : QStringLiteral("-");
}

// A view that reads the model's answers only for the cells it is told about, as QTreeView keeps
// its rows' sizes: it keeps what each row showed until a signal names that row.
class WidokWierszy : public QObject {
public:
    explicit WidokWierszy(const QAbstractItemModel& m) : m_(m)
    {
        const auto wszystkie = [this] {
            wiersze_.clear();
            for (int r = 0; r < m_.rowCount(); ++r)
                wiersze_ << Czytaj(r);
        };
        wszystkie();
        // The context object is this, so each handler is dropped when the view is destroyed; every
        // handler keeps wiersze_ in step with the model's rows without rereading rows it was not
        // told about.
        connect(&m, &QAbstractItemModel::modelReset, this, wszystkie);
        connect(&m, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& a, const QModelIndex& b, const QList<int>& role) {
                    zgloszone << QStringLiteral("%1-%2").arg(a.row()).arg(b.row());
                    for (int r = a.row(); r <= b.row(); ++r)
                        for (int c = a.column(); c <= b.column(); ++c)
                            for (int i = 0; i < ROLE.size(); ++i)
                                if (role.isEmpty() || role.contains(ROLE[i]))
                                    wiersze_[r][c * ROLE.size() + i] = Opis(m_.index(r, c).data(ROLE[i]));
                });
        // rowsInserted arrives after the model holds the new rows, so Czytaj can read them;
        // inserting in ascending order puts each at its final position.
        connect(&m, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int od, int doWiersza) {
            for (int r = od; r <= doWiersza; ++r)
                wiersze_.insert(r, Czytaj(r));
        });
        connect(&m, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int od, int doWiersza) {
            // Those rows are gone from the model, so only the kept entries are dropped and nothing
            // is read.
            wiersze_.remove(od, doWiersza - od + 1);
        });
        connect(&m, &QAbstractItemModel::rowsMoved, this,
                [this](const QModelIndex&, int od, int doWiersza, const QModelIndex&, int przed) {
                    // The destination row counts positions before the move, and taking the rows
                    // out first shifts a destination below them up by n. Moving row 0 of four to
                    // before row 4: n = 1 and przed 4 > 0, so cel = 3, the last place.
                    const int n = doWiersza - od + 1;
                    const QList<QStringList> przenoszone = wiersze_.mid(od, n);
                    wiersze_.remove(od, n);
                    const int cel = przed > doWiersza ? przed - n : przed;
                    for (int i = 0; i < n; ++i)
                        wiersze_.insert(cel + i, przenoszone[i]);
                });
    }

    // The cells shown otherwise than the model answers now.
    QStringList Rozbieznosci() const
    {
        // With a different row count, a cell-by-cell comparison would misalign rows, so a single
        // message is returned.
        if (wiersze_.size() != m_.rowCount())
            return {QStringLiteral("%1 rows shown, %2 in the model").arg(wiersze_.size()).arg(m_.rowCount())};
        QStringList s;
        for (int r = 0; r < m_.rowCount(); ++r) {
            const QStringList teraz = Czytaj(r);
            for (int i = 0; i < teraz.size(); ++i)
                if (teraz[i] != wiersze_[r][i])
                    s << QStringLiteral("row %1 cell %2: shows \"%3\", model \"%4\"").arg(r).arg(i).arg(wiersze_[r][i], teraz[i]);
        }
        return s;
    }

    // Cleared by the caller before each step, so it holds only that step's ranges.
    QStringList zgloszone;  // the rows of each dataChanged, "first-last"

private:
    // Every role a view of this list is compared on; RolaWlaczona is the model's role for whether
    // a toggle cell is on.
    static inline const QList<int> ROLE{Qt::DisplayRole, Qt::DecorationRole, Qt::ToolTipRole,
                                        Qt::FontRole,    Qt::ForegroundRole, ModelWarstw::RolaWlaczona};

    // Produces the same layout the dataChanged handler indexes into: all ROLE answers for column
    // 0, then column 1, and so on.
    QStringList Czytaj(int r) const
    {
        QStringList s;
        for (int c = 0; c < m_.columnCount(); ++c)
            for (int rola : ROLE)
                s << Opis(m_.index(r, c).data(rola));
        return s;
    }

    // Held by reference, so the model must outlive the view.
    const QAbstractItemModel& m_;
    // One entry per row, holding what that row last showed.
    QList<QStringList> wiersze_;
};

// A 16x16 pixmap of one color; different colors give icons with different cache keys, so a view
// can tell one icon set from another.
QIcon Ikona(Qt::GlobalColor kolor)
{
    QPixmap p(16, 16);
    p.fill(kolor);
    return QIcon(p);
}

}  // namespace

class TestModelWarstw : public QObject {
    Q_OBJECT
    ListaNazw jezyk{TekstyWbudowane()};

    // Frame 1 of a two-frame document: layers 0 "A", 1 "B", 2 unnamed.
    static std::unique_ptr<c64kvfile> Dokument()
    {
        // Frame 1 gets three layers. Frame 0 shows as a single unnamed row in wierszeOdGory.
        auto d = std::make_unique<c64kvfile>(4, 3);
        d->dodajKlatke(3);
        d->klatka(1)->warstwa(0)->nazwa = QStringLiteral("A");
        d->klatka(1)->warstwa(1)->nazwa = QStringLiteral("B");
        return d;
    }

    // The window's commands as far as the model sees them: they change the layer of the frame shown.
    static void Polecenia(ModelWarstw& m, c64kvfile& d)
    {
        // The command asks the model which frame is shown, so the toggle lands on that frame's
        // layer; returning true reports it as accepted.
        m.przelacz = [&m, &d](int warstwa, int kolumna) {
            kvwarstwa* L = d.warstwa(m.klatka(), warstwa);
            (kolumna == ModelWarstw::KolumnaWidocznosc ? L->niewidoczna : L->zablokowana) ^= true;
            return true;
        };
        m.zmienNazwe = [&m, &d](int warstwa, const QString& tekst) {
            d.warstwa(m.klatka(), warstwa)->nazwa = tekst;
            return true;
        };
    }

    // Reads the default DisplayRole, so unnamed layers appear as the placeholder text rather than
    // as empty strings.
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
        // Attached before the model gets a document, so the tester checks every signal from the
        // first reset on.
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.UstawJezyk(&jezyk);
        // The third argument is the current layer, which row 1 then shows in bold.
        m.UstawDokument(d.get(), 1, 1);
        // Row r shows layer count - 1 - r: three layers put layers 2, 1 and 0 in rows 0, 1 and 2.
        QCOMPARE(Wiersze(m), (QStringList{"(bez nazwy)", "B", "A"}));
        QCOMPARE(m.columnCount(), 3);
        // RolaWarstwa maps a row back to its layer index, here row 2 to layer 0.
        QCOMPARE(m.index(2, 0).data(ModelWarstw::RolaWarstwa).toInt(), 0);
        const QFont bezNazwy = m.index(0, 2).data(Qt::FontRole).value<QFont>();
        QVERIFY(bezNazwy.italic());
        QVERIFY(!bezNazwy.bold());
        // The placeholder is italic and gray, so it cannot be taken for a layer really named that
        // way.
        QCOMPARE(m.index(0, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(80, 80, 80));
        QVERIFY(m.index(1, 2).data(Qt::FontRole).value<QFont>().bold());  // layer 1 is current
        // A named layer that is not current answers no FontRole at all, leaving the view's default
        // font.
        QVERIFY(!m.index(2, 2).data(Qt::FontRole).isValid());
        QCOMPARE(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Nazwa"));
        QCOMPARE(m.index(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Ta warstwa jest widoczna"));
        QVERIFY(m.flags(m.index(0, 2)) & Qt::ItemIsEditable);
        QVERIFY(!(m.flags(m.index(0, 0)) & Qt::ItemIsEditable));

        // Another frame or no document at all.
        m.UstawDokument(d.get(), 0);
        QCOMPARE(Wiersze(m), QStringList{"(bez nazwy)"});
        // A null document gives zero rows rather than keeping the last frame's rows.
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
        Polecenia(m, *d);
        // Created after setup, so only the toggles below are counted.
        QSignalSpy zmiany(&m, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&m, &QAbstractItemModel::modelReset);

        QVERIFY(m.Przelacz(m.index(1, ModelWarstw::KolumnaWidocznosc)));  // layer 1's eye
        QVERIFY(d->klatka(1)->warstwa(1)->niewidoczna);
        // On the eye column, RolaWlaczona is true while the layer is visible, so hiding it turns
        // it off.
        QCOMPARE(m.index(1, 0).data(ModelWarstw::RolaWlaczona).toBool(), false);
        QCOMPARE(m.index(1, 0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Ta warstwa jest schowana, nie można jej edytować"));
        QVERIFY(m.Przelacz(m.index(2, ModelWarstw::KolumnaBlokada)));  // layer 0's padlock
        QVERIFY(d->klatka(1)->warstwa(0)->zablokowana);
        // On the padlock column, setting RolaWlaczona to false unlocks layer 0 through the same
        // toggle command.
        QVERIFY(m.setData(m.index(2, 1), false, ModelWarstw::RolaWlaczona));
        QVERIFY(!d->klatka(1)->warstwa(0)->zablokowana);
        // Asking for the value the layer already has still succeeds, but no toggle runs and no
        // signal is sent.
        QVERIFY(m.setData(m.index(2, 1), false, ModelWarstw::RolaWlaczona));  // already so: no signal
        // The name column has no toggle, so Przelacz refuses it.
        QVERIFY(!m.Przelacz(m.index(0, ModelWarstw::KolumnaNazwa)));

        QCOMPARE(reset.size(), 0);
        // Three signals, for hide, lock and unlock; each names exactly one row, and no reset is
        // used.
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
        // The command gets the layer index, not the row: row 0 of three is layer 2.
        QCOMPARE(wywolania, (QList<std::pair<int, int>>{{2, ModelWarstw::KolumnaBlokada}}));
        QVERIFY(!d->klatka(1)->warstwa(2)->zablokowana);
        // A refused command changes nothing, so the model reports no change.
        QCOMPARE(zmiany.size(), 0);

        QString nazwa;
        m.zmienNazwe = [&](int warstwa, const QString& tekst) {
            nazwa = QStringLiteral("%1:%2").arg(warstwa).arg(tekst);
            d->klatka(1)->warstwa(warstwa)->nazwa = tekst;
            return true;
        };
        // The default EditRole on the name column goes to zmienNazwe with the layer index, and an
        // accepted rename sends one dataChanged.
        QVERIFY(m.setData(m.index(1, 2), QStringLiteral("Nowa")));
        QCOMPARE(nazwa, QStringLiteral("1:Nowa"));
        QCOMPARE(zmiany.size(), 1);
    }

    void ikony()
    {
        // Registers the ikony resource, so the :/ikony/ paths load in this test program.
        Q_INIT_RESOURCE(ikony);
        const QStringList nazwy{"oko_otwarte", "oko_zamkniete", "klodka_otwarta", "klodka_zamknieta"};
        QList<QIcon> ikony;
        for (const QString& n : nazwy) {
            const QIcon ikona(QStringLiteral(":/ikony/%1.svg").arg(n));
            const QImage obraz = ikona.pixmap(16, 16).toImage();
            QVERIFY2(!obraz.isNull(), qPrintable(n));
            // Any pixel with nonzero alpha counts; an icon that loads but draws nothing fails
            // here.
            bool cosWidac = false;
            for (int y = 0; y < 16 && !cosWidac; ++y)
                for (int x = 0; x < 16 && !cosWidac; ++x)
                    cosWidac = qAlpha(obraz.pixel(x, y)) > 0;
            QVERIFY2(cosWidac, qPrintable(n));
            ikony << ikona;
        }
        auto d = Dokument();
        // Layer 2 is row 0, so only that row should show the closed eye.
        d->klatka(1)->warstwa(2)->niewidoczna = true;
        ModelWarstw m;
        // The order is open eye, closed eye, open padlock, closed padlock.
        m.UstawIkony(ikony[0], ikony[1], ikony[2], ikony[3]);
        m.UstawDokument(d.get(), 1);
        // Hidden row 0 shows the closed eye, visible row 1 shows the open eye, and the unlocked
        // padlock cell shows the open padlock; the padlock column's header carries the closed
        // padlock.
        QCOMPARE(m.index(0, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey(), ikony[1].cacheKey());
        QCOMPARE(m.index(1, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey(), ikony[0].cacheKey());
        QCOMPARE(m.index(1, 1).data(Qt::DecorationRole).value<QIcon>().cacheKey(), ikony[2].cacheKey());
        QCOMPARE(m.headerData(1, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().cacheKey(), ikony[3].cacheKey());
        // The name column carries no icon.
        QVERIFY(!m.index(1, 2).data(Qt::DecorationRole).isValid());
    }

    // The edited text goes to the rename command as typed (the command decides what the
    // placeholder means); the row then shows what the layer holds.
    void zmianaNazwy_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("pokazana");
        QTest::newRow("text") << "Tlo" << "Tlo";
        QTest::newRow("spaces kept") << " a " << " a ";
        // An empty name is stored as empty and shown as the placeholder.
        QTest::newRow("empty") << "" << "(bez nazwy)";
    }
    void zmianaNazwy()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, pokazana);
        auto d = Dokument();
        ModelWarstw m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.UstawJezyk(&jezyk);
        m.UstawDokument(d.get(), 1);
        Polecenia(m, *d);
        // EditRole gives the stored name, so an editor opens on "A", not on the text styled for
        // display.
        QCOMPARE(m.index(2, 2).data(Qt::EditRole).toString(), QStringLiteral("A"));
        QVERIFY(m.setData(m.index(2, 2), tekst));
        QCOMPARE(d->klatka(1)->warstwa(0)->nazwa, tekst);
        QCOMPARE(m.index(2, 2).data().toString(), pokazana);
        // Italic exactly when the stored name is empty, that is when the placeholder is shown.
        QCOMPARE(m.index(2, 2).data(Qt::FontRole).value<QFont>().italic(), tekst.isEmpty());
    }

    // The model only reads the document: without the window's commands a toggle or a rename is
    // refused, and reading a frame stored without layers does not make its layer.
    void bezPolecenNicNieZmienia()
    {
        auto d = Dokument();
        // Frame 2 is the frame stored without layers that the comment above speaks of.
        d->wstawKlatke(2, kvklatka::ZPustaWarstwa(4, 3));
        // Only a const reference reaches the model, so any change it made would have to go through
        // the commands, which are unset here.
        const c64kvfile& tylkoOdczyt = *d;
        // The saved bytes and frame 2's heap size are taken before any reading, to prove
        // afterwards that reading added nothing.
        const QByteArray plik = ZapiszDokument(*d);
        const std::size_t bajty = d->klatka(2)->bajtyNaStercie();
        ModelWarstw m;
        m.UstawJezyk(&jezyk);
        QSignalSpy zmiany(&m, &QAbstractItemModel::dataChanged);
        for (int klatka : {1, 2}) {
            m.UstawDokument(&tylkoOdczyt, klatka);
            for (int r = 0; r < m.rowCount(); ++r) {
                for (int c = 0; c < m.columnCount(); ++c) {
                    // Every role and the flags are read for every cell, so any path that might
                    // build a missing layer gets exercised.
                    for (int rola : {int(Qt::DisplayRole), int(Qt::DecorationRole), int(Qt::ToolTipRole),
                                     int(Qt::FontRole), int(Qt::ForegroundRole), ModelWarstw::RolaWlaczona})
                        m.index(r, c).data(rola);
                    m.flags(m.index(r, c));
                }
                // przelacz and zmienNazwe are unset, so each toggle and rename must be refused.
                QVERIFY(!m.Przelacz(m.index(r, ModelWarstw::KolumnaWidocznosc)));
                QVERIFY(!m.Przelacz(m.index(r, ModelWarstw::KolumnaBlokada)));
                QVERIFY(!m.setData(m.index(r, ModelWarstw::KolumnaBlokada), true, ModelWarstw::RolaWlaczona));
                QVERIFY(!m.setData(m.index(r, ModelWarstw::KolumnaNazwa), QStringLiteral("Nowa")));
            }
        }
        QCOMPARE(zmiany.size(), 0);
        QCOMPARE(d->klatka(2)->bajtyNaStercie(), bajty);
        QCOMPARE(ZapiszDokument(*d), plik);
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
        // The commands read this editing state; aktualnaKlatka 1 names the same frame the model
        // shows.
        StanEdycji s;
        s.aktualnaKlatka = 1;

        // The command's step goes into the history first, then the list hears what it told.
        Historia historia;
        // A step is added only when the command produced one; historia.Dodaj fills zmiany, and the
        // model then applies each layer change in order. A refused or empty command leaves zmiany
        // empty, so the model hears nothing.
        const auto Zastosuj = [&](WynikWarstwy& w) {
            ZmianySesji zmiany;
            if (w.krok)
                historia.Dodaj(std::move(w.krok), zmiany);
            for (const ZmianaWarstw& z : zmiany.warstwy)
                m.Zastosuj(z);
        };

        // Add above layer 0: the new layer 1 shows in the row above the last.
        WynikWarstwy w = DodajWarstweWyzej(*d, s, QStringLiteral("N"));
        Zastosuj(w);
        m.UstawAktualnaWarstwe(w.aktualnaWarstwa);
        QCOMPARE(Wiersze(m), (QStringList{"(bez nazwy)", "B", "N", "A"}));
        QCOMPARE(wstawione.size(), 1);
        // Argument 1 of rowsInserted is the first row: new layer 1 among four layers is row 4 - 1
        // - 1 = 2.
        QCOMPARE(wstawione[0][1].toInt(), 2);
        // The model learns the current layer only through UstawAktualnaWarstwe, after the
        // insertion is applied.
        QVERIFY(m.index(2, 2).data(Qt::FontRole).value<QFont>().bold());

        // Move layer 1 ("N") to the top.
        s.aktualnaWarstwa = w.aktualnaWarstwa;
        w = PrzeniesWarstwe(*d, s, RuchWarstwy::NaGore);
        Zastosuj(w);
        QCOMPARE(Wiersze(m), (QStringList{"N", "(bez nazwy)", "B", "A"}));
        // A move reaches the view as one rowsMoved, not as a removal plus an insertion.
        QCOMPARE(przeniesione.size(), 1);

        // And to the bottom.
        s.aktualnaWarstwa = w.aktualnaWarstwa;
        w = PrzeniesWarstwe(*d, s, RuchWarstwy::NaDol);
        Zastosuj(w);
        QCOMPARE(Wiersze(m), (QStringList{"(bez nazwy)", "B", "A", "N"}));
        QCOMPARE(przeniesione.size(), 2);

        // Add below layer 0 and delete the top layer.
        s.aktualnaWarstwa = 0;
        // Inserting under layer 0 makes "M" the new layer 0 in the bottom row, and "N" becomes
        // layer 1.
        w = DodajWarstweNizej(*d, s, QStringLiteral("M"));
        Zastosuj(w);
        QCOMPARE(Wiersze(m), (QStringList{"(bez nazwy)", "B", "A", "N", "M"}));
        // Five layers, so layer 4 is the top row, the unnamed one.
        s.aktualnaWarstwa = 4;
        w = UsunWarstwe(*d, s);
        Zastosuj(w);
        QCOMPARE(Wiersze(m), (QStringList{"B", "A", "N", "M"}));
        QCOMPARE(usuniete.size(), 1);
        // The removed row is 0, the top.
        QCOMPARE(usuniete[0][1].toInt(), 0);

        // A move at the edge and a refused command send nothing.
        s.aktualnaWarstwa = 3;
        // Layer 3 is already on top of the four, so the move leaves no step and no signal.
        w = PrzeniesWarstwe(*d, s, RuchWarstwy::NaGore);
        Zastosuj(w);
        // With a pasted block floating, UsunWarstwe is refused, as the unchanged removal count
        // shows.
        s.wklejany.reset(new BlokPlywajacy(kvschowekpozycja(2, 2), 0));
        w = UsunWarstwe(*d, s);
        Zastosuj(w);
        QCOMPARE(przeniesione.size(), 2);
        QCOMPARE(usuniete.size(), 1);
        QCOMPARE(reset.size(), 0);
        // After every change, the rows still match the frame's layers one for one.
        QCOMPARE(m.rowCount(), d->klatka(1)->liczbaWarstw());
    }

    // Going to a frame tells the views one range from the first to the last row that looks
    // different, nothing when none does; through every other notification as well, a view that
    // reads only the rows it is told about shows what the model answers.
    void widokCzytaTylkoZgloszoneWiersze()
    {
        // Frame 0: layers A, B, unnamed and locked, D. Frame 1 a copy of it; frame 2 a copy with
        // layer 1 renamed and layer 3 hidden; frame 3 of two layers; frame 4 stored without layers.
        auto d = std::make_unique<c64kvfile>(4, 3);
        // The frame starts with one layer; three more give layers 0 to 3.
        kvklatka& k0 = *d->klatka(0);
        for (int i = 1; i < 4; ++i)
            k0.dodajWarstwe();
        k0.warstwa(0)->nazwa = QStringLiteral("A");
        k0.warstwa(1)->nazwa = QStringLiteral("B");
        k0.warstwa(2)->zablokowana = true;
        k0.warstwa(3)->nazwa = QStringLiteral("D");
        d->wstawKlatke(1, k0.kopia());
        d->wstawKlatke(2, k0.kopia());
        d->klatka(2)->warstwa(1)->nazwa = QStringLiteral("b");
        d->klatka(2)->warstwa(3)->niewidoczna = true;
        // Appends frame 3 with two layers.
        d->dodajKlatke(2);
        // Frame 4 becomes the frame stored without layers.
        d->wstawKlatke(4, kvklatka::ZPustaWarstwa(4, 3));

        ModelWarstw m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.UstawJezyk(&jezyk);
        // Each column's icons are distinct, so a changed eye or padlock differs by cache key.
        m.UstawIkony(Ikona(Qt::green), Ikona(Qt::red), Ikona(Qt::blue), Ikona(Qt::black));
        // As the window's commands would, without the history.
        m.przelacz = [&](int warstwa, int kolumna) {
            kvwarstwa* L = d->warstwa(m.klatka(), warstwa);
            (kolumna == ModelWarstw::KolumnaWidocznosc ? L->niewidoczna : L->zablokowana) ^= true;
            return true;
        };
        m.zmienNazwe = [&](int warstwa, const QString& tekst) {
            d->warstwa(m.klatka(), warstwa)->nazwa = tekst;
            return true;
        };
        // Set before the view is built, so the view's first read sees frame 0 with layer 0
        // current.
        m.UstawDokument(d.get(), 0, 0);
        WidokWierszy widok(m);
        ListaNazw angielski(TekstyWbudowane());
        // Only the placeholder text differs from the built-in language, so switching changes just
        // the unnamed row.
        angielski.ustawWartosc(QStringLiteral("vt_beznazwy"), QStringLiteral("(unnamed)"));

        // Rows from the top; `zgloszone` the ranges the views hear of, "*" when not looked at.
        const struct {
            const char* opis;
            std::function<void()> krok;
            const char* zgloszone;
        } kroki[] = {
            {"a frame that looks the same", [&] { m.UstawKlatke(1, 0); }, ""},
            {"renamed and hidden layers", [&] { m.UstawKlatke(2, 0); }, "0-2"},
            {"another current layer", [&] { m.UstawAktualnaWarstwe(2); }, "3-3 1-1"},
            {"the current layer moved to the bottom",
             [&] {
                 // The document moves layer 2 to position 0 first, then the model is told. The
                 // kept rows move with rowsMoved and the current layer follows its row, so no cell
                 // looks different and no dataChanged is expected.
                 d->klatka(2)->przeniesWarstwe(2, 0);
                 m.WarstwaPrzeniesiona(2, 0);
                 m.UstawAktualnaWarstwe(0);
             },
             ""},
            {"a frame whose rows all differ", [&] { m.UstawKlatke(0, 0); }, "0-3"},
            {"a toggle", [&] { QVERIFY(m.Przelacz(m.index(3, ModelWarstw::KolumnaWidocznosc))); }, "3-3"},
            {"a frame after the toggle", [&] { m.UstawKlatke(1, 0); }, "3-3"},
            {"a rename", [&] { QVERIFY(m.setData(m.index(2, ModelWarstw::KolumnaNazwa), QStringLiteral("X"))); }, "2-2"},
            {"back to the toggled frame", [&] { m.UstawKlatke(0, 0); }, "2-3"},
            {"the frame shown deleted, the next taking its index",
             [&] {
                 // After the deletion the former frame 1 is at index 0, so the same index must
                 // still be compared row by row. That frame has the rename but not the toggle, so
                 // rows 2 and 3 differ.
                 d->usunKlatke(0);
                 m.UstawKlatke(0, 0);
             },
             "2-3"},
            {"the same frame changed unannounced",
             [&] {
                 // Only the document changes, and the model is asked for the same frame again; it
                 // rereads the frame and reports just row 0, layer 3.
                 d->klatka(0)->warstwa(3)->zablokowana = true;
                 m.UstawKlatke(0, 0);
             },
             "0-0"},
            {"a layer added under the current one",
             [&] {
                 // Only rowsInserted should reach the view; no existing row is expected to look
                 // different.
                 d->klatka(0)->wstawWarstwe(0);
                 m.WarstwaDodana(0);
             },
             ""},
            {"the current layer deleted",
             [&] {
                 // The view may hear any ranges here, so only the final match is checked.
                 d->klatka(0)->usunWarstwe(1);
                 m.WarstwaUsunieta(1);
             },
             "*"},
            {"another language", [&] { m.UstawJezyk(&angielski); }, "*"},
            {"other icons", [&] { m.UstawIkony(Ikona(Qt::yellow), Ikona(Qt::cyan), Ikona(Qt::gray), Ikona(Qt::white)); }, "*"},
            {"a frame of two layers", [&] { m.UstawKlatke(2, 1); }, ""},
            {"a frame stored without layers", [&] { m.UstawKlatke(3, 0); }, ""},
        };
        for (const auto& k : kroki) {
            widok.zgloszone.clear();
            k.krok();
            // A failed QVERIFY inside a step returns only from its lambda, so the loop stops here.
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(widok.Rozbieznosci().isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(k.opis, widok.Rozbieznosci().join("; "))));
            // "*" skips only the range check; the view must still match the model.
            if (QByteArrayView(k.zgloszone) != "*")
                QCOMPARE(widok.zgloszone.join(' '), QString::fromLatin1(k.zgloszone));
        }
    }
};

// QTEST_MAIN runs each private slot as a test, and the moc include builds the Q_OBJECT class
// defined in this file.
QTEST_MAIN(TestModelWarstw)
#include "test_modelwarstw.moc"
