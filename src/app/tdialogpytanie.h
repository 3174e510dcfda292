// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;

// A question with a few answers, in the texts the command hands over (form "DialogPytanie"). Each
// button answers its place in the list; Esc answers the last one, which is the one that changes
// nothing.
class TDialogPytanie : public QDialog {
    Q_OBJECT
public:
    TDialogPytanie(QWidget* rodzic, const QString& tytul, const QString& tekst, const QStringList& odpowiedzi);

    QLabel* LabelInfo;
    QList<QPushButton*> przyciski;

    void reject() override;
};
