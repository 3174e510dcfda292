// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/animacja.h"

WynikImportu ImportujWideo(const QString&, const OpcjeImportu&, const TablicaZnakow&, const PostepImportu&,
                           const LimityImportu&)
{
    return WynikImportu::Blad(BladImportu::NieznanyFormat, QStringLiteral("video import is not built yet"));
}
