// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

// The donation page lives under the site root given at build time (KALEIDRA_SITE_ROOT); a build
// without one has no donation item or button.
bool DotacjaDostepna();
// The language of the donation page: the chosen code, "pl" when none; any code but "pl", "en"
// and "es" gives "en".
QString KodDotacji(const QString& kodJezyka);
// The page's address (site root, code, "/paypal/kaleidra_app/"), empty without a site root.
QString AdresDotacji(const QString& kodJezyka);
// Opens the page in the desktop's browser; failures are not reported.
void OtworzStroneDotacji(const QString& kodJezyka);
