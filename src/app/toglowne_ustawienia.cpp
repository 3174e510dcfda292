// Settings: loaded at start-up, written at close.
#include "app/toglowne.h"

#include <QAction>

void TOGlowne::WczytajUstawienia()
{
    NowyDokument();
    // Without a stored "t" the border is off.
    if (ustawienia.wartosc(QStringLiteral("ramka")) != QLatin1String("t")) {
        ramka = false;
        Akcja(QStringLiteral("MRamka"))->setChecked(false);
    }
    UlozPanele();
}

void TOGlowne::ZapiszUstawieniaPrzyZamknieciu()
{
}
