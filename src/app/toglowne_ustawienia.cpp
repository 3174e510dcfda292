// SPDX-License-Identifier: GPL-3.0-or-later
// Settings: loaded at start-up, written at close and after the commands that change them.
#include "app/kontrolki.h"
#include "app/toglowne.h"
#include "app/polecenia/pliki.h"
#include "settings/ustawienia.h"

#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

void TOGlowne::WczytajUstawienia()
{
    // A missing or damaged file leaves the list as start-up made it; every key has its default.
    ustawienia_.Wczytaj();
    WczytajKoloryUzytkownika();
    Paleta paleta = widok_.paleta();
    const auto kolory = CzytajPalete(ustawienia_.lista());
    for (std::size_t i = 0; i < kolory.size(); ++i)
        if (kolory[i])
            paleta[i] = *kolory[i];
    widok_.UstawPalete(paleta);

    ::NowyDokument(uslugi_);

    const UstawieniaWidoku w = CzytajUstawieniaWidoku(ustawienia_.lista());
    WidokEkranu widok;
    widok.ramka = w.ramka;
    widok.siatka = w.siatka;
    widok.wielkoscZnaku = w.wielkoscZnaku;
    widok_.UstawWidok(widok);
    widok_.UstawPaski({w.mapaKlawiatury, w.status, w.przybornik});
    PokazPaski();
    if (w.zmaksymalizowane)
        setWindowState(windowState() | Qt::WindowMaximized);

    // Visible panels are stacked in the order of their stored tops; one without a stored top goes last.
    const QList<TPanelNarzedzi*> wszystkie = PaneleNarzedzi();
    struct Miejsce {
        TPanelNarzedzi* panel;
        std::int32_t gora;
    };
    std::vector<Miejsce> widoczne;
    for (std::size_t i = 0; i < nazwyPaneli.size(); ++i) {
        const StanPanelu& stan = w.panele[i];
        auto it = std::find_if(wszystkie.begin(), wszystkie.end(),
                               [&](TPanelNarzedzi* p) { return p->objectName() == nazwyPaneli[i]; });
        if (stan.widoczny && it != wszystkie.end())
            widoczne.push_back({*it, stan.gora.value_or(std::numeric_limits<std::int32_t>::max())});
    }
    std::stable_sort(widoczne.begin(), widoczne.end(), [](const Miejsce& a, const Miejsce& b) { return a.gora < b.gora; });
    int pozycja = 0;
    for (const Miejsce& m : widoczne) {
        ukladTools->removeWidget(m.panel);
        ukladTools->insertWidget(pozycja++, m.panel);
        m.panel->show();
    }
    UlozPanele();
}

void TOGlowne::PokazPaski()
{
    const Paski& p = widok_.paski();
    Status2->setVisible(p.status);
    PanelDol->setVisible(p.mapa);
    PanelLewy->setVisible(p.przybornik);
}

void TOGlowne::ZapiszUstawieniaPrzyZamknieciu()
{
    UstawieniaWidoku w;
    w.zmaksymalizowane = isMaximized();
    // Panels opened just before the close have their places only once the column is laid out.
    ukladTools->activate();
    for (std::size_t i = 0; i < nazwyPaneli.size(); ++i)
        for (TPanelNarzedzi* p : PaneleNarzedzi())
            if (p->objectName() == nazwyPaneli[i]) {
                w.panele[i].widoczny = !p->isHidden();
                w.panele[i].gora = p->y();
            }
    w.wielkoscZnaku = widok_.widok().wielkoscZnaku;
    w.siatka = widok_.widok().siatka;
    w.ramka = widok_.widok().ramka;
    w.status = widok_.paski().status;
    w.przybornik = widok_.paski().przybornik;
    w.mapaKlawiatury = widok_.paski().mapa;
    w.lustrzaneZnaki = OdbicieZnakow(ustawienia_.lista());
    ZapiszUstawieniaWidoku(ustawienia_.lista(), w);
    ustawienia_.Zapisz();
}
