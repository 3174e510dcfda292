// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "settings/podklady.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;

// The reference picture dialog (form "DialogPodkladu"): the picture file (typed or chosen with
// "Wybierz…"), its opacity in percent, and "Usuń" to have none. It changes nothing: OK closes with
// Accepted and `wynik()` holds the reference (nullopt: none).
class TDialogPodkladu : public QDialog {
    Q_OBJECT
public:
    TDialogPodkladu(QWidget* rodzic, const std::optional<PodkladDokumentu>& podklad);

    std::optional<PodkladDokumentu> wynik() const;

    QLabel* LabelPlik;
    QLineEdit* EditPlik;
    QPushButton* BWybierz;
    QLabel* LabelKrycie;
    QSlider* SliderKrycie;
    QSpinBox* SpinKrycie;
    QPushButton* BUsun;
    QPushButton* BAnuluj;
    QPushButton* BOK;
};
