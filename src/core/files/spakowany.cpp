#include "files/spakowany.h"

#include "files/kodowanie.h"

#include <QFile>
#include <QSaveFile>
#include <bzlib.h>

std::optional<QByteArray> RozpakujBzip2(const QByteArray& spakowane)
{
    bz_stream s{};
    if (BZ2_bzDecompressInit(&s, 0, 0) != BZ_OK)
        return std::nullopt;
    QByteArray wynik;
    constexpr qsizetype kawalek = 64 * 1024;
    s.next_in = const_cast<char*>(spakowane.constData());
    s.avail_in = unsigned(spakowane.size());
    int kod = BZ_OK;
    while (kod == BZ_OK) {
        if (wynik.size() >= MAKS_ROZPAKOWANY) {
            kod = BZ_MEM_ERROR;
            break;
        }
        const qsizetype bylo = wynik.size();
        wynik.resize(bylo + kawalek);
        s.next_out = wynik.data() + bylo;
        s.avail_out = unsigned(kawalek);
        kod = BZ2_bzDecompress(&s);
        wynik.resize(bylo + kawalek - qsizetype(s.avail_out));
        // Input used up without the end of the stream: the file was cut short.
        if (kod == BZ_OK && s.avail_in == 0 && s.avail_out != 0)
            kod = BZ_UNEXPECTED_EOF;
    }
    BZ2_bzDecompressEnd(&s);
    if (kod != BZ_STREAM_END)
        return std::nullopt;
    return wynik;
}

QByteArray SpakujBzip2(const QByteArray& dane)
{
    // The worst case of bzip2 is 1% plus 600 bytes larger than the input.
    unsigned rozmiar = unsigned(dane.size() + dane.size() / 100 + 601);
    QByteArray wynik(qsizetype(rozmiar), Qt::Uninitialized);
    if (BZ2_bzBuffToBuffCompress(wynik.data(), &rozmiar, const_cast<char*>(dane.constData()),
                                 unsigned(dane.size()), 9, 0, 0)
        != BZ_OK)
        return {};
    wynik.resize(qsizetype(rozmiar));
    return wynik;
}

std::optional<QStringList> RozpakujLinie(const QByteArray& spakowane)
{
    const auto dane = RozpakujBzip2(spakowane);
    if (!dane)
        return std::nullopt;
    return PodzielNaLinie(DekodujTekst(*dane));
}

bool WczytajSpakowany(const QString& sciezka, QStringList& lista)
{
    QFile plik(sciezka);
    if (!plik.open(QIODevice::ReadOnly))
        return false;
    // A compressed data file holds at most MAKS_ROZPAKOWANY bytes of text, and bzip2 never
    // makes data much larger, so anything bigger is not one of ours.
    if (plik.size() > MAKS_ROZPAKOWANY + MAKS_ROZPAKOWANY / 50)
        return false;
    const QByteArray spakowane = plik.readAll();
    if (plik.error() != QFileDevice::NoError)
        return false;
    auto linie = RozpakujLinie(spakowane);
    if (!linie)
        return false;
    lista = std::move(*linie);
    return true;
}

bool ZapiszSpakowany(const QString& sciezka, const QString& tekst)
{
    const QByteArray spakowane = SpakujBzip2(KodujTekst(tekst));
    if (spakowane.isEmpty())
        return false;
    QSaveFile plik(sciezka);
    if (!plik.open(QIODevice::WriteOnly))
        return false;
    if (plik.write(spakowane) != spakowane.size()) {
        plik.cancelWriting();
        return false;
    }
    return plik.commit();
}
