// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

// Qt's own texts (file, colour and question dialogs, standard buttons) in the chosen language:
// loads "qtbase_<code>" from Qt's translations folder in place of the one loaded before. An empty
// code is Polish, the interface's own language. Answers false when Qt has no translation for the
// code (then Qt speaks English).
bool ZaladujTlumaczeniaQt(const QString& kodJezyka);
