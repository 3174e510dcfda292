// SPDX-License-Identifier: GPL-3.0-or-later
// Unsaved work survives the editor: the recovery file follows the session (written a while after the
// last change, gone when nothing is unsaved), an editor killed with SIGKILL is offered back at the
// next start, and a file another program changed is never overwritten without a question.
#include "app/polecenia/pliki.h"
#include "app/tdialogodzysku.h"
#include "app/tdialogpytanie.h"
#include "app/uslugi/autozapissesji.h"
#include "files/dokumentpliki.h"
#include "files/folderdanych.h"
#include "files/odzysk.h"
#include "oknotestowe.h"
#include "settings/ustawienia.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QStandardPaths>
#include <csignal>
#include <cstdio>

namespace {

// No process can have this id (above the kernel's largest).
constexpr qint64 MARTWY_PID = 4194399;

QString FolderDanych()
{
    return WybierzFolderDanych(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                               QCoreApplication::applicationDirPath());
}

QString Folder()
{
    return FolderOdzysku(FolderDanych());
}

// The recovery files of process `pid` now in the folder.
QStringList PlikiProcesu(qint64 pid)
{
    QStringList pliki;
    for (const PlikOdzysku& p : ListaOdzysku(Folder()))
        if (p.pid == pid)
            pliki << p.sciezka;
    return pliki;
}

void UstawAutozapis(int sekundy)
{
    UstawieniaEdytora u(FolderDanych());
    u.Wczytaj();
    ZapiszAutozapis(u.lista(), sekundy);
    u.Zapisz();
}

std::unique_ptr<c64kvfile> Wczytaj(const QString& plik)
{
    WynikOdczytu w = WczytajPlikDokumentu(plik);
    return std::move(w.dokument);
}

kvznak Komorka(const c64kvfile& d, int kolumna)
{
    return *d.warstwa(0, 0)->znak(0, kolumna);
}

void Wpisz(SesjaEdycji& s, int kolumna, std::uint8_t kod)
{
    s.Edytuj("krok_pisanie", [&](PisarzKomorek& p) { p.Zapisz(0, kolumna, kvznak{5, kod}); });
}

// Answers the next question of the given kind with its button `odpowiedz`; keeps its text.
void OdpowiedzNaPytanieOPlik(QObject* wlasciciel, int odpowiedz, QString* tekst, int prob = 200)
{
    Odpowiedz<TDialogPytanie>(wlasciciel, [odpowiedz, tekst](TDialogPytanie* d) {
        *tekst = d->LabelInfo->text();
        d->przyciski[odpowiedz]->click();
    }, prob);
}

// The child: the editor as a user starts it, with keys typed into the workspace; it prints the
// cells typed and then runs until it is killed.
int Dziecko(int argc, char** argv)
{
    QApplication aplikacja(argc, argv);
    TOGlowne okno;
    okno.show();
    if (!QTest::qWaitForWindowActive(&okno))
        return 2;
    auto* edit = okno.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    edit->setFocus();
    for (const Qt::Key k : {Qt::Key_Q, Qt::Key_W, Qt::Key_E, Qt::Key_R})
        QTest::keyClick(edit, k);
    const c64kvfile& d = okno.uslugi().sesja.sesja().dokument();
    for (int k = 0; k < 4; ++k)
        std::printf("%d %d\n", Komorka(d, k).kolor, Komorka(d, k).kod);
    std::fflush(stdout);
    return aplikacja.exec();
}

}  // namespace

class TestOdzysk : public QObject {
    Q_OBJECT

private slots:
    void init() { dane_ = NoweDane(); }
    void cleanup() { dane_.reset(); }

    // The file is written a while after the last change, read back as the document was, and goes
    // when a save leaves nothing unsaved; a restored document's file carries its name.
    void autozapisSledziSesje()
    {
        UchwytSesji uchwyt;
        uchwyt.Zamien(std::make_unique<SesjaEdycji>(std::make_unique<c64kvfile>(8, 2)));
        AutozapisSesji autozapis(uchwyt, Folder());
        autozapis.UstawOpoznienie(std::chrono::milliseconds(100));
        const qint64 pid = QCoreApplication::applicationPid();

        Wpisz(uchwyt.sesja(), 0, 7);
        QTRY_COMPARE(PlikiProcesu(pid).size(), 1);
        const QString plik = PlikiProcesu(pid).first();
        QCOMPARE(QFileInfo(plik).fileName(), QStringLiteral("%1.qlm").arg(pid));
        auto kopia = Wczytaj(plik);
        QVERIFY(kopia);
        QCOMPARE(Komorka(*kopia, 0), (kvznak{5, 7}));

        // Another change is written over it.
        Wpisz(uchwyt.sesja(), 1, 9);
        QTRY_VERIFY((kopia = Wczytaj(plik)) && Komorka(*kopia, 1) == (kvznak{5, 9}));

        uchwyt.sesja().OznaczZapisany();
        QTRY_VERIFY(PlikiProcesu(pid).isEmpty());

        // Restored work is written under the name of the document it held.
        uchwyt.plik().nazwaOdzyskana = QStringLiteral("obrazek.qlm");
        Wpisz(uchwyt.sesja(), 2, 1);
        QTRY_COMPARE(PlikiProcesu(pid), QStringList{QDir(Folder()).filePath(QStringLiteral("%1-obrazek.qlm").arg(pid))});

        // Another document with nothing unsaved: the file goes.
        uchwyt.Zamien(std::make_unique<SesjaEdycji>(std::make_unique<c64kvfile>(4, 4)));
        QTRY_VERIFY(PlikiProcesu(pid).isEmpty());
    }

    // Zero writes nothing, however long the changes wait.
    void autozapisWylaczony()
    {
        UchwytSesji uchwyt;
        uchwyt.Zamien(std::make_unique<SesjaEdycji>(std::make_unique<c64kvfile>(8, 2)));
        AutozapisSesji autozapis(uchwyt, Folder());
        autozapis.UstawOpoznienie(std::chrono::milliseconds(0));
        Wpisz(uchwyt.sesja(), 0, 7);
        QTest::qWait(400);
        QVERIFY(PlikiProcesu(QCoreApplication::applicationPid()).isEmpty());
    }

    // A write that fails keeps the file written before and is told once, until one succeeds again.
    void nieudanyZapisZglaszanyRaz()
    {
        UchwytSesji uchwyt;
        uchwyt.Zamien(std::make_unique<SesjaEdycji>(std::make_unique<c64kvfile>(8, 2)));
        AutozapisSesji autozapis(uchwyt, Folder());
        autozapis.UstawOpoznienie(std::chrono::milliseconds(50));
        QSignalSpy nieudane(&autozapis, &AutozapisSesji::nieudany);
        const qint64 pid = QCoreApplication::applicationPid();

        Wpisz(uchwyt.sesja(), 0, 7);
        QTRY_COMPARE(PlikiProcesu(pid).size(), 1);
        const QString stary = PlikiProcesu(pid).first();
        const QByteArray bajtyStarego = [&] { QFile f(stary); f.open(QIODevice::ReadOnly); return f.readAll(); }();

        // The new name is taken by a folder: nothing can be written there.
        uchwyt.plik().nazwaOdzyskana = QStringLiteral("zablokowany.qlm");
        const QString zablokowany = QDir(Folder()).filePath(QStringLiteral("%1-zablokowany.qlm").arg(pid));
        QVERIFY(QDir().mkpath(zablokowany));
        for (int k = 1; k <= 3; ++k) {
            Wpisz(uchwyt.sesja(), k, std::uint8_t(k));
            autozapis.zapis().Czekaj();
            QTest::qWait(200);
            autozapis.zapis().Czekaj();
        }
        QTRY_COMPARE(nieudane.size(), 1);
        QFile f(stary);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bajtyStarego);
        f.close();

        // Written again, then failing again: told again.
        QVERIFY(QDir(zablokowany).removeRecursively());
        Wpisz(uchwyt.sesja(), 5, 5);
        QTRY_VERIFY(QFileInfo(zablokowany).isFile());
        QVERIFY(QFile::remove(zablokowany) && QDir().mkpath(zablokowany));
        Wpisz(uchwyt.sesja(), 6, 6);
        QTRY_COMPARE(nieudane.size(), 2);
    }

    // The editor killed with SIGKILL: its work is not offered while it runs, and is after; restored,
    // it is the cells typed, unsaved, under the title star, and its file goes with the first save.
    void zabityEdytorOddajePrace()
    {
        UstawAutozapis(1);
        QProcess dziecko;
        QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
        srodowisko.insert(QStringLiteral("KALEIDRA_TEST_DZIECKO"), QStringLiteral("1"));
        dziecko.setProcessEnvironment(srodowisko);
        dziecko.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(dziecko.waitForStarted());
        QStringList wpisane;
        while (wpisane.size() < 4 && dziecko.waitForReadyRead(30000))
            wpisane += QString::fromLatin1(dziecko.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(wpisane.size(), 4);
        QTRY_COMPARE_WITH_TIMEOUT(PlikiProcesu(dziecko.processId()).size(), 1, 20000);
        const QString plikDziecka = PlikiProcesu(dziecko.processId()).first();

        // A second editor leaves the running one's file alone.
        {
            bool zaproponowano = false;
            QObject czekajace;
            Odpowiedz<TDialogOdzysku>(&czekajace, [&zaproponowano](TDialogOdzysku* d) {
                zaproponowano = true;
                d->GPozniej->click();
            }, 50);
            OknoTestowe drugie;
            QTest::qWait(700);
            QVERIFY(!zaproponowano);
            QVERIFY(!drugie.Sesja().zmodyfikowany());
        }
        QVERIFY(QFileInfo::exists(plikDziecka));

        ::kill(pid_t(dziecko.processId()), SIGKILL);
        QVERIFY(dziecko.waitForFinished());
        QCOMPARE(dziecko.exitStatus(), QProcess::CrashExit);

        QStringList wiersze;
        QObject czekajace;
        Odpowiedz<TDialogOdzysku>(&czekajace, [&wiersze](TDialogOdzysku* d) {
            for (int i = 0; i < d->lista->topLevelItemCount(); ++i)
                wiersze << d->lista->topLevelItem(i)->text(0);
            d->GPrzywroc->click();
        });
        OknoTestowe trzecie;
        QTRY_COMPARE(wiersze.size(), 1);
        QCOMPARE(wiersze.first(), trzecie.Tekst(QStringLiteral("nowy_dokument_caption")));
        QTRY_VERIFY(trzecie.Sesja().zmodyfikowany());
        for (int k = 0; k < 4; ++k) {
            const QStringList pola = wpisane[k].split(u' ');
            QCOMPARE(Komorka(trzecie.Dokument(), k),
                     (kvznak{std::uint8_t(pola[0].toInt()), std::uint8_t(pola[1].toInt())}));
        }
        QVERIFY(trzecie->windowTitle().startsWith(QStringLiteral("* ")));
        // Undone to the bottom it is still not what any file holds.
        QVERIFY(!trzecie.Sesja().historia().MoznaCofnac());
        QVERIFY(trzecie.Sesja().zmodyfikowany());
        QVERIFY(QFileInfo::exists(plikDziecka));

        const QString cel = dane_->filePath(QStringLiteral("odzyskany.qlm"));
        WybierzPlik(this, cel);
        trzecie.Akcja(QStringLiteral("MZapisz"))->trigger();
        QVERIFY(!trzecie.Sesja().zmodyfikowany());
        QVERIFY(!QFileInfo::exists(plikDziecka));
        auto zapisany = Wczytaj(cel);
        QVERIFY(zapisany);
        QCOMPARE(Komorka(*zapisany, 3), Komorka(trzecie.Dokument(), 3));
    }

    // Restore names the document after the one the file held; Usuń removes only the file chosen,
    // Później keeps the rest for the next start.
    void dialogOdzyskuPrzywracaIUsuwa()
    {
        const QString folder = Folder();
        QVERIFY(QDir().mkpath(folder));
        c64kvfile d(3, 2);
        d.warstwa(0, 0)->znak(1, 2)->kolor = 4;
        const QString obrazek = QDir(folder).filePath(NazwaPlikuOdzysku(MARTWY_PID, QStringLiteral("obrazek")));
        const QString inny = QDir(folder).filePath(NazwaPlikuOdzysku(MARTWY_PID - 1, QStringLiteral("inny")));
        QVERIFY(ZapiszKopieDokumentu(d, obrazek).zapisano);
        QVERIFY(ZapiszKopieDokumentu(d, inny).zapisano);
        // The newest comes first.
        QFile nowszy(obrazek);
        QVERIFY(nowszy.open(QIODevice::ReadWrite));
        QVERIFY(nowszy.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        nowszy.close();

        // Usuń the second row, then Później.
        int pytania = 0;
        QObject czekajace;
        Odpowiedz<TDialogOdzysku>(&czekajace, [&czekajace, &pytania](TDialogOdzysku* dlg) {
            ++pytania;
            QCOMPARE(dlg->lista->topLevelItemCount(), 2);
            QCOMPARE(dlg->lista->topLevelItem(0)->text(0), QStringLiteral("obrazek"));
            dlg->wybierz(1);
            dlg->GUsun->click();
            Odpowiedz<TDialogOdzysku>(&czekajace, [&pytania](TDialogOdzysku* dlg2) {
                ++pytania;
                QCOMPARE(dlg2->lista->topLevelItemCount(), 1);
                dlg2->GPozniej->click();
            });
        });
        {
            OknoTestowe okno;
            QTRY_COMPARE(pytania, 2);
            QVERIFY(!okno.Sesja().zmodyfikowany());
        }
        QVERIFY(QFileInfo::exists(obrazek));
        QVERIFY(!QFileInfo::exists(inny));

        Odpowiedz<TDialogOdzysku>(this, [](TDialogOdzysku* dlg) { dlg->GPrzywroc->click(); });
        OknoTestowe okno;
        QTRY_VERIFY(okno.Sesja().zmodyfikowany());
        QCOMPARE(okno.Dokument().szerokosc(), 3);
        QCOMPARE(okno.Dokument().warstwa(0, 0)->znak(1, 2)->kolor, 4);
        QCOMPARE(okno->windowTitle(), QStringLiteral("* obrazek.qlm - Kaleidra"));
        QVERIFY(okno.Sesja().nazwaPliku().isEmpty());

        // Save offers that name; giving none keeps the work unsaved.
        QStringList oferowane;
        QObject czekajace2;
        Odpowiedz<QFileDialog>(&czekajace2, [&oferowane](QFileDialog* dlg) {
            oferowane = dlg->selectedFiles();
            dlg->reject();
        });
        okno.Akcja(QStringLiteral("MZapisz"))->trigger();
        QCOMPARE(oferowane.size(), 1);
        QCOMPARE(QFileInfo(oferowane.first()).fileName(), QStringLiteral("obrazek.qlm"));
        QVERIFY(okno.Sesja().zmodyfikowany());
    }

    // An autosave that cannot be written says so in the message line, with the reason.
    void nieudanyAutozapisWOknie()
    {
        UstawAutozapis(1);
        // The recovery folder cannot be made: a file has its name.
        QFile zawada(Folder());
        QVERIFY(zawada.open(QIODevice::WriteOnly));
        zawada.close();
        OknoTestowe okno;
        QTest::keyClick(okno.Edit1, Qt::Key_A);
        const QString tekst = okno.Tekst(QStringLiteral("autozapis_nieudany"));
        QVERIFY(!tekst.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(okno.Status2->tekst(0).startsWith(tekst), 10000);
        QVERIFY(okno.Status2->tekst(0).size() > tekst.size() + 3);
    }

    // A clean close, whatever is done with the changes, leaves no recovery file.
    void czysteZamkniecieUsuwaPlik()
    {
        UstawAutozapis(1);
        OknoTestowe okno;
        QTest::keyClick(okno.Edit1, Qt::Key_A);
        const qint64 pid = QCoreApplication::applicationPid();
        QTRY_COMPARE_WITH_TIMEOUT(PlikiProcesu(pid).size(), 1, 10000);
        bool zapytano = false;
        QObject czekajace;
        OdpowiedzNaPytanie(&czekajace, TDialogPotwierdzenie::Nie, &zapytano);
        QVERIFY(okno->close());
        QVERIFY(zapytano);
        QVERIFY(PlikiProcesu(pid).isEmpty());
    }

    // Another program replaced the file while it was open with unsaved changes: warned once, and
    // Save asks. Cancel leaves the file and the document as they were; Overwrite writes it; Save As
    // writes another file and leaves that one alone.
    void zapisPoZmianieNaDyskuPyta_data()
    {
        QTest::addColumn<int>("odpowiedz");
        QTest::newRow("anuluj") << 2;
        QTest::newRow("nadpisz") << 0;
        QTest::newRow("zapisz jako") << 1;
    }
    void zapisPoZmianieNaDyskuPyta()
    {
        QFETCH(int, odpowiedz);
        QString ostrzezenie, pytanie, znowu;
        // Answers still waiting go before the texts they would fill.
        QObject czekajace;
        const QString plik = dane_->filePath(QStringLiteral("wspolny.qlm"));
        c64kvfile d(4, 2);
        QVERIFY(ZapiszPlikDokumentu(d, plik).zapisano);
        OknoTestowe okno;
        ::OtworzPlik(okno.U(), plik, false);
        QCOMPARE(okno.U().sesja.plik().sciezka, plik);
        QTest::keyClick(okno.Edit1, Qt::Key_A);
        QVERIFY(okno.Sesja().zmodyfikowany());
        const kvznak wpisany = Komorka(okno.Dokument(), 0);

        // Another program writes a file of its own and renames it over this one.
        c64kvfile obcy(7, 3);
        obcy.warstwa(0, 0)->znak(2, 6)->kolor = 9;
        QVERIFY(ZapiszPlikDokumentu(obcy, plik).zapisano);
        QFile f(plik);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray obceBajty = f.readAll();
        f.close();

        ZapamietajBlad(&czekajace, &ostrzezenie);
        QTRY_VERIFY(!ostrzezenie.isEmpty());
        QVERIFY(ostrzezenie.contains(plik));

        OdpowiedzNaPytanieOPlik(&czekajace, odpowiedz, &pytanie);
        const QString inny = dane_->filePath(QStringLiteral("inny.qlm"));
        if (odpowiedz == 1)
            WybierzPlik(&czekajace, inny);
        okno.Akcja(QStringLiteral("MZapisz"))->trigger();
        QTRY_VERIFY(!pytanie.isEmpty());
        QVERIFY(pytanie.contains(plik));

        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray teraz = f.readAll();
        f.close();
        auto naDysku = Wczytaj(plik);
        QVERIFY(naDysku);
        switch (odpowiedz) {
        case 2:
            QCOMPARE(teraz, obceBajty);
            QVERIFY(okno.Sesja().zmodyfikowany());
            QCOMPARE(okno.Sesja().nazwaPliku(), plik);
            QCOMPARE(Komorka(okno.Dokument(), 0), wpisany);
            break;
        case 0:
            QVERIFY(!okno.Sesja().zmodyfikowany());
            QCOMPARE(naDysku->szerokosc(), 4);
            QCOMPARE(Komorka(*naDysku, 0), wpisany);
            break;
        default:
            QCOMPARE(teraz, obceBajty);
            QVERIFY(!okno.Sesja().zmodyfikowany());
            QCOMPARE(okno.Sesja().nazwaPliku(), inny);
            QCOMPARE(Komorka(*Wczytaj(inny), 0), wpisany);
        }
        // A second save of the same state asks nothing: the file is the one saved (or still the
        // other program's after Cancel, which is asked about again).
        if (odpowiedz != 2) {
            Wpisz(okno.Sesja(), 1, 3);
            OdpowiedzNaPytanieOPlik(&czekajace, 2, &znowu);
            okno.Akcja(QStringLiteral("MZapisz"))->trigger();
            QVERIFY(znowu.isEmpty());
            QVERIFY(!okno.Sesja().zmodyfikowany());
        }
    }

    // With nothing unsaved, a change on disk offers to read the file again; Zostaw keeps the
    // document and is not asked again for that change.
    void zmianaNaDyskuProponujeWczytanie()
    {
        const QString plik = dane_->filePath(QStringLiteral("czytany.qlm"));
        c64kvfile d(4, 2);
        QVERIFY(ZapiszPlikDokumentu(d, plik).zapisano);
        OknoTestowe okno;
        ::OtworzPlik(okno.U(), plik, false);
        QString pytanie;
        QObject czekajace;

        // Changed while another dialog is open: asked once that one is closed.
        c64kvfile obcy(6, 2);
        OdpowiedzNaPytanieOPlik(&czekajace, 0, &pytanie, 1000);
        QDialog zajety(&okno.okno());
        bool zapisano = false;
        QTimer::singleShot(0, &zajety, [&] { zapisano = ZapiszPlikDokumentu(obcy, plik).zapisano; });
        QTimer::singleShot(1000, &zajety, &QDialog::accept);
        zajety.exec();
        QVERIFY(zapisano);
        QVERIFY(pytanie.isEmpty());
        QTRY_COMPARE(okno.Dokument().szerokosc(), 6);
        QVERIFY(pytanie.contains(plik));
        QVERIFY(!okno.Sesja().zmodyfikowany());

        c64kvfile trzeci(8, 2);
        QVERIFY(ZapiszPlikDokumentu(trzeci, plik).zapisano);
        pytanie.clear();
        OdpowiedzNaPytanieOPlik(&czekajace, 1, &pytanie);
        QTRY_VERIFY(!pytanie.isEmpty());
        QCOMPARE(okno.Dokument().szerokosc(), 6);
        QTest::qWait(500);
        QVERIFY(!QApplication::activeModalWidget());
    }

private:
    std::unique_ptr<QTemporaryDir> dane_;
};

int main(int argc, char** argv)
{
    // The child is started with no arguments, as a user starts the editor.
    if (qEnvironmentVariableIsSet("KALEIDRA_TEST_DZIECKO"))
        return Dziecko(argc, argv);
    QApplication aplikacja(argc, argv);
    TestOdzysk test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_odzysk.moc"
