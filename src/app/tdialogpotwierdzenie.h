// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The question before unsaved changes are lost (form "DialogPotwierdzenie"): save, don't save, cancel.
class TDialogPotwierdzenie : public QDialog {
    Q_OBJECT
public:
    enum Odpowiedz { Anuluj = 0, Tak = 1, Nie = 2 };

    explicit TDialogPotwierdzenie(QWidget* rodzic);

    QLabel* LabelInfo;
    QPushButton* GZapisz;     // "&Zapisz", the default: Tak
    QPushButton* GNieZapisuj; // "&Nie zapisuj": Nie
    QPushButton* GAnuluj;     // "&Anuluj", also Esc: Anuluj
};
