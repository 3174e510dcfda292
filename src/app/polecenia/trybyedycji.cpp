// SPDX-License-Identifier: GPL-3.0-or-later
// The editing modes: reverse video (which also reverses the selection), edge crossing and the
// keyboard mode.
#include "app/polecenia/kontekst.h"
#include "app/polecenia/rejestr.h"

#include <QAction>
#include <array>

namespace {

// A button sharing a check item toggles it; the item toggles itself.
bool Przelacz(KontekstPolecenia& k, const char* nazwa, const QObject* nadawca)
{
    QAction* m = k.Akcja(QString::fromLatin1(nazwa));
    if (nadawca != m)
        m->setChecked(!m->isChecked());
    return m->isChecked();
}

void MNegatyw(KontekstPolecenia& k, const QObject* nadawca)
{
    SesjaEdycji& s = k.Sesja();
    if (!MoznaEdytowac(k)) {
        // Refused: the item and the mode keep their states (the item toggled itself).
        k.Akcja(QStringLiteral("MNegatyw"))->setChecked(s.stan.negatyw);
        return;
    }
    s.stan.negatyw = Przelacz(k, "MNegatyw", nadawca);
    k.FokusNaPulpit();
    k.Komunikat(s.stan.negatyw ? QStringLiteral("negatyw_on") : QStringLiteral("negatyw_off"));
    if (const std::optional<Prostokat> p = s.OdwrocZaznaczenie())
        k.OdrysujKomorki(*p);
    k.OdswiezStatus();
}

void MKrawedzie(KontekstPolecenia& k, const QObject* nadawca)
{
    StanEdycji& s = k.Sesja().stan;
    s.przechodzenie = Przelacz(k, "MKrawedzie", nadawca);
    k.FokusNaPulpit();
    k.Komunikat(s.przechodzenie ? QStringLiteral("multiline_on") : QStringLiteral("multiline_off"));
}

void MTryb(KontekstPolecenia& k, const QObject* nadawca)
{
    const std::array<QAction*, 3> pozycje = {k.Akcja(QStringLiteral("MTrybN")), k.Akcja(QStringLiteral("MTrybS")),
                                             k.Akcja(QStringLiteral("MTrybC"))};
    StanEdycji& s = k.Sesja().stan;
    // A menu item (or Caps Lock, the shortcut of the next mode's item) selects its own mode; the
    // button advances to the next one.
    std::int32_t tryb = NastepnyTryb(s.trybKlawiatury);
    for (std::size_t i = 0; i < pozycje.size(); ++i)
        if (nadawca == pozycje[i])
            tryb = std::int32_t(i);
    for (std::size_t i = 0; i < pozycje.size(); ++i) {
        pozycje[i]->setChecked(std::int32_t(i) == tryb);
        pozycje[i]->setShortcut(std::int32_t(i) == NastepnyTryb(tryb) ? QKeySequence(Qt::Key_CapsLock) : QKeySequence());
    }
    s.trybKlawiatury = tryb;
    const char* klucze[] = {"tryb_znakow_normalny", "tryb_znakow_shift", "tryb_znakow_commodore"};
    k.Komunikat(QString::fromLatin1(klucze[tryb]));
    k.OdswiezStatus();
    k.FokusNaPulpit();
}

}  // namespace

void RejestrujTrybyEdycji(RejestrPolecen& r)
{
    r.Dodaj("MNegatyw", MNegatyw);
    r.Dodaj("MKrawedzie", MKrawedzie);
    for (const char* n : {"MTrybN", "MTrybS", "MTrybC"})
        r.Dodaj(n, MTryb);
}
