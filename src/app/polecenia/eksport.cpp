// SPDX-License-Identifier: GPL-3.0-or-later
// Export (menu item "MEksportuj", button GEksport): the export dialog over the current frame and view.
#include "app/polecenia/rejestr.h"
#include "app/tdialogpliku.h"
#include "app/toeksport.h"
#include "app/uslugi/stanwidoku.h"
#include "app/uslugi/uslugi.h"
#include "base/listanazw.h"
#include "display/zestawglifow.h"

#include <QFileInfo>

namespace {

// The files of an export for the message line: their count, then their names.
QString OpisPlikow(const QStringList& pliki)
{
    QStringList nazwy;
    for (const QString& p : pliki)
        nazwy << QFileInfo(p).fileName();
    QString opis = QString::number(pliki.size());
    if (!nazwy.isEmpty())
        opis += QStringLiteral(" (") + nazwy.join(QStringLiteral(", ")) + QLatin1Char(')');
    return opis;
}

void Eksportuj(Uslugi& u)
{
    TOEksport::Dane dane;
    // The scene as the workspace draws it, a floating block included.
    dane.scena = u.pulpit.Scena();
    // The export draws on a thread of its own: the sheet it draws from is painted here first.
    if (dane.scena.glify && dane.scena.glify->zbudowane())
        dane.scena.glify->arkusz(dane.scena.zestawShifted);
    dane.widok = u.widok.widok();
    dane.teksty = u.komunikaty.Teksty();
    dane.dialogZapisu = u.dialogi.DialogZapisu();
    dane.sciezkaEksportu = u.dialogi.SciezkaEksportu();
    dane.poczatekC64 = u.pulpit.KomorkaWidoku();
    TOEksport okno(std::move(dane), u.dialogi.Rodzic());
    u.dialogi.Przetlumacz();
    okno.pokazBledy = [&u](const QStringList& bledy) { u.dialogi.Blad(bledy.join(QLatin1Char('\n'))); };
    okno.exec();
    u.dialogi.SciezkaEksportu() = okno.sciezkaEksportu();
    // What was written, or after Anuluj what of it was kept, followed by the warnings of formats
    // written all the same; a dialog closed before writing says nothing.
    const QString ostrzezenia = okno.ostrzezenia().join(QLatin1Char(' '));
    if (okno.wykonany() || okno.przerwany()) {
        QString opis = OpisPlikow(okno.zapisane());
        if (!ostrzezenia.isEmpty())
            opis += QStringLiteral(". ") + ostrzezenia;
        u.komunikaty.Komunikat(okno.przerwany() ? QStringLiteral("eksport_przerwany") : QStringLiteral("eksport_zapisano"),
                               opis);
    } else if (!ostrzezenia.isEmpty()) {
        u.komunikaty.Komunikat(QString(), ostrzezenia);
    }
    u.pulpit.Fokus();
}

}  // namespace

void RejestrujEksport(RejestrPolecen& r)
{
    r.Dodaj("MEksportuj", Eksportuj);
}
