// SPDX-License-Identifier: GPL-3.0-or-later
// The workspace picture: the renderer held for the view, drawn as the session and the view state
// tell their changes.
#include "app/kontrolki.h"
#include "app/toglowne.h"
#include "app/warstwyklatki.h"
#include "files/tablicaznakow.h"

#include <QScrollArea>
#include <QScrollBar>

GeometriaEkranu TOGlowne::Geometria() const
{
    return GeometriaEkranu(Dokument().szerokosc(), Dokument().wysokosc(), widok_.widok());
}

ScenaEkranu TOGlowne::Scena()
{
    ScenaEkranu scena;
    scena.dokument = &Dokument();
    scena.aktualnaKlatka = warstwyKlatki_ ? warstwyKlatki_->KlatkaNaEkranie() : Stan().aktualnaKlatka;
    scena.zestawShifted = widok_.zestawShifted();
    scena.glify = &glify_;
    scena.paleta = &widok_.paleta();
    scena.wklejany = sesja_.sesja().wklejany();
    return scena;
}

void TOGlowne::BudujZnaki()
{
    const QString nazwa = QString::fromLatin1(PLIK_TABLICY_ZNAKOW);
    const QString sciezka = ustawienia_.dane().Znajdz(nazwa);
    TablicaZnakow tablica;
    OdczytTablicy odczyt;
    if (!sciezka.isEmpty()) {
        odczyt = WczytajTablice(sciezka, tablica);
        if (odczyt && !glify_.BudujZnaki(tablica, widok_.widok().wielkoscZnaku, widok_.paleta(), Dokument().kolorTla))
            odczyt.wynik = WynikTablicy::BladBudowy;
    }
    // Without the table the workspace would stay blank with no word why; a missing one is told
    // with every place it was looked for.
    const QString opis = sciezka.isEmpty() ? ustawienia_.dane().Sciezki(nazwa).join(QStringLiteral(", "))
                                           : OpisOdczytu(odczyt, sciezka);
    if (!opis.isEmpty())
        Komunikat(QStringLiteral("brak_tablicy_znakow"), opis);
}

void TOGlowne::PodlaczObraz()
{
    Image1->ustawEkran(&ekran_, [this](const QRect& widoczny) {
        if (!zamykanie_) {
            ekran_.widok = widok_.widok();
            ekran_.UstawWidoczny(Scena(), widoczny);
        }
    });
    // Scrolling draws the strip it uncovers at once, so the picture held is always the view.
    for (QScrollBar* pasek : {box->horizontalScrollBar(), box->verticalScrollBar()})
        connect(pasek, &QScrollBar::valueChanged, this, [this] { UstawWidok(); });
}

void TOGlowne::UstawWidok()
{
    if (zamykanie_)
        return;
    ekran_.widok = widok_.widok();
    ekran_.UstawWidoczny(Scena(), Image1->widoczny());
}

void TOGlowne::RysujEkran()
{
    if (zamykanie_)
        return;
    ekran_.widok = widok_.widok();
    // The part held is redrawn first; the new size may scroll the view, and then only the strips
    // it uncovers are drawn.
    ekran_.RysujEkran(Scena());
    Image1->ustawRozmiar(Geometria().rozmiar());
    const int krok = Geometria().krokPrzewijania();
    box->verticalScrollBar()->setSingleStep(krok);
    box->horizontalScrollBar()->setSingleStep(krok);
    UstawWidok();
    Image1->odswiez();
}

void TOGlowne::RysujZnaki(const Prostokat& p)
{
    if (zamykanie_)
        return;
    ekran_.widok = widok_.widok();
    ekran_.RysujZnaki(Scena(), p.wiersz1, p.kolumna1, p.wiersz2, p.kolumna2);
    const QRect obszar = ekran_.ZmienionyObszar(Dokument(), p.wiersz1, p.kolumna1, p.wiersz2, p.kolumna2);
    // Outside the view there is nothing to repaint; it is drawn when scrolled in.
    if (obszar.intersects(Image1->widoczny()))
        Image1->odswiez(obszar & Image1->widoczny());
}

void TOGlowne::PokazKursor(bool wysrodkuj)
{
    const QRect widoczny(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value(),
                         box->viewport()->width(), box->viewport()->height());
    const QPoint gora = wysrodkuj ? WysrodkujGdyPoza(ShapeView->geometry(), widoczny)
                                  : ::PokazKursor(ShapeView->geometry(), widoczny);
    box->horizontalScrollBar()->setValue(gora.x());
    box->verticalScrollBar()->setValue(gora.y());
}
