// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "files/odzysk.h"

#include <QDialog>

class ListaNazw;
class QLabel;
class QPushButton;
class QTreeWidget;

// The work of editors that ended without saving it (form "DialogOdzysku"): one row per recovery
// file with the document's name, when it was written and its size; the newest is chosen.
class TDialogOdzysku : public QDialog {
    Q_OBJECT
public:
    enum Odpowiedz { Pozniej = 0, Przywroc = 1, Usun = 2 };

    TDialogOdzysku(QWidget* rodzic, const QList<PlikOdzysku>& pliki, const ListaNazw& teksty);

    // The row chosen, -1 when none is.
    int wybrany() const;
    void wybierz(int wiersz);

    QLabel* LabelInfo;
    QTreeWidget* lista;
    QPushButton* GPrzywroc;  // "Przywróć", the default
    QPushButton* GUsun;      // "Usuń"
    QPushButton* GPozniej;   // "Później", also Esc: the files stay for the next start
};
