// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/klatki.h"

#include <QDialog>

class ListaNazw;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class c64kvfile;

// The frame timing tool (form "OZmianaCzasu"): the same time for every frame of a range, or a total
// spread over the range. OK changes the document's frames and closes with Accepted; a time that
// would give a frame 0 ms or less is refused in the dialog's message line and the dialog stays.
// `wynik()` holds what changed, for the edit history.
class TOZmianaCzasu : public QDialog {
    Q_OBJECT
public:
    // `jezyk` gives the refusal texts; without it the built-in table does.
    TOZmianaCzasu(QWidget* rodzic, c64kvfile& dokument, const StanEdycji& stan, const ListaNazw* jezyk = nullptr);

    const WynikKlatki& wynik() const { return wynik_; }

    QLabel* sLabel1;
    QComboBox* sComboBox1;
    QLabel* sLabel2;
    QComboBox* sComboBox2;
    QRadioButton* RadioButton1;
    QLineEdit* sEdit1;
    QRadioButton* RadioButton2;
    QLineEdit* sEdit2;
    QLabel* LabelKomunikat;  // the refusal, empty until one happens
    QPushButton* sBitBtn1;   // "Anuluj"
    QPushButton* sBitBtn2;   // "OK"

    void sBitBtn2Click();

private:
    c64kvfile& dokument_;
    StanEdycji stan_;
    const ListaNazw* jezyk_;
    WynikKlatki wynik_;
};
