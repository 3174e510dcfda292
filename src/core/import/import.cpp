// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/import.h"

#include "import/animacja.h"

#include <QFileInfo>

namespace {

struct Rozszerzenie {
    const char* nazwa;
    RodzajWejscia rodzaj;
};

// Looked up against the lowercased suffix; the first entry that matches wins.
const Rozszerzenie ROZSZERZENIA[] = {
    {"qlm", RodzajWejscia::Projekt}, {"petmate", RodzajWejscia::Petmate}, {"c", RodzajWejscia::ZrodloC},
    {"h", RodzajWejscia::ZrodloC},   {"seq", RodzajWejscia::Seq},         {"prg", RodzajWejscia::Prg},
    {"gif", RodzajWejscia::Gif},     {"mp4", RodzajWejscia::Wideo},       {"avi", RodzajWejscia::Wideo},
    {"mkv", RodzajWejscia::Wideo},   {"webm", RodzajWejscia::Wideo},      {"mov", RodzajWejscia::Wideo},
    {"m4v", RodzajWejscia::Wideo},   {"mpg", RodzajWejscia::Wideo},       {"mpeg", RodzajWejscia::Wideo},
    {"ogv", RodzajWejscia::Wideo},
};

}  // namespace

// The suffix is what follows the last dot, so "a.tar.GIF" gives "gif". A name without a suffix, or
// with one not listed, is taken for a picture.
RodzajWejscia RozpoznajWejscie(const QString& sciezka)
{
    const QString r = QFileInfo(sciezka).suffix().toLower();
    for (const Rozszerzenie& e : ROZSZERZENIA)
        if (r == QLatin1String(e.nazwa))
            return e.rodzaj;
    return RodzajWejscia::Obraz;
}

bool ObrazDoDopasowania(RodzajWejscia rodzaj)
{
    return rodzaj == RodzajWejscia::Obraz || rodzaj == RodzajWejscia::Gif || rodzaj == RodzajWejscia::Wideo;
}

// Every kind has a case; the empty string is returned only for values outside the enumeration.
QString NazwaRodzaju(RodzajWejscia rodzaj)
{
    switch (rodzaj) {
    case RodzajWejscia::Projekt: return QStringLiteral("Kaleidra project");
    case RodzajWejscia::Obraz: return QStringLiteral("picture");
    case RodzajWejscia::Gif: return QStringLiteral("GIF");
    case RodzajWejscia::Wideo: return QStringLiteral("video");
    case RodzajWejscia::Petmate: return QStringLiteral("Petmate");
    case RodzajWejscia::ZrodloC: return QStringLiteral("C source");
    case RodzajWejscia::Seq: return QStringLiteral("SEQ");
    case RodzajWejscia::Prg: return QStringLiteral("C64 program");
    }
    return {};
}

// Each side is checked first, so the product cannot grow past 64 bits. For example, 300 x 300
// passes the side check but 90,000 cells are more than MAKS_KOMOREK_IMPORTU.
QString OdmowaOpcji(const OpcjeImportu& opcje)
{
    if (opcje.kolumny < 1 || opcje.wiersze < 1 || opcje.kolumny > MAKS_BOK_IMPORTU || opcje.wiersze > MAKS_BOK_IMPORTU)
        return QStringLiteral("a size of %1 x %2 cells: each side must be 1 to %3")
            .arg(opcje.kolumny)
            .arg(opcje.wiersze)
            .arg(MAKS_BOK_IMPORTU);
    if (std::int64_t(opcje.kolumny) * opcje.wiersze > MAKS_KOMOREK_IMPORTU)
        return QStringLiteral("a size of %1 x %2 cells: at most %3 cells in all")
            .arg(opcje.kolumny)
            .arg(opcje.wiersze)
            .arg(MAKS_KOMOREK_IMPORTU);
    // TLO_AUTO is exempt from the 0–15 range.
    if (opcje.tlo != TLO_AUTO && (opcje.tlo < 0 || opcje.tlo >= LICZBA_KOLOROW))
        return QStringLiteral("background %1: expected 0 to 15").arg(opcje.tlo);
    return {};
}

WynikImportu ImportujPlik(const QString& sciezka, RodzajWejscia rodzaj, const OpcjeImportu& opcje,
                          const TablicaZnakow& tablica, const PostepImportu& postep, const LimityImportu& limity)
{
    // Options are checked only for kinds that are matched against characters; the tool files
    // ignore them.
    if (ObrazDoDopasowania(rodzaj))
        if (const QString odmowa = OdmowaOpcji(opcje); !odmowa.isEmpty())
            return WynikImportu::Blad(BladImportu::ZleOpcje, odmowa);
    // Video goes to FFmpeg with the path before any bytes are read here.
    if (rodzaj == RodzajWejscia::Wideo)
        return ImportujWideo(sciezka, opcje, tablica, postep, limity);
    if (rodzaj == RodzajWejscia::Projekt)
        return WynikImportu::Blad(BladImportu::NieznanyFormat, QStringLiteral("a Kaleidra project is opened, not imported"));
    QByteArray dane;
    // Still pictures may be larger files than tool files and GIFs.
    const std::uint64_t limit = rodzaj == RodzajWejscia::Obraz ? limity.bajtyObrazu : limity.bajtyPliku;
    if (WynikImportu odczyt = CzytajBajty(sciezka, limit, dane); odczyt.blad != BladImportu::Brak)
        return odczyt;
    switch (rodzaj) {
    case RodzajWejscia::Obraz: return ImportujObraz(dane, opcje, tablica, limity);
    case RodzajWejscia::Gif: return ImportujGif(dane, opcje, tablica, postep, limity);
    case RodzajWejscia::Petmate: return CzytajPetmate(dane, limity);
    case RodzajWejscia::ZrodloC: return CzytajZrodloC(dane, limity);
    case RodzajWejscia::Seq: return CzytajSeq(dane, limity);
    case RodzajWejscia::Prg: return CzytajPrg(dane, limity);
    // Both kinds have already returned above, so they never reach this point.
    case RodzajWejscia::Projekt:
    case RodzajWejscia::Wideo: break;
    }
    return WynikImportu::Blad(BladImportu::NieznanyFormat, QStringLiteral("unknown kind of file"));
}

QImage ObrazPodgladu(const QString& sciezka, RodzajWejscia rodzaj, WynikImportu& blad, const LimityImportu& limity)
{
    // `blad` is cleared first, so an earlier result in it never carries over.
    blad = {};
    if (!ObrazDoDopasowania(rodzaj)) {
        blad = WynikImportu::Blad(BladImportu::NieznanyFormat, QStringLiteral("%1 files are read, not converted").arg(NazwaRodzaju(rodzaj)));
        return {};
    }
    QImage obraz;
    // Keeps a copy of the first frame and returns false, so the reader stops after one frame. The
    // copy does not share the reader's screen buffer.
    const KlatkaObrazu pierwsza = [&](const QImage& klatka, std::int32_t) {
        obraz = klatka.copy();
        return false;
    };
    if (rodzaj == RodzajWejscia::Wideo) {
        blad = CzytnikWideo(sciezka, limity)(pierwsza);
    } else {
        QByteArray dane;
        // GIFs share the tool files' byte limit; other pictures use the larger picture limit.
        blad = CzytajBajty(sciezka, rodzaj == RodzajWejscia::Gif ? limity.bajtyPliku : limity.bajtyObrazu, dane);
        if (blad.blad == BladImportu::Brak)
            blad = rodzaj == RodzajWejscia::Gif ? CzytnikGif(dane, limity)(pierwsza) : CzytajObraz(dane, limity, obraz);
    }
    // A reader that ends cleanly without giving a frame, such as a GIF with no image, counts as
    // damaged.
    if (blad.blad == BladImportu::Brak && obraz.isNull())
        blad = WynikImportu::Blad(BladImportu::Uszkodzony, QStringLiteral("the file holds no picture"));
    return blad.blad == BladImportu::Brak ? obraz : QImage();
}
