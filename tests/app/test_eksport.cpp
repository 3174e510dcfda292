// The export dialog on its own: the filter and "xxx" rules, the files under the chosen name, the save
// dialog put back, progress, Anuluj during a running export, write errors.
#include "app/toeksport.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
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

private slots:
    void init() { NowyDialogZapisu(); }

    void reguly_data()
    {
        QTest::addColumn<QList<bool>>("pola");
        QTest::addColumn<QString>("filtr");
        QTest::newRow("nic") << QList<bool>{false, false, false, false, false, false} << QString();
        QTest::newRow("png") << QList<bool>{true, false, false, false, false, false} << "PNG|*.png|";
        QTest::newRow("avi") << QList<bool>{false, false, false, true, false, false} << "AVI|*.avi|";
        QTest::newRow("mp4") << QList<bool>{false, false, false, false, false, true} << "MP4|*.mp4|";
        QTest::newRow("png+gif") << QList<bool>{true, false, false, false, true, false}
                                 << "***|*.png;*.bmp;*.jpg;*.avi;*.gif;*.mp4";
    }
    void reguly()
    {
        QFETCH(QList<bool>, pola);
        QFETCH(QString, filtr);
        QCOMPARE(TOEksport::FiltrEksportu(pola[0], pola[1], pola[2], pola[3], pola[4], pola[5]), filtr);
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
                                okno.sCheckBox6, okno.sCheckBox7})
            QVERIFY(!pole->isChecked());
        QVERIFY(!okno.sCheckBox4->isEnabled());
        QCOMPARE(okno.sCheckBox7->text(), QStringLiteral("MP4"));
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
        QCOMPARE(filtry, QStringList{QStringLiteral("*** (*.png *.bmp *.jpg *.avi *.gif *.mp4)")});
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
        okno.show();
        okno.wybierzPlik = [&] { return folder.filePath("obrazek.xxx"); };
        QStringList pokazane;
        okno.pokazBledy = [&](const QStringList& bledy) { pokazane = bledy; };
        okno.sCheckBox1->setChecked(true);
        okno.sCheckBox6->setChecked(true);
        QSignalSpy koniec(&okno, &TOEksport::eksportZakonczony);
        QTest::mouseClick(okno.sBitBtn2, Qt::LeftButton);
        QVERIFY(koniec.wait(10000));
        QCOMPARE(pokazane.size(), 1);
        QVERIFY2(pokazane[0].startsWith(QStringLiteral("Nie można zapisać pliku: ") +
                                        QDir::toNativeSeparators(folder.filePath("obrazek.png")) + " ("),
                 qPrintable(pokazane[0]));
        QCOMPARE(okno.zapisane(), QStringList{folder.filePath("obrazek.gif")});
        QVERIFY(QFileInfo(folder.filePath("obrazek.png")).isDir());
        QCOMPARE(QImageReader(folder.filePath("obrazek.gif")).imageCount(), 2);
    }
};

QTEST_MAIN(TestEksport)
#include "test_eksport.moc"
