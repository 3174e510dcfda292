// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's command line: a project named at start-up is opened, a name that cannot be is told
// with its reason, and --help and --version are answered without a window or a display.
#include "oknotestowe.h"

#include "app/tdialogloadsaveerror.h"
#include "files/plikqlm.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

class TestStart : public QObject {
    Q_OBJECT
    QTemporaryDir dom;

private slots:
    void initTestCase()
    {
        QVERIFY(dom.isValid());
        qputenv("XDG_DATA_HOME", dom.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", dom.filePath("config").toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dom.filePath("config"));
        QSettings(QStringLiteral("Varnholt"), QStringLiteral("Tessellon")).remove(QStringLiteral("lang"));
        c64kvfile d(12, 3);
        d.ustawZnak(0, 0, 1, 1, {2, 7});
        QFile projekt(dom.filePath("start.qlm"));
        QVERIFY(projekt.open(QIODevice::WriteOnly));
        QVERIFY(ZapiszDokument(d, projekt));
        projekt.close();
        QFile obcy(dom.filePath("obcy.qlm"));
        QVERIFY(obcy.open(QIODevice::WriteOnly));
        obcy.write("not a project at all");
        obcy.close();
        QVERIFY(QDir(dom.path()).mkdir("folder.qlm"));
    }

    // Names stand for files of the test's folder: "start.qlm" a project, "obcy.qlm" some text,
    // "folder.qlm" a folder, "brak.qlm" nothing. `wyjscie`: what the program prints and exits
    // with; otherwise the window starts, opens `otwarty` (empty: a new document) and shows the
    // message built from the keys of `powod` after the load-error text and the name.
    void Argumenty_data()
    {
        QTest::addColumn<QStringList>("argumenty");
        QTest::addColumn<QString>("wyjscie");
        QTest::addColumn<QString>("otwarty");
        QTest::addColumn<QStringList>("powod");
        QTest::newRow("none") << QStringList{} << "" << "" << QStringList{};
        QTest::newRow("a project") << QStringList{"start.qlm"} << "" << "start.qlm" << QStringList{};
        QTest::newRow("a missing file") << QStringList{"brak.qlm"} << "" << "" << QStringList{"plik_nie_istnieje"};
        QTest::newRow("a folder") << QStringList{"folder.qlm"} << "" << "" << QStringList{"plik_nie_zwykly"};
        QTest::newRow("not a project") << QStringList{"obcy.qlm"} << "" << "" << QStringList{"E001"};
        QTest::newRow("two names") << QStringList{"start.qlm", "start.qlm"} << "" << "" << QStringList{};
        QTest::newRow("--help") << QStringList{"--help"} << "Usage: kaleidra [FILE.qlm]\n" << "" << QStringList{};
        QTest::newRow("--version") << QStringList{"--version"} << "kaleidra " KALEIDRA_WERSJA "\n" << ""
                                   << QStringList{};
        QTest::newRow("--version after a name") << QStringList{"start.qlm", "--version"}
                                                << "kaleidra " KALEIDRA_WERSJA "\n" << "" << QStringList{};
    }
    void Argumenty()
    {
        QFETCH(QStringList, argumenty);
        QFETCH(QString, wyjscie);
        QFETCH(QString, otwarty);
        QFETCH(QStringList, powod);
        QStringList sciezki;
        for (const QString& a : argumenty)
            sciezki << (a.startsWith(u'-') ? a : dom.filePath(a));

        if (!wyjscie.isEmpty()) {
            // With no display to reach, any attempt at a window would end the program in failure.
            QProcess program;
            QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
            for (const char* zmienna : {"DISPLAY", "WAYLAND_DISPLAY"})
                srodowisko.remove(QString::fromLatin1(zmienna));
            srodowisko.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            program.setProcessEnvironment(srodowisko);
            program.start(QStringLiteral(KALEIDRA_EDYTOR), sciezki);
            QVERIFY(program.waitForFinished(30000));
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.exitCode(), 0);
            const QString wypisane = QString::fromUtf8(program.readAllStandardOutput());
            QVERIFY2(wyjscie.startsWith(QLatin1String("Usage")) ? wypisane.startsWith(wyjscie) : wypisane == wyjscie,
                     qPrintable(wypisane));
            QCOMPARE(program.readAllStandardError(), QByteArray());
            return;
        }

        OknoTestowe okno(false);
        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno.okno()));
        QObject kontekst;
        QString blad;
        ZapamietajBlad(&kontekst, &blad);
        okno.OtworzZLiniiPolecen(QStringList{QStringLiteral("kaleidra")} + sciezki);
        QTest::qWait(50);
        QString oczekiwany;
        if (!powod.isEmpty()) {
            const QString tekst = okno.Tekst(powod[0]);
            oczekiwany = powod[0].startsWith(u'E') ? tekst
                                                   : okno.Tekst(QStringLiteral("load_error_a"))
                                                         + sciezki[0] + QStringLiteral(" (") + tekst + u')';
            QVERIFY(!tekst.isEmpty());
        }
        QCOMPARE(blad, oczekiwany);
        QCOMPARE(okno.Sesja().nazwaPliku(), otwarty.isEmpty() ? QString() : dom.filePath(otwarty));
        QCOMPARE(okno.Dokument().szerokosc(), otwarty.isEmpty() ? 40 : 12);
        QVERIFY(!okno.Sesja().zmodyfikowany());
        // The workspace is drawn with the glyph sheets either way.
        QVERIFY(TDostepDoOkna::glify(okno.okno()).zbudowane());
        QCOMPARE(okno.windowTitle(), otwarty.isEmpty() ? QStringLiteral("[Nowy dokument] - Kaleidra")
                                                       : dom.filePath(otwarty) + QStringLiteral(" - Kaleidra"));
    }

    // The editor starts, paints and quits without mapping the video module or FFmpeg's libraries,
    // which only a video export or import loads (the dynamic loader names every library it maps).
    void BezBibliotekWideo()
    {
        QProcess program;
        QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
        srodowisko.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        srodowisko.insert(QStringLiteral("KALEIDRA_QUIT_AFTER_PAINT"), QStringLiteral("1"));
        srodowisko.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        program.setProcessEnvironment(srodowisko);
        program.start(QStringLiteral(KALEIDRA_EDYTOR), {});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(!program.readAllStandardOutput().isEmpty());  // the line after the first paint
        const QString zaladowane = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(zaladowane.contains(QStringLiteral("libQt6Widgets")), qPrintable(zaladowane.left(2000)));
        QVERIFY(!zaladowane.contains(QStringLiteral("libkaleidra-wideo")));
        QVERIFY(!zaladowane.contains(QStringLiteral("libavcodec")));
        QVERIFY(!zaladowane.contains(QStringLiteral("libavformat")));
    }

    // A name the system's encoding could not decode is refused with a message, not ignored.
    void NieczytelnaNazwa()
    {
        OknoTestowe okno(false);
        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno.okno()));
        QObject kontekst;
        QString blad;
        ZapamietajBlad(&kontekst, &blad);
        okno.OtworzZLiniiPolecen({"kaleidra", dom.filePath(QString::fromUtf8("lat\xEF\xBF\xBDn.qlm"))});
        QVERIFY(blad.contains(QStringLiteral("lat")));
        QVERIFY(blad.contains(okno.Tekst(QStringLiteral("nazwa_pliku_nieczytelna"))));
        QCOMPARE(okno.Dokument().szerokosc(), 40);
    }
};

QTEST_MAIN(TestStart)
#include "test_start.moc"
