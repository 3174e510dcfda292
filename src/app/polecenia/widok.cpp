// SPDX-License-Identifier: GPL-3.0-or-later
// View options: border, grid, cell size (items and zoom buttons), keyboard map, status bar, tool strip.
#include "app/polecenia/widok.h"

#include "app/polecenia/kontekst.h"
#include "app/polecenia/rejestr.h"

#include <QAbstractButton>
#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace {

template <typename T = QWidget>
T* Kontrolka(KontekstPolecenia& k, const char* nazwa)
{
    return k.RodzicDialogow()->findChild<T*>(QString::fromLatin1(nazwa));
}

QAction* Pozycja(KontekstPolecenia& k, const char* nazwa)
{
    return k.Akcja(QString::fromLatin1(nazwa));
}

// Takes the view options from the check marks of their items; a size item rebuilds the glyph sheets.
void ZastosujWidok(KontekstPolecenia& k, const QObject* nadawca)
{
    WidokEkranu& widok = k.Widok();
    QAction* mRamka = Pozycja(k, "MRamka");
    QAction* w1 = Pozycja(k, "MWielkosc1");
    QAction* w3 = Pozycja(k, "MWielkosc3");
    widok.ramka = mRamka->isChecked();
    widok.siatka = Pozycja(k, "MSiatka")->isChecked();
    if (w1->isChecked()) {
        widok.wielkoscZnaku = 8;
    } else if (w3->isChecked()) {
        widok.wielkoscZnaku = 24;
    } else {
        widok.wielkoscZnaku = 16;
    }
    Kontrolka<QAbstractButton>(k, "GZoomMinus")->setEnabled(!w1->isChecked());
    Kontrolka<QAbstractButton>(k, "GZoomPlus")->setEnabled(!w3->isChecked());
    const c64kvfile& d = k.Sesja().dokument();
    const int krok = GeometriaEkranu(d.szerokosc(), d.wysokosc(), widok).krokPrzewijania();
    auto* box = Kontrolka<QScrollArea>(k, "box");
    box->verticalScrollBar()->setSingleStep(krok);
    box->horizontalScrollBar()->setSingleStep(krok);
    Kontrolka<QAbstractButton>(k, "GSiatka")->setChecked(widok.siatka);
    if (nadawca == mRamka)
        k.Komunikat(widok.ramka ? QStringLiteral("ramka_on") : QStringLiteral("ramka_off"));
    if (nadawca == w1 || nadawca == Pozycja(k, "MWielkosc2") || nadawca == w3) {
        k.Komunikat(QStringLiteral("zmieniono_wielkosc_komorki"));
        k.OdbudujZnaki();
    } else {
        k.OdrysujEkran();
    }
}

// The grid button toggles the item and gives the keyboard back.
void GSiatka(KontekstPolecenia& k, const QObject*)
{
    QAction* mSiatka = Pozycja(k, "MSiatka");
    mSiatka->setChecked(!mSiatka->isChecked());
    ZastosujWidok(k, nullptr);
    k.FokusNaPulpit();
}

// The zoom buttons step through the three sizes.
void Powieksz(KontekstPolecenia& k, int krok)
{
    QAction* w[3] = {Pozycja(k, "MWielkosc1"), Pozycja(k, "MWielkosc2"), Pozycja(k, "MWielkosc3")};
    int teraz = w[0]->isChecked() ? 0 : w[2]->isChecked() ? 2 : 1;
    const int nowy = teraz + krok;
    if (nowy >= 0 && nowy <= 2)
        w[nowy]->setChecked(true);
    else
        Kontrolka<QAbstractButton>(k, krok > 0 ? "GZoomPlus" : "GZoomMinus")->setEnabled(false);
    ZastosujWidok(k, w[0]);
    k.FokusNaPulpit();
}

}  // namespace

// The bars shown by the check marks of their items (also at start-up, after the settings).
void PokazPaski(KontekstPolecenia& k)
{
    Kontrolka(k, "Status2")->setVisible(Pozycja(k, "MStatus")->isChecked());
    Kontrolka(k, "PanelDol")->setVisible(Pozycja(k, "MMapa")->isChecked());
    Kontrolka(k, "PanelLewy")->setVisible(Pozycja(k, "MPrzybornik")->isChecked());
}

void RejestrujWidok(RejestrPolecen& r)
{
    for (const char* n : {"MRamka", "MSiatka", "MWielkosc1", "MWielkosc2", "MWielkosc3"})
        r.Dodaj(n, ZastosujWidok);
    r.Dodaj("GSiatka", GSiatka);
    r.Dodaj("GZoomPlus", [](KontekstPolecenia& k, const QObject*) { Powieksz(k, 1); });
    r.Dodaj("GZoomMinus", [](KontekstPolecenia& k, const QObject*) { Powieksz(k, -1); });
    for (const char* n : {"MMapa", "MStatus", "MPrzybornik"})
        r.Dodaj(n, [](KontekstPolecenia& k, const QObject*) { PokazPaski(k); });
    r.Dodaj("MZestawZnakow", [](KontekstPolecenia& k, const QObject*) {
        const bool shifted = Pozycja(k, "MZestawZnakow")->isChecked();
        k.UstawZestaw(shifted);
        k.OdrysujEkran();
        k.Komunikat(shifted ? QStringLiteral("shifted_on") : QStringLiteral("shifted_off"));
    });
}
