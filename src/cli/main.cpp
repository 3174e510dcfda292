// SPDX-License-Identifier: GPL-3.0-or-later
// kaleidra-cli: Kaleidra's documents from the command line, for people with many works and for scripts.

#include "display/zestawglifow.h"
#include "export/formaty.h"
#include "export/opisjson.h"
#include "files/dokumentpliki.h"
#include "files/folderdanych.h"
#include "files/tablicaznakow.h"
#include "import/import.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

const char* const UZYCIE =
    "Usage:\n"
    "  kaleidra-cli info FILE.qlm\n"
    "      Prints the document as one JSON object.\n"
    "  kaleidra-cli convert IN.qlm OUT.qlm\n"
    "      Reads the document and writes it again.\n"
    "  kaleidra-cli convert IN.qlm OUT.png|OUT.bmp|OUT.jpg [options]\n"
    "      Writes the picture of one frame as the editor exports it: background, border,\n"
    "      the cells of the visible layers, no grid.\n"
    "      --frame N     frame to draw, counted from 1 (default 1)\n"
    "      --zoom 1|2|3  cell size 8, 16 or 24 pixels (default 1)\n"
    "      --no-border   leave the border out (drawn by default)\n"
    "      --shifted     use the shifted (lower case) character set\n"
    "      The character table is tablica_znakow.cbf from the data folder when the user put\n"
    "      one there, else the one shipped with this program (setup/ beside it, or\n"
    "      share/kaleidra/ where it is installed).\n"
    "  kaleidra-cli convert IN.qlm OUT.gif|OUT.avi|OUT.mp4 [options]\n"
    "      Writes every frame of the animation, each shown for its own time, drawn as the\n"
    "      pictures above (--zoom, --no-border, --shifted). A progress line goes to standard\n"
    "      error when it is a terminal.\n"
    "  kaleidra-cli convert IN.qlm OUT.prg|OUT.seq|OUT.asm [options]\n"
    "      Output for a real C64: a program that shows the animation (.prg), the PETSCII\n"
    "      stream that prints one frame (.seq), or assembler data (.asm), of the 40 x 25 screen.\n"
    "      --origin COL,ROW  the document cell at the screen's top-left corner, counted from 0\n"
    "                        (default 0,0)\n"
    "      --shifted         use the shifted (lower case) character set\n"
    "      --frame N         the frame a .seq prints, counted from 1 (default 1)\n"
    "      --assembler ca65|acme\n"
    "                        the assembler an .asm is written for (default ca65)\n"
    "      A .prg whose next frame cannot be written on the C64 within the time of the one\n"
    "      shown is still written; a warning on standard error names the frames that stay\n"
    "      on screen longer.\n"
    "  kaleidra-cli import IN OUT.qlm [options]\n"
    "      Brings a picture, an animation or another tool's file in as a document.\n"
    "      IN is a picture (.png, .jpg, .bmp ...), a GIF (animated or not) or a video\n"
    "      (.mp4, .avi, .mkv, .webm, .mov ...), each turned into characters: every cell gets\n"
    "      the character and colour closest to the picture; or a Petmate file (.petmate),\n"
    "      C source arrays of a PETSCII editor (.c), a C64 SEQ stream (.seq) or a program\n"
    "      written by Kaleidra (.prg), read as they are. Options for pictures and videos:\n"
    "      --cols N, --rows N    the size in cells (default 40 x 25); the picture is fitted\n"
    "                            with its aspect kept, the rest is background\n"
    "      --background N|auto   the background colour 0-15, or the one that fits the\n"
    "                            picture best (default auto)\n"
    "      --shifted             match the shifted (lower case) character set\n"
    "      --dither              ordered dithering: tones between two colours become a mix\n"
    "      convert takes these inputs too, with the same options.\n"
    "  kaleidra-cli --help\n"
    "      Shows this text.\n"
    "  kaleidra-cli --version\n"
    "      Prints the version.\n"
    "\n"
    "Options may stand anywhere after the command; \"--\" ends them, so a file name that\n"
    "starts with \"-\" can follow it.\n"
    "Errors give exit status 1 and one line on standard error; nothing is written then.\n";

void Wypisz(FILE* f, const QString& tekst)
{
    const QByteArray b = tekst.toUtf8();
    std::fwrite(b.constData(), 1, std::size_t(b.size()), f);
}

int Blad(const QString& tekst)
{
    Wypisz(stderr, "kaleidra-cli: " + tekst + u'\n');
    return 1;
}

// A usage error: one line and where to look.
int BladUzycia(const QString& tekst)
{
    return Blad(tekst + " (see kaleidra-cli --help)");
}

// A file name as the system gave it. Names whose bytes are not text in the system's encoding
// cannot be handed to the file functions unchanged, so they are refused rather than altered.
struct Argument {
    QString tekst;
    bool wiernyNazwie = true;  // the name's bytes come back unchanged from `tekst`
};

std::optional<QString> Sciezka(const Argument& a)
{
    if (!a.wiernyNazwie) {
        Blad(QString("cannot use the file name \"%1\": its bytes are not valid in the system's encoding").arg(a.tekst));
        return std::nullopt;
    }
    return a.tekst;
}

// The reader's codes in the tool's own words: its messages are English whatever language the editor
// is set to.
QString OpisBleduQlm(BladQlm blad, const QString& sciezka)
{
    switch (blad) {
    case BladQlm::E001: return QString("not a Kaleidra project: %1 (E001)").arg(sciezka);
    case BladQlm::E002: return QString("cannot read %1: it was saved by a newer version of Kaleidra (E002)").arg(sciezka);
    case BladQlm::E003:
        return QString("cannot read %1: the file is damaged (it ends too early or describes an impossible document) (E003)")
            .arg(sciezka);
    case BladQlm::Brak: break;
    }
    return QString("cannot read %1").arg(sciezka);
}

// Reads a project file through the core's reader; on failure prints the reason and returns nullptr.
std::unique_ptr<c64kvfile> Wczytaj(const QString& sciezka)
{
    WynikOdczytu odczyt = WczytajPlikDokumentu(sciezka);
    if (odczyt.udany())
        return std::move(odczyt.dokument);
    switch (odczyt.powod) {
    case PowodOdczytu::NieMaPliku: Blad(QString("no such file: %1").arg(sciezka)); break;
    case PowodOdczytu::NieZwyklyPlik: Blad(QString("not a regular file: %1").arg(sciezka)); break;
    case PowodOdczytu::ZaDuzy: Blad(odczyt.bladSystemu); break;
    case PowodOdczytu::BladSystemu: Blad(QString("cannot read %1: %2").arg(sciezka, odczyt.bladSystemu)); break;
    case PowodOdczytu::Brak: Blad(OpisBleduQlm(odczyt.blad, sciezka)); break;
    }
    return nullptr;
}

int Info(const QString& sciezka)
{
    const auto d = Wczytaj(sciezka);
    if (!d)
        return 1;
    QFile wyjscie;
    if (!wyjscie.open(stdout, QIODevice::WriteOnly) || !ZapiszOpisJson(*d, wyjscie) || !wyjscie.flush())
        return Blad("cannot write the standard output");
    return 0;
}

// The options of `convert`: each sets a value of the export job; the table of formats says which
// of them a format takes.
// Options of pictures and videos turned into characters, past the export table's bits.
enum OpcjaImportu : unsigned {
    OPCJA_KOLUMNY = 1u << 16,
    OPCJA_WIERSZE = 1u << 17,
    OPCJA_TLO = 1u << 18,
    OPCJA_DITHERING = 1u << 19,
};
// Pictures and videos turned into characters take these; other tools' files none.
constexpr unsigned OPCJE_IMPORTU = OPCJA_KOLUMNY | OPCJA_WIERSZE | OPCJA_TLO | OPCJA_SHIFTED | OPCJA_DITHERING;

struct OpcjeKonwersji {
    unsigned podane = 0;  // OpcjaEksportu and OpcjaImportu bits of the options given
    ZadanieEksportu zadanie;
    OpcjeImportu importu;  // --shifted is kept in `zadanie` only
};

struct OpisOpcji {
    const char* nazwa;
    unsigned opcja;
    const char* wartosc;  // what the value is, for the message; nullptr when the option takes none
    const char* zla;      // the message for an unacceptable value %1
    // Sets the option from `wartosc`; false when it is not acceptable.
    bool (*ustaw)(OpcjeKonwersji& o, const QString& wartosc);
};

bool LiczbaOd(const QString& t, int od, int doIlu, int& wynik)
{
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n < od || n > doIlu)
        return false;
    wynik = n;
    return true;
}

const OpisOpcji OPCJE[] = {
    {"--frame", OPCJA_KLATKA, "a number", "bad frame number \"%1\" (frames count from 1)",
     [](OpcjeKonwersji& o, const QString& w) {
         ZadanieEksportu& z = o.zadanie;
         int n = 0;
         if (!LiczbaOd(w, 1, INT32_MAX, n))
             return false;
         z.scena.aktualnaKlatka = n - 1;
         return true;
     }},
    {"--zoom", OPCJA_ZOOM, "a number", "bad zoom \"%1\" (expected 1, 2 or 3)",
     [](OpcjeKonwersji& o, const QString& w) {
         ZadanieEksportu& z = o.zadanie;
         int n = 0;
         if (!LiczbaOd(w, 1, 3, n))
             return false;
         z.widok.ustawPowiekszenie(n);
         return true;
     }},
    {"--no-border", OPCJA_RAMKA, nullptr, nullptr,
     [](OpcjeKonwersji& o, const QString&) {
         ZadanieEksportu& z = o.zadanie;
         z.widok.ramka = false;
         return true;
     }},
    {"--shifted", OPCJA_SHIFTED, nullptr, nullptr,
     [](OpcjeKonwersji& o, const QString&) {
         ZadanieEksportu& z = o.zadanie;
         z.scena.zestawShifted = true;
         return true;
     }},
    {"--origin", OPCJA_POCZATEK, "COL,ROW", "bad origin \"%1\" (expected COL,ROW counted from 0)",
     [](OpcjeKonwersji& o, const QString& w) {
         ZadanieEksportu& z = o.zadanie;
         const QStringList czesci = w.split(u',');
         return czesci.size() == 2 && LiczbaOd(czesci[0], 0, INT32_MAX, z.kolumna)
             && LiczbaOd(czesci[1], 0, INT32_MAX, z.wiersz);
     }},
    {"--assembler", OPCJA_ASEMBLER, "ca65|acme", "bad assembler \"%1\" (expected ca65 or acme)",
     [](OpcjeKonwersji& o, const QString& w) {
         if (w != "ca65" && w != "acme")
             return false;
         o.zadanie.skladnia = w == "acme" ? SkladniaAsm::Acme : SkladniaAsm::Ca65;
         return true;
     }},
    {"--cols", OPCJA_KOLUMNY, "a number", "bad column count \"%1\" (expected 1 to 1024)",
     [](OpcjeKonwersji& o, const QString& w) { return LiczbaOd(w, 1, MAKS_BOK_IMPORTU, o.importu.kolumny); }},
    {"--rows", OPCJA_WIERSZE, "a number", "bad row count \"%1\" (expected 1 to 1024)",
     [](OpcjeKonwersji& o, const QString& w) { return LiczbaOd(w, 1, MAKS_BOK_IMPORTU, o.importu.wiersze); }},
    {"--background", OPCJA_TLO, "a colour", "bad background \"%1\" (expected 0 to 15 or auto)",
     [](OpcjeKonwersji& o, const QString& w) {
         if (w == "auto") {
             o.importu.tlo = TLO_AUTO;
             return true;
         }
         return LiczbaOd(w, 0, 15, o.importu.tlo);
     }},
    {"--dither", OPCJA_DITHERING, nullptr, nullptr,
     [](OpcjeKonwersji& o, const QString&) {
         o.importu.dithering = true;
         return true;
     }},
};

// The character table, looked for as the editor looks for it: the user's own in the data folder,
// else the shipped one. Empty after a message naming every place looked in.
QString SciezkaTablicy()
{
    const MiejscaDanych dane = MiejscaDanychProgramu();
    const QString nazwa = QString::fromLatin1(PLIK_TABLICY_ZNAKOW);
    const QString sciezka = dane.Znajdz(nazwa);
    if (sciezka.isEmpty())
        Blad(QString("cannot find the character table %1 (looked in %2)").arg(nazwa, dane.foldery().join(", ")));
    return sciezka;
}

// The character table read from `sciezka` and the sheets built from it.
OdczytTablicy BudujGlify(ZestawGlifow& glify, const QString& sciezka, int wielkoscZnaku, int kolorTla)
{
    TablicaZnakow tablica;
    OdczytTablicy odczyt = WczytajTablice(sciezka, tablica);
    if (odczyt && !glify.BudujZnaki(tablica, wielkoscZnaku, DOMYSLNA_PALETA, kolorTla))
        odczyt.wynik = WynikTablicy::BladBudowy;
    return odczyt;
}

// Progress of a long write on one line of standard error, only when a person watches it there.
class Postep {
public:
    Postep() : terminal_(isatty(STDERR_FILENO) == 1) {}
    PostepEksportu funkcja()
    {
        if (!terminal_)
            return {};
        return [this](int zrobione, int wszystkie) {
            Wypisz(stderr, QString("\rframe %1 of %2").arg(zrobione).arg(wszystkie));
            std::fflush(stderr);
            pokazany_ = true;
            return true;
        };
    }
    // Ends the line before a message follows it.
    void Zakoncz()
    {
        if (pokazany_)
            Wypisz(stderr, "\n");
        pokazany_ = false;
    }

private:
    bool terminal_;
    bool pokazany_ = false;
};

QString ZnaneRozszerzenia()
{
    QStringList r;
    for (const FormatEksportu& f : FormatyEksportu())
        for (const char* rozszerzenie : f.rozszerzenia)
            r << QString(".") + rozszerzenie;
    return r.join(", ");
}

// Splits the arguments after the command into options and operands; "--" ends the options.
bool CzytajOpcje(const std::vector<Argument>& argumenty, OpcjeKonwersji& opcje, std::vector<Argument>& operandy)
{
    bool koniecOpcji = false;
    for (std::size_t i = 0; i < argumenty.size(); ++i) {
        const QString& a = argumenty[i].tekst;
        if (koniecOpcji || !a.startsWith('-') || a == "-") {
            operandy.push_back(argumenty[i]);
            continue;
        }
        if (a == "--") {
            koniecOpcji = true;
            continue;
        }
        const OpisOpcji* opis = nullptr;
        for (const OpisOpcji& o : OPCJE)
            if (a == o.nazwa)
                opis = &o;
        if (!opis) {
            BladUzycia(QString("unknown option \"%1\"").arg(a));
            return false;
        }
        QString wartosc;
        if (opis->wartosc) {
            if (i + 1 >= argumenty.size()) {
                BladUzycia(QString("%1 needs %2").arg(a, opis->wartosc));
                return false;
            }
            wartosc = argumenty[++i].tekst;
        }
        if (!opis->ustaw(opcje, wartosc)) {
            BladUzycia(QString(opis->zla).arg(wartosc));
            return false;
        }
        opcje.podane |= opis->opcja;
    }
    return true;
}

// A picture, animation or other tool's file read through the core's import, with `o.importu` (the
// options given; --shifted among them). On failure prints the reason and returns nullptr. A file
// that brings its own character set sets it for the outputs that draw characters.
std::unique_ptr<c64kvfile> Importuj(const QString& sciezka, RodzajWejscia rodzaj, OpcjeKonwersji& o)
{
    OpcjeImportu opcje = o.importu;
    opcje.shifted = o.zadanie.scena.zestawShifted;
    TablicaZnakow tablica;
    if (ObrazDoDopasowania(rodzaj)) {
        const QString plikTablicy = SciezkaTablicy();
        if (plikTablicy.isEmpty())
            return nullptr;
        const OdczytTablicy odczyt = WczytajTablice(plikTablicy, tablica);
        if (!odczyt) {
            Blad(OpisOdczytu(odczyt, plikTablicy));
            return nullptr;
        }
    }
    Postep postep;
    WynikImportu w = ImportujPlik(sciezka, rodzaj, opcje, tablica, postep.funkcja());
    postep.Zakoncz();
    if (w.udany()) {
        o.zadanie.scena.zestawShifted = o.zadanie.scena.zestawShifted || w.shifted;
        return std::move(w.dokument);
    }
    switch (w.powod) {
    case PowodOdczytu::NieMaPliku: Blad(QString("no such file: %1").arg(sciezka)); break;
    case PowodOdczytu::NieZwyklyPlik: Blad(QString("not a regular file: %1").arg(sciezka)); break;
    case PowodOdczytu::ZaDuzy: Blad(w.tekst); break;
    case PowodOdczytu::BladSystemu: Blad(QString("cannot read %1: %2").arg(sciezka, w.tekst)); break;
    case PowodOdczytu::Brak: Blad(QString("cannot import %1: %2").arg(sciezka, w.tekst)); break;
    }
    return nullptr;
}

// The input of `convert`: a project, or anything `import` takes.
std::unique_ptr<c64kvfile> WczytajWejscie(const QString& sciezka, OpcjeKonwersji& o)
{
    const RodzajWejscia rodzaj = RozpoznajWejscie(sciezka);
    return rodzaj == RodzajWejscia::Projekt ? Wczytaj(sciezka) : Importuj(sciezka, rodzaj, o);
}

// The options an input takes besides the output's: those of pictures and videos turned into characters.
unsigned OpcjeWejscia(const QString& sciezka)
{
    return ObrazDoDopasowania(RozpoznajWejscie(sciezka)) ? OPCJE_IMPORTU : 0;
}

int Konwertuj(const std::vector<Argument>& argumenty)
{
    OpcjeKonwersji opcje;
    std::vector<Argument> operandy;
    if (!CzytajOpcje(argumenty, opcje, operandy))
        return 1;
    if (operandy.size() != 2)
        return BladUzycia("convert takes an input and an output file");
    const auto wejscie = Sciezka(operandy[0]);
    const auto wyjscie = Sciezka(operandy[1]);
    if (!wejscie || !wyjscie)
        return 1;
    const QString rozszerzenie = QFileInfo(*wyjscie).suffix().toLower();
    const FormatEksportu* format = FormatRozszerzenia(rozszerzenie);
    if (!format)
        return Blad(QString("unknown output extension \"%1\" (expected %2)")
                        .arg(rozszerzenie.isEmpty() ? QString() : "." + rozszerzenie, ZnaneRozszerzenia()));
    if (const unsigned obce = opcje.podane & ~(format->opcje | OpcjeWejscia(*wejscie))) {
        for (const OpisOpcji& o : OPCJE)
            if (obce & o.opcja)
                return BladUzycia(QString("%1 does not apply to .%2 output").arg(o.nazwa, rozszerzenie));
    }
    const auto d = WczytajWejscie(*wejscie, opcje);
    if (!d)
        return 1;
    ZadanieEksportu& zadanie = opcje.zadanie;
    zadanie.scena.dokument = d.get();
    zadanie.scena.paleta = &DOMYSLNA_PALETA;
    // What cannot be made is refused before the character table is even read.
    if (const WynikFormatu odmowa = format->sprawdz ? format->sprawdz(zadanie) : WynikFormatu{}; !odmowa.ok())
        return Blad(odmowa.tekst);
    ZestawGlifow glify;
    if (format->rysowany()) {
        const QString tablica = SciezkaTablicy();
        if (tablica.isEmpty())
            return 1;
        if (const OdczytTablicy odczyt = BudujGlify(glify, tablica, zadanie.widok.wielkoscZnaku, d->kolorTla); !odczyt)
            return Blad(OpisOdczytu(odczyt, tablica));
        zadanie.scena.glify = &glify;
    }
    Postep postep;
    const WynikFormatu wynik = ZapiszFormat(*format, zadanie, *wyjscie,
                                            format->grupa == GrupaFormatu::Animacja ? postep.funkcja() : PostepEksportu{});
    postep.Zakoncz();
    // A warning of a written file goes to standard error too; it does not fail the command.
    if (!wynik.tekst.isEmpty())
        Wypisz(stderr, "kaleidra-cli: " + wynik.tekst + u'\n');
    return wynik.ok() ? 0 : 1;
}

int Import(const std::vector<Argument>& argumenty)
{
    OpcjeKonwersji opcje;
    std::vector<Argument> operandy;
    if (!CzytajOpcje(argumenty, opcje, operandy))
        return 1;
    if (operandy.size() != 2)
        return BladUzycia("import takes an input and an output file");
    const auto wejscie = Sciezka(operandy[0]);
    const auto wyjscie = Sciezka(operandy[1]);
    if (!wejscie || !wyjscie)
        return 1;
    if (QFileInfo(*wyjscie).suffix().toLower() != "qlm")
        return BladUzycia("import writes a .qlm document (convert writes the other formats)");
    const RodzajWejscia rodzaj = RozpoznajWejscie(*wejscie);
    if (rodzaj == RodzajWejscia::Projekt)
        return BladUzycia(QString("%1 is a Kaleidra project already (convert reads and writes those)").arg(*wejscie));
    if (const unsigned obce = opcje.podane & ~OpcjeWejscia(*wejscie)) {
        for (const OpisOpcji& o : OPCJE)
            if (obce & o.opcja)
                return BladUzycia(QString("%1 does not apply to %2 input").arg(o.nazwa, NazwaRodzaju(rodzaj)));
    }
    const auto d = Importuj(*wejscie, rodzaj, opcje);
    if (!d)
        return 1;
    if (const WynikZapisu wynik = ZapiszPlikDokumentu(*d, *wyjscie); !wynik.zapisano)
        return Blad(QString("cannot write %1: %2").arg(*wyjscie, wynik.bladSystemu));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // For applicationDirPath (the shipped data beside the program) and the image-format plugins.
    QCoreApplication aplikacja(argc, argv);
    // Errors are one line of ours; the libraries' own warnings (an image plugin's complaint about a
    // failed write, say) would only add noise to it.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    std::vector<Argument> argumenty;
    for (int i = 1; i < argc; ++i) {
        const QByteArray bajty(argv[i]);
        Argument a{QFile::decodeName(bajty)};
        a.wiernyNazwie = QFile::encodeName(a.tekst) == bajty;
        argumenty.push_back(a);
    }
    if (argumenty.empty())
        return BladUzycia("no command given");
    const QString polecenie = argumenty.front().tekst;
    argumenty.erase(argumenty.begin());
    if (polecenie == "--help" || polecenie == "-h" || polecenie == "help") {
        Wypisz(stdout, UZYCIE);
        return 0;
    }
    if (polecenie == "--version") {
#ifdef KALEIDRA_WERSJA
        Wypisz(stdout, "kaleidra-cli " KALEIDRA_WERSJA "\n");
#else
        Wypisz(stdout, "kaleidra-cli " KALEIDRA_WERSJA_PROJEKTU "\n");
#endif
        return 0;
    }
    if (polecenie == "info") {
        const bool koniecOpcji = !argumenty.empty() && argumenty.front().tekst == "--";
        if (koniecOpcji)
            argumenty.erase(argumenty.begin());
        if (argumenty.size() != 1 || (!koniecOpcji && argumenty[0].tekst.startsWith('-') && argumenty[0].tekst != "-"))
            return BladUzycia("info takes one file");
        const auto sciezka = Sciezka(argumenty[0]);
        return sciezka ? Info(*sciezka) : 1;
    }
    if (polecenie == "convert")
        return Konwertuj(argumenty);
    if (polecenie == "import")
        return Import(argumenty);
    return BladUzycia(QString("unknown command \"%1\"").arg(polecenie));
}
