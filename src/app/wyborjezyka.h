// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

// The language the user chose, kept in the user's settings store ("lang"); empty for Polish.
QString WybranyJezyk();
void ZapiszWybranyJezyk(const QString& kod);
