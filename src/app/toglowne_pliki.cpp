// SPDX-License-Identifier: GPL-3.0-or-later
// Documents at start-up and close: the file named on the command line, the close query, and the
// properties panel fields. The document commands themselves are in polecenia/pliki.cpp.
#include "app/polecenia/pliki.h"
#include "app/tdialogpotwierdzenie.h"
#include "app/toglowne.h"
#include "files/dokumentpliki.h"
#include "model/wlasciwosci.h"
#include "settings/ustawienia.h"

#include <QDateTime>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>

void TOGlowne::PokazWlasciwosci()
{
    PanelWlasciwosciAutor->setText(Dokument().autor);
    PanelWlasciwosciNazwa->setText(Dokument().nazwa);
    PanelWlasciwosciData->setText(
        PoleDaty(Dokument().data, QLocale::system(), tekstyJezyka.wartosc(QStringLiteral("brak_danych_data"))));
}

void TOGlowne::OtworzZLiniiPolecen(const QStringList& argumenty)
{
    // The workspace has the keyboard from the start.
    Edit1->setFocus();
    // One name is a file to open: one that cannot be (missing, a folder, not a project) is told
    // with its reason, and the editor goes on with the new document the settings describe.
    if (argumenty.size() == 2 && !argumenty[1].contains(QChar::ReplacementCharacter)) {
        ::OtworzPlik(*this, argumenty[1], false);
        if (!sesja->nazwaPliku.isEmpty())
            return;
        ::NowyDokument(*this);
    }
    BudujZnaki();
    RysujEkran();
    // A name whose bytes the system's encoding cannot show arrives with replacement characters and
    // names no file: say so instead of starting silently with an empty document.
    if (argumenty.size() == 2 && argumenty[1].contains(QChar::ReplacementCharacter))
        ::PokazBlad(*this, tekstyJezyka.wartosc(QStringLiteral("load_error_a")) + argumenty[1] + u' '
                               + tekstyJezyka.wartosc(QStringLiteral("nazwa_pliku_nieczytelna")));
}

bool TOGlowne::FormCloseQuery()
{
    if (Stan().tylkoDoOdczytu || !sesja->zmodyfikowany()) {
        zamykanie = true;
        return true;
    }
    TDialogPotwierdzenie pytanie(this);
    ZastosujTekstyOkien();
    switch (pytanie.exec()) {
    case TDialogPotwierdzenie::Tak:
        // Until a save succeeds or the user gives up choosing a name.
        for (;;) {
            if (sesja->nazwaPliku.isEmpty()) {
                QFileDialog* dialog = ::DialogZapisu(*this);
                if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().value(0).isEmpty())
                    return false;
                sesja->nazwaPliku = dialog->selectedFiles().value(0);
            }
            if (::ZapiszDoPliku(*this))
                break;
            sesja->nazwaPliku.clear();
        }
        break;
    case TDialogPotwierdzenie::Nie:
        break;
    default:
        return false;
    }
    zamykanie = true;
    return true;
}
