// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing with the mouse: the character palette panel, the preview of a line or rectangle being
// dragged, and the workspace's mouse events handed to the drawing tools.
#include "app/kontrolki.h"
#include "app/paletaznakow.h"
#include "app/podgladrysunku.h"
#include "app/rysowanie.h"
#include "app/toglowne.h"
#include "display/paletaznakow.h"
#include "editing/klawisze.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QToolButton>
#include <QVBoxLayout>

void TOGlowne::BudujRysowanie(QVBoxLayout* ukladKolumny, QWidget* kolumna)
{
    PanelPaletaZnakow = new TPanelNarzedzi(QStringLiteral("PanelPaletaZnakow"), QStringLiteral("Paleta znaków"), kolumna);
    ukladKolumny->insertWidget(ukladKolumny->count() - 1, PanelPaletaZnakow);
    Podpowiedz(PanelPaletaZnakow->przyciskZamknij(), QStringLiteral("Zamknij"));
    connect(PanelPaletaZnakow->przyciskZamknij(), &QToolButton::clicked, this, &TOGlowne::PanelWymiaryCloseClick);
    PaletaZnakow = new TPaletaZnakow(PanelPaletaZnakow);
    Podpowiedz(PaletaZnakow, QStringLiteral("Kliknij znak, którym maluje pióro, linia i prostokąt"));
    PanelPaletaZnakow->zawartosc()->addWidget(PaletaZnakow, 0, Qt::AlignHCenter);
    PanelPaletaZnakow->hide();

    rysowanie_ = std::make_unique<RysowanieMysza>(uslugi_);
    PodgladRysunku = new TPodgladRysunku(Image1, [this](QPoint c) { return Geometria().komorka(c.y(), c.x()); });
}

void TOGlowne::PodlaczRysowanie()
{
    connect(PaletaZnakow, &TPaletaZnakow::wybrano, this, [this](int kod) {
        widok_.UstawZnakPedzla(std::uint8_t(kod));
        // The key that types the brush character, in the cursor colour.
        if (const auto klawisz = OpisKlawisza(kvznak{std::uint8_t(widok_.kolorKursora()), std::uint8_t(kod)}, tekstyJezyka_))
            Status->ustawTekst(8, *klawisz);
        Edit1->setFocus(Qt::MouseFocusReason);
    });
    // After the window's own handler, so the sheets are already rebuilt.
    connect(&widok_, &StanWidoku::zmieniono, this, [this] { PokazPalete(); });
    connect(&sesja_, &UchwytSesji::zmieniono, this, [this](const ZmianySesji& z) {
        if (z.pola || Stan().negatyw != PaletaZnakow->property("negatyw").toBool())
            PokazPalete();
    });
    connect(&sesja_, &UchwytSesji::zamieniona, this, [this] { PokazPalete(); });
    // Panels come back shown from the settings before the window is; the picture follows the showing.
    Filtruj(PanelPaletaZnakow, [this](QEvent* z) {
        if (z->type() == QEvent::Show)
            PokazPalete();
        return false;
    });
}

void TOGlowne::PokazPalete()
{
    if (zamykanie_ || PanelPaletaZnakow->isHidden())
        return;
    const bool negatyw = Stan().negatyw;
    PaletaZnakow->setProperty("negatyw", negatyw);
    PaletaZnakow->Pokaz(ObrazPalety(glify_, widok_.zestawShifted(), widok_.kolorKursora(), negatyw), negatyw,
                        widok_.znakPedzla());
}

bool TOGlowne::MyszRysowania(QEvent* z)
{
    if (z->type() == QEvent::Wheel)
        return KolkoMyszy(static_cast<QWheelEvent*>(z));
    // Only mouse events are read as such; the filter sees every event of the workspace.
    const auto mysz = [z]() -> const QMouseEvent& { return *static_cast<QMouseEvent*>(z); };
    bool wziete = false;
    // What a stroke changes is drawn at once, cell by cell; the status follows once the queued
    // events are handled, as after a key.
    wMyszy_ = true;
    const auto koniec = qScopeGuard([this] { wMyszy_ = false; });
    switch (z->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        wziete = rysowanie_->Wcisniecie(mysz());
        if (wziete)
            Edit1->setFocus(Qt::MouseFocusReason);
        break;
    case QEvent::MouseMove:
        wziete = rysowanie_->Ruch(mysz());
        break;
    case QEvent::MouseButtonRelease:
        wziete = rysowanie_->Puszczenie(mysz());
        break;
    default:
        return false;
    }
    if (wziete) {
        // The preview shows the value the tool writes: the brush character in the cursor colour,
        // or the background where it erases.
        QImage blok;
        if (!rysowanie_->podglad().empty()) {
            const int s = Geometria().S;
            if (rysowanie_->podgladWymazuje()) {
                blok = QImage(s, s, QImage::Format_RGB32);
                blok.fill(KolorPalety(widok_.paleta(), Dokument().kolorTla));
            } else {
                blok = glify_.arkusz(widok_.zestawShifted())
                           .copy(widok_.kolorKursora() * s, widok_.znakPedzla() * s, s, s);
            }
        }
        PodgladRysunku->Pokaz(rysowanie_->podglad(), blok);
    }
    return wziete;
}

QSize TOGlowne::RozmiarWidoku() const
{
    return box->viewport()->size();
}

bool TOGlowne::KolkoMyszy(QWheelEvent* z)
{
    // Without Ctrl the wheel scrolls, as the scroll box does it.
    if (!(z->modifiers() & Qt::ControlModifier))
        return false;
    const int delta = z->angleDelta().y();
    const int nowe = widok_.widok().powiekszenie() + (delta > 0 ? 1 : delta < 0 ? -1 : 0);
    if (delta == 0 || nowe < 1 || nowe > MAKS_POWIEKSZENIE)
        return true;
    const GeometriaEkranu stara = Geometria();
    WidokEkranu w = widok_.widok();
    w.ustawPowiekszenie(nowe);
    const GeometriaEkranu nowa(Dokument().szerokosc(), Dokument().wysokosc(), w);
    // The picture's top-left seen from the view's: the scroll offsets, or less than zero where a
    // picture smaller than the view is centred in it.
    const QPoint przewiniecie = -Image1->pos();
    const QPoint mysz = Image1->mapTo(box->viewport(), z->position().toPoint());
    const QPoint cel = PrzewiniecieWokolPunktu(stara, nowa, mysz, przewiniecie, box->viewport()->size());
    Komunikat(QStringLiteral("zmieniono_wielkosc_komorki"));
    widok_.UstawWidok(w);
    PokazZaznaczenia();
    box->horizontalScrollBar()->setValue(cel.x());
    box->verticalScrollBar()->setValue(cel.y());
    return true;
}
