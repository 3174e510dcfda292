// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/paleta.h"

// Entry n names colour number n, the same order as DOMYSLNA_PALETA and the index KolorPalety
// takes, so names and colours pair up by number alone. Each call builds a fresh array, so a caller
// may change its copy freely.
std::array<QString, 16> NazwyKolorowWbudowane()
{
    return {
        QString::fromUtf8("Czarny"),           QString::fromUtf8("Biały"),
        QString::fromUtf8("Czerwony"),         QString::fromUtf8("Turkusowy"),
        QString::fromUtf8("Fioletowy"),        QString::fromUtf8("Ciemny zielony"),
        QString::fromUtf8("Ciemny niebieski"), QString::fromUtf8("Żółty"),
        QString::fromUtf8("Jasny brązowy"),    QString::fromUtf8("Ciemny brązowy"),
        QString::fromUtf8("Różowy"),           QString::fromUtf8("Ciemny szary"),
        QString::fromUtf8("Średni szary"),     QString::fromUtf8("Jasny zielony"),
        QString::fromUtf8("Jasny niebieski"),  QString::fromUtf8("Jasny szary"),
    };
}
