// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The message of a load or save problem (form "DialogLoadSaveError"): a title, a wrapped text, OK.
class TDialogLoadSaveError : public QDialog {
    Q_OBJECT
public:
    explicit TDialogLoadSaveError(QWidget* rodzic);

    QLabel* LabelInfo;
    QPushButton* GOK;
};
