// SPDX-License-Identifier: GPL-3.0-or-later
// The program's manual: the page of the chosen language, opened in the desktop's browser.
#include "app/polecenia/rejestr.h"
#include "app/toskroty.h"
#include "app/uslugi/uslugi.h"
#include "app/uslugi/ustawieniaedytora.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

void MPodrecznik(Uslugi& u)
{
    const MiejscaDanych& dane = u.ustawienia.dane();
    const QString plik = PlikPomocy(dane, u.ustawienia.kodJezyka());
    if (plik.isEmpty()) {
        u.dialogi.Blad(KomunikatBrakuPomocy(dane));
        return;
    }
    // A desktop without a browser for local pages is not reported: there is nothing to offer.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(plik).absoluteFilePath()));
    u.pulpit.Fokus();
}

}  // namespace

void RejestrujPodrecznik(RejestrPolecen& r)
{
    r.Dodaj("MPodrecznik", MPodrecznik);
    // The help item a language file may still show by its old name opens the same manual.
    r.Dodaj("MUruchomPomoc", MPodrecznik);
}
