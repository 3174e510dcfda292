// SPDX-License-Identifier: GPL-3.0-or-later
// Video files, read by the video module over the bytes of a regular file opened here.
#include "export/modulwideo.h"
#include "import/animacja.h"

#include <algorithm>

namespace {

// Fetches the video module on each call and maps its error kinds onto import errors. A missing
// module reports an unknown format with the module's reason. Only "no error" gives an empty
// result. "Too large" and "unknown format" keep their kind, and every other case ends as damaged,
// with the module's text.
WynikImportu CzytajKlatkiWideo(const BajtyWideo& bajty, std::uint64_t rozmiar, const LimityImportu& limity,
                               const KlatkaObrazu& klatka)
{
    QString powod;
    const InterfejsWideo* modul = ModulWideo(powod);
    if (!modul)
        return WynikImportu::Blad(BladImportu::NieznanyFormat, powod);
    // The module gets the per-picture and total pixel limits and pulls bytes through `bajty` on
    // demand, so the file is never read into one buffer here.
    const WynikWideo w = modul->czytaj(bajty, rozmiar, limity.pikseleObrazu, limity.pikseleRazem, klatka);
    switch (w.blad) {
    case BladWideo::Brak: return {};
    case BladWideo::ZaDuzy: return WynikImportu::Blad(BladImportu::ZaDuzy, w.tekst);
    case BladWideo::NieznanyFormat: return WynikImportu::Blad(BladImportu::NieznanyFormat, w.tekst);
    case BladWideo::Uszkodzony: break;
    }
    return WynikImportu::Blad(BladImportu::Uszkodzony, w.tekst);
}

}  // namespace

CzytnikKlatek CzytnikWideo(const QString& sciezka, const LimityImportu& limity)
{
    // The returned reader holds the path and limits by value and reopens the file on every call,
    // so it stays usable after this function returns. A failed open reports a file error carrying
    // the file's reason.
    return [sciezka, limity](const KlatkaObrazu& klatka) {
        OtwartyPlik plik(sciezka);
        if (!plik.otwarty()) {
            WynikImportu w = WynikImportu::Blad(BladImportu::Plik, plik.blad());
            w.powod = plik.powod();
            return w;
        }
        // The byte source refers to `plik` by reference, so it is valid only while this call runs
        // and the file is open.
        const BajtyWideo bajty = [&](std::uint64_t od, std::uint64_t ile) { return plik.czytaj(od, ile); };
        return CzytajKlatkiWideo(bajty, plik.rozmiar(), limity, klatka);
    };
}

WynikImportu ImportujWideo(const QString& sciezka, const OpcjeImportu& opcje, const TablicaZnakow& tablica,
                           const PostepImportu& postep, const LimityImportu& limity)
{
    return ZbudujAnimacje(CzytnikWideo(sciezka, limity), opcje, tablica, postep, limity);
}

WynikImportu ImportujWideo(const QByteArray& dane, const OpcjeImportu& opcje, const TablicaZnakow& tablica,
                           const PostepImportu& postep, const LimityImportu& limity)
{
    // The reader captures `dane` and `limity` by reference, so it is usable only while this call
    // is running.
    return ZbudujAnimacje(
        [&](const KlatkaObrazu& klatka) {
            // An offset at or past the end gives an empty array, and a count is clipped to what is
            // left. For example, with 100 bytes, od 90 and ile 20 give the last 10 bytes.
            const BajtyWideo bajty = [&](std::uint64_t od, std::uint64_t ile) -> std::optional<QByteArray> {
                if (od >= std::uint64_t(dane.size()))
                    return QByteArray();
                return dane.mid(qsizetype(od), qsizetype(std::min<std::uint64_t>(ile, std::uint64_t(dane.size()) - od)));
            };
            return CzytajKlatkiWideo(bajty, std::uint64_t(dane.size()), limity, klatka);
        },
        opcje, tablica, postep, limity);
}
