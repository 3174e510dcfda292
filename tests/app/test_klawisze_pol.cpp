// SPDX-License-Identifier: GPL-3.0-or-later
// Keys typed into the tool panels' text fields: the field keeps its own editing keys (select all,
// the clipboard, undo, Home/End, arrows, Delete, Backspace) while the menu shortcuts that share them
// (Ctrl+A the frame manager, Ctrl+Z undo, Ctrl+V paste, Ctrl+Del delete layer, …) act on the
// workspace and the layer list only.
#include "app/klawiszepol.h"
#include "oknotestowe.h"
#include "files/plikqlm.h"

#include <QAction>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <memory>

namespace {

// Types `klawisze` ("Ctrl+A", "1", "Home", …, each one key with its modifiers) into `cel`.
void Wpisz(QWidget* cel, const QStringList& klawisze)
{
    for (const QString& k : klawisze) {
        const QKeyCombination c = QKeySequence(k)[0];
        QTest::keyClick(cel, c.key(), c.keyboardModifiers());
    }
}

// What the window shows besides the fields: the document, its history, a floating block, the
// cursor, and which tool panels are open.
struct Obraz {
    QByteArray dokument;
    int kroki = 0, indeks = 0;
    bool plywa = false;
    int kursorWiersz = 0, kursorKolumna = 0, warstwa = 0;
    QStringList panele;
    bool operator==(const Obraz&) const = default;
};

Obraz Zrob(OknoTestowe& o)
{
    Obraz z;
    z.dokument = ZapiszDokument(o.Sesja().dokumentDoZapisu());
    z.kroki = o.Sesja().historia().liczbaKrokow();
    z.indeks = o.Sesja().historia().indeks();
    z.plywa = o.Sesja().wklejany() != nullptr;
    z.kursorWiersz = o.Stan().kursorWiersz;
    z.kursorKolumna = o.Stan().kursorKolumna;
    z.warstwa = o.Stan().aktualnaWarstwa;
    for (TPanelNarzedzi* p : o->findChildren<TPanelNarzedzi*>())
        if (p->isVisible())
            z.panele << p->objectName();
    return z;
}

}  // namespace

class TestKlawiszePol : public QObject {
    Q_OBJECT
    QTemporaryDir dom;
    std::unique_ptr<QTemporaryDir> dane;
    std::unique_ptr<OknoTestowe> okno;

    // A window with two layers, a typed cell (a step to undo), a block in the clipboard store (a
    // paste to make) and every panel with a field open.
    OknoTestowe& Przygotowane()
    {
        okno = std::make_unique<OknoTestowe>();
        OknoTestowe& o = *okno;
        o.Akcja("MDodajWarstweWyzej")->trigger();
        QTest::keyClick(o.Edit1, Qt::Key_A);
        o.ZmienStan([](StanEdycji& s) {
            s.kursorWiersz = s.kursorKolumna = 3;
            s.zaznaczenieWiersz = s.zaznaczenieKolumna = 0;
        });
        o.Akcja("MKopiuj")->trigger();
        for (TPanelNarzedzi* p : {o.PanelWymiary, o.PanelKlatki, o.PanelWlasciwosciInfo, o.PanelWarstwy})
            if (!p->isVisible())
                o.PokazPanel(p);
        QCoreApplication::processEvents();
        return o;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dom.isValid());
        DomTestu(dom);
    }

    void init() { dane = NoweDane(); }
    void cleanup() { okno.reset(); }

    // The field's text after the keys, and the window as it was.
    void klawiszeWPolu_data()
    {
        QTest::addColumn<QString>("pole");
        QTest::addColumn<QString>("poczatek");
        QTest::addColumn<QStringList>("klawisze");
        QTest::addColumn<QString>("tekst");
        const struct {
            const char* opis;
            QStringList klawisze;
            const char* tekst;     // from "40"
        } klawisze[] = {
            {"select all, type", {"Ctrl+A", "1", "0", "0", "0"}, "1000"},
            {"select all, type, undo", {"Ctrl+A", "1", "Ctrl+Z"}, "40"},
            {"home, type", {"Home", "9"}, "940"},
            {"end, backspace, type", {"End", "Backspace", "5"}, "45"},
            {"left, backspace", {"Left", "Backspace"}, "0"},
            {"home, right, delete", {"Home", "Right", "Delete"}, "4"},
            {"copy, paste at the end", {"Ctrl+A", "Ctrl+C", "End", "Ctrl+V"}, "4040"},
            {"cut, type, paste", {"Ctrl+A", "Ctrl+X", "7", "Ctrl+V"}, "740"},
            {"home, delete the word", {"Home", "Ctrl+Del"}, ""},
            {"copy by Ctrl+Ins, shift+ins", {"Ctrl+A", "Ctrl+Ins", "Home", "Shift+Ins"}, "4040"},
        };
        const char* pola[] = {"PanelWymiaryKolumn", "PanelWymiaryWierszy", "PanelKlatkiCzas", "PanelWlasciwosciAutor",
                              "PanelWlasciwosciNazwa"};
        for (const char* pole : pola)
            for (const auto& k : klawisze)
                QTest::addRow("%s: %s", pole, k.opis) << pole << "40" << k.klawisze << k.tekst;
        // The read-only date keeps its text; its keys reach no menu item either.
        for (const auto& k : klawisze)
            QTest::addRow("PanelWlasciwosciData: %s", k.opis) << "PanelWlasciwosciData" << "40" << k.klawisze << "40";
    }

    void klawiszeWPolu()
    {
        QFETCH(QString, pole);
        QFETCH(QString, poczatek);
        QFETCH(QStringList, klawisze);
        QFETCH(QString, tekst);
        OknoTestowe& o = Przygotowane();
        QVERIFY(o.aktywne());
        QCOMPARE(o.U().sesja.schowek().liczbaPozycji(), 1);
        auto* e = o.K<QLineEdit>(pole);
        QVERIFY(e);
        QVERIFY(e->isVisible());
        e->setText(poczatek);
        e->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e));
        const Obraz przed = Zrob(o);

        Wpisz(e, klawisze);
        QCoreApplication::processEvents();
        QCOMPARE(e->text(), tekst);
        // The keys stayed in the field.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e));
        const Obraz po = Zrob(o);
        QCOMPARE(po.panele, przed.panele);
        QCOMPARE(po.kroki, przed.kroki);
        QCOMPARE(po.indeks, przed.indeks);
        QCOMPARE(po.plywa, przed.plywa);
        QCOMPARE(po.warstwa, przed.warstwa);
        QVERIFY(po == przed);
    }

    // Where there is no text to edit the same keys are the menu's: Ctrl+A toggles the frame
    // manager from the workspace and from the layer list, Ctrl+Z undoes from the workspace.
    void klawiszeMenuPozaPolami()
    {
        OknoTestowe& o = Przygotowane();
        QVERIFY(o.aktywne());
        QVERIFY(o.PanelKlatki->isVisible());
        o.Edit1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(o.Edit1));
        QTest::keyClick(o.Edit1, Qt::Key_A, Qt::ControlModifier);
        QTRY_VERIFY(!o.PanelKlatki->isVisible());

        o.listawarstwy->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(o.listawarstwy));
        QTest::keyClick(o.listawarstwy, Qt::Key_A, Qt::ControlModifier);
        QTRY_VERIFY(o.PanelKlatki->isVisible());

        const int indeks = o.Sesja().historia().indeks();
        o.Edit1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(o.Edit1));
        QTest::keyClick(o.Edit1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(o.Sesja().historia().indeks(), indeks - 1);
    }

    // A layer's name being edited in the list is a text field too: Ctrl+A selects the name there,
    // Ctrl+Z and Ctrl+Del edit it, and Enter renames the layer.
    void nazwaWarstwyWLiscie()
    {
        OknoTestowe& o = Przygotowane();
        QVERIFY(o.aktywne());
        o.listawarstwy->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(o.listawarstwy));
        QTest::keyClick(o.listawarstwy, Qt::Key_F2);
        QLineEdit* e = nullptr;
        QTRY_VERIFY((e = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr);
        const Obraz przed = Zrob(o);
        const QString nazwa = e->text();
        Wpisz(e, {"Ctrl+A", "T", "Ctrl+Z"});
        QCOMPARE(e->text(), nazwa);
        // Ctrl+Del takes the first word, not the layer.
        Wpisz(e, {"Home", "Ctrl+Del"});
        QCOMPARE(e->text(), nazwa.mid(nazwa.indexOf(u' ') + 1));
        Wpisz(e, {"Ctrl+A", "Del", "L", "1"});
        QCOMPARE(e->text(), QStringLiteral("l1"));
        QCOMPARE(Zrob(o).panele, przed.panele);
        QVERIFY(Zrob(o) == przed);
        QTest::keyClick(e, Qt::Key_Return);
        QTRY_COMPARE(o.Dokument().warstwa(0, o.Stan().aktualnaWarstwa)->nazwa, QStringLiteral("l1"));
        QCOMPARE(o.Dokument().klatka(0)->liczbaWarstw(), 2);
    }

    // The rule itself: which widgets are text fields and which keys are theirs.
    void ktoreKlawiszeIPola()
    {
        const struct {
            Qt::Key klawisz;
            Qt::KeyboardModifiers m;
            bool pola;
        } klawisze[] = {
            {Qt::Key_A, Qt::ControlModifier, true},         {Qt::Key_Z, Qt::ControlModifier, true},
            {Qt::Key_V, Qt::ControlModifier, true},         {Qt::Key_Insert, Qt::ShiftModifier, true},
            {Qt::Key_Delete, Qt::ControlModifier, true},    {Qt::Key_Home, Qt::ShiftModifier, true},
            {Qt::Key_Left, Qt::NoModifier, true},           {Qt::Key_Backspace, Qt::NoModifier, true},
            {Qt::Key_5, Qt::KeypadModifier, true},          {Qt::Key_Q, Qt::ShiftModifier, true},
            {Qt::Key_1, Qt::ControlModifier, false},        {Qt::Key_F1, Qt::ControlModifier, false},
            {Qt::Key_PageUp, Qt::NoModifier, false},        {Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier, false},
            {Qt::Key_I, Qt::ControlModifier, false},        {Qt::Key_F9, Qt::NoModifier, false},
        };
        for (const auto& k : klawisze) {
            const QKeyEvent z(QEvent::ShortcutOverride, k.klawisz, k.m);
            QVERIFY2(KlawiszEdycjiTekstu(z) == k.pola, qPrintable(QKeySequence(k.klawisz | k.m).toString()));
        }
        QLineEdit edycja, odbiornik;
        QSpinBox liczba;
        QTreeView lista;
        QVERIFY(PoleTekstowe(&edycja, {&odbiornik}));
        QVERIFY(PoleTekstowe(&liczba, {&odbiornik}));
        QVERIFY(!PoleTekstowe(&odbiornik, {&odbiornik}));
        QVERIFY(!PoleTekstowe(&lista, {&odbiornik}));
    }
};

QTEST_MAIN(TestKlawiszePol)
#include "test_klawisze_pol.moc"
