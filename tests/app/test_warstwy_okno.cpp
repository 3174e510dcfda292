// SPDX-License-Identifier: GPL-3.0-or-later
// Layers in the main window: the layer commands with their refusals and the floating block's rules,
// each change undone and redone to the same file bytes, and the layer list driven by the mouse.
#include "app/kontrolki.h"
#include "oknotestowe.h"
#include "app/warstwyklatki.h"
#include "files/plikqlm.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QHelpEvent>
#include <QToolTip>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <memory>

namespace {

// The layer of the floating block, -1 when none floats.
std::int32_t Wklejania(OknoTestowe& o)
{
    // Tests call this after a layer command to see whether the floating block followed the current
    // layer or stayed behind. The session's `wklejany()` is read once to test for a block and
    // again to read its layer.
    return o.Sesja().wklejany() ? o.Sesja().wklejany()->warstwaWklejania : -1;
}

// A block floating over layer `warstwa` (nothing floats for -1), as a paste leaves one.
void Plywa(OknoTestowe& o, std::int32_t warstwa)
{
    // The layer is captured by value and applied through ZmienStan. For a non-negative layer, a
    // new BlokPlywajacy at clipboard position (2, 2) replaces any earlier block; for -1 the block
    // is dropped. Each case therefore starts from a known floating state, whatever the window set
    // up.
    o.ZmienStan([warstwa](StanEdycji& s) {
        if (warstwa >= 0)
            s.wklejany.reset(new BlokPlywajacy(kvschowekpozycja(2, 2), warstwa));
        else
            s.wklejany.reset();
    });
}

// One frame of `n` layers named "0", "1", ... from the bottom.
std::unique_ptr<c64kvfile> Dokument(int n)
{
    // The loop adds n - 1 layers, so the frame is taken to start with one layer. For n = 1 the
    // loop does nothing; for n = 3 the frame ends with layers 0, 1 and 2.
    auto d = std::make_unique<c64kvfile>(6, 4);
    for (int i = 1; i < n; ++i)
        d->klatka(0)->dodajWarstwe();
    for (int i = 0; i < n; ++i) {
        d->klatka(0)->warstwa(i)->nazwa = QString::number(i);
        // Layer i gets one character whose two bytes are both i + 1, so layer 2 holds {3, 3}. The
        // layers then differ in content as well as name, which the undo and redo byte comparisons
        // lean on.
        d->ustawZnak(0, i, 0, i, kvznak{std::uint8_t(i + 1), std::uint8_t(i + 1)});
    }
    return d;
}

// Names of the current frame's layers from the bottom; a new layer's timed name reads "N".
QStringList Nazwy(OknoTestowe& o)
{
    // The pattern is static, so it is compiled once for all calls. The time stamp in a new layer's
    // default name changes from run to run. Mapping that name to "N" lets the expected lists in
    // the data table be constants.
    static const QRegularExpression nowa(QStringLiteral("^Nowa warstwa \\(\\d\\d:\\d\\d:\\d\\d\\)$"));
    QStringList s;
    // The frame comes from the state, so after PrzejdzDoKlatki these are the names of the frame
    // now shown, not of frame 0.
    const kvklatka* k = o.Dokument().klatka(o.Stan().aktualnaKlatka);
    for (int i = 0; i < k->liczbaWarstw(); ++i)
        s << (nowa.match(k->warstwa(i)->nazwa).hasMatch() ? QStringLiteral("N") : k->warstwa(i)->nazwa);
    return s;
}

// Rows of the list from the top, as shown.
QStringList Wiersze(OknoTestowe& o)
{
    // Only the name column is read, with the default display role. Row 0 is the top layer, so
    // Dokument(3) reads "2", "1", "0" here, while Nazwy gives "0", "1", "2".
    const ModelWarstw& m = o.warstwyKlatki().model();
    QStringList s;
    for (int r = 0; r < m.rowCount(); ++r)
        s << m.index(r, ModelWarstw::KolumnaNazwa).data().toString();
    return s;
}

// Expected status texts are looked up through the window, not written out. This keeps them right
// for whatever language init leaves selected.
QString Tekst(OknoTestowe& o, const QString& klucz) { return o.Tekst(klucz); }

}  // namespace

class TestWarstwyOkno : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dane_;
    // The fixture holds at most one window. Nowe replaces it and cleanup destroys it, so a
    // reference from an earlier Nowe must not be used after the next call; przelaczniki stops
    // using `o` once `r` exists.
    std::unique_ptr<OknoTestowe> okno_;

    // Builds a fresh window around `d` and passes the read-only flag to the new session. The order
    // matters: the old window goes first, then queued start-up events run, then the status is
    // cleared, then the session is installed and the layer panel shown.
    OknoTestowe& Nowe(std::unique_ptr<c64kvfile> d, bool tylkoDoOdczytu = false)
    {
        // The old window is destroyed before the new one is built, so two main windows never exist
        // at once.
        okno_.reset();
        okno_ = std::make_unique<OknoTestowe>();
        // The first-start hint is not what these cases look at.
        QCoreApplication::processEvents();
        // The status is cleared only after the queued events have run. A message posted at
        // start-up therefore cannot land on top of what a case later checks.
        okno_->Status2->ustawTekst(0, QString());
        okno_->UstawSesje(std::make_unique<SesjaEdycji>(std::move(d), QString(), tylkoDoOdczytu));
        // The panel is shown so the list has geometry. visualRect, mouse clicks and tooltips in
        // the list all depend on it.
        okno_->PokazPanel(okno_->PanelWarstwy);
        return *okno_;
    }

    // The action is found by its Latin-1 name and triggered synchronously, as a menu item or
    // shortcut would. The checks right after the call already see its result.
    void Polecenie(OknoTestowe& o, const char* nazwa) { o.Akcja(QString::fromLatin1(nazwa))->trigger(); }

    // The list agrees with the stack: rows top first, the current layer's row selected, the buttons.
    void SprawdzListe(OknoTestowe& o)
    {
        // The expected rows are built by walking layer indices from the highest down. An empty
        // name is shown as the "(bez nazwy)" placeholder.
        QStringList odGory;
        const kvklatka* k = o.Dokument().klatka(o.Stan().aktualnaKlatka);
        for (int i = k->liczbaWarstw() - 1; i >= 0; --i)
            odGory << (k->warstwa(i)->nazwa.isEmpty() ? QStringLiteral("(bez nazwy)") : k->warstwa(i)->nazwa);
        QCOMPARE(Wiersze(o), odGory);
        const ModelWarstw& m = o.warstwyKlatki().model();
        // WarstwaWiersza maps each row back to its layer. The eye is switched on exactly when the
        // layer is visible, and the padlock exactly when it is locked.
        for (int r = 0; r < m.rowCount(); ++r) {
            const kvwarstwa* L = k->warstwa(m.WarstwaWiersza(r));
            QCOMPARE(m.index(r, ModelWarstw::KolumnaWidocznosc).data(ModelWarstw::RolaWlaczona).toBool(), !L->niewidoczna);
            QCOMPARE(m.index(r, ModelWarstw::KolumnaBlokada).data(ModelWarstw::RolaWlaczona).toBool(), L->zablokowana);
        }
        // Exactly one row may be selected, and it must be the current layer's row.
        const QModelIndexList zaznaczone = o.listawarstwy->selectionModel()->selectedRows();
        QCOMPARE(zaznaczone.size(), 1);
        const int r = m.WierszWarstwy(o.Stan().aktualnaWarstwa);
        QCOMPARE(zaznaczone.front().row(), r);
        // For three layers with layer 0 current, the row is 2. Up and top are then enabled and
        // down and bottom disabled. Delete also needs more than one layer and an unlocked current
        // layer.
        QCOMPARE(o.GWarstwaUp->isEnabled(), r > 0);
        QCOMPARE(o.GWarstwaTop->isEnabled(), r > 0);
        QCOMPARE(o.GWarstwaDown->isEnabled(), r < m.rowCount() - 1);
        QCOMPARE(o.GWarstwaBottom->isEnabled(), r < m.rowCount() - 1);
        QCOMPARE(o.GWarstwaUsun->isEnabled(), m.rowCount() != 1 && !k->warstwa(o.Stan().aktualnaWarstwa)->zablokowana);
        // The add buttons stay enabled even in read-only files or while a block floats. In those
        // cases the commands themselves refuse, with a message.
        QVERIFY(o.GWarstwaWyzejNowa->isEnabled());
        QVERIFY(o.GWarstwaNizejNowa->isEnabled());
    }

private slots:
    // The directory is static, so it outlives every case. Settings files in native format go there
    // for the whole run rather than to the user's location.
    void initTestCase()
    {
        static QTemporaryDir rejestr;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, rejestr.path());
    }

    // Each case starts with no chosen language and its own empty data directory. The directory is
    // published through XDG_DATA_HOME so that data files written by one case are not seen by the
    // next.
    void init()
    {
        ZapiszWybranyJezyk(QString());
        dane_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dane_->isValid());
        qputenv("XDG_DATA_HOME", dane_->path().toUtf8());
    }

    void cleanup()
    {
        // The window is destroyed after each case, before init replaces the data directory it may
        // still point at.
        okno_.reset();
    }

    // Columns, in order: the action, the layer count n, the current layer c, a condition, the
    // expected names bottom first, the expected current layer, the expected status key (empty for
    // none), and whether exactly one history step is expected.
    void polecenia_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("c");
        QTest::addColumn<QString>("warunek");  // "zablokowana", "odczyt", "wklejanie" or empty
        QTest::addColumn<QStringList>("nazwy");
        QTest::addColumn<int>("aktualna");
        QTest::addColumn<QString>("komunikat");
        QTest::addColumn<bool>("krok");
        const QStringList trzy{"0", "1", "2"};
        // Trace: three layers with layer 0 current. Adding above inserts N at index 1 and makes it
        // current, giving {"0", "N", "1", "2"} with current 1.
        QTest::newRow("above the bottom") << "MDodajWarstweWyzej" << 3 << 0 << "" << QStringList{"0", "N", "1", "2"} << 1 << "" << true;
        QTest::newRow("below the bottom") << "MDodajWarstweNizej" << 3 << 0 << "" << QStringList{"N", "0", "1", "2"} << 0 << "" << true;
        QTest::newRow("above the top") << "MDodajWarstweWyzej" << 3 << 2 << "" << QStringList{"0", "1", "2", "N"} << 3 << "" << true;
        QTest::newRow("below the middle") << "MDodajWarstweNizej" << 3 << 1 << "" << QStringList{"0", "N", "1", "2"} << 1 << "" << true;
        // After a delete, the current layer becomes the one below, or index 0 when the bottom one
        // went. Deleting the middle of three leaves {"0", "2"} with current 0.
        QTest::newRow("delete bottom") << "MUsunWarstwe" << 2 << 0 << "" << QStringList{"1"} << 0 << "" << true;
        QTest::newRow("delete top of two") << "MUsunWarstwe" << 2 << 1 << "" << QStringList{"0"} << 0 << "" << true;
        QTest::newRow("delete middle") << "MUsunWarstwe" << 3 << 1 << "" << QStringList{"0", "2"} << 0 << "" << true;
        // A lone layer cannot be deleted. The command shows the message, records no step and
        // leaves the document's bytes as they were.
        QTest::newRow("delete the only") << "MUsunWarstwe" << 1 << 0 << "" << QStringList{"0"} << 0
                                         << "nie_mozna_usunac_ostatniej_warstwy" << false;
        QTest::newRow("delete locked") << "MUsunWarstwe" << 3 << 1 << "zablokowana" << trzy << 1 << "warstwa_jest_zablokowana" << false;
        // Moving layer 3 of four to the bottom shifts the others up one, and the current index
        // follows the moved layer to 0.
        QTest::newRow("to the bottom") << "MWarstwaToBottom" << 4 << 3 << "" << QStringList{"3", "0", "1", "2"} << 0 << "" << true;
        QTest::newRow("to the top") << "MWarstwaToTop" << 4 << 0 << "" << QStringList{"1", "2", "3", "0"} << 3 << "" << true;
        QTest::newRow("one up") << "MWarstwaToUp" << 3 << 0 << "" << QStringList{"1", "0", "2"} << 1 << "" << true;
        QTest::newRow("one down") << "MWarstwaToDown" << 3 << 1 << "" << QStringList{"1", "0", "2"} << 0 << "" << true;
        // Nothing moves at the edge, but the command still counts as a change.
        QTest::newRow("up at the top") << "MWarstwaToUp" << 3 << 2 << "" << trzy << 2 << "" << true;
        // A locked layer can still be moved; in this table, the lock refuses only deletion.
        QTest::newRow("locked moves") << "MWarstwaToDown" << 3 << 1 << "zablokowana" << QStringList{"1", "0", "2"} << 0 << "" << true;
        // Going up or down only changes the current layer. It never records a step or marks the
        // file changed, and it still works in a read-only file, taking layer 2 to 1 there.
        QTest::newRow("go up") << "MGoUp" << 3 << 1 << "" << trzy << 2 << "" << false;
        QTest::newRow("go up at the top") << "MGoUp" << 3 << 2 << "" << trzy << 2 << "" << false;
        QTest::newRow("go down at the bottom") << "MGoDown" << 3 << 0 << "" << trzy << 0 << "" << false;
        QTest::newRow("go down read-only") << "MGoDown" << 3 << 2 << "odczyt" << trzy << 1 << "" << false;
        // In a read-only file, adding and moving are refused with the read-only message and
        // nothing changes.
        QTest::newRow("add read-only") << "MDodajWarstweWyzej" << 3 << 0 << "odczyt" << trzy << 0 << "plik_tylko_do_odczytu" << false;
        QTest::newRow("move read-only") << "MWarstwaToTop" << 3 << 0 << "odczyt" << trzy << 0 << "plik_tylko_do_odczytu" << false;
        // The block floats over the current layer c; structural commands are refused while it
        // does.
        QTest::newRow("delete while floating") << "MUsunWarstwe" << 3 << 0 << "wklejanie" << trzy << 0 << "trwa_ustawianie_obiektu" << false;
        QTest::newRow("add while floating") << "MDodajWarstweNizej" << 3 << 0 << "wklejanie" << trzy << 0 << "trwa_ustawianie_obiektu" << false;
    }

    // One row of the table: build the document, apply the row's condition, trigger the command,
    // then check names, current layer, message, modified flag and history. A command that makes a
    // step must also be undone and redone to the exact saved bytes.
    void polecenia()
    {
        QFETCH(QString, polecenie);
        QFETCH(int, n);
        QFETCH(int, c);
        QFETCH(QString, warunek);
        QFETCH(QStringList, nazwy);
        QFETCH(int, aktualna);
        QFETCH(QString, komunikat);
        QFETCH(bool, krok);
        auto d = Dokument(n);
        // The lock is set on the document before the session takes it, so it is already part of
        // the starting bytes.
        if (warunek == QLatin1String("zablokowana"))
            d->klatka(0)->warstwa(c)->zablokowana = true;
        OknoTestowe& o = Nowe(std::move(d), warunek == QLatin1String("odczyt"));
        // The tester lives until the function ends. It watches the model through the command, the
        // undo and the redo, and reports any broken model rule as a QtTest failure.
        QAbstractItemModelTester tester(&o.warstwyKlatki().model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        o.ZmienStan([&](StanEdycji& s) { s.aktualnaWarstwa = c; });
        Plywa(o, warunek == QLatin1String("wklejanie") ? c : -1);
        const QStringList przedNazwy = Nazwy(o);
        const QByteArray przed = ZapiszDokument(o.Sesja().dokumentDoZapisu());
        // The status is cleared just before the command, so any text checked afterwards came from
        // the command.
        o.Status2->ustawTekst(0, QString());

        Polecenie(o, polecenie.toLatin1().constData());
        QCOMPARE(Nazwy(o), nazwy);
        QCOMPARE(o.Stan().aktualnaWarstwa, aktualna);
        QCOMPARE(o.Status2->tekst(0), komunikat.isEmpty() ? QString() : Tekst(o, komunikat));
        // A step and the modified flag go together. Refusals and plain navigation must leave both
        // untouched.
        QCOMPARE(o.Sesja().zmodyfikowany(), krok);
        QCOMPARE(o.Sesja().historia().liczbaKrokow(), krok ? 1 : 0);
        SprawdzListe(o);
        // Without a step there is nothing to undo. The document must simply save to the same bytes
        // as before.
        if (!krok) {
            QCOMPARE(ZapiszDokument(o.Sesja().dokumentDoZapisu()), przed);
            return;
        }
        // These bytes are taken after the command, so the redo below can be compared with them.
        // SprawdzListe after the undo and after the redo checks that the list follows both.
        const QByteArray po = ZapiszDokument(o.Sesja().dokumentDoZapisu());
        Polecenie(o, "MCofnij");
        QCOMPARE(ZapiszDokument(o.Sesja().dokumentDoZapisu()), przed);
        QCOMPARE(Nazwy(o), przedNazwy);
        SprawdzListe(o);
        Polecenie(o, "MPowtorz");
        QCOMPARE(ZapiszDokument(o.Sesja().dokumentDoZapisu()), po);
        QCOMPARE(Nazwy(o), nazwy);
        SprawdzListe(o);
    }

    // Undoing a delete (Ctrl+Z on the workspace) brings the layer back as the current one, and
    // redoing an add makes the new layer current again; the delete button follows the current
    // layer's lock as the move buttons follow its place.
    void cofniecieUsunieciaIBlokada_data()
    {
        QTest::addColumn<int>("c");
        QTest::newRow("bottom") << 0;
        QTest::newRow("middle") << 1;
        QTest::newRow("top") << 2;
    }
    // The layer is deleted by clicking its button and brought back with Ctrl+Z on the workspace.
    // The case then checks that the delete button tracks the lock of whichever layer is current,
    // and that a redone add selects the new layer again.
    void cofniecieUsunieciaIBlokada()
    {
        QFETCH(int, c);
        OknoTestowe& o = Nowe(Dokument(3));
        QVERIFY(o.aktywne());
        o.ZmienStan([&](StanEdycji& s) { s.aktualnaWarstwa = c; });
        QVERIFY(o.GWarstwaUsun->isEnabled());
        QTest::mouseClick(o.GWarstwaUsun, Qt::LeftButton);
        QCOMPARE(Nazwy(o).size(), 2);
        QVERIFY(!Nazwy(o).contains(QString::number(c)));
        o.Edit1->setFocus();
        // Focus arrives through the event loop, so the check polls rather than reading it once.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(o.Edit1));
        QTest::keyClick(o.Edit1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Nazwy(o), (QStringList{"0", "1", "2"}));
        QCOMPARE(o.Stan().aktualnaWarstwa, c);
        SprawdzListe(o);

        // Locking the current layer disables delete at once. Moving away to an unlocked neighbour
        // enables it, and coming back disables it again. From the bottom the neighbour is above,
        // otherwise below.
        Polecenie(o, "MBlokadaWarstwy");
        QVERIFY(!o.GWarstwaUsun->isEnabled());
        SprawdzListe(o);
        Polecenie(o, c == 0 ? "MGoUp" : "MGoDown");
        QVERIFY(o.GWarstwaUsun->isEnabled());
        Polecenie(o, c == 0 ? "MGoDown" : "MGoUp");
        QVERIFY(!o.GWarstwaUsun->isEnabled());
        Polecenie(o, "MBlokadaWarstwy");
        QVERIFY(o.GWarstwaUsun->isEnabled());
        SprawdzListe(o);

        // After an add, undo and redo, the new layer sits at c + 1 and is current again.
        Polecenie(o, "MDodajWarstweWyzej");
        QCOMPARE(o.Stan().aktualnaWarstwa, c + 1);
        Polecenie(o, "MCofnij");
        Polecenie(o, "MPowtorz");
        QCOMPARE(Nazwy(o)[c + 1], QStringLiteral("N"));
        QCOMPARE(o.Stan().aktualnaWarstwa, c + 1);
        SprawdzListe(o);
    }

    // A name too long for the list is elided there; its hint is the whole name. A name that fits
    // has no hint.
    void dlugaNazwaWPodpowiedzi()
    {
        auto d = Dokument(2);
        // The phrase is repeated six times and trimmed so the name has no trailing space. It is
        // far wider than the list column.
        const QString dluga = QStringLiteral("Warstwa o bardzo długiej nazwie ").repeated(6).trimmed();
        d->klatka(0)->warstwa(1)->nazwa = dluga;
        OknoTestowe& o = Nowe(std::move(d));
        QTRY_VERIFY(o.listawarstwy->isVisible());
        const ModelWarstw& m = o.warstwyKlatki().model();
        // A tooltip help event is sent straight to the viewport at the centre of the layer's name
        // cell, with local and global points, as hovering would produce. The cell rectangle is
        // returned for later checks.
        const auto podpowiedz = [&](int warstwa) {
            const QRect r = o.listawarstwy->visualRect(m.IndeksWarstwy(warstwa, ModelWarstw::KolumnaNazwa));
            QHelpEvent z(QEvent::ToolTip, r.center(), o.listawarstwy->viewport()->mapToGlobal(r.center()));
            QApplication::sendEvent(o.listawarstwy->viewport(), &z);
            return r;
        };
        // Layer 0's name "0" fits, so no tooltip may appear for it.
        podpowiedz(0);
        QVERIFY(!QToolTip::isVisible());
        const QRect r = podpowiedz(1);
        // The cell is narrower than the whole name, which proves the name is actually cut in the
        // list.
        QVERIFY(r.width() < o.listawarstwy->fontMetrics().horizontalAdvance(dluga));
        // The tooltip appears through the event loop, so the check polls.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), dluga);
        QCOMPARE(o.listawarstwy->textElideMode(), Qt::ElideRight);
        // The tooltip is hidden so it cannot carry over into the next case.
        QToolTip::hideText();
    }

    // The lock and visibility toggles, their messages, and one undoable step each.
    void przelaczniki()
    {
        // Layer 0 is current in a fresh window, so every toggle here acts on layer 0. Three
        // toggles make three steps. Three undos must restore the starting bytes, and three redos
        // the bytes after the toggles.
        OknoTestowe& o = Nowe(Dokument(2));
        const QByteArray przed = ZapiszDokument(o.Sesja().dokumentDoZapisu());
        Polecenie(o, "MBlokadaWarstwy");
        QVERIFY(o.Dokument().warstwa(0, 0)->zablokowana);
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "vt_warstwa_zablokowana_t"));
        // `IndeksWarstwy(0, 1)` is layer 0's padlock column. After locking, its switch reads as
        // on.
        QCOMPARE(o.warstwyKlatki().model().IndeksWarstwy(0, 1).data(ModelWarstw::RolaWlaczona).toBool(), true);
        Polecenie(o, "MBlokadaWarstwy");
        QVERIFY(!o.Dokument().warstwa(0, 0)->zablokowana);
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "vt_warstwa_zablokowana_n"));
        Polecenie(o, "MWidocznoscWarstwy");
        QVERIFY(o.Dokument().warstwa(0, 0)->niewidoczna);
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "vt_warstwa_niewidoczna_t"));
        QCOMPARE(o.Sesja().historia().liczbaKrokow(), 3);
        const QByteArray po = ZapiszDokument(o.Sesja().dokumentDoZapisu());
        for (int i = 0; i < 3; ++i)
            Polecenie(o, "MCofnij");
        QCOMPARE(ZapiszDokument(o.Sesja().dokumentDoZapisu()), przed);
        for (int i = 0; i < 3; ++i)
            Polecenie(o, "MPowtorz");
        QCOMPARE(ZapiszDokument(o.Sesja().dokumentDoZapisu()), po);
        // Read-only: the toggles still work.
        OknoTestowe& r = Nowe(Dokument(2), true);
        Polecenie(r, "MWidocznoscWarstwy");
        QVERIFY(r.Dokument().warstwa(0, 0)->niewidoczna);
    }

    // While a block floats it follows only onto an unlocked, visible layer.
    void plywajacyBlok()
    {
        // Layer 1 is locked, layer 2 is hidden, and the block floats over layer 0.
        auto d = Dokument(3);
        d->klatka(0)->warstwa(1)->zablokowana = true;
        d->klatka(0)->warstwa(2)->niewidoczna = true;
        OknoTestowe& o = Nowe(std::move(d));
        Plywa(o, 0);
        // The block's own layer can be neither locked nor hidden; each attempt only shows a
        // message.
        Polecenie(o, "MBlokadaWarstwy");
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "wklej_nie_mozna_zablokowac"));
        Polecenie(o, "MWidocznoscWarstwy");
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "wklej_nie_mozna_schowac"));
        // The current layer moves up to 1 regardless. The block stays on 0 because layer 1 is
        // locked.
        Polecenie(o, "MGoUp");
        QCOMPARE(o.Stan().aktualnaWarstwa, 1);
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "wklej_warstwa_zablokowana"));
        QCOMPARE(Wklejania(o), 0);
        SprawdzListe(o);
        // Unlocking layer 1 while it is current lets the block follow onto it.
        Polecenie(o, "MBlokadaWarstwy");
        QVERIFY(!o.Dokument().warstwa(0, 1)->zablokowana);
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "wklej_warstwa_odblokowana"));
        QCOMPARE(Wklejania(o), 1);
        // Moving up to the hidden layer 2 leaves the block on 1 until layer 2 is shown, and then
        // the block moves to 2.
        Polecenie(o, "MGoUp");
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "wklej_warstwa_niewidoczna"));
        QCOMPARE(Wklejania(o), 1);
        Polecenie(o, "MWidocznoscWarstwy");
        QVERIFY(!o.Dokument().warstwa(0, 2)->niewidoczna);
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "wklej_warstwa_widoczna"));
        QCOMPARE(Wklejania(o), 2);
        // Going down to the now unlocked, visible layer 1 takes the block along with it.
        Polecenie(o, "MGoDown");
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "wklej_warstwa_zmieniona"));
        QCOMPARE(Wklejania(o), 1);
    }

    void skroty_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<QKeySequence>("skrot");
        QTest::newRow("add above") << "MDodajWarstweWyzej" << QKeySequence(Qt::CTRL | Qt::Key_Insert);
        QTest::newRow("add below") << "MDodajWarstweNizej" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert);
        QTest::newRow("delete") << "MUsunWarstwe" << QKeySequence(Qt::CTRL | Qt::Key_Delete);
        QTest::newRow("top") << "MWarstwaToTop" << QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_PageUp);
        QTest::newRow("up") << "MWarstwaToUp" << QKeySequence(Qt::SHIFT | Qt::Key_PageUp);
        QTest::newRow("down") << "MWarstwaToDown" << QKeySequence(Qt::SHIFT | Qt::Key_PageDown);
        QTest::newRow("bottom") << "MWarstwaToBottom" << QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_PageDown);
        QTest::newRow("go up") << "MGoUp" << QKeySequence(Qt::Key_PageUp);
        QTest::newRow("go down") << "MGoDown" << QKeySequence(Qt::Key_PageDown);
        QTest::newRow("lock") << "MBlokadaWarstwy" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L);
        QTest::newRow("show") << "MWidocznoscWarstwy" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V);
    }

    // Each action must carry the shortcut from the table. In a fresh window with three layers,
    // each must also be enabled, so the key reaches it.
    void skroty()
    {
        QFETCH(QString, polecenie);
        QFETCH(QKeySequence, skrot);
        OknoTestowe& o = Nowe(Dokument(3));
        QAction* a = o.Akcja(polecenie);
        QCOMPARE(a->shortcut(), skrot);
        QVERIFY(a->isEnabled());
    }

    // Page Up on the workspace moves the list's highlight one row up, into view.
    void pageUpNaPulpicie()
    {
        // A fresh window has layer 0 current, so one Page Up makes layer 1 current. The list's
        // selection must follow.
        OknoTestowe& o = Nowe(Dokument(3));
        o.Edit1->setFocus();
        QTest::keyClick(o.Edit1, Qt::Key_PageUp);
        QCOMPARE(o.Stan().aktualnaWarstwa, 1);
        SprawdzListe(o);
    }

    // Drives the list with the mouse. Column 0 is the eye, column 1 the padlock and column 2 the
    // name, and rows run from the top layer down. Clicks on the eye or padlock also make that
    // row's layer current.
    void listaMysza()
    {
        auto d = Dokument(3);
        // Layer 2 loses its name, so the top row shows the placeholder.
        d->klatka(0)->warstwa(2)->nazwa.clear();
        OknoTestowe& o = Nowe(std::move(d));
        QAbstractItemModelTester tester(&o.warstwyKlatki().model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTreeView* lista = o.listawarstwy;
        QCOMPARE(Wiersze(o), (QStringList{"(bez nazwy)", "1", "0"}));
        const auto klik = [&](int wiersz, int kolumna) {
            const QRect r = lista->visualRect(o.warstwyKlatki().model().index(wiersz, kolumna));
            QVERIFY(r.isValid());
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
        };
        // The name of the last row: layer 0 current.
        klik(0, 2);
        QCOMPARE(o.Stan().aktualnaWarstwa, 2);
        klik(2, 2);
        QCOMPARE(o.Stan().aktualnaWarstwa, 0);
        SprawdzListe(o);
        // Layer 0 is at the bottom, so only the upward moves are enabled.
        QVERIFY(!o.GWarstwaDown->isEnabled());
        QVERIFY(o.GWarstwaUp->isEnabled());
        // The eye of another row: that layer becomes current and is hidden; again shows it.
        klik(1, 0);
        QCOMPARE(o.Stan().aktualnaWarstwa, 1);
        QVERIFY(o.Dokument().warstwa(0, 1)->niewidoczna);
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "vt_warstwa_niewidoczna_t"));
        klik(1, 0);
        QVERIFY(!o.Dokument().warstwa(0, 1)->niewidoczna);
        // The padlock of the top row.
        klik(0, 1);
        QCOMPARE(o.Stan().aktualnaWarstwa, 2);
        QVERIFY(o.Dokument().warstwa(0, 2)->zablokowana);
        // Hiding, showing and locking made three steps; the clicks that only changed the current
        // layer made none.
        QCOMPARE(o.Sesja().historia().liczbaKrokow(), 3);
        SprawdzListe(o);

        // Renaming in place, through the history; the placeholder leaves the layer unnamed.
        const QByteArray przed = ZapiszDokument(o.Sesja().dokumentDoZapisu());
        // The editor is opened by a click and then a double click on the name cell, then found as
        // the line edit inside the viewport. Return commits the edit.
        const auto zmienNazwe = [&](int wiersz, const QString& tekst) {
            const QRect r = lista->visualRect(o.warstwyKlatki().model().index(wiersz, 2));
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, r.center());
            auto* edycja = lista->viewport()->findChild<QLineEdit*>();
            QVERIFY(edycja);
            edycja->setText(tekst);
            QTest::keyClick(edycja, Qt::Key_Return);
            // The delegate commits on the next turn of the event loop.
            QTRY_VERIFY(!lista->viewport()->findChild<QLineEdit*>());
        };
        // The name is stored as typed, spaces included.
        zmienNazwe(1, QStringLiteral(" Tło "));
        QCOMPARE(o.Dokument().warstwa(0, 1)->nazwa, QStringLiteral(" Tło "));
        // Typing the placeholder text stores an empty name, so the row still shows the
        // placeholder.
        zmienNazwe(1, QStringLiteral("(bez nazwy)"));
        QCOMPARE(o.Dokument().warstwa(0, 1)->nazwa, QString());
        // The two renames added two steps to the earlier three. Undoing both must restore the
        // bytes saved before them.
        QCOMPARE(o.Sesja().historia().liczbaKrokow(), 5);
        Polecenie(o, "MCofnij");
        Polecenie(o, "MCofnij");
        QCOMPARE(ZapiszDokument(o.Sesja().dokumentDoZapisu()), przed);
        QCOMPARE(Wiersze(o), (QStringList{"(bez nazwy)", "1", "0"}));
    }

    // Top row name cell is layer 1. In a read-only file, double-clicking it shows the read-only
    // message, opens no editor and keeps the name.
    void listaTylkoDoOdczytu()
    {
        OknoTestowe& o = Nowe(Dokument(2), true);
        QTreeView* lista = o.listawarstwy;
        const QRect r = lista->visualRect(o.warstwyKlatki().model().index(0, 2));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "plik_tylko_do_odczytu"));
        QVERIFY(!lista->viewport()->findChild<QLineEdit*>());
        QCOMPARE(o.Dokument().warstwa(0, 1)->nazwa, QStringLiteral("1"));
    }

    // The current layer's name is edited in place after a double click or F2, as in any list;
    // neither opens the editor in a read-only file or while a block floats.
    void zmianaNazwyWMiejscu_data()
    {
        QTest::addColumn<bool>("f2");
        QTest::addColumn<bool>("oko");  // the row's eye clicked first
        QTest::addColumn<bool>("tylkoDoOdczytu");
        QTest::addColumn<bool>("wklejanie");
        QTest::addColumn<QString>("odmowa");
        QTest::newRow("double click") << false << false << false << false << "";
        QTest::newRow("F2") << true << false << false << false << "";
        QTest::newRow("F2 after a click on the eye") << true << true << false << false << "";
        QTest::newRow("F2, read-only") << true << false << true << false << "plik_tylko_do_odczytu";
        QTest::newRow("double click, floating block") << false << false << false << true << "trwa_ustawianie_obiektu";
        QTest::newRow("F2, floating block") << true << false << false << true << "trwa_ustawianie_obiektu";
    }
    // Layer 1 of frame 0 is made current, and optionally its eye is clicked first. The editor is
    // then opened with F2 on the focused list or with a double click on its name. A refusal leaves
    // no editor, shows the expected message and keeps the name "1".
    void zmianaNazwyWMiejscu()
    {
        QFETCH(bool, f2);
        QFETCH(bool, oko);
        QFETCH(bool, tylkoDoOdczytu);
        QFETCH(bool, wklejanie);
        QFETCH(QString, odmowa);
        OknoTestowe& o = Nowe(Dokument(3), tylkoDoOdczytu);
        // For floating rows the block sits over layer 1, the layer about to be renamed.
        Plywa(o, wklejanie ? 1 : -1);
        o.PrzejdzDoKlatki(0, 1);
        QTreeView* lista = o.listawarstwy;
        if (oko) {
            const QRect r = lista->visualRect(o.warstwyKlatki().model().IndeksWarstwy(1, ModelWarstw::KolumnaWidocznosc));
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
            // The eye click hides layer 1 as one step; F2 must still open the editor on the
            // current layer afterwards.
            QVERIFY(o.Dokument().warstwa(0, 1)->niewidoczna);
        }
        if (f2) {
            lista->setFocus();
            QTest::keyClick(lista, Qt::Key_F2);
        } else {
            const QRect r = lista->visualRect(o.warstwyKlatki().model().IndeksWarstwy(1));
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, r.center());
        }
        auto* edycja = lista->viewport()->findChild<QLineEdit*>();
        if (!odmowa.isEmpty()) {
            QVERIFY(!edycja);
            QCOMPARE(o.Status2->tekst(0), Tekst(o, odmowa));
            QCOMPARE(o.Dokument().warstwa(0, 1)->nazwa, QStringLiteral("1"));
            return;
        }
        QVERIFY(edycja);
        // The editor starts with the current name.
        QCOMPARE(edycja->text(), QStringLiteral("1"));
        edycja->setText(QStringLiteral("Nowa"));
        QTest::keyClick(edycja, Qt::Key_Return);
        QTRY_VERIFY(!lista->viewport()->findChild<QLineEdit*>());
        QCOMPARE(Nazwy(o), (QStringList{"0", "Nowa", "2"}));
        // The rename adds one step, on top of the step from the eye click when there was one.
        QCOMPARE(o.Sesja().historia().liczbaKrokow(), oko ? 2 : 1);
        SprawdzListe(o);
    }

    // Each frame has its own stack; going to a frame keeps the layer index, clamped to its top.
    void klatkiIWarstwy()
    {
        auto d = Dokument(3);
        // A second frame is added; the row count checked below shows it holds two layers.
        d->dodajKlatke(2);
        OknoTestowe& o = Nowe(std::move(d));
        QAbstractItemModelTester tester(&o.warstwyKlatki().model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        o.ZmienStan([&](StanEdycji& s) { s.aktualnaWarstwa = 2; });
        // Layer 2 does not exist in the two-layer frame, so the index is clamped to 1, its top
        // layer.
        o.PrzejdzDoKlatki(1, 2);
        QCOMPARE(o.Stan().aktualnaWarstwa, 1);
        QCOMPARE(o.warstwyKlatki().model().rowCount(), 2);
        Polecenie(o, "MDodajWarstweWyzej");
        QCOMPARE(o.Dokument().klatka(1)->liczbaWarstw(), 3);
        // The add touches only frame 1's stack; frame 0 keeps its three layers.
        QCOMPARE(o.Dokument().klatka(0)->liczbaWarstw(), 3);
        SprawdzListe(o);
        o.PrzejdzDoKlatki(0, 2);
        // The undo is issued from frame 0, but its step was made in frame 1.
        Polecenie(o, "MCofnij");
        // Undo goes back to the frame of the step.
        QCOMPARE(o.Stan().aktualnaKlatka, 1);
        QCOMPARE(o.warstwyKlatki().model().rowCount(), 2);
        QCOMPARE(o.warstwyKlatki().model().klatka(), 1);
        SprawdzListe(o);
    }

    // A step done in frame 2, undone and redone from frame 1: the workspace shows frame 2 again,
    // and so do the layer list and the frame panel.
    void krokZInnejKlatki_data()
    {
        QTest::addColumn<QString>("zmiana");
        QTest::newRow("typing") << "typing";
        QTest::newRow("rename") << "rename";
        QTest::newRow("hiding") << "hiding";
    }
    void krokZInnejKlatki()
    {
        QFETCH(QString, zmiana);
        // Frame 1: layers "0", "1", "2"; frame 2 as many layers, named "a", "b", "c".
        auto d = Dokument(3);
        // The second frame is made with three layers, renamed "a", "b", "c".
        d->dodajKlatke(3);
        for (int i = 0; i < 3; ++i)
            d->klatka(1)->warstwa(i)->nazwa = QString(QChar('a' + i));
        OknoTestowe& o = Nowe(std::move(d));
        // Frame index 1, layer 1: the step is made on layer "b" of the second frame.
        o.PrzejdzDoKlatki(1, 1);
        if (zmiana == "typing") {
            QTest::keyClick(o.Edit1, Qt::Key_A);
        } else if (zmiana == "rename") {
            // The rename goes through the model's setData, as the in-place editor would, and must
            // report success.
            QVERIFY(o.warstwyKlatki().model().setData(o.warstwyKlatki().model().IndeksWarstwy(1), QStringLiteral("Nowa")));
        } else {
            Polecenie(o, "MWidocznoscWarstwy");
            QVERIFY(o.Dokument().warstwa(1, 1)->niewidoczna);
        }
        // Whichever change the row makes, it must leave exactly one step.
        QCOMPARE(o.Sesja().historia().liczbaKrokow(), 1);
        // The window returns to frame 0 before both the undo and the redo. Each must then bring
        // the state, the scene, the list model and the frame panel label back to the second frame.
        for (const char* polecenie : {"MCofnij", "MPowtorz"}) {
            o.PrzejdzDoKlatki(0, 1);
            SprawdzListe(o);
            Polecenie(o, polecenie);
            QCOMPARE(o.Stan().aktualnaKlatka, 1);
            QCOMPARE(o.Scena().aktualnaKlatka, 1);
            QCOMPARE(o.warstwyKlatki().model().klatka(), 1);
            SprawdzListe(o);
            QCOMPARE(o.PanelKlatkiNumer->text(), QStringLiteral("2 / 2"));
        }
    }
};

// QTEST_MAIN builds the application and runs every private slot in turn. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestWarstwyOkno)
#include "test_warstwy_okno.moc"
