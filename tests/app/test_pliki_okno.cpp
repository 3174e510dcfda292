// SPDX-License-Identifier: GPL-3.0-or-later
// Files reached without the Open dialog, in the real window: the recent files of the File menu
// across restarts, and files dropped on the window (projects open, pictures go to import).
#include "app/tdialogimportu.h"
#include "app/tdialogpotwierdzenie.h"
#include "files/dokumentpliki.h"
#include "files/spakowany.h"
#include "oknotestowe.h"
#include "settings/ustawienia.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <memory>

namespace {

// Owner of the pending answers of one test, so none outlives it.
QObject* odpowiedzi = nullptr;

// A project whose width tells it apart.
QString Projekt(const QTemporaryDir& folder, const QString& nazwa, int szerokosc)
{
    const QString sciezka = folder.filePath(nazwa);
    c64kvfile dokument(szerokosc, 3);
    [&] { QVERIFY(ZapiszPlikDokumentu(dokument, sciezka).zapisano); }();
    return sciezka;
}

}  // namespace

class TestPlikiOkno : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dane_;

    // The File menu as the user opens it: the recent items shown, with their captions.
    static QStringList Ostatnie(OknoTestowe& o)
    {
        emit o->findChild<QMenu*>(QStringLiteral("MPlikMenu"))->aboutToShow();
        QStringList widoczne;
        for (QAction* a : o->findChild<QMenu*>(QStringLiteral("MOstatnieMenu"))->actions())
            if (a->isVisible())
                widoczne << a->text();
        [&] { QCOMPARE(o.Akcja(QStringLiteral("MOstatnie"))->isEnabled(), !widoczne.isEmpty()); }();
        return widoczne;
    }

    static void Upusc(OknoTestowe& o, const QList<QUrl>& adresy, bool przyjety)
    {
        QMimeData dane;
        dane.setUrls(adresy);
        QDragEnterEvent wejscie(QPoint(50, 50), Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&o.okno(), &wejscie);
        QCOMPARE(wejscie.isAccepted(), przyjety);
        if (!przyjety)
            return;
        QDropEvent upuszczenie(QPointF(50, 50), Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&o.okno(), &upuszczenie);
        QVERIFY(upuszczenie.isAccepted());
    }

private slots:
    void initTestCase()
    {
        static QTemporaryDir dom;
        DomTestu(dom);
    }

    void init()
    {
        dane_ = NoweDane();
        QVERIFY(dane_->isValid());
        odpowiedzi = new QObject(this);
    }

    void cleanup()
    {
        delete odpowiedzi;
        odpowiedzi = nullptr;
    }

    void ostatniePlikiPoPonownymUruchomieniu()
    {
        QTemporaryDir pliki;
        const QString a = Projekt(pliki, "a.qlm", 3), b = Projekt(pliki, "b & c.qlm", 4);
        const QString c = pliki.filePath("c.qlm");
        QString folderDanych;
        {
            OknoTestowe o;
            QVERIFY(o.aktywne());
            folderDanych = o.folderDanych();
            QCOMPARE(Ostatnie(o), QStringList());
            // Opened through the dialog, opened again, saved under a new name: newest first.
            for (const QString& plik : {a, b, a, b}) {
                WybierzPlik(odpowiedzi, plik);
                o.Polecenie("MWczytaj");
                QCOMPARE(o.Sesja().nazwaPliku(), plik);
            }
            WybierzPlik(odpowiedzi, c);
            o.Polecenie("MZapiszJako");
            QCOMPARE(o.Sesja().nazwaPliku(), c);
            QCOMPARE(Ostatnie(o), QStringList({"&1 " + c, "&2 " + QString(b).replace("&", "&&"), "&3 " + a}));
        }

        // The next run finds the list in the settings; an item opens its file after the usual question.
        {
            OknoTestowe o;
            QVERIFY(o.aktywne());
            QCOMPARE(Ostatnie(o).size(), 3);
            QTest::keyClick(o.Edit1, Qt::Key_A);
            bool zapytano = false;
            OdpowiedzNaPytanie(odpowiedzi, TDialogPotwierdzenie::Anuluj, &zapytano);
            o.Polecenie("MOstatni3");
            QVERIFY(zapytano);
            QVERIFY(o.Sesja().zmodyfikowany());
            QVERIFY(o.Sesja().nazwaPliku().isEmpty());
            zapytano = false;
            OdpowiedzNaPytanie(odpowiedzi, TDialogPotwierdzenie::Nie, &zapytano);
            o.Polecenie("MOstatni3");
            QVERIFY(zapytano);
            QCOMPARE(o.Sesja().nazwaPliku(), a);
            QCOMPARE(o.Dokument().szerokosc(), 3);
            QCOMPARE(Ostatnie(o), QStringList({"&1 " + a, "&2 " + c, "&3 " + QString(b).replace("&", "&&")}));

            // A file that is gone leaves the list with a message; the document stays.
            QVERIFY(QFile::remove(b));
            o.Polecenie("MOstatni3");
            QCOMPARE(o.Status2->tekst(0), o.Tekst("ostatni_brak") + b);
            QCOMPARE(o.Sesja().nazwaPliku(), a);
            QCOMPARE(Ostatnie(o), QStringList({"&1 " + a, "&2 " + c}));
        }

        // The list on disk lost it too, and the next run shows the rest.
        ListaNazw zapisane;
        QVERIFY(CzytajPlikListy(folderDanych, QString::fromLatin1(PLIK_USTAWIEN), zapisane));
        QCOMPARE(CzytajOstatnie(zapisane), QStringList({a, c}));
        OknoTestowe o;
        QVERIFY(o.aktywne());
        QCOMPARE(Ostatnie(o), QStringList({"&1 " + a, "&2 " + c}));
    }

    void upuszczonyProjektOtwieraSie()
    {
        QTemporaryDir pliki;
        const QString projekt = Projekt(pliki, "upuszczony.QLM", 5);
        const QString obraz = pliki.filePath("obraz.png");
        QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(obraz));
        OknoTestowe o;
        QVERIFY(o.aktywne());

        // Nothing a file can come from: the window does not take it.
        Upusc(o, {QUrl(QStringLiteral("https://example.org/a.qlm"))}, false);

        // A picture is not opened but offered for import: cancelled, the document stays.
        QTest::keyClick(o.Edit1, Qt::Key_A);
        bool importowano = false;
        Odpowiedz<TDialogImportu>(odpowiedzi, [&](TDialogImportu* d) {
            importowano = true;
            d->BAnuluj->click();
        });
        Upusc(o, {QUrl::fromLocalFile(obraz)}, true);
        QTRY_VERIFY(importowano);
        QVERIFY(o.Sesja().zmodyfikowany());

        // The project among the files dropped opens after the question Open asks: Cancel keeps all.
        bool zapytano = false;
        OdpowiedzNaPytanie(odpowiedzi, TDialogPotwierdzenie::Anuluj, &zapytano);
        Upusc(o, {QUrl::fromLocalFile(obraz), QUrl::fromLocalFile(projekt)}, true);
        QTRY_VERIFY(zapytano);
        QVERIFY(o.Sesja().zmodyfikowany());
        QVERIFY(o.Sesja().nazwaPliku().isEmpty());
        zapytano = false;
        OdpowiedzNaPytanie(odpowiedzi, TDialogPotwierdzenie::Nie, &zapytano);
        Upusc(o, {QUrl::fromLocalFile(projekt)}, true);
        QTRY_COMPARE(o.Sesja().nazwaPliku(), projekt);
        QVERIFY(zapytano);
        QVERIFY(!o.Sesja().zmodyfikowany());
        QCOMPARE(o.Dokument().szerokosc(), 5);
        QCOMPARE(CzytajOstatnie(o.Ustawienia()), QStringList({projekt}));

        // Unchanged, it opens again without a question.
        zapytano = false;
        OdpowiedzNaPytanie(odpowiedzi, TDialogPotwierdzenie::Anuluj, &zapytano);
        o.Przygotuj([](c64kvfile& d) { d.zmienRozmiar(9, 9); });
        Upusc(o, {QUrl::fromLocalFile(projekt)}, true);
        QTRY_COMPARE(o.Dokument().szerokosc(), 5);
        QVERIFY(!zapytano);
    }
};

QTEST_MAIN(TestPlikiOkno)
#include "test_pliki_okno.moc"
