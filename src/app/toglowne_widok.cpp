// SPDX-License-Identifier: GPL-3.0-or-later
// View options (border, grid, zoom, keyboard map, status bar, tool strip) and the workspace picture.
#include "app/kontrolki.h"
#include "app/toglowne.h"
#include "app/warstwyklatki.h"
#include "files/tablicaznakow.h"

#include <QAction>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

GeometriaEkranu TOGlowne::Geometria() const
{
    return GeometriaEkranu(Dokument().szerokosc(), Dokument().wysokosc(), ekran.widok);
}

ScenaEkranu TOGlowne::Scena()
{
    ScenaEkranu scena;
    scena.dokument = &Dokument();
    scena.aktualnaKlatka = warstwyKlatki ? warstwyKlatki->KlatkaNaEkranie() : Stan().aktualnaKlatka;
    scena.zestawShifted = zestawShifted;
    scena.glify = &glify;
    scena.paleta = &paleta;
    scena.wklejany = sesja->wklejany.get();
    return scena;
}

void TOGlowne::BudujZnaki()
{
    const QString nazwa = QString::fromLatin1(PLIK_TABLICY_ZNAKOW);
    const QString sciezka = miejscaDanych.Znajdz(nazwa);
    TablicaZnakow tablica;
    OdczytTablicy odczyt;
    if (!sciezka.isEmpty()) {
        odczyt = WczytajTablice(sciezka, tablica);
        if (odczyt && !glify.BudujZnaki(tablica, ekran.widok.wielkoscZnaku, paleta, Dokument().kolorTla))
            odczyt.wynik = WynikTablicy::BladBudowy;
    }
    // Without the table the workspace would stay blank with no word why; a missing one is told
    // with every place it was looked for.
    const QString opis = sciezka.isEmpty() ? miejscaDanych.Sciezki(nazwa).join(QStringLiteral(", "))
                                           : OpisOdczytu(odczyt, sciezka);
    if (!opis.isEmpty())
        Komunikat(QStringLiteral("brak_tablicy_znakow"), opis);
}

void TOGlowne::PodlaczObraz()
{
    Image1->ustawEkran(&ekran, [this](const QRect& widoczny) {
        if (!zamykanie)
            ekran.UstawWidoczny(Scena(), widoczny);
    });
    // Scrolling draws the strip it uncovers at once, so the picture held is always the view.
    for (QScrollBar* pasek : {box->horizontalScrollBar(), box->verticalScrollBar()})
        connect(pasek, &QScrollBar::valueChanged, this, [this] { UstawWidok(); });
}

void TOGlowne::UstawWidok()
{
    if (zamykanie)
        return;
    ekran.UstawWidoczny(Scena(), Image1->widoczny());
}

void TOGlowne::RysujEkran()
{
    if (zamykanie)
        return;
    ekran.zamykanie = zamykanie;
    // The part held is redrawn first; the new size may scroll the view, and then only the strips
    // it uncovers are drawn.
    ekran.RysujEkran(Scena());
    AktualizujStatus();
    Image1->ustawRozmiar(Geometria().rozmiar());
    UstawWidok();
    Image1->odswiez();
}

void TOGlowne::RysujZnaki(std::int32_t pierwszyWiersz, std::int32_t pierwszaKolumna, std::int32_t ostatniWiersz,
                          std::int32_t ostatniaKolumna)
{
    if (zamykanie)
        return;
    ekran.RysujZnaki(Scena(), pierwszyWiersz, pierwszaKolumna, ostatniWiersz, ostatniaKolumna);
    const QRect obszar = ekran.ZmienionyObszar(Dokument(), pierwszyWiersz, pierwszaKolumna, ostatniWiersz, ostatniaKolumna);
    // Outside the view there is nothing to repaint; it is drawn when scrolled in.
    if (obszar.intersects(Image1->widoczny()))
        Image1->odswiez(obszar & Image1->widoczny());
}

void TOGlowne::OdrysujKomorki(const Prostokat& p)
{
    RysujZnaki(p.wiersz1, p.kolumna1, p.wiersz2, p.kolumna2);
}

void TOGlowne::OdbudujZnaki()
{
    BudujZnaki();
    RysujEkran();
}

void TOGlowne::PokazKursor()
{
    const QRect widoczny(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value(),
                         box->viewport()->width(), box->viewport()->height());
    const QPoint gora = ::PokazKursor(ShapeView->geometry(), widoczny);
    box->horizontalScrollBar()->setValue(gora.x());
    box->verticalScrollBar()->setValue(gora.y());
}
