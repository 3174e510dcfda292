// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar, the hint bar with its messages, the 500 ms timer and the "modified" mark.
#include "app/kontrolki.h"
#include "app/toglowne.h"
#include "editing/klawisze.h"
#include "text/plikjezyka.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QStatusTipEvent>
#include <QToolButton>

// Puts the composed message into the hint bar's only panel and restarts its age at 0 rather than
// -1, so Timer1Timer starts counting it toward being cleared.
void TOGlowne::Komunikat(const QString& klucz, const QString& tekst, const QString& klucz2)
{
    Status2->ustawTekst(0, ZlozKomunikat(tekstyJezyka_, klucz, tekst, klucz2));
    wiekKomunikatu_ = 0;
}

void TOGlowne::UstawTytul()
{
    const SesjaEdycji& s = sesja_.sesja();
    // Restored work is named after the document it held until it is saved.
    const QString nazwa = !s.nazwaPliku().isEmpty()                ? s.nazwaPliku()
                          : !sesja_.plik().nazwaOdzyskana.isEmpty() ? sesja_.plik().nazwaOdzyskana
                                                                    : tekstyJezyka_.wartosc(QStringLiteral("nowy_dokument_caption"));
    // The "* " prefix appears only while the session is modified, and it goes before whichever
    // name was chosen above.
    setWindowTitle((s.zmodyfikowany() ? QStringLiteral("* ") : QString()) + nazwa + QStringLiteral(" - Kaleidra"));
}

void TOGlowne::AktualizujHistorie()
{
    UstawTytul();
    const Historia& h = sesja_.sesja().historia();
    // Each menu item is found by its object name; when its step is not possible, the tooltip and
    // status tip are set empty, so a disabled item keeps no stale hint.
    const auto pozycja = [this](const char* nazwa, bool mozna, const char* klucz, const QString& krok) {
        QAction* a = Akcja(QString::fromLatin1(nazwa));
        a->setEnabled(mozna);
        // The hint names the step: "Cofnij: pisanie".
        const QString podpowiedz = mozna ? tekstyJezyka_.wartosc(QString::fromLatin1(klucz)) + QStringLiteral(": ")
                + tekstyJezyka_.wartosc(krok)
                                         : QString();
        a->setToolTip(podpowiedz);
        a->setStatusTip(podpowiedz);
    };
    pozycja("MCofnij", h.MoznaCofnac(), "krok_cofnij", h.KluczCofniecia());
    pozycja("MPowtorz", h.MoznaPowtorzyc(), "krok_powtorz", h.KluczPowtorzenia());
}

bool TOGlowne::event(QEvent* zdarzenie)
{
    // Hints of the control under the mouse go to the hint bar.
    if (zdarzenie->type() == QEvent::StatusTip) {
        // Status tips can arrive before the hint bar is built; the event is still taken, so it
        // goes no further.
        if (Status2)
            Status2->ustawTekst(0, static_cast<QStatusTipEvent*>(zdarzenie)->tip());
        return true;
    }
    return QMainWindow::event(zdarzenie);
}

void TOGlowne::AktualizujStatus()
{
    if (zamykanie_)
        return;
    // The geometry is computed once and reused for the selection, cursor and view shapes.
    const GeometriaEkranu g = Geometria();
    ShapeZaznaczenie->setGeometry(g.zaznaczenie(Stan().kursorWiersz, Stan().kursorKolumna, Stan().zaznaczenieWiersz, Stan().zaznaczenieKolumna));
    ShapeKursor->setGeometry(g.kursor(Stan().kursorWiersz, Stan().kursorKolumna));
    ShapeView->setGeometry(g.obszarWidoku(Stan().kursorWiersz, Stan().kursorKolumna));
    // The selection's anchor may lie on either side of the cursor, so the edges are ordered first.
    const int w1 = std::min(Stan().kursorKolumna, Stan().zaznaczenieKolumna), w2 = std::max(Stan().kursorKolumna, Stan().zaznaczenieKolumna);
    const int r1 = std::min(Stan().kursorWiersz, Stan().zaznaczenieWiersz), r2 = std::max(Stan().kursorWiersz, Stan().zaznaczenieWiersz);

    Status->ustawTekst(0, QString::number(Stan().kursorKolumna) + QStringLiteral("  "));
    Status->ustawTekst(1, QString::number(Stan().kursorWiersz) + QStringLiteral("  "));
    // For example, cursor in column 2 and anchor in column 5 give W = 5 - 2 + 1 = 4; a single cell
    // shows "1:1".
    const int W = w2 - w1 + 1, H = r2 - r1 + 1;
    Status->ustawTekst(5, QStringLiteral("%1:%2  ").arg(W).arg(H));
    // A frame needs at least 2 by 2 cells. A button's menu item has the same object name with its
    // leading "G" turned into "M", so GRamkaScieta follows MRamkaScieta. A button whose item is
    // disabled is left as it is.
    const bool ramki = W > 1 && H > 1;
    for (QToolButton* b : {GRamkaScieta, GRamkaKwadratowa, GRamkaOkragla})
        if (Akcja(b->objectName().replace(0, 1, u'M'))->isEnabled())
            b->setEnabled(ramki);

    // A character no key types (code 96) leaves the previous text.
    const kvznak* z = Dokument().pobierzZnak(Stan().aktualnaKlatka, Stan().aktualnaWarstwa, Stan().kursorWiersz, Stan().kursorKolumna);
    if (const auto klawisz = OpisKlawisza(z ? *z : kvznak{}, tekstyJezyka_))
        Status->ustawTekst(8, *klawisz);

    // A missing frame or layer gives an empty name, which shows as the no-name text.
    const kvklatka* klatka = Dokument().klatka(Stan().aktualnaKlatka);
    const kvwarstwa* warstwa = klatka ? klatka->warstwa(Stan().aktualnaWarstwa) : nullptr;
    const QString nazwa = warstwa ? warstwa->nazwa : QString();
    Status->ustawTekst(6, nazwa.isEmpty() ? tekstyJezyka_.wartosc(QStringLiteral("vt_beznazwy")) : nazwa);
    OdswiezMape();
}

// At 500 ms per tick the selection block blinks with a period of one second. Without the keyboard
// it is shown steadily, so it is never left hidden.
void TOGlowne::Timer1Timer()
{
    // Blink the selection block while the workspace has the keyboard.
    if (QApplication::focusWidget() == Edit1 && isActiveWindow())
        ShapeZaznaczenie->setVisible(!ShapeZaznaczenie->isVisible());
    else
        ShapeZaznaczenie->setVisible(true);

    // -1 means no message is ageing. Otherwise the sixth tick, about three seconds after
    // Komunikat, clears the hint bar.
    if (wiekKomunikatu_ != -1) {
        ++wiekKomunikatu_;
        if (wiekKomunikatu_ >= 6) {
            Status2->ustawTekst(0, QString());
            wiekKomunikatu_ = -1;
        }
    }

    // Flood fill takes precedence over pasting: banner tag 2 for fill, 1 for paste. With neither,
    // the banner is hidden and its tag is kept.
    int znacznik = 0;
    QString klucz;
    if (Stan().wypelnianie) {
        znacznik = 2;
        klucz = QStringLiteral("banner_floodfill");
    } else if (Stan().wklejanie()) {
        znacznik = 1;
        klucz = QStringLiteral("banner_wklejanie");
    } else {
        ImageOverlay->hide();
        return;
    }
    // The banner is centred over the workspace's width, at its top edge.
    const auto wysrodkuj = [this] { ImageOverlay->move((PanelBox->width() - ImageOverlay->width()) / 2, 0); };
    // The "Tag" property records which banner the label holds. The picture is redrawn and shown
    // only when the mode changes; otherwise it is toggled below, so it blinks. A mode that returns
    // with the same tag reuses the old picture.
    if (ImageOverlay->property("Tag").toInt() != znacznik) {
        QFont czcionka(QStringLiteral("Calibri"), 14, QFont::Bold);
        const QFontMetrics miary(czcionka);
        const QString tekst = tekstyJezyka_.wartosc(klucz);
        // 10 px of margin on each side of the text. The height comes from the bounding box of
        // "XZy", which covers both ascent and descent, plus 10 px, and the baseline sits 5 px plus
        // the ascent down.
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

void TOGlowne::PokazKolorKursora()
{
    // The combo's items are in colour order, so the colour number is its index. value() gives an
    // empty name for an index outside the list.
    const int kolor = widok_.kolorKursora();
    ComboKolory->setCurrentIndex(kolor);
    Status->ustawTekst(7, QStringLiteral("  ") + nazwyKolorow_.value(kolor) + QStringLiteral("  "));
}
