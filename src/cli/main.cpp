// kaleidra-cli: Kaleidra's documents from the command line, for people with many works and for scripts.

#include "display/ekran.h"
#include "files/listanazw.h"
#include "files/plikqlm.h"
#include "text/jezykwbudowany.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <cstdio>
#include <memory>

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
    "      The character table is read from setup/tablica_znakow.cbf beside this program,\n"
    "      else from the data folder.\n"
    "  kaleidra-cli --help\n"
    "      Shows this text.\n"
    "\n"
    "Errors give exit status 1 and one line on standard error; nothing is written then.\n";

void Wypisz(FILE* f, const QString& tekst)
{
    const QByteArray b = tekst.toUtf8();
    std::fwrite(b.constData(), 1, std::size_t(b.size()), f);
}

int Blad(const QString& tekst)
{
    Wypisz(stderr, tekst + u'\n');
    return 1;
}

// Reads a project file; on failure prints the reason and returns nullptr.
std::unique_ptr<c64kvfile> Wczytaj(const QString& sciezka)
{
    QFile plik(sciezka);
    if (!QFileInfo(sciezka).isFile()) {
        Blad(QString("kaleidra-cli: no such file: %1").arg(sciezka));
        return nullptr;
    }
    if (!plik.open(QIODevice::ReadOnly)) {
        Blad(QString("kaleidra-cli: cannot read %1: %2").arg(sciezka, plik.errorString()));
        return nullptr;
    }
    auto dokument = std::make_unique<c64kvfile>(1, 1);
    if (const BladQlm blad = WczytajDokument(*dokument, plik); blad != BladQlm::Brak) {
        const QString kod = KodBledu(blad);
        Blad(kod + ": " + ListaNazw(TekstyWbudowane()).wartosc(kod));
        return nullptr;
    }
    return dokument;
}

QString Json(const QString& t)
{
    QString w = "\"";
    for (const QChar z : t) {
        switch (z.unicode()) {
        case '"': w += "\\\""; break;
        case '\\': w += "\\\\"; break;
        case '\n': w += "\\n"; break;
        case '\r': w += "\\r"; break;
        case '\t': w += "\\t"; break;
        default:
            if (z.unicode() < 0x20)
                w += QString("\\u%1").arg(z.unicode(), 4, 16, QChar('0'));
            else
                w += z;
        }
    }
    return w + u'"';
}

QString JsonBool(bool b) { return b ? "true" : "false"; }

int Info(const QStringList& argumenty)
{
    if (argumenty.size() != 1)
        return Blad("kaleidra-cli: info takes one file\n" + QString(UZYCIE));
    const auto d = Wczytaj(argumenty[0]);
    if (!d)
        return 1;
    QStringList rekordy;
    for (std::int32_t i = 0; i < d->liczbaObiektow(); ++i) {
        const kvobiekt& o = *d->obiekt(i);
        rekordy << QString("[%1,%2,%3]").arg(Json(o.tekst1), Json(o.tekst2), Json(o.tekst3));
    }
    QStringList klatki;
    for (std::int32_t k = 0; k < d->liczbaKlatek(); ++k) {
        const kvklatka& kl = *d->klatka(k);
        QStringList warstwy;
        for (std::int32_t w = 0; w < kl.liczbaWarstw(); ++w) {
            const kvwarstwa& wa = *kl.warstwa(w);
            qint64 zapisane = 0;
            for (const kvznak& z : wa.znaki())
                zapisane += z.maZnak();
            warstwy << QString("{\"name\":%1,\"hidden\":%2,\"locked\":%3,\"cells\":%4}")
                           .arg(Json(wa.nazwa), JsonBool(wa.niewidoczna), JsonBool(wa.zablokowana))
                           .arg(zapisane);
        }
        klatki << QString("{\"time\":%1,\"layers\":[%2]}").arg(kl.czas).arg(warstwy.join(','));
    }
    Wypisz(stdout, QString("{\"width\":%1,\"height\":%2,\"border\":%3,\"background\":%4,"
                           "\"author\":%5,\"name\":%6,\"date\":%7,\"records\":[%8],\"frames\":[%9]}\n")
                       .arg(d->szerokosc())
                       .arg(d->wysokosc())
                       .arg(d->kolorRamki)
                       .arg(d->kolorTla)
                       .arg(Json(d->autor), Json(d->nazwa), Json(d->data), rekordy.join(','),
                            klatki.join(',')));
    return 0;
}

// Writes `bajty` to `sciezka` through a temporary file, so a failure leaves no half-written file.
int ZapiszPlik(const QString& sciezka, const QByteArray& bajty)
{
    QSaveFile plik(sciezka);
    if (!plik.open(QIODevice::WriteOnly) || plik.write(bajty) != bajty.size() || !plik.commit())
        return Blad(QString("kaleidra-cli: cannot write %1: %2").arg(sciezka, plik.errorString()));
    return 0;
}

struct OpcjeObrazu {
    int klatka = 1;  // 1-based, as users count
    WidokEkranu widok{8, true, false};
    bool shifted = false;
};

// Reads the picture options; on a bad one prints why and returns false.
bool CzytajOpcje(QStringList& argumenty, OpcjeObrazu& opcje, bool& sa)
{
    sa = false;
    QStringList reszta;
    for (int i = 0; i < argumenty.size(); ++i) {
        const QString a = argumenty[i];
        if (!a.startsWith("--")) {
            reszta << a;
            continue;
        }
        sa = true;
        if (a == "--no-border") {
            opcje.widok.ramka = false;
        } else if (a == "--shifted") {
            opcje.shifted = true;
        } else if (a == "--frame" || a == "--zoom") {
            if (i + 1 >= argumenty.size()) {
                Blad(QString("kaleidra-cli: %1 needs a number").arg(a));
                return false;
            }
            const QString wartosc = argumenty[++i];
            bool ok = false;
            const int n = wartosc.toInt(&ok);
            if (a == "--frame") {
                if (!ok || n < 1) {
                    Blad(QString("kaleidra-cli: bad frame number \"%1\" (frames count from 1)").arg(wartosc));
                    return false;
                }
                opcje.klatka = n;
            } else {
                if (!ok || n < 1 || n > 3) {
                    Blad(QString("kaleidra-cli: bad zoom \"%1\" (expected 1, 2 or 3)").arg(wartosc));
                    return false;
                }
                opcje.widok.ustawPowiekszenie(n);
            }
        } else {
            Blad(QString("kaleidra-cli: unknown option \"%1\"\n").arg(a) + UZYCIE);
            return false;
        }
    }
    argumenty = reszta;
    return true;
}

// The character table beside the program (setup/), else in the data folder.
QString SciezkaTablicy()
{
    const QString obok = QDir(QCoreApplication::applicationDirPath()).filePath("setup/" + QString(PLIK_TABLICY_ZNAKOW));
    if (QFileInfo::exists(obok))
        return obok;
    const QString dane = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         "/Varnholt/Glyphworks/Kaleidra/" + PLIK_TABLICY_ZNAKOW;
    return QFileInfo::exists(dane) ? dane : obok;
}

int ZapiszObraz(c64kvfile& d, const OpcjeObrazu& opcje, const QString& wyjscie, const QByteArray& format)
{
    if (opcje.klatka > d.liczbaKlatek())
        return Blad(QString("kaleidra-cli: frame %1 does not exist (the document has %2)")
                        .arg(opcje.klatka)
                        .arg(d.liczbaKlatek()));
    const GeometriaEkranu g(d.szerokosc(), d.wysokosc(), opcje.widok);
    if (!g.miesciSie())
        return Blad(QString("kaleidra-cli: the picture would be %1 x %2 pixels, too large to make")
                        .arg(g.szerokosc)
                        .arg(g.wysokosc));
    const QString tablica = SciezkaTablicy();
    ZestawGlifow glify;
    const OdczytTablicy odczyt = glify.BudujZnaki(tablica, opcje.widok.wielkoscZnaku, DOMYSLNA_PALETA, d.kolorTla);
    if (!odczyt)
        return Blad("kaleidra-cli: " + OpisOdczytu(odczyt, tablica));
    ScenaEkranu scena;
    scena.dokument = &d;
    scena.aktualnaKlatka = opcje.klatka - 1;
    scena.zestawShifted = opcje.shifted;
    scena.glify = &glify;
    scena.paleta = &DOMYSLNA_PALETA;
    const QImage obraz = RenderujKlatke(scena, opcje.widok, opcje.klatka - 1);
    if (obraz.isNull())
        return Blad("kaleidra-cli: not enough memory for the picture");
    QSaveFile plik(wyjscie);
    if (!plik.open(QIODevice::WriteOnly))
        return Blad(QString("kaleidra-cli: cannot write %1: %2").arg(wyjscie, plik.errorString()));
    QImageWriter zapis(&plik, format);
    if (!zapis.write(obraz) || !plik.commit())
        return Blad(QString("kaleidra-cli: cannot write %1: %2")
                        .arg(wyjscie, zapis.error() != QImageWriter::UnknownError ? zapis.errorString()
                                                                                  : plik.errorString()));
    return 0;
}

int Konwertuj(QStringList argumenty)
{
    OpcjeObrazu opcje;
    bool saOpcje = false;
    if (!CzytajOpcje(argumenty, opcje, saOpcje))
        return 1;
    if (argumenty.size() != 2)
        return Blad("kaleidra-cli: convert takes an input and an output file\n" + QString(UZYCIE));
    const QString wejscie = argumenty[0];
    const QString wyjscie = argumenty[1];
    const QString rozszerzenie = QFileInfo(wyjscie).suffix().toLower();
    QByteArray format;
    if (rozszerzenie == "png" || rozszerzenie == "bmp")
        format = rozszerzenie.toLatin1();
    else if (rozszerzenie == "jpg" || rozszerzenie == "jpeg")
        format = "jpeg";
    else if (rozszerzenie != "qlm")
        return Blad(QString("kaleidra-cli: unknown output extension \"%1\" (expected .qlm, .png, .bmp or .jpg)")
                        .arg(rozszerzenie.isEmpty() ? QString() : "." + rozszerzenie));
    if (format.isEmpty() && saOpcje)
        return Blad("kaleidra-cli: picture options apply only to .png, .bmp and .jpg output");
    const auto d = Wczytaj(wejscie);
    if (!d)
        return 1;
    if (!format.isEmpty())
        return ZapiszObraz(*d, opcje, wyjscie, format);
    return ZapiszPlik(wyjscie, ZapiszDokument(*d));
}

}  // namespace

int main(int argc, char** argv)
{
    // For applicationDirPath (the shipped data beside the program) and the image-format plugins.
    QCoreApplication aplikacja(argc, argv);
    QStringList argumenty;
    for (int i = 1; i < argc; ++i)
        argumenty << QString::fromLocal8Bit(argv[i]);
    if (argumenty.isEmpty())
        return Blad(UZYCIE);
    const QString polecenie = argumenty.takeFirst();
    if (polecenie == "--help" || polecenie == "-h" || polecenie == "help") {
        Wypisz(stdout, UZYCIE);
        return 0;
    }
    if (polecenie == "info")
        return Info(argumenty);
    if (polecenie == "convert")
        return Konwertuj(argumenty);
    return Blad(QString("kaleidra-cli: unknown command \"%1\"\n").arg(polecenie) + UZYCIE);
}
