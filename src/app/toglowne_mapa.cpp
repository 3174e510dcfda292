// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard map, the help and donation items, the author panel's "Gotowe!" and Qt's own texts.
#include "app/dotacja.h"
#include "app/mapaklawiatury.h"
#include "app/tlumaczeniaqt.h"
#include "app/toglowne.h"
#include "editing/historia.h"
#include "model/wlasciwosci.h"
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
    glify.budujMapy = [this](const TablicaZnakow& tablica) {
        mapy.Buduj(tablica, KolorMapy(ustawienia));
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

    connect(PanelWlasciwosciOK, &QPushButton::clicked, this, &TOGlowne::PanelWlasciwosciOKClick);
    PanelWlasciwosciOK->setEnabled(true);
}

void TOGlowne::OdswiezMape()
{
    if (!mapy.zbudowane())
        return;
    const int ktora = Stan().trybKlawiatury * 2 + (zestawShifted ? 1 : 0);
    if (ktora == pokazanaMapa_)
        return;
    pokazanaMapa_ = ktora;
    ::PokazMape(ImageMapaLayer, mapy, Stan().trybKlawiatury, zestawShifted);
}

void TOGlowne::PanelWlasciwosciOKClick()
{
    // One step of the history, even when nothing was edited: "Gotowe!" always marks the
    // document changed. No read-only check: the texts are not the picture.
    const QString autor = PanelWlasciwosciAutor->text();
    const QString nazwa = PanelWlasciwosciNazwa->text();
    sesja->Wykonaj(std::make_unique<ZmianaTekstow>(Dokument(), autor, nazwa));
    // The document already holds the texts; this makes the author the default when asked.
    if (ZastosujWlasciwosci(Dokument(), autor, nazwa, CPanelWlasciwosciDefault->isChecked(), ustawienia))
        ZapiszUstawienia();
    Edit1->setFocus();
}

void TOGlowne::ZaladujJezykQt()
{
    const QString kod = WybranyJezyk();
    if (jezykQtZaladowany_ && kod == jezykQt_)
        return;
    jezykQt_ = kod;
    jezykQtZaladowany_ = true;
    ZaladujTlumaczeniaQt(kod);
}
