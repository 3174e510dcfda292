// SPDX-License-Identifier: GPL-3.0-or-later
// Settings: loaded at start-up, written at close and after the commands that change them.
#include "app/kontrolki.h"
#include "app/toglowne.h"
#include "app/polecenia/pliki.h"
#include "app/polecenia/widok.h"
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
    CzytajPlikListy(folderDanych, QString::fromLatin1(PLIK_USTAWIEN), ustawienia);
    WczytajKoloryUzytkownika();
    const auto kolory = CzytajPalete(ustawienia);
    for (std::size_t i = 0; i < kolory.size(); ++i)
        if (kolory[i])
            paleta[i] = *kolory[i];

    ::NowyDokument(*this);

    const UstawieniaWidoku w = CzytajUstawieniaWidoku(ustawienia);
    ekran.widok.ramka = w.ramka;
    Akcja(QStringLiteral("MRamka"))->setChecked(ekran.widok.ramka);
    ekran.widok.siatka = w.siatka;
    Akcja(QStringLiteral("MSiatka"))->setChecked(ekran.widok.siatka);
    GSiatka->setChecked(ekran.widok.siatka);
    ekran.widok.wielkoscZnaku = w.wielkoscZnaku;
    Akcja(ekran.widok.wielkoscZnaku == 8    ? QStringLiteral("MWielkosc1")
          : ekran.widok.wielkoscZnaku == 24 ? QStringLiteral("MWielkosc3")
                                : QStringLiteral("MWielkosc2"))
        ->setChecked(true);
    GZoomMinus->setEnabled(ekran.widok.wielkoscZnaku != 8);
    GZoomPlus->setEnabled(ekran.widok.wielkoscZnaku != 24);
    box->verticalScrollBar()->setSingleStep(ekran.widok.wielkoscZnaku + (ekran.widok.siatka ? 1 : 0));
    box->horizontalScrollBar()->setSingleStep(ekran.widok.wielkoscZnaku + (ekran.widok.siatka ? 1 : 0));

    Akcja(QStringLiteral("MMapa"))->setChecked(w.mapaKlawiatury);
    Akcja(QStringLiteral("MStatus"))->setChecked(w.status);
    Akcja(QStringLiteral("MPrzybornik"))->setChecked(w.przybornik);
    PokazPaski(*this);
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

void TOGlowne::ZapiszUstawienia()
{
    // A settings file that cannot be written is skipped; the program goes on with what it has.
    ZapiszPlikListy(folderDanych, QString::fromLatin1(PLIK_USTAWIEN), ustawienia);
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
    w.wielkoscZnaku = ekran.widok.wielkoscZnaku;
    w.siatka = ekran.widok.siatka;
    w.ramka = ekran.widok.ramka;
    w.status = Akcja(QStringLiteral("MStatus"))->isChecked();
    w.przybornik = Akcja(QStringLiteral("MPrzybornik"))->isChecked();
    w.mapaKlawiatury = Akcja(QStringLiteral("MMapa"))->isChecked();
    ZapiszUstawieniaWidoku(ustawienia, w);
    ZapiszUstawienia();
}
