// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFileDialog>
#include <QString>

class ListaNazw;
class QCheckBox;

// The program's own Open and Save dialogs for project files (not the platform's, so the Open dialog
// can carry its read-only check box). The window makes each once and keeps it, with the last file
// chosen in it.
class TDialogPliku : public QFileDialog {
    Q_OBJECT
public:
    // "OpenDialog1" (with "OpenDialog1TylkoDoOdczytu") or "SaveDialog1", captions and filter in the
    // language of `teksty`, starting in `folder` when one is given.
    TDialogPliku(QWidget* rodzic, bool otwarcie, const ListaNazw& teksty, const QString& folder);

    // The read-only check box of the Open dialog; nullptr in the Save dialog.
    QCheckBox* tylkoDoOdczytu() const { return tylkoDoOdczytu_; }
    // The file last chosen here (empty before the first).
    QString ostatni;
    // The file chosen, empty when none.
    QString wybrany() const;
    // Opens in the folder of the last file chosen (the Open dialog: on that file).
    void PrzygotujOstatni(bool zaznacz);

private:
    QCheckBox* tylkoDoOdczytu_ = nullptr;
};
