// SPDX-License-Identifier: GPL-3.0-or-later
// Still pictures through Qt's readers (PNG, JPEG, BMP and the other formats of its plugins).
#include "import/animacja.h"

#include <QBuffer>
#include <QImageReader>

WynikImportu CzytajObraz(const QByteArray& dane, const LimityImportu& limity, QImage& obraz)
{
    if (std::uint64_t(dane.size()) > limity.bajtyObrazu)
        return WynikImportu::Blad(BladImportu::ZaDuzy, QStringLiteral("the picture file is too large to import"));
    QBuffer bufor;
    bufor.setData(dane);
    bufor.open(QIODevice::ReadOnly);
    QImageReader czytnik(&bufor);
    // Photos are stored turned as the camera was held; they come in upright.
    czytnik.setAutoTransform(true);
    if (!czytnik.canRead())
        return WynikImportu::Blad(BladImportu::NieznanyFormat, QStringLiteral("not a picture this program can read"));
    // The size from the header, checked before the pixels are decoded.
    const QSize rozmiar = czytnik.size();
    if (!rozmiar.isValid() || rozmiar.isEmpty())
        return WynikImportu::Blad(BladImportu::Uszkodzony, QStringLiteral("the picture gives no valid size"));
    if (std::uint64_t(rozmiar.width()) * std::uint64_t(rozmiar.height()) > limity.pikseleObrazu)
        return WynikImportu::Blad(BladImportu::ZaDuzy, QStringLiteral("the picture is too large to import (%1 x %2 pixels)")
                                                           .arg(rozmiar.width())
                                                           .arg(rozmiar.height()));
    if (!czytnik.read(&obraz) || obraz.isNull())
        return WynikImportu::Blad(BladImportu::Uszkodzony,
                                  QStringLiteral("the picture cannot be read: %1").arg(czytnik.errorString()));
    return {};
}

WynikImportu ImportujObraz(const QByteArray& dane, const OpcjeImportu& opcje, const TablicaZnakow& tablica,
                           const LimityImportu& limity)
{
    QImage obraz;
    if (WynikImportu odczyt = CzytajObraz(dane, limity, obraz); odczyt.blad != BladImportu::Brak)
        return odczyt;
    return ZbudujAnimacje(
        [&](const KlatkaObrazu& klatka) {
            klatka(obraz, kvklatka::DOMYSLNY_CZAS);
            return WynikImportu{};
        },
        opcje, tablica, {}, limity);
}
