// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/formaty.h"

#include "export/c64/eksportc64.h"
#include "files/plikqlm.h"

#include <QImageWriter>

namespace {

// A writer's failure: the reason alone; ZapiszFormat adds the file.
WynikFormatu BladZapisu(const QString& powod)
{
    // The reason goes into both argumenty[0] and tekst with no key; ZapiszFormat reads
    // argumenty.value(0) as the writer's reason when the file layer reports no system error of its
    // own.
    WynikFormatu w;
    w.kod = KodFormatu::BladZapisu;
    w.argumenty = {powod};
    w.tekst = powod;
    return w;
}

// Maps a film writer's answer. ok is tested first, so a result marked both ok and anulowano counts
// as written; a failure that is not a cancellation becomes a write error whose reason is w.blad.
WynikFormatu Wynik(const WynikEksportu& w)
{
    if (w.ok)
        return {};
    if (w.anulowano)
        return WynikFormatu::Anulowany();
    return BladZapisu(w.blad);
}

// Maps a C64 writer's answer. Brak keeps the writer's key, arguments and text on a success so a
// warning still reaches the caller; ZaDuzo becomes a refusal carrying the same key and arguments.
WynikFormatu Wynik(const WynikC64& w)
{
    WynikFormatu wynik;
    switch (w.blad) {
    case BladC64::Brak:
        // A written program may still come with a message.
        wynik.klucz = w.klucz;
        wynik.argumenty = w.argumenty;
        wynik.tekst = w.tekst;
        return wynik;
    case BladC64::ZaDuzo: return WynikFormatu::Odmowa(w.tekst, w.klucz, w.argumenty);
    // The reason is taken from the writer's first argument rather than its tekst, so ZapiszFormat
    // can put it after the file path.
    case BladC64::Zapis: return BladZapisu(w.argumenty.value(0));
    }
    // Reached only for a blad value the switch does not list; the writer's tekst then serves as
    // the reason.
    return BladZapisu(w.tekst);
}

// Carries no language key, so callers get only the English text.
WynikFormatu BrakDokumentu()
{
    return WynikFormatu::Odmowa(QStringLiteral("there is no document"));
}

// klatka is zero-based and the message counts from one: index 3 in a document of 3 frames reads
// "frame 4 does not exist (the document has 3)".
WynikFormatu BrakKlatki(const c64kvfile& d, std::int32_t klatka)
{
    return WynikFormatu::Odmowa(
        QStringLiteral("frame %1 does not exist (the document has %2)").arg(klatka + 1).arg(d.liczbaKlatek()));
}

// A whole frame at the view `widok` must fit in one image; the refusal names the largest zoom that does.
WynikFormatu SprawdzRozmiar(const c64kvfile& d, const WidokEkranu& widok)
{
    // GeometriaEkranu turns the document's cell size and the view into a pixel size; when it fits,
    // the default result (Zapisano, no message) is returned.
    const GeometriaEkranu g(d.szerokosc(), d.wysokosc(), widok);
    if (g.miesciSie())
        return {};
    const QString zaDuzy =
        QStringLiteral("the picture would be %1 x %2 pixels, too large to make").arg(g.szerokosc).arg(g.wysokosc);
    // A value of 0 means even zoom 1 is too large, so that refusal uses its own key and no
    // arguments; otherwise the arguments are the requested zoom and the largest one that fits.
    const int najwieksze = NajwiekszePowiekszenie(d.szerokosc(), d.wysokosc(), widok);
    if (najwieksze == 0)
        return WynikFormatu::Odmowa(zaDuzy + QStringLiteral(" even at zoom 1"), QStringLiteral("eksport_za_duzy_zaden"));
    return WynikFormatu::Odmowa(zaDuzy + QStringLiteral("; the largest zoom that fits is %1").arg(najwieksze),
                  QStringLiteral("eksport_za_duzy"),
                  {QString::number(widok.powiekszenie()), QString::number(najwieksze)});
}

// widok is taken by value, so only the copy loses its grid and the caller's view stays as it was.
WidokEkranu BezSiatki(WidokEkranu widok)
{
    widok.siatka = false;
    return widok;
}

// ---- The document itself.

WynikFormatu ZapiszQlm(const ZadanieEksportu& z, QIODevice& plik, const PostepEksportu&)
{
    // The qlm entry has no check function, so the missing document is caught here; a false from
    // ZapiszDokument is reported with the device's own error string.
    if (!z.scena.dokument)
        return BrakDokumentu();
    return ZapiszDokument(*z.scena.dokument, plik) ? WynikFormatu{} : BladZapisu(plik.errorString());
}

// ---- Still pictures: the frame as the workspace shows it, grid included when shown.

WynikFormatu SprawdzStopklatke(const ZadanieEksportu& z)
{
    // The frame index must lie in [0, liczbaKlatek): with 3 frames, 0 to 2 pass, and -1 or 3 are
    // refused. The size is then checked at the full view, grid included.
    const c64kvfile* d = z.scena.dokument;
    if (!d)
        return BrakDokumentu();
    if (z.scena.aktualnaKlatka < 0 || z.scena.aktualnaKlatka >= d->liczbaKlatek())
        return BrakKlatki(*d, z.scena.aktualnaKlatka);
    return SprawdzRozmiar(*d, z.widok);
}

// PNG as RGB with 8 bits a sample, BMP at 24 bits, JPEG at the writer's default quality.
WynikFormatu ZapiszStopklatke(const ZadanieEksportu& z, QIODevice& plik, const char* format)
{
    // A null image means rendering failed, and nothing is handed to the image writer.
    const QImage obraz = ObrazStopklatki(z.scena, z.widok);
    if (obraz.isNull())
        return BladZapisu(QStringLiteral("the picture could not be rendered"));
    QImageWriter pisarz(&plik, format);
    // Converting to RGB888 gives every format three 8-bit channels and no alpha. On failure the
    // writer's message is used when it knows the kind of error or the device has nothing to say;
    // otherwise the device's message, which is more specific than an unknown writer error.
    if (!pisarz.write(obraz.convertToFormat(QImage::Format_RGB888)))
        return BladZapisu(pisarz.error() != QImageWriter::UnknownError || plik.errorString().isEmpty()
                              ? pisarz.errorString()
                              : plik.errorString());
    return {};
}

// ---- Animations: every frame rendered afresh, never the grid.

WynikFormatu SprawdzAnimacje(const ZadanieEksportu& z)
{
    // No frame check here, since an animation writes every frame, not only the current one.
    const c64kvfile* d = z.scena.dokument;
    return d ? SprawdzRozmiar(*d, BezSiatki(z.widok)) : BrakDokumentu();
}

// The film writer is a template argument, so each instantiation is a plain function whose
// signature matches FormatEksportu::zapisz and can sit in the table.
template <WynikEksportu (*Pisarz)(QIODevice&, const ZrodloKlatek&, const PostepEksportu&)>
WynikFormatu ZapiszFilm(const ZadanieEksportu& z, QIODevice& plik, const PostepEksportu& postep)
{
    return Wynik(Pisarz(plik, KlatkiDokumentu(z.scena, z.widok), postep));
}

// ---- The C64: the 40 x 25 screen from the origin.

WynikFormatu SprawdzC64(const ZadanieEksportu& z)
{
    const c64kvfile* d = z.scena.dokument;
    if (!d)
        return BrakDokumentu();
    // Same frame range rule as for stills, since the C64 writers take the current frame.
    if (z.scena.aktualnaKlatka < 0 || z.scena.aktualnaKlatka >= d->liczbaKlatek())
        return BrakKlatki(*d, z.scena.aktualnaKlatka);
    // A screen that starts past the work would show none of it.
    if (z.kolumna < 0 || z.wiersz < 0 || z.kolumna >= d->szerokosc() || z.wiersz >= d->wysokosc())
        return WynikFormatu::Odmowa(QStringLiteral("origin %1,%2 lies outside the document (%3 x %4 cells)")
                          .arg(z.kolumna)
                          .arg(z.wiersz)
                          .arg(d->szerokosc())
                          .arg(d->wysokosc()));
    return {};
}

OpcjeC64 OpcjeDlaC64(const ZadanieEksportu& z)
{
    OpcjeC64 o;
    o.kolumna = z.kolumna;
    o.wiersz = z.wiersz;
    // The dialog's own character set wins when it is set; otherwise the scene's is used.
    o.shifted = z.zestawC64.value_or(z.scena.zestawShifted);
    o.klatka = z.scena.aktualnaKlatka;
    o.skladnia = z.skladnia;
    return o;
}

template <WynikC64 (*Pisarz)(const c64kvfile&, const OpcjeC64&, QIODevice&)>
WynikFormatu ZapiszC64(const ZadanieEksportu& z, QIODevice& plik, const PostepEksportu&)
{
    // Guards the dereference below on its own, separately from SprawdzC64; the progress callback
    // goes unused because the C64 writers take none.
    if (!z.scena.dokument)
        return BrakDokumentu();
    return Wynik(Pisarz(*z.scena.dokument, OpcjeDlaC64(z), plik));
}

// Animations lack OPCJA_KLATKA because every frame is written; the C64 formats take no zoom or
// border, SEQ adds the frame, ASM adds the assembler, and PRG takes neither.
constexpr unsigned OPCJE_OBRAZU = OPCJA_KLATKA | OPCJA_ZOOM | OPCJA_RAMKA | OPCJA_SHIFTED;
constexpr unsigned OPCJE_FILMU = OPCJA_ZOOM | OPCJA_RAMKA | OPCJA_SHIFTED;
constexpr unsigned OPCJE_C64 = OPCJA_POCZATEK | OPCJA_SHIFTED;

constexpr const char* QLM[] = {"qlm"};
constexpr const char* PNG[] = {"png"};
constexpr const char* BMP[] = {"bmp"};
// The first extension is the one written and equals the entry's id; "jpeg" is accepted only on
// input.
constexpr const char* JPG[] = {"jpg", "jpeg"};
constexpr const char* AVI[] = {"avi"};
constexpr const char* GIF[] = {"gif"};
constexpr const char* MP4[] = {"mp4"};
constexpr const char* PRG[] = {"prg"};
constexpr const char* SEQ[] = {"seq"};
constexpr const char* ASM[] = {"asm"};

// The qlm entry has a null check, so ZapiszFormat goes straight to writing. The JPG lambda passes
// "jpeg" to the image writer even though the id is "jpg".
const FormatEksportu FORMATY[] = {
    {"qlm", "QLM", QLM, GrupaFormatu::Projekt, 0, nullptr, ZapiszQlm},
    {"png", "PNG", PNG, GrupaFormatu::Stopklatka, OPCJE_OBRAZU, SprawdzStopklatke,
     [](const ZadanieEksportu& z, QIODevice& p, const PostepEksportu&) { return ZapiszStopklatke(z, p, "png"); }},
    {"bmp", "BMP", BMP, GrupaFormatu::Stopklatka, OPCJE_OBRAZU, SprawdzStopklatke,
     [](const ZadanieEksportu& z, QIODevice& p, const PostepEksportu&) { return ZapiszStopklatke(z, p, "bmp"); }},
    {"jpg", "JPG", JPG, GrupaFormatu::Stopklatka, OPCJE_OBRAZU, SprawdzStopklatke,
     [](const ZadanieEksportu& z, QIODevice& p, const PostepEksportu&) { return ZapiszStopklatke(z, p, "jpeg"); }},
    {"avi", "AVI", AVI, GrupaFormatu::Animacja, OPCJE_FILMU, SprawdzAnimacje, ZapiszFilm<ZapiszAvi>},
    {"gif", "GIF", GIF, GrupaFormatu::Animacja, OPCJE_FILMU, SprawdzAnimacje, ZapiszFilm<ZapiszGif>},
    {"mp4", "MP4", MP4, GrupaFormatu::Animacja, OPCJE_FILMU, SprawdzAnimacje, ZapiszFilm<ZapiszMp4>},
    {"prg", "PRG", PRG, GrupaFormatu::C64, OPCJE_C64, SprawdzC64, ZapiszC64<ZapiszPrg>},
    {"seq", "SEQ", SEQ, GrupaFormatu::C64, OPCJE_C64 | OPCJA_KLATKA, SprawdzC64, ZapiszC64<ZapiszSeq>},
    {"asm", "ASM", ASM, GrupaFormatu::C64, OPCJE_C64 | OPCJA_ASEMBLER, SprawdzC64, ZapiszC64<ZapiszAsm>},
};

}  // namespace

WynikFormatu WynikFormatu::Anulowany()
{
    WynikFormatu w;
    w.kod = KodFormatu::Anulowano;
    w.tekst = QStringLiteral("the export was stopped");
    return w;
}

WynikFormatu WynikFormatu::Odmowa(QString tekst, QString klucz, QStringList argumenty)
{
    WynikFormatu w;
    w.kod = KodFormatu::Odmowa;
    w.klucz = std::move(klucz);
    w.argumenty = std::move(argumenty);
    w.tekst = std::move(tekst);
    return w;
}

// The span views the static table, so it stays valid for the life of the program.
std::span<const FormatEksportu> FormatyEksportu()
{
    return FORMATY;
}

const FormatEksportu* FormatRozszerzenia(const QString& rozszerzenie)
{
    // A linear search that ignores case, so "JPEG" finds the JPG entry; the first entry listing
    // the extension wins.
    for (const FormatEksportu& f : FORMATY)
        for (const char* r : f.rozszerzenia)
            if (rozszerzenie.compare(QLatin1String(r), Qt::CaseInsensitive) == 0)
                return &f;
    return nullptr;
}

const FormatEksportu* FormatId(QStringView id)
{
    // Unlike extensions, ids are compared case-sensitively.
    for (const FormatEksportu& f : FORMATY)
        if (id == QLatin1String(f.id))
            return &f;
    return nullptr;
}

WynikFormatu ZapiszFormat(const FormatEksportu& format, const ZadanieEksportu& zadanie, const QString& sciezka,
                          const PostepEksportu& postep, const std::atomic<bool>* przerwij)
{
    // A refusal returns before ZapiszPlik, so no file is opened or replaced.
    if (format.sprawdz)
        if (WynikFormatu odmowa = format.sprawdz(zadanie); !odmowa.ok())
            return odmowa;
    WynikFormatu w;
    // The lambda keeps the writer's full result in w and returns only its ok(), so ZapiszPlik
    // knows whether to commit. If the lambda never runs, w keeps its default Zapisano.
    const WynikZapisu zapis = ZapiszPlik(sciezka, [&](QIODevice& plik) {
        w = format.zapisz(zadanie, plik, postep);
        return w.ok();
    }, przerwij);
    // A success may carry a warning, and a refusal raised by the writer itself is passed on
    // unchanged.
    if (zapis.zapisano || w.kod == KodFormatu::Odmowa)
        return w;
    // The system's reason first: a writer that failed on the device only repeats it.
    QString powod;
    // When neither the system nor the writer gives a reason, the write was stopped, either by
    // przerwij or by the progress callback, and this is reported as a cancellation.
    if (!zapis.bladSystemu.isEmpty())
        powod = zapis.bladSystemu;
    else if (w.kod == KodFormatu::BladZapisu)
        powod = w.argumenty.value(0);
    else
        return WynikFormatu::Anulowany();
    WynikFormatu blad;
    blad.kod = KodFormatu::BladZapisu;
    // The C64 formats use their own language key for write failures; all others share one.
    blad.klucz = QString::fromLatin1(format.grupa == GrupaFormatu::C64 ? KLUCZ_C64_BLAD_ZAPISU : "eksport_blad_zapisu");
    blad.argumenty = {sciezka, powod};
    blad.tekst = QStringLiteral("cannot write %1: %2").arg(sciezka, powod);
    // The reason code is kept only when the system reported the error, since a writer's reason has
    // no code.
    blad.powod = zapis.bladSystemu.isEmpty() ? PowodZapisu::Brak : zapis.powod;
    return blad;
}
