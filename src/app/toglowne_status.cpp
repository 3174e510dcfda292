// The status bar, the hint bar with its messages, the 500 ms timer and the "modified" mark.
#include "app/kontrolki.h"
#include "app/toglowne.h"
#include "editing/klawisze.h"
#include "text/plikjezyka.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QStatusTipEvent>
#include <QToolButton>

void TOGlowne::Komunikat(const QString& klucz, const QString& tekst, const QString& klucz2)
{
    Status2->ustawTekst(0, ZlozKomunikat(tekstyJezyka, klucz, tekst, klucz2));
    wiekKomunikatu = 0;
}

void TOGlowne::OznaczZmiany()
{
    zmodyfikowany = true;
    if (!windowTitle().startsWith(u'*'))
        setWindowTitle(QStringLiteral("* ") + windowTitle());
}

void TOGlowne::UstawTytul()
{
    const QString nazwa = nazwaPliku.isEmpty() ? tekstyJezyka.wartosc(QStringLiteral("nowy_dokument_caption")) : nazwaPliku;
    setWindowTitle((zmodyfikowany ? QStringLiteral("* ") : QString()) + nazwa + QStringLiteral(" - Kaleidra"));
}

bool TOGlowne::event(QEvent* zdarzenie)
{
    // Hints of the control under the mouse go to the hint bar.
    if (zdarzenie->type() == QEvent::StatusTip) {
        if (Status2)
            Status2->ustawTekst(0, static_cast<QStatusTipEvent*>(zdarzenie)->tip());
        return true;
    }
    return QMainWindow::event(zdarzenie);
}

void TOGlowne::AktualizujStatus()
{
    if (zamykanie)
        return;
    const GeometriaEkranu g = Geometria();
    ShapeZaznaczenie->setGeometry(g.zaznaczenie(kursorWiersz, kursorKolumna, zaznaczenieWiersz, zaznaczenieKolumna));
    ShapeKursor->setGeometry(g.kursor(kursorWiersz, kursorKolumna));
    ShapeView->setGeometry(g.obszarWidoku(kursorWiersz, kursorKolumna));
    const int w1 = std::min(kursorKolumna, zaznaczenieKolumna), w2 = std::max(kursorKolumna, zaznaczenieKolumna);
    const int r1 = std::min(kursorWiersz, zaznaczenieWiersz), r2 = std::max(kursorWiersz, zaznaczenieWiersz);

    Status->ustawTekst(0, QString::number(kursorKolumna) + QStringLiteral("  "));
    Status->ustawTekst(1, QString::number(kursorWiersz) + QStringLiteral("  "));
    const int W = w2 - w1 + 1, H = r2 - r1 + 1;
    Status->ustawTekst(5, QStringLiteral("%1:%2  ").arg(W).arg(H));
    const bool ramki = W > 1 && H > 1;
    for (QToolButton* b : {GRamkaScieta, GRamkaKwadratowa, GRamkaOkragla})
        if (Akcja(b->objectName().replace(0, 1, u'M'))->isEnabled())
            b->setEnabled(ramki);

    // A character no key types (code 96) leaves the previous text.
    const kvznak* z = dokument ? dokument->pobierzZnak(aktualnaKlatka, aktualnaWarstwa, kursorWiersz, kursorKolumna) : nullptr;
    if (const auto klawisz = OpisKlawisza(z ? *z : kvznak{}, tekstyJezyka))
        Status->ustawTekst(8, *klawisz);

    const kvklatka* klatka = dokument ? dokument->klatka(aktualnaKlatka) : nullptr;
    const kvwarstwa* warstwa = klatka ? klatka->warstwa(aktualnaWarstwa) : nullptr;
    const QString nazwa = warstwa ? warstwa->nazwa : QString();
    Status->ustawTekst(6, nazwa.isEmpty() ? tekstyJezyka.wartosc(QStringLiteral("vt_beznazwy")) : nazwa);
    Status->update();
}

void TOGlowne::Timer1Timer()
{
    // Blink the selection block while the workspace has the keyboard.
    if (QApplication::focusWidget() == Edit1 && isActiveWindow())
        ShapeZaznaczenie->setVisible(!ShapeZaznaczenie->isVisible());
    else
        ShapeZaznaczenie->setVisible(true);

    if (wiekKomunikatu != -1) {
        ++wiekKomunikatu;
        if (wiekKomunikatu >= 6) {
            Status2->ustawTekst(0, QString());
            wiekKomunikatu = -1;
        }
    }

    int znacznik = 0;
    QString klucz;
    if (wypelnianie) {
        znacznik = 2;
        klucz = QStringLiteral("banner_floodfill");
    } else if (wklejanie) {
        znacznik = 1;
        klucz = QStringLiteral("banner_wklejanie");
    } else {
        ImageOverlay->hide();
        return;
    }
    const auto wysrodkuj = [this] { ImageOverlay->move((PanelBox->width() - ImageOverlay->width()) / 2, 0); };
    if (ImageOverlay->property("Tag").toInt() != znacznik) {
        QFont czcionka(QStringLiteral("Calibri"), 14, QFont::Bold);
        const QFontMetrics miary(czcionka);
        const QString tekst = tekstyJezyka.wartosc(klucz);
        QImage banner(miary.horizontalAdvance(tekst) + 20, miary.boundingRect(QStringLiteral("XZy")).height() + 10,
                      QImage::Format_RGB32);
        banner.fill(ShapeFocus->kolor());
        QPainter p(&banner);
        p.setFont(czcionka);
        p.setPen(Qt::black);
        p.drawText(QPoint(10, 5 + miary.ascent()), tekst);
        p.end();
        ImageOverlay->setPixmap(QPixmap::fromImage(banner));
        ImageOverlay->resize(banner.size());
        ImageOverlay->setProperty("Tag", znacznik);
        wysrodkuj();
        ImageOverlay->show();
        ImageOverlay->raise();
        return;
    }
    wysrodkuj();
    ImageOverlay->setVisible(!ImageOverlay->isVisible());
}
