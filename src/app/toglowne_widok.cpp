// View options (border, grid, zoom, keyboard map, status bar, tool strip) and the workspace picture.
#include "app/kontrolki.h"
#include "app/toglowne.h"

#include <QAction>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

QColor KolorPalety(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

}  // namespace

QPoint TOGlowne::PozycjaKomorki(std::int32_t wiersz, std::int32_t kolumna) const
{
    const int O = Odstep(), S = wielkoscZnaku, G = Siatka();
    return {O + kolumna * S + G * kolumna, O + wiersz * S + G * wiersz};
}

QSize TOGlowne::WielkoscObrazu() const
{
    const int O = Odstep(), S = wielkoscZnaku, G = Siatka();
    return {kolumny * S + 2 * O + G * (kolumny - 1), wiersze * S + 2 * O + G * (wiersze - 1)};
}

void TOGlowne::BudujZnaki()
{
    // The glyph sheets and keyboard maps come with the character set.
}

void TOGlowne::RysujEkran()
{
    if (zamykanie)
        return;
    const QSize w = WielkoscObrazu();
    QImage obraz(w, QImage::Format_RGB32);
    obraz.fill(KolorPalety(paleta[std::size_t(kolorTla & 15)]));
    QPainter p(&obraz);
    if (ramka) {
        const int B = gruboscRamki;
        const QColor k = KolorPalety(paleta[std::size_t(kolorRamki & 15)]);
        p.fillRect(0, 0, w.width(), B, k);
        p.fillRect(0, 0, B, w.height(), k);
        p.fillRect(w.width() - B, 0, B, w.height(), k);
        p.fillRect(0, w.height() - B, w.width(), B, k);
    }
    if (siatka) {
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        const int O = Odstep(), S = wielkoscZnaku;
        for (int c = 1; c < kolumny; ++c)
            p.drawLine(O + c * S + c - 1, 0, O + c * S + c - 1, w.height());
        for (int r = 1; r < wiersze; ++r)
            p.drawLine(0, O + r * S + r - 1, w.width(), O + r * S + r - 1);
    }
    p.end();
    AktualizujStatus();
    Image1->ustawObraz(std::move(obraz));
}

void TOGlowne::PokazKursor()
{
    const QRect v = ShapeView->geometry();
    box->ensureVisible(v.center().x(), v.center().y(), v.width() / 2, v.height() / 2);
}

void TOGlowne::MRamkaClick()
{
    ZastosujWidok(sender());
}

void TOGlowne::ZastosujWidok(const QObject* nadawca)
{
    QAction* mRamka = Akcja(QStringLiteral("MRamka"));
    QAction* w1 = Akcja(QStringLiteral("MWielkosc1"));
    QAction* w3 = Akcja(QStringLiteral("MWielkosc3"));
    ramka = mRamka->isChecked();
    siatka = Akcja(QStringLiteral("MSiatka"))->isChecked();
    if (w1->isChecked()) {
        wielkoscZnaku = 8;
        gruboscRamki = 32;
    } else if (w3->isChecked()) {
        wielkoscZnaku = 24;
        gruboscRamki = 64;
    } else {
        wielkoscZnaku = 16;
        gruboscRamki = 64;
    }
    GZoomMinus->setEnabled(!w1->isChecked());
    GZoomPlus->setEnabled(!w3->isChecked());
    const int krok = wielkoscZnaku + Siatka();
    box->verticalScrollBar()->setSingleStep(krok);
    box->horizontalScrollBar()->setSingleStep(krok);
    GSiatka->setChecked(siatka);
    if (nadawca == mRamka)
        Komunikat(ramka ? QStringLiteral("ramka_on") : QStringLiteral("ramka_off"));
    if (nadawca == w1 || nadawca == Akcja(QStringLiteral("MWielkosc2")) || nadawca == w3) {
        Komunikat(QStringLiteral("zmieniono_wielkosc_komorki"));
        BudujZnaki();
    }
    RysujEkran();
}

void TOGlowne::GZoomPlusClick()
{
    if (Akcja(QStringLiteral("MWielkosc1"))->isChecked())
        Akcja(QStringLiteral("MWielkosc2"))->setChecked(true);
    else if (Akcja(QStringLiteral("MWielkosc2"))->isChecked())
        Akcja(QStringLiteral("MWielkosc3"))->setChecked(true);
    else
        GZoomPlus->setEnabled(false);
    ZastosujWidok(Akcja(QStringLiteral("MWielkosc1")));
    Edit1->setFocus();
}

void TOGlowne::GZoomMinusClick()
{
    if (Akcja(QStringLiteral("MWielkosc3"))->isChecked())
        Akcja(QStringLiteral("MWielkosc2"))->setChecked(true);
    else if (Akcja(QStringLiteral("MWielkosc2"))->isChecked())
        Akcja(QStringLiteral("MWielkosc1"))->setChecked(true);
    else
        GZoomMinus->setEnabled(false);
    ZastosujWidok(Akcja(QStringLiteral("MWielkosc1")));
    Edit1->setFocus();
}

void TOGlowne::GSiatkaClick()
{
    QAction* mSiatka = Akcja(QStringLiteral("MSiatka"));
    mSiatka->setChecked(!mSiatka->isChecked());
    GSiatka->setChecked(mSiatka->isChecked());
    ZastosujWidok(nullptr);
    Edit1->setFocus();
}

void TOGlowne::MMapaClick()
{
    Status2->setVisible(Akcja(QStringLiteral("MStatus"))->isChecked());
    PanelDol->setVisible(Akcja(QStringLiteral("MMapa"))->isChecked());
}

void TOGlowne::MPrzybornikClick()
{
    PanelLewy->setVisible(Akcja(QStringLiteral("MPrzybornik"))->isChecked());
}
