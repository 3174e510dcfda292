// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringList>

// The built-in Polish message table: Name=Value lines, key first.
QStringList TekstyWbudowane();
