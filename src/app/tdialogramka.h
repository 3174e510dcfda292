// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "display/paleta.h"
#include "editing/ramki.h"

#include <QDialog>
#include <optional>

class ListaNazw;
class QLabel;
class QPushButton;
class QRadioButton;
class ZestawGlifow;

// The frame-style chooser (form "DialogRamka"): the bevelled creator offers two styles, the square
// one three. Each style has a preview drawn by the workspace renderer from the glyph sheets.
// exec() answers Typ1 (OK), Typ2 (Yes), Typ3 (No) or Anuluj (Cancel, also Esc and closing).
class TDialogRamka : public QDialog {
    Q_OBJECT
public:
    enum Wynik { Typ1 = 1, Anuluj = 2, Typ2 = 6, Typ3 = 7 };

    // `glify` and `paleta` may be nullptr: the previews stay empty. `kolorTla` is the background
    // colour the sheets were built with, `kolor` the colour the previews are drawn in. `jezyk` gives
    // the square creator's texts (`wybierz_ramke_a`, `wybierz_ramke_b`).
    TDialogRamka(QWidget* rodzic, bool kwadratowa, const ZestawGlifow* glify, const Paleta* paleta, int kolorTla,
                 int kolor, const ListaNazw* jezyk = nullptr);

    // The style of a dialog result, or nullopt for Anuluj.
    std::optional<StylRamki> Styl(int wynik) const;
    // The picture the renderer draws for a style (a null image without sheets).
    static QImage Podglad(StylRamki styl, const ZestawGlifow& glify, const Paleta& paleta, int kolorTla, int kolor);

    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QLabel* Image1;  // bevelled type 1
    QLabel* Image2;  // bevelled type 2
    QLabel* Image3;  // square type 3
    QLabel* Image4;  // square type 1
    QLabel* Image5;  // square type 2
    QPushButton* DialogOK;
    QPushButton* DialogAnuluj;

    void reject() override { done(Anuluj); }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    bool kwadratowa_;
};
