// SPDX-License-Identifier: GPL-3.0-or-later
// The export dialog on its own: the filter and "xxx" rules, the files under the chosen name, the save
// dialog put back, progress, Anuluj during a running export, write errors, the C64 formats and the
// refusal of pictures too large to make.
#include "app/tdialogloadsaveerror.h"
#include "app/toeksport.h"
#include "oknotestowe.h"
#include "export/c64/eksportc64.h"
#include "text/jezykwbudowany.h"

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

TablicaZnakow TablicaProbna()
{
    TablicaZnakow t;
    for (int n = 0; n < 256; ++n)
        t.znaki[std::size_t(n)] = {std::uint8_t(n), 0x18, 0x24, 0x42, 0x81, 0x42, 0x24, std::uint8_t(255 - n)};
    return t;
}

// A 40 x 25 work whose frames scroll a line of text one cell a frame.
struct Praca {
    explicit Praca(int klatki, int s = 16) : dokument(40, 25)
    {
        widok.wielkoscZnaku = s;
        glify.BudujZnaki(TablicaProbna(), s, DOMYSLNA_PALETA, dokument.kolorTla);
        for (int k = 1; k < klatki; ++k)
            dokument.dodajKlatke(1);
        for (int k = 0; k < klatki; ++k)
            for (int c = 0; c < 40; ++c)
                dokument.ustawZnak(k, 0, 12, c, {std::uint8_t(1 + (c + k) % 15), std::uint8_t(1 + (c + k) % 26)});
    }
    TOEksport::Dane dane(QFileDialog* dialog, const QString& sciezka = {})
    {
        TOEksport::Dane d;
        d.scena.dokument = &dokument;
        d.scena.glify = &glify;
        d.scena.paleta = &DOMYSLNA_PALETA;
        d.widok = widok;
        d.dialogZapisu = dialog;
        d.sciezkaEksportu = sciezka;
        return d;
    }
    c64kvfile dokument;
    ZestawGlifow glify;
    WidokEkranu widok;
};

// Every cell of every frame different from the frame before, so no frame costs the C64 player little.
void Szum(c64kvfile& d, int klatki)
{
    for (int k = d.liczbaKlatek(); k < klatki; ++k)
        d.dodajKlatke(1);
    std::uint32_t x = 12345;
    for (int k = 0; k < klatki; ++k)
        for (int r = 0; r < d.wysokosc(); ++r)
            for (int c = 0; c < d.szerokosc(); ++c) {
                x = x * 1664525u + 1013904223u;
                d.ustawZnak(k, 0, r, c, {std::uint8_t((x >> 8) % 16), std::uint8_t(x >> 24)});
            }
}

// Shows the dialog, ticks `pola`, runs the export under `sciezka` and waits for its end;
// `pokazane` gets the errors the dialog showed.
bool Eksportuj(TOEksport& okno, const QString& sciezka, std::initializer_list<QCheckBox*> pola, QStringList& pokazane)
{
    okno.show();
    okno.wybierzPlik = [sciezka] { return sciezka; };
    okno.pokazBledy = [&pokazane](const QStringList& bledy) { pokazane = bledy; };
    for (QCheckBox* pole : pola)
        pole->setChecked(true);
    QSignalSpy koniec(&okno, &TOEksport::eksportZakonczony);
    QTest::mouseClick(okno.sBitBtn2, Qt::LeftButton);
    return koniec.wait(30000);
}

QString Wbudowany(const char* klucz)
{
    return ListaNazw(TekstyWbudowane()).wartosc(QLatin1String(klucz));
}

QByteArray Bajty(const QString& sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

}  // namespace

class TestEksport : public QObject {
    Q_OBJECT

    std::unique_ptr<QFileDialog> dialogZapisu;

    // The save dialog as Save As leaves it.
    void NowyDialogZapisu()
    {
        dialogZapisu = std::make_unique<QFileDialog>();
        dialogZapisu->setOption(QFileDialog::DontUseNativeDialog);
        dialogZapisu->setNameFilter(QStringLiteral("Projekt (*.qlm)"));
        dialogZapisu->setDefaultSuffix(QStringLiteral("qlm"));
    }
    void SprawdzPrzywrocony()
    {
        QCOMPARE(dialogZapisu->nameFilters(), QStringList{QStringLiteral("Projekt (*.qlm)")});
        QCOMPARE(dialogZapisu->defaultSuffix(), QStringLiteral("qlm"));
    }

    QTemporaryDir dom;

private slots:
    void initTestCase()
    {
        // The window's data folder, settings and language choice stay inside this run.
        QVERIFY(dom.isValid());
        qputenv("XDG_DATA_HOME", dom.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", dom.filePath("config").toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dom.filePath("config"));
    }

    void init() { NowyDialogZapisu(); }

    // The filter of the ticked boxes (by sCheckBox number): one format names itself, more than one
    // gets the entry of every format the dialog offers; the ticked formats come back in the order
    // they are written in.
    void reguly_data()
    {
        QTest::addColumn<QList<int>>("pola");
        QTest::addColumn<QString>("filtr");
        QTest::addColumn<QStringList>("formaty");
        const QString wszystkie = "***|*.png;*.bmp;*.jpg;*.avi;*.gif;*.mp4;*.prg;*.seq;*.asm";
        QTest::newRow("nic") << QList<int>{} << QString() << QStringList{};
        QTest::newRow("png") << QList<int>{1} << "PNG|*.png|" << QStringList{"png"};
        QTest::newRow("jpg") << QList<int>{3} << "JPG|*.jpg|" << QStringList{"jpg"};
        QTest::newRow("avi") << QList<int>{5} << "AVI|*.avi|" << QStringList{"avi"};
        QTest::newRow("gif") << QList<int>{6} << "GIF|*.gif|" << QStringList{"gif"};
        QTest::newRow("mp4") << QList<int>{7} << "MP4|*.mp4|" << QStringList{"mp4"};
        QTest::newRow("prg") << QList<int>{8} << "PRG|*.prg|" << QStringList{"prg"};
        QTest::newRow("asm") << QList<int>{10} << "ASM|*.asm|" << QStringList{"asm"};
        QTest::newRow("gif+png") << QList<int>{6, 1} << wszystkie << QStringList{"png", "gif"};
        QTest::newRow("seq+asm") << QList<int>{10, 9} << wszystkie << QStringList{"seq", "asm"};
        QTest::newRow("the still gif writes nothing") << QList<int>{4} << QString() << QStringList{};
    }
    void reguly()
    {
        QFETCH(QList<int>, pola);
        QFETCH(QString, filtr);
        QFETCH(QStringList, formaty);
        Praca p(1);
        TOEksport okno(p.dane(dialogZapisu.get()));
        QCheckBox* wszystkie[] = {nullptr, okno.sCheckBox1, okno.sCheckBox2, okno.sCheckBox3, okno.sCheckBox4,
                                  okno.sCheckBox5, okno.sCheckBox6, okno.sCheckBox7, okno.sCheckBox8, okno.sCheckBox9,
                                  okno.sCheckBox10};
        for (int n : pola)
            wszystkie[n]->setChecked(true);
        QStringList zaznaczone;
        for (const FormatEksportu* f : okno.zaznaczone())
            zaznaczone << QLatin1String(f->id);
        QCOMPARE(zaznaczone, formaty);
        QCOMPARE(okno.FiltrEksportu(okno.zaznaczone()), filtr);
    }

    void rozszerzenia()
    {
        QCOMPARE(TOEksport::ZmienRozszerzenie("/a/obrazek.xxx", ".png"), QStringLiteral("/a/obrazek.png"));
        QCOMPARE(TOEksport::ZmienRozszerzenie("/a/obrazek", ".gif"), QStringLiteral("/a/obrazek.gif"));
        QCOMPARE(TOEksport::ZmienRozszerzenie("/a.b/obrazek", ".gif"), QStringLiteral("/a.b/obrazek.gif"));
        QCOMPARE(TOEksport::ZmienRozszerzenie("/a/x.y.xxx", ".avi"), QStringLiteral("/a/x.y.avi"));
        QCOMPARE(TOEksport::ZmienRozszerzenie("/a/.ukryty", ".mp4"), QStringLiteral("/a/.ukryty.mp4"));
    }

    void wyglad()
    {
        Praca p(1);
        TOEksport okno(p.dane(dialogZapisu.get()));
        QCOMPARE(okno.objectName(), QStringLiteral("OEksport"));
        QCOMPARE(okno.windowTitle(), QStringLiteral("Eksport"));
        for (QCheckBox* pole : {okno.sCheckBox1, okno.sCheckBox2, okno.sCheckBox3, okno.sCheckBox4, okno.sCheckBox5,
                                okno.sCheckBox6, okno.sCheckBox7, okno.sCheckBox8, okno.sCheckBox9, okno.sCheckBox10})
            QVERIFY(!pole->isChecked());
        QVERIFY(!okno.sCheckBox4->isEnabled());
        QCOMPARE(okno.sCheckBox7->text(), QStringLiteral("MP4"));
        // The C64 group takes its texts from the language's messages, the built-in ones without them.
        QCOMPARE(okno.sLabel3->text(), QStringLiteral("Eksportuj dla Commodore 64:"));
        QCOMPARE(okno.sLabel4->text(), Wbudowany("c64_poczatek"));
        QCOMPARE(okno.sCheckBox8->text(), QStringLiteral("PRG"));
        QCOMPARE(okno.sCheckBox9->text(), QStringLiteral("SEQ"));
        QCOMPARE(okno.sCheckBox10->text(), QStringLiteral("ASM"));
        QCOMPARE(okno.sEditKolumna->value(), 0);
        QCOMPARE(okno.sEditWiersz->value(), 0);
        auto dane = p.dane(dialogZapisu.get());
        dane.teksty.ustawWartosc("c64_grupa", "Export for the Commodore 64:");
        dane.poczatekC64 = QPoint(7, 30);
        TOEksport angielski(dane);
        QCOMPARE(angielski.sLabel3->text(), QStringLiteral("Export for the Commodore 64:"));
        // A proposed origin past the document's edge is held to its last cell.
        QCOMPARE(angielski.sEditKolumna->value(), 7);
        QCOMPARE(angielski.sEditWiersz->value(), 24);
        okno.show();
        QVERIFY(!okno.sGauge1->isVisible());
        QVERIFY(!okno.sGauge2->isVisible());
        QCOMPARE(okno.sBitBtn1->text(), QStringLiteral("Anuluj"));
    }

    void tylkoPng()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        Praca p(1);
        TOEksport okno(p.dane(dialogZapisu.get()));
        okno.show();
        QStringList filtry;
        QString rozszerzenie;
        okno.wybierzPlik = [&] {
            filtry = dialogZapisu->nameFilters();
            rozszerzenie = dialogZapisu->defaultSuffix();
            return folder.filePath("obrazek.xxx");
        };
        okno.sCheckBox1->setChecked(true);
        QSignalSpy koniec(&okno, &TOEksport::eksportZakonczony);
        QTest::mouseClick(okno.sBitBtn2, Qt::LeftButton);
        QVERIFY(koniec.wait(10000));
        QCOMPARE(filtry, QStringList{QStringLiteral("PNG (*.png)")});
        QCOMPARE(rozszerzenie, QStringLiteral("xxx"));
        SprawdzPrzywrocony();
        QCOMPARE(okno.result(), int(QDialog::Accepted));
        QCOMPARE(okno.sciezkaEksportu(), folder.filePath("obrazek.xxx"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"obrazek.png"});
        QCOMPARE(okno.zapisane(), QStringList{folder.filePath("obrazek.png")});
        QCOMPARE(okno.sGauge2->value(), okno.sGauge2->maximum());
        // 40 x 25 at 2x with the border: 768 x 528, RGB with 8 bits a sample.
        const QByteArray png = Bajty(folder.filePath("obrazek.png"));
        QVERIFY(png.startsWith("\x89PNG"));
        QImageReader czytnik(folder.filePath("obrazek.png"));
        QCOMPARE(czytnik.size(), QSize(768, 528));
        QCOMPARE(int(quint8(png[24])), 8);
        QCOMPARE(int(quint8(png[25])), 2);
    }

    void wszystkieFormaty()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        Praca p(3, 8);
        // The second export proposes the name and folder of the first.
        TOEksport okno(p.dane(dialogZapisu.get(), folder.filePath("poprzedni.xxx")));
        okno.show();
        QString proponowany;
        QStringList filtry;
        okno.wybierzPlik = [&] {
            filtry = dialogZapisu->nameFilters();
            proponowany = dialogZapisu->directory().absolutePath();
            return folder.filePath("film");
        };
        for (QCheckBox* pole :
             {okno.sCheckBox1, okno.sCheckBox2, okno.sCheckBox3, okno.sCheckBox5, okno.sCheckBox6, okno.sCheckBox7})
            pole->setChecked(true);
        QSignalSpy koniec(&okno, &TOEksport::eksportZakonczony);
        QTest::mouseClick(okno.sBitBtn2, Qt::LeftButton);
        QVERIFY(koniec.wait(60000));
        QCOMPARE(filtry, QStringList{QStringLiteral("*** (*.png *.bmp *.jpg *.avi *.gif *.mp4 *.prg *.seq *.asm)")});
        QCOMPARE(proponowany, QDir(folder.path()).absolutePath());
        SprawdzPrzywrocony();
        QVERIFY2(okno.bledy().isEmpty(), qPrintable(okno.bledy().join('\n')));
        QStringList pliki = QDir(folder.path()).entryList(QDir::Files);
        pliki.sort();
        QCOMPARE(pliki, (QStringList{"film.avi", "film.bmp", "film.gif", "film.jpg", "film.mp4", "film.png"}));
        const QByteArray bmp = Bajty(folder.filePath("film.bmp"));
        QVERIFY(bmp.startsWith("BM"));
        QCOMPARE(int(quint8(bmp[28])), 24);
        QImageReader gif(folder.filePath("film.gif"));
        QCOMPARE(gif.imageCount(), 3);
        QCOMPARE(QImageReader(folder.filePath("film.jpg")).size(), QSize(320 + 64, 200 + 64));
        QVERIFY(Bajty(folder.filePath("film.avi")).startsWith("RIFF"));
        QCOMPARE(Bajty(folder.filePath("film.mp4")).mid(4, 4), QByteArray("ftyp"));
    }

    void nicNieZaznaczone()
    {
        Praca p(1);
        TOEksport okno(p.dane(dialogZapisu.get()));
        okno.show();
        int wywolania = 0;
        okno.wybierzPlik = [&] {
            ++wywolania;
            return QString();
        };
        QTest::mouseClick(okno.sBitBtn2, Qt::LeftButton);
        QCOMPARE(wywolania, 0);
        QVERIFY(okno.isVisible());
        QCOMPARE(okno.result(), 0);
    }

    void dialogZapisuAnulowany()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        Praca p(1);
        TOEksport okno(p.dane(dialogZapisu.get()));
        okno.show();
        okno.wybierzPlik = [] { return QString(); };
        okno.sCheckBox6->setChecked(true);
        QTest::mouseClick(okno.sBitBtn2, Qt::LeftButton);
        QVERIFY(!okno.isVisible());
        QCOMPARE(okno.result(), int(QDialog::Accepted));
        QVERIFY(okno.zapisane().isEmpty());
        SprawdzPrzywrocony();
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    void anulujPodczasEksportu()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The file of an earlier export stays as it was until a new one is complete.
        {
            QFile stary(folder.filePath("film.mp4"));
            QVERIFY(stary.open(QIODevice::WriteOnly));
            stary.write("stary film");
        }
        Praca p(400);
        TOEksport okno(p.dane(dialogZapisu.get()));
        okno.show();
        int wywolania = 0;
        okno.wybierzPlik = [&] {
            ++wywolania;
            return folder.filePath("film.xxx");
        };
        okno.sCheckBox7->setChecked(true);
        QSignalSpy koniec(&okno, &TOEksport::eksportZakonczony);
        QTest::mouseClick(okno.sBitBtn2, Qt::LeftButton);
        QVERIFY(okno.trwa());
        QVERIFY(okno.sGauge1->isVisible());
        // The gauge moves while the window keeps processing events.
        QTRY_VERIFY_WITH_TIMEOUT(okno.sGauge1->value() >= 2, 30000);
        QCOMPARE(okno.sGauge1->maximum(), 400);
        // A second OK while running does nothing.
        QTest::mouseClick(okno.sBitBtn2, Qt::LeftButton);
        QCOMPARE(wywolania, 1);
        QTest::mouseClick(okno.sBitBtn1, Qt::LeftButton);
        QVERIFY(koniec.wait(30000));
        QCOMPARE(okno.result(), int(TOEksport::Anulowano));
        QVERIFY(!okno.isVisible());
        QVERIFY(okno.zapisane().isEmpty());
        QVERIFY(okno.bledy().isEmpty());
        // No partial file, and no temporary one left behind.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"film.mp4"});
        QCOMPARE(Bajty(folder.filePath("film.mp4")), QByteArray("stary film"));
    }

    void bladZapisu()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // A folder in the way of the PNG: that format fails, the GIF after it is still written.
        QVERIFY(QDir(folder.path()).mkdir("obrazek.png"));
        Praca p(2, 8);
        TOEksport okno(p.dane(dialogZapisu.get()));
        QStringList pokazane;
        QVERIFY(Eksportuj(okno, folder.filePath("obrazek.xxx"), {okno.sCheckBox1, okno.sCheckBox6}, pokazane));
        QCOMPARE(pokazane.size(), 1);
        QVERIFY2(pokazane[0].startsWith(QStringLiteral("Nie można zapisać pliku: ") +
                                        QDir::toNativeSeparators(folder.filePath("obrazek.png")) + " ("),
                 qPrintable(pokazane[0]));
        QCOMPARE(okno.zapisane(), QStringList{folder.filePath("obrazek.gif")});
        QVERIFY(QFileInfo(folder.filePath("obrazek.png")).isDir());
        QCOMPARE(QImageReader(folder.filePath("obrazek.gif")).imageCount(), 2);
    }

    // The command from the window: the tool-strip button and the menu item open the dialog in the
    // chosen language over the current frame and the cell in view, borrow Save As's dialog and give
    // it back, keep the name for the next export, report failures in the load/save error dialog
    // and give the keyboard back to the workspace.
    void polecenieOkna()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        ZapiszWybranyJezyk(QStringLiteral("en"));
        OknoTestowe okno;
        QVERIFY(okno.aktywne());
        QTest::keyClicks(okno.Edit1, "ab");
        QVERIFY(okno.Dokument().pobierzZnak(0, 0, 0, 0)->maZnak());
        QFileDialog* dialogZapisu = okno.U().dialogi.DialogZapisu();
        const QStringList filtryZapisu = dialogZapisu->nameFilters();
        const QString rozszerzenieZapisu = dialogZapisu->defaultSuffix();

        QObject odpowiedzi;
        QString tytul, grupa;
        QPoint poczatek(-1, -1);
        Odpowiedz<TOEksport>(&odpowiedzi, [&](TOEksport* d) {
            tytul = d->windowTitle();
            grupa = d->sLabel3->text();
            poczatek = QPoint(d->sEditKolumna->value(), d->sEditWiersz->value());
            d->sCheckBox1->setChecked(true);
            d->sCheckBox8->setChecked(true);
            WybierzPlik(&odpowiedzi, folder.filePath("praca"));
            d->sBitBtn2->click();
        });
        QTest::mouseClick(okno.GEksport, Qt::LeftButton);
        QCOMPARE(tytul, QStringLiteral("Export"));
        QCOMPARE(grupa, QStringLiteral("Export for the Commodore 64:"));
        QCOMPARE(poczatek, QPoint(0, 0));
        QStringList pliki = QDir(folder.path()).entryList(QDir::Files);
        QCOMPARE(pliki, (QStringList{"praca.png", "praca.prg"}));
        // The first run shows 2x without the border: 640 x 400.
        QCOMPARE(QImageReader(folder.filePath("praca.png")).size(), QSize(640, 400));
        QVERIFY(Bajty(folder.filePath("praca.prg")).startsWith(QByteArray("\x01\x08", 2)));
        QCOMPARE(okno.U().dialogi.SciezkaEksportu(), folder.filePath("praca.xxx"));
        // The message line says what was written.
        QCOMPARE(okno.Status2->tekst(0), QStringLiteral("Files written: 2 (praca.png, praca.prg)"));
        QCOMPARE(dialogZapisu->nameFilters(), filtryZapisu);
        QCOMPARE(dialogZapisu->defaultSuffix(), rozszerzenieZapisu);
        QTRY_COMPARE(okno->focusWidget(), static_cast<QWidget*>(okno.Edit1));
        // Exporting changes nothing in the document.
        QVERIFY(okno.Sesja().zmodyfikowany());
        QCOMPARE(okno.Sesja().historia().KluczCofniecia(), QStringLiteral("krok_pisanie"));

        // A larger work scrolled away from its corner; a folder stands in the way of the PNG.
        QVERIFY(okno.Sesja().ZmienRozmiar(200, 100));
        okno.box->horizontalScrollBar()->setValue(160);
        okno.box->verticalScrollBar()->setValue(80);
        QTRY_COMPARE(TDostepDoOkna::KomorkaWidoku(okno.okno()), QPoint(10, 5));
        QVERIFY(QDir(folder.path()).mkdir("druga.png"));
        QString folderDialogu, blad;
        Odpowiedz<TOEksport>(&odpowiedzi, [&](TOEksport* d) {
            poczatek = QPoint(d->sEditKolumna->value(), d->sEditWiersz->value());
            d->sCheckBox1->setChecked(true);
            d->sCheckBox9->setChecked(true);
            WybierzPlik(&odpowiedzi, folder.filePath("druga"), &folderDialogu);
            Odpowiedz<TDialogLoadSaveError>(&odpowiedzi, [&](TDialogLoadSaveError* e) {
                blad = e->LabelInfo->text();
                e->GOK->click();
            });
            d->sBitBtn2->click();
        });
        okno.GEksport->setFocus();
        okno.Akcja("MEksportuj")->trigger();
        QCOMPARE(poczatek, QPoint(10, 5));
        // The second export opens where the first one wrote.
        QCOMPARE(folderDialogu, QDir(folder.path()).absolutePath());
        QVERIFY2(blad.startsWith(QStringLiteral("Cannot write the file: ") +
                                 QDir::toNativeSeparators(folder.filePath("druga.png"))),
                 qPrintable(blad));
        QVERIFY(QFileInfo(folder.filePath("druga.seq")).isFile());
        // Of two formats one failed (its error was shown): the message counts the file written.
        QCOMPARE(okno.Status2->tekst(0), QStringLiteral("Files written: 1 (druga.seq)"));
        QCOMPARE(okno.U().dialogi.SciezkaEksportu(), folder.filePath("druga.xxx"));
        QTRY_COMPARE(okno->focusWidget(), static_cast<QWidget*>(okno.Edit1));
        ZapiszWybranyJezyk(QString());
    }

    // Through the window: the format being written is named beside its gauge; after Anuluj the
    // message line says which finished files were kept; a dialog closed before writing says nothing.
    void komunikatyEksportuWOknie()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        OknoTestowe okno;
        QVERIFY(okno.aktywne());
        okno.Przygotuj([](c64kvfile& d) { Szum(d, 400); });
        okno.Status2->ustawTekst(0, QString());

        QObject odpowiedzi;
        QStringList formaty;  // the label beside the gauge each time the gauge moved
        Odpowiedz<TOEksport>(&odpowiedzi, [&](TOEksport* d) {
            QVERIFY(!d->sLabelFormat->isVisible());
            d->sCheckBox1->setChecked(true);  // PNG, written first
            d->sCheckBox7->setChecked(true);  // MP4 of 400 frames, cancelled while it runs
            connect(d->sGauge1, &QProgressBar::valueChanged, d, [&formaty, d](int wartosc) {
                if (formaty.isEmpty() || formaty.back() != d->sLabelFormat->text())
                    formaty << d->sLabelFormat->text();
                if (d->sLabelFormat->text().endsWith(QLatin1String("MP4")) && wartosc >= 2)
                    QTimer::singleShot(0, d->sBitBtn1, [d] { d->sBitBtn1->click(); });
            });
            WybierzPlik(&odpowiedzi, folder.filePath("film"));
            d->sBitBtn2->click();
        });
        okno.Akcja("MEksportuj")->trigger();
        QCOMPARE(formaty, (QStringList{Wbudowany("eksport_trwa") + "PNG", Wbudowany("eksport_trwa") + "MP4"}));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"film.png"});
        QCOMPARE(okno.Status2->tekst(0), Wbudowany("eksport_przerwany") + "1 (film.png)");

        // Closed before anything was written: the message line stays as it was.
        okno.Status2->ustawTekst(0, QStringLiteral("before"));
        Odpowiedz<TOEksport>(&odpowiedzi, [](TOEksport* d) { d->sBitBtn1->click(); });
        okno.Akcja("MEksportuj")->trigger();
        QCOMPARE(okno.Status2->tekst(0), QStringLiteral("before"));
    }

    // The user types a whole path into the save box's name field at the first export; the next
    // export's save box opens in that folder with the name alone in its field.
    void dialogZapisuWFolderzeOstatniegoEksportu()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        OknoTestowe okno;
        QVERIFY(okno.aktywne());
        QObject odpowiedzi;
        QString folderDialogu, nazwaWPolu;
        const auto eksport = [&](const std::function<void(QFileDialog*)>& odpowiedz) {
            Odpowiedz<TOEksport>(&odpowiedzi, [&, odpowiedz](TOEksport* d) {
                d->sCheckBox9->setChecked(true);
                Odpowiedz<QFileDialog>(&odpowiedzi, [&, odpowiedz](QFileDialog* f) {
                    folderDialogu = f->directory().absolutePath();
                    nazwaWPolu = f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                    odpowiedz(f);
                });
                d->sBitBtn2->click();
            });
            okno.Akcja("MEksportuj")->trigger();
        };
        eksport([&](QFileDialog* f) {
            if (auto* lista = f->findChild<QAbstractItemView*>(QStringLiteral("listView")))
                lista->clearSelection();
            f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(folder.filePath("praca"));
            static_cast<QDialog*>(f)->accept();
        });
        QVERIFY(QFileInfo(folder.filePath("praca.seq")).isFile());
        QVERIFY(folderDialogu != QDir(folder.path()).absolutePath());
        eksport([](QFileDialog* f) { f->reject(); });
        QCOMPARE(folderDialogu, QDir(folder.path()).absolutePath());
        QCOMPARE(nazwaWPolu, QStringLiteral("praca.xxx"));
    }

    // The command shows the warning of a PRG too slow for some frames in the message line, in the
    // window's language; the program is written.
    void polecenieOstrzegaWLiniiKomunikatow()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        ZapiszWybranyJezyk(QStringLiteral("en"));
        OknoTestowe okno;
        QVERIFY(okno.aktywne());
        okno.Przygotuj([](c64kvfile& d) {
            Szum(d, 3);
            for (int k = 0; k < 3; ++k)
                d.klatka(k)->czas = k == 0 ? 20 : 500;
        });
        WynikC64 oczekiwany;
        QVERIFY(ProgramC64(okno.Dokument(), OpcjeC64{}, oczekiwany).size() > 0);
        QCOMPARE(oczekiwany.argumenty, QStringList{"1"});
        QObject odpowiedzi;
        Odpowiedz<TOEksport>(&odpowiedzi, [&](TOEksport* d) {
            d->sCheckBox8->setChecked(true);
            WybierzPlik(&odpowiedzi, folder.filePath("wolny"));
            d->sBitBtn2->click();
        });
        okno.Polecenie("MEksportuj");
        QVERIFY(QFileInfo(folder.filePath("wolny.prg")).isFile());
        // The summary of what was written, then the warning.
        QCOMPARE(okno.Status2->tekst(0), okno.Tekst("eksport_zapisano") + "1 (wolny.prg). " + okno.Tekst("c64_za_wolno").arg("1"));
        QVERIFY(okno.Status2->tekst(0).contains("On the C64"));
        ZapiszWybranyJezyk(QString());
    }

    // The three C64 outputs under the chosen name, from the origin in the two fields, the character
    // set and the frame shown: the same bytes the core makes for those options.
    void formatyC64()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        Praca p(3, 8);
        QVERIFY(p.dokument.zmienRozmiar(60, 40));
        Szum(p.dokument, 3);
        auto dane = p.dane(dialogZapisu.get());
        dane.poczatekC64 = QPoint(5, 4);
        dane.scena.zestawShifted = true;
        dane.scena.aktualnaKlatka = 2;
        TOEksport okno(dane);
        okno.show();
        QCOMPARE(okno.sEditKolumna->value(), 5);
        QCOMPARE(okno.sEditWiersz->value(), 4);
        // The set shown in the workspace is proposed; the user takes the other, and ACME.
        QCOMPARE(okno.sComboZestaw->currentIndex(), 1);
        QCOMPARE(okno.sComboZestaw->count(), 2);
        QCOMPARE(okno.sComboAsembler->currentIndex(), 0);
        okno.sComboZestaw->setCurrentIndex(0);
        okno.sComboAsembler->setCurrentIndex(1);
        // The column typed over the proposed one.
        okno.sEditKolumna->selectAll();
        QTest::keyClicks(okno.sEditKolumna, "12");
        QCOMPARE(okno.sEditKolumna->value(), 12);
        QStringList filtry;
        okno.wybierzPlik = [&] {
            filtry = dialogZapisu->nameFilters();
            return folder.filePath("demo.xxx");
        };
        for (QCheckBox* pole : {okno.sCheckBox8, okno.sCheckBox9, okno.sCheckBox10})
            pole->setChecked(true);
        QSignalSpy koniec(&okno, &TOEksport::eksportZakonczony);
        QTest::mouseClick(okno.sBitBtn2, Qt::LeftButton);
        QVERIFY(koniec.wait(30000));
        QVERIFY2(okno.bledy().isEmpty(), qPrintable(okno.bledy().join('\n')));
        SprawdzPrzywrocony();
        QCOMPARE(okno.zapisane(), (QStringList{folder.filePath("demo.prg"), folder.filePath("demo.seq"),
                                               folder.filePath("demo.asm")}));
        QCOMPARE(okno.sGauge2->value(), okno.sGauge2->maximum());

        OpcjeC64 opcje;
        opcje.kolumna = 12;
        opcje.wiersz = 4;
        opcje.shifted = false;
        opcje.klatka = 2;
        opcje.skladnia = SkladniaAsm::Acme;
        WynikC64 wynik;
        const QByteArray program = ProgramC64(p.dokument, opcje, wynik);
        QVERIFY(wynik.ok());
        const QByteArray prg = Bajty(folder.filePath("demo.prg"));
        QVERIFY(prg.startsWith(QByteArray("\x01\x08", 2)));
        QCOMPARE(prg, program);
        const QByteArray seq = Bajty(folder.filePath("demo.seq"));
        QVERIFY(!seq.isEmpty());
        QCOMPARE(seq, StrumienSeq(p.dokument, opcje));
        const QByteArray tekstAsm = Bajty(folder.filePath("demo.asm"));
        QVERIFY(!tekstAsm.isEmpty());
        QCOMPARE(tekstAsm, TekstAsm(p.dokument, opcje));
        QVERIFY(tekstAsm.contains("!byte"));
        // Another origin gives another screen: the fields are really read; so do the set and the
        // assembler.
        opcje.kolumna = 0;
        QVERIFY(StrumienSeq(p.dokument, opcje) != seq);
        opcje.kolumna = 12;
        opcje.shifted = true;
        QVERIFY(StrumienSeq(p.dokument, opcje) != seq);
        opcje.skladnia = SkladniaAsm::Ca65;
        QVERIFY(TekstAsm(p.dokument, opcje) != tekstAsm);
    }

    // A program whose frames cannot all be written in time is written all the same; the dialog
    // keeps the warning naming the frames, for the message line, and shows no error.
    void prgZaWolny()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        Praca p(1, 8);
        Szum(p.dokument, 4);
        for (int k = 0; k < 4; ++k)
            p.dokument.klatka(k)->czas = k == 2 ? 400 : 20;
        WynikC64 oczekiwany;
        const QByteArray program = ProgramC64(p.dokument, OpcjeC64{}, oczekiwany);
        QVERIFY(oczekiwany.ok());
        QCOMPARE(oczekiwany.argumenty, QStringList{"1, 2, 4"});

        TOEksport okno(p.dane(dialogZapisu.get()));
        QStringList pokazane;
        QVERIFY(Eksportuj(okno, folder.filePath("demo.xxx"), {okno.sCheckBox8}, pokazane));
        QVERIFY(pokazane.isEmpty());
        QCOMPARE(okno.zapisane(), QStringList{folder.filePath("demo.prg")});
        QCOMPARE(Bajty(folder.filePath("demo.prg")), program);
        QCOMPARE(okno.ostrzezenia(), QStringList{Wbudowany("c64_za_wolno").arg("1, 2, 4")});
    }

    // An animation too long for the C64's memory: no PRG at all (an older one stays), the message
    // with how many frames fit; the other formats are still written.
    void prgZaDuzy()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        {
            QFile stary(folder.filePath("demo.prg"));
            QVERIFY(stary.open(QIODevice::WriteOnly));
            stary.write("stary program");
        }
        Praca p(1, 8);
        Szum(p.dokument, 80);
        WynikC64 oczekiwany;
        QVERIFY(ProgramC64(p.dokument, OpcjeC64{}, oczekiwany).isEmpty());
        QCOMPARE(oczekiwany.blad, BladC64::ZaDuzo);
        QCOMPARE(oczekiwany.argumenty.size(), 2);

        TOEksport okno(p.dane(dialogZapisu.get()));
        QStringList pokazane;
        QVERIFY(Eksportuj(okno, folder.filePath("demo.xxx"), {okno.sCheckBox8, okno.sCheckBox9}, pokazane));
        const QString komunikat =
            Wbudowany("c64_za_duzo").arg(oczekiwany.argumenty[0], oczekiwany.argumenty[1]);
        QCOMPARE(pokazane, QStringList{komunikat});
        QVERIFY(komunikat.contains(QStringLiteral(" z 80 ")));
        QCOMPARE(Bajty(folder.filePath("demo.prg")), QByteArray("stary program"));
        QCOMPARE(okno.zapisane(), QStringList{folder.filePath("demo.seq")});
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"demo.prg", "demo.seq"}));
    }

    // A picture larger than one image can hold is refused before a name is asked for, naming the
    // largest zoom that fits; the C64 outputs, which are no pictures, are not held back.
    void zaDuzyObraz_data()
    {
        QTest::addColumn<int>("kolumny");
        QTest::addColumn<int>("wiersze");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("siatka");
        QTest::addColumn<QList<int>>("pola");  // sCheckBox numbers
        QTest::addColumn<QString>("komunikat");
        const QString za = Wbudowany("eksport_za_duzy");
        QTest::newRow("png 2x, 1x fits") << 2000 << 2000 << 2 << false << QList<int>{1} << za.arg(2).arg(1);
        QTest::newRow("gif 3x, 1x fits") << 2000 << 2000 << 3 << false << QList<int>{6} << za.arg(3).arg(1);
        QTest::newRow("bmp 3x, 2x fits") << 1300 << 1300 << 3 << false << QList<int>{2} << za.arg(3).arg(2);
        QTest::newRow("4096 at 1x") << 4096 << 4096 << 1 << false << QList<int>{3, 5} << Wbudowany("eksport_za_duzy_zaden");
        QTest::newRow("png that fits") << 100 << 100 << 3 << true << QList<int>{1} << QString();
        QTest::newRow("seq of a huge work") << 4096 << 4096 << 3 << false << QList<int>{9} << QString();
    }
    void zaDuzyObraz()
    {
        QFETCH(int, kolumny);
        QFETCH(int, wiersze);
        QFETCH(int, zoom);
        QFETCH(bool, siatka);
        QFETCH(QList<int>, pola);
        QFETCH(QString, komunikat);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        Praca p(1, 8 * zoom);
        QVERIFY(p.dokument.zmienRozmiar(kolumny, wiersze));
        p.widok.siatka = siatka;
        TOEksport okno(p.dane(dialogZapisu.get()));
        okno.show();
        int wywolania = 0;
        okno.wybierzPlik = [&] {
            ++wywolania;
            return folder.filePath("duzy.xxx");
        };
        QStringList pokazane;
        okno.pokazBledy = [&](const QStringList& bledy) { pokazane = bledy; };
        QCheckBox* wszystkie[] = {nullptr, okno.sCheckBox1, okno.sCheckBox2, okno.sCheckBox3, nullptr, okno.sCheckBox5,
                                  okno.sCheckBox6, okno.sCheckBox7, okno.sCheckBox8, okno.sCheckBox9, okno.sCheckBox10};
        for (int n : pola)
            wszystkie[n]->setChecked(true);
        QSignalSpy koniec(&okno, &TOEksport::eksportZakonczony);
        QTest::mouseClick(okno.sBitBtn2, Qt::LeftButton);
        if (!komunikat.isEmpty()) {
            QCOMPARE(pokazane, QStringList{komunikat});
            QCOMPARE(wywolania, 0);
            QVERIFY(!okno.trwa());
            QVERIFY(okno.isVisible());
            QVERIFY(QDir(folder.path()).isEmpty());
        } else {
            QCOMPARE(wywolania, 1);
            QVERIFY(koniec.wait(60000));
            QVERIFY2(pokazane.isEmpty(), qPrintable(pokazane.join('\n')));
            QCOMPARE(okno.zapisane().size(), 1);
        }
    }
};

QTEST_MAIN(TestEksport)
#include "test_eksport.moc"
