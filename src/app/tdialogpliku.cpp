// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tdialogpliku.h"

#include "base/listanazw.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>

namespace {

// A text of the language, or the built-in Polish one when the language has none.
QString TekstLubDomyslny(const ListaNazw& teksty, const char* klucz, const QString& domyslny)
{
    const QString t = teksty.wartosc(QString::fromLatin1(klucz));
    return t.isEmpty() ? domyslny : t;
}

}  // namespace

// The caption depends on otwarcie. The dialog is the non-native one because the read-only check
// box is inserted into its own layout.
TDialogPliku::TDialogPliku(QWidget* rodzic, bool otwarcie, const ListaNazw& teksty, const QString& folder)
    : QFileDialog(rodzic,
                  otwarcie ? TekstLubDomyslny(teksty, "dialog_otworz_caption", QStringLiteral("Wskaż plik do otworzenia"))
                           : TekstLubDomyslny(teksty, "dialog_zapisz_caption", QStringLiteral("Zapisz plik jako")))
{
    setObjectName(otwarcie ? QStringLiteral("OpenDialog1") : QStringLiteral("SaveDialog1"));
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(otwarcie ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(otwarcie ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The filter name comes from the language, with the *.qlm pattern fixed. setDefaultSuffix adds
    // .qlm to a name typed without one.
    setNameFilter(TekstLubDomyslny(teksty, "dialog_filtr", QStringLiteral("Pliki Kaleidra")) + QStringLiteral(" (*.qlm)"));
    setDefaultSuffix(QStringLiteral("qlm"));
    setSizeGripEnabled(true);
    if (otwarcie) {
        tylkoDoOdczytu_ = new QCheckBox(
            TekstLubDomyslny(teksty, "dialog_tylko_do_odczytu", QStringLiteral("Otwórz tylko do odczytu")), this);
        tylkoDoOdczytu_->setObjectName(QStringLiteral("OpenDialog1TylkoDoOdczytu"));
        // The check box goes into a new last row spanning all columns, but only when the dialog's
        // layout is a QGridLayout.
        if (auto* uklad = qobject_cast<QGridLayout*>(layout()))
            uklad->addWidget(tylkoDoOdczytu_, uklad->rowCount(), 0, 1, -1);
    }
    // With an empty folder, the dialog keeps its default directory.
    if (!folder.isEmpty())
        setDirectory(folder);
}

QString TDialogPliku::wybrany() const
{
    const QStringList pliki = selectedFiles();
    // Takes the first selected file, since both file modes pick one file.
    return pliki.isEmpty() ? QString() : pliki.first();
}

// Does nothing until ostatni is set. With zaznacz false, an empty name is selected, so the name
// field starts empty.
void TDialogPliku::PrzygotujOstatni(bool zaznacz)
{
    if (ostatni.isEmpty())
        return;
    setDirectory(QFileInfo(ostatni).absolutePath());
    selectFile(zaznacz ? QFileInfo(ostatni).fileName() : QString());
}
