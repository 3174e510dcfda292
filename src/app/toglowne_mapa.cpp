// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard map, the help and donation items and Qt's own texts.
#include "app/dotacja.h"
#include "app/mapaklawiatury.h"
#include "app/tlumaczeniaqt.h"
#include "app/toglowne.h"
#include "app/wyborjezyka.h"
#include "settings/ustawienia.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

void TOGlowne::PodlaczMapeIPomoc()
{
    // The overlays are built with the glyph sheets, from the same character table, in the map
    // colour of the settings as they are at that moment.
    glify_.budujMapy = [this](const TablicaZnakow& tablica) {
        mapy_.Buduj(tablica, KolorMapy(ustawienia_.lista()));
        pokazanaMapa_ = -1;
        OdswiezMape();
    };

    // A build without a donation page has no item, no separator before it and no button.
    if (!DotacjaDostepna()) {
        QAction* dotacja = Akcja(QStringLiteral("MDotacja"));
        if (QMenu* pomoc = Akcja(QStringLiteral("MPomoc"))->menu()) {
            const QList<QAction*> pozycje = pomoc->actions();
            const qsizetype i = pozycje.indexOf(dotacja);
            if (i > 0 && pozycje[i - 1]->isSeparator())
                pozycje[i - 1]->setVisible(false);
        }
        dotacja->setVisible(false);
        GPayPal->hide();
    }
}

void TOGlowne::OdswiezMape()
{
    if (!mapy_.zbudowane())
        return;
    const bool shifted = widok_.zestawShifted();
    // The brush code is part of what is shown: the marker follows the brush and its reverse form.
    const int kod = widok_.znakPedzla();
    const int ktora = (kod * LICZBA_TRYBOW + Stan().trybKlawiatury) * 2 + (shifted ? 1 : 0);
    if (ktora == pokazanaMapa_)
        return;
    pokazanaMapa_ = ktora;
    ::PokazMape(ImageMapaLayer, mapy_, Stan().trybKlawiatury, shifted, ZnajdzKlawisz(kod));
    // The words say what the marker cannot: the modifier and reverse video.
    const auto opis = OpisKlawisza(kvznak{1, std::uint8_t(kod)}, tekstyJezyka_);
    ImageMapaLayer->setToolTip(opis ? tekstyJezyka_.wartosc(QStringLiteral("mapa_pedzel")) + opis->trimmed() : QString());
}

void TOGlowne::ZaladujJezykQt()
{
    const QString kod = ::WybranyJezyk();
    if (jezykQtZaladowany_ && kod == jezykQt_)
        return;
    jezykQt_ = kod;
    jezykQtZaladowany_ = true;
    ZaladujTlumaczeniaQt(kod);
}
