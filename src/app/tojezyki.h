// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "base/listanazw.h"

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

// The language chooser (form "OJezyki"): the installed language files by their display names.
class TOJezyki : public QDialog {
    Q_OBJECT
public:
    // Reads the display names from `sciezkaNazw` ("lang_def.cdf") when it exists.
    TOJezyki(const QString& sciezkaNazw, QWidget* rodzic);

    QStringList plikiJezykow;  // "lang_xx.lng" names, filled by the caller
    ListaNazw nazwyJezykow;    // code=display name

    QListWidget* lista;
    QPushButton* sBitBtn1;  // Cancel
    QPushButton* sBitBtn2;  // OK

    // Fills the list: Polish first, then one item per language file; selects the stored choice.
    void WypelnijJezyki();
    // OK: stores the chosen code (or forgets it for Polish) and closes.
    void sBitBtn2Click();
};
