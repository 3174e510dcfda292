// SPDX-License-Identifier: GPL-3.0-or-later
// Documents at start-up, and the window's part of the dialogs: the Open and Save dialogs it keeps
// and the load/save message dialog. The document commands themselves are in polecenia/pliki.cpp.
#include "app/polecenia/pliki.h"
#include "app/tdialogloadsaveerror.h"
#include "app/tdialogpliku.h"
#include "app/toglowne.h"

#include <QLabel>
#include <QLineEdit>

void TOGlowne::OtworzZLiniiPolecen(const QStringList& argumenty)
{
    // The workspace has the keyboard from the start; from here on a new session is drawn at once.
    Edit1->setFocus();
    gotowy_ = true;
    // One name is a file to open: one that cannot be (missing, a folder, not a project) is told
    // with its reason, and the editor goes on with the new document the settings describe.
    if (argumenty.size() == 2 && !argumenty[1].contains(QChar::ReplacementCharacter)) {
        ::OtworzPlik(uslugi_, argumenty[1], false);
        if (!sesja_.sesja().nazwaPliku().isEmpty())
            return;
        ::NowyDokument(uslugi_);
    }
    BudujZnaki();
    RysujEkran();
    AktualizujStatus();
    // A name whose bytes the system's encoding cannot show arrives with replacement characters and
    // names no file: say so instead of starting silently with an empty document.
    if (argumenty.size() == 2 && argumenty[1].contains(QChar::ReplacementCharacter))
        Blad(tekstyJezyka_.wartosc(QStringLiteral("load_error_a")) + argumenty[1] + u' '
             + tekstyJezyka_.wartosc(QStringLiteral("nazwa_pliku_nieczytelna")));
}

void TOGlowne::Blad(const QString& tekst, const QString& tytul)
{
    TDialogLoadSaveError dialog(this);
    ZastosujTekstyOkien();
    if (!tytul.isEmpty())
        dialog.setWindowTitle(tytul);
    dialog.LabelInfo->setText(tekst);
    dialog.exec();
}

int TOGlowne::Zapytaj(QDialog& dialog)
{
    ZastosujTekstyOkien();
    return dialog.exec();
}

TDialogPliku* TOGlowne::DialogOtwarcia()
{
    // Made together, at the first use, in the folders the settings remember.
    if (!dialogOtwarcia_) {
        dialogOtwarcia_ = new TDialogPliku(this, true, tekstyJezyka_, ustawienia_.lista().wartosc(QStringLiteral("opendir")));
        dialogZapisu_ = new TDialogPliku(this, false, tekstyJezyka_, ustawienia_.lista().wartosc(QStringLiteral("savedir")));
    }
    return dialogOtwarcia_;
}

TDialogPliku* TOGlowne::DialogZapisu()
{
    DialogOtwarcia();
    return dialogZapisu_;
}
