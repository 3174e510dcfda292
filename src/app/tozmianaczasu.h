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
// spread over the range. It only reads the document: OK closes with Accepted and `wynik()` holds the
// range and its new times, for the caller to set through the edit history; a time that would give
// a frame 0 ms or less is refused in the dialog's message line and the dialog stays.
class TOZmianaCzasu : public QDialog {
    Q_OBJECT
public:
    // `jezyk` gives the refusal texts; without it the built-in table does.
    TOZmianaCzasu(QWidget* rodzic, const c64kvfile& dokument, const ListaNazw* jezyk = nullptr);

    const CzasyZakresu& wynik() const { return wynik_; }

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
    const c64kvfile& dokument_;
    const ListaNazw* jezyk_;
    CzasyZakresu wynik_;
};
