// SPDX-License-Identifier: GPL-3.0-or-later
// Import and the reference picture in the real window: "Importuj obraz…" and dropped files through
// the import dialog, into a new document or as a new layer of one step; the reference picture over
// the workspace, kept out of the cells and exports, and remembered per document across restarts.
#include "app/podklad.h"
#include "app/tdialogimportu.h"
#include "app/tdialogpodkladu.h"
#include "app/tdialogpotwierdzenie.h"
#include "export/eksport.h"
#include "files/dokumentpliki.h"
#include "oknotestowe.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>
#include <memory>

namespace {

QObject* odpowiedzi = nullptr;

QRgb Kolor(int numer)
{
    return KolorPiksela(DOMYSLNA_PALETA[std::size_t(numer)]) | 0xFF000000u;
}

// A picture of C64 pixels: each cell of `komorki` (rows of colour numbers) an 8 x 8 block.
QString Obraz(const QTemporaryDir& folder, const QString& nazwa, const std::vector<std::vector<int>>& komorki)
{
    QImage obraz(int(komorki[0].size()) * 8, int(komorki.size()) * 8, QImage::Format_RGB32);
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x)
            obraz.setPixel(x, y, Kolor(komorki[std::size_t(y / 8)][std::size_t(x / 8)]));
    const QString sciezka = folder.filePath(nazwa);
    [&] { QVERIFY(obraz.save(sciezka)); }();
    return sciezka;
}

// An animated GIF of `klatek` 320 x 200 frames, each one colour.
QString Animacja(const QTemporaryDir& folder, int klatek)
{
    ZrodloKlatek zrodlo;
    zrodlo.liczba = klatek;
    zrodlo.rozmiar = QSize(320, 200);
    zrodlo.obraz = [](int i) {
        QImage obraz(320, 200, QImage::Format_RGB32);
        obraz.fill(Kolor(i % 16));
        return obraz;
    };
    zrodlo.czas = [](int) { return 100; };
    const QString sciezka = folder.filePath("animacja.gif");
    QFile plik(sciezka);
    [&] {
        QVERIFY(plik.open(QIODevice::WriteOnly));
        QVERIFY(ZapiszGif(plik, zrodlo).ok);
    }();
    return sciezka;
}

void Upusc(OknoTestowe& o, const QString& plik)
{
    QMimeData dane;
    dane.setUrls({QUrl::fromLocalFile(plik)});
    QDragEnterEvent wejscie(QPoint(50, 50), Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&o.okno(), &wejscie);
    QDropEvent upuszczenie(QPointF(50, 50), Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&o.okno(), &upuszczenie);
    QVERIFY(upuszczenie.isAccepted());
}

// The document as its file would hold it.
QByteArray Bajty(OknoTestowe& o)
{
    return ZapiszDokument(o.Sesja().dokumentDoZapisu());
}

// The colour at the middle of cell (r, c) of the current frame as the export renders it.
QRgb KolorKomorki(OknoTestowe& o, int r, int c)
{
    const QImage obraz = RenderujKlatke(o.Scena(), o.Widok().widok(), o.Stan().aktualnaKlatka);
    return obraz.pixel(o.Geometria().komorka(r, c).center()) | 0xFF000000u;
}

// Presses Cancel once the dialog shows the conversion's progress (never when the import has
// already ended and the dialog is gone).
void AnulujWPostepie(QPointer<TDialogImportu> d, bool* przerwano)
{
    if (!d)
        return;
    if (d->isVisible() && d->PasekPostepu->isVisible()) {
        *przerwano = true;
        d->BAnuluj->click();
        return;
    }
    QTimer::singleShot(5, odpowiedzi, [d, przerwano] { AnulujWPostepie(d, przerwano); });
}

}  // namespace

class TestImportOkno : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dane_;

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

    // A picture imported as a new layer over the document's background: the layer shows it at the
    // top left, the rest shows through, and one undo takes it all away.
    void importJakoWarstwaJednymKrokiem()
    {
        QTemporaryDir pliki;
        OknoTestowe o;
        QVERIFY(o.aktywne());
        const int tlo = o.Dokument().kolorTla;
        const QString obraz = Obraz(pliki, "szkic.png", {{2, tlo, 5}});
        o.Klawisze({Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D});
        const QByteArray przed = Bajty(o);
        const int warstwy = o.Dokument().klatka(0)->liczbaWarstw();
        const QRgb podSpodem = KolorKomorki(o, 0, 3);

        bool pokazano = false;
        Odpowiedz<TDialogImportu>(odpowiedzi, [&](TDialogImportu* d) {
            pokazano = true;
            d->RadioNowaWarstwa->setChecked(true);
            // A layer is matched over the document's background, whatever was chosen.
            QCOMPARE(d->ComboTlo->currentIndex(), tlo + 1);
            QVERIFY(!d->ComboTlo->isEnabled());
            d->SpinKolumny->setValue(3);
            d->SpinWiersze->setValue(1);
            // The preview shows the three cells as they will come out.
            const QImage podglad = d->LabelPodglad->pixmap().toImage();
            for (const auto& [x, kolor] : {std::pair{0, 2}, {1, tlo}, {2, 5}})
                QCOMPARE(podglad.pixel(podglad.width() * (2 * x + 1) / 6, podglad.height() / 2) | 0xFF000000u,
                         Kolor(kolor));
            d->BOK->click();
        });
        WybierzPlik(odpowiedzi, obraz);
        o.Polecenie("MImportuj");
        QVERIFY(pokazano);

        QCOMPARE(o.Dokument().klatka(0)->liczbaWarstw(), warstwy + 1);
        QCOMPARE(o.Stan().aktualnaWarstwa, warstwy);
        QCOMPARE(o.Dokument().warstwa(0, warstwy)->nazwa, QStringLiteral("szkic"));
        QCOMPARE(KolorKomorki(o, 0, 0), Kolor(2));
        QCOMPARE(KolorKomorki(o, 0, 1), Kolor(tlo));
        QCOMPARE(KolorKomorki(o, 0, 2), Kolor(5));
        QCOMPARE(KolorKomorki(o, 0, 3), podSpodem);  // past the picture the layer is empty
        QCOMPARE(o.RozniceObrazu(), QString());

        QVERIFY(o.Sesja().Cofnij());
        QCOMPARE(Bajty(o), przed);
        QVERIFY(o.Sesja().zmodyfikowany());  // the typing before stays
        QVERIFY(o.Sesja().Powtorz());
        QCOMPARE(o.Dokument().klatka(0)->liczbaWarstw(), warstwy + 1);
        QCOMPARE(KolorKomorki(o, 0, 2), Kolor(5));

        // Where no layer may be added (a read-only file) the dialog does not offer one.
        o.ZmienStan([](StanEdycji& st) { st.tylkoDoOdczytu = true; });
        pokazano = false;
        Odpowiedz<TDialogImportu>(odpowiedzi, [&](TDialogImportu* d) {
            pokazano = true;
            QVERIFY(!d->RadioNowaWarstwa->isEnabled());
            d->BAnuluj->click();
        });
        WybierzPlik(odpowiedzi, obraz);
        o.Polecenie("MImportuj");
        QVERIFY(pokazano);
    }

    // A dropped picture into a new document of the size chosen; the tool files open through the
    // same command with their own size and set.
    void importJakoNowyDokument()
    {
        QTemporaryDir pliki;
        OknoTestowe o;
        QVERIFY(o.aktywne());
        const QString obraz = Obraz(pliki, "obraz.bmp", {{1, 0}, {7, 7}});
        Odpowiedz<TDialogImportu>(odpowiedzi, [](TDialogImportu* d) {
            QVERIFY(d->RadioNowyDokument->isChecked());
            d->SpinKolumny->setValue(2);
            d->SpinWiersze->setValue(2);
            d->ComboTlo->setCurrentIndex(0);  // automatic
            d->BOK->click();
        });
        Upusc(o, obraz);
        QTRY_COMPARE(o.Dokument().szerokosc(), 2);
        QCOMPARE(o.Dokument().wysokosc(), 2);
        QVERIFY(o.Sesja().nazwaPliku().isEmpty());
        for (const auto& [r, c, kolor] : {std::tuple{0, 0, 1}, {0, 1, 0}, {1, 0, 7}, {1, 1, 7}})
            QCOMPARE(KolorKomorki(o, r, c), Kolor(kolor));

        const QString petmate = pliki.filePath("ekran.petmate");
        QFile plik(petmate);
        QVERIFY(plik.open(QIODevice::WriteOnly));
        plik.write(R"({"version":2,"framebufs":[{"width":3,"height":1,"backgroundColor":0,"borderColor":0,
            "charset":"lower","name":"a","framebuf":[[{"code":1,"color":3},{"code":2,"color":4},{"code":160,"color":5}]]}]})");
        plik.close();
        QVERIFY(!o.Widok().zestawShifted());
        o.Sesja().OznaczZapisany();
        Upusc(o, petmate);
        QTRY_COMPARE(o.Dokument().szerokosc(), 3);
        QVERIFY(o.Widok().zestawShifted());
        QCOMPARE(o.Dokument().warstwa(0, 0)->znak(0, 1)->kod, 2);
        QCOMPARE(KolorKomorki(o, 0, 2), Kolor(5));
    }

    // Cancel in the dialog, and Cancel while an animation is converted: the same session, the same
    // document, no question asked.
    void anulowanieNieZmieniaDokumentu()
    {
        QTemporaryDir pliki;
        const QString obraz = Obraz(pliki, "obraz.png", {{1, 2}});
        const QString animacja = Animacja(pliki, 400);
        OknoTestowe o;
        QVERIFY(o.aktywne());
        o.Klawisze({Qt::Key_Q, Qt::Key_W});
        const QByteArray przed = Bajty(o);
        const SesjaEdycji* sesja = &o.Sesja();
        bool zapytano = false;
        for (const QString& plik : {obraz, animacja}) {
            OdpowiedzNaPytanie(odpowiedzi, TDialogPotwierdzenie::Nie, &zapytano);
            bool pokazano = false;
            Odpowiedz<TDialogImportu>(odpowiedzi, [&](TDialogImportu* d) {
                pokazano = true;
                d->BAnuluj->click();
            });
            Upusc(o, plik);
            QTRY_VERIFY(pokazano);
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }

        // The animation accepted, then stopped once its frames are being converted.
        bool przerwano = false;
        Odpowiedz<TDialogImportu>(odpowiedzi, [&](TDialogImportu* d) {
            QTimer::singleShot(0, odpowiedzi, [d = QPointer<TDialogImportu>(d), &przerwano] { AnulujWPostepie(d, &przerwano); });
            d->BOK->click();
        });
        OdpowiedzNaPytanie(odpowiedzi, TDialogPotwierdzenie::Nie, &zapytano);
        Upusc(o, animacja);
        QTRY_VERIFY(przerwano);
        QTRY_COMPARE(o.Status2->tekst(0), o.Tekst("import_anulowany"));
        QCOMPARE(&o.Sesja(), sesja);
        QCOMPARE(Bajty(o), przed);
        QVERIFY(!zapytano);
    }

    // The reference picture shows in the workspace, never in the cells or an export, and comes
    // back with its document after a restart; another document does not get it.
    void podkladPozaEksportemIPoRestarcie()
    {
        QTemporaryDir pliki;
        const QString obraz = Obraz(pliki, "wzor.png", {{1, 1}, {1, 1}});
        const QString projekt = pliki.filePath("praca.qlm");
        {
            c64kvfile d(4, 3);
            QVERIFY(ZapiszPlikDokumentu(d, projekt).zapisano);
        }
        const auto Ustaw = [](const QString& plik, int krycie) {
            Odpowiedz<TDialogPodkladu>(odpowiedzi, [plik, krycie](TDialogPodkladu* d) {
                d->EditPlik->setText(plik);
                d->SpinKrycie->setValue(krycie);
                d->BOK->click();
            });
        };
        const auto Widac = [](OknoTestowe& o) {
            QCoreApplication::processEvents();
            return o.Image1->grab().toImage().pixel(o.Geometria().komorka(1, 1).center()) | 0xFF000000u;
        };
        {
            OknoTestowe o;
            QVERIFY(o.aktywne());
            o.OtworzZLiniiPolecen({QStringLiteral("kaleidra"), projekt});
            QCOMPARE(o.Sesja().nazwaPliku(), projekt);
            const QImage eksport = RenderujKlatke(o.Scena(), o.Widok().widok(), 0);
            const QByteArray bajty = Bajty(o);
            const QRgb bez = Widac(o);
            QCOMPARE(bez, Kolor(o.Dokument().kolorTla));

            Ustaw(obraz, 100);
            o.Polecenie("MPodklad");
            QCOMPARE(Widac(o), Kolor(1));
            Ustaw(obraz, 60);
            o.Polecenie("MPodklad");
            const QRgb przez = Widac(o);
            QVERIFY(przez != bez && przez != Kolor(1));
            QCOMPARE(RenderujKlatke(o.Scena(), o.Widok().widok(), 0), eksport);
            QCOMPARE(o.RozniceObrazu(), QString());
            QCOMPARE(Bajty(o), bajty);
            QVERIFY(!o.Sesja().zmodyfikowany());

            // A picture that cannot be read is refused and the one shown stays.
            Ustaw(pliki.filePath("nie_ma.png"), 30);
            o.Polecenie("MPodklad");
            QCOMPARE(TPodklad::Okna(&o.okno())->podklad(), PodkladDokumentu({obraz, 60}));
        }
        OknoTestowe o;
        QVERIFY(o.aktywne());
        TPodklad* podklad = TPodklad::Okna(&o.okno());
        QVERIFY(podklad);
        QCOMPARE(podklad->podklad(), std::nullopt);
        o.OtworzZLiniiPolecen({QStringLiteral("kaleidra"), projekt});
        QCOMPARE(podklad->podklad(), PodkladDokumentu({obraz, 60}));
        const QRgb przez = Widac(o);
        QVERIFY(przez != Kolor(o.Dokument().kolorTla) && przez != Kolor(1));
        // Removed, it is gone for this document too.
        Odpowiedz<TDialogPodkladu>(odpowiedzi, [](TDialogPodkladu* d) { d->BUsun->click(); });
        o.Polecenie("MPodklad");
        QCOMPARE(podklad->podklad(), std::nullopt);
        QCOMPARE(Widac(o), Kolor(o.Dokument().kolorTla));
        QCOMPARE(CzytajPodklad(o.Ustawienia(), projekt), std::nullopt);

        // A new document's reference is remembered under the name it is first saved with.
        o.Polecenie("MNowy");
        QVERIFY(o.Sesja().nazwaPliku().isEmpty());
        Ustaw(obraz, 25);
        o.Polecenie("MPodklad");
        const QString nowy = pliki.filePath("nowy.qlm");
        WybierzPlik(odpowiedzi, nowy);
        o.Polecenie("MZapiszJako");
        QCOMPARE(o.Sesja().nazwaPliku(), nowy);
        QCOMPARE(CzytajPodklad(o.Ustawienia(), nowy), PodkladDokumentu({obraz, 25}));
    }
};

QTEST_MAIN(TestImportOkno)
#include "test_import_okno.moc"
