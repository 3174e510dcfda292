// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/spakowany.h"

#include "files/kodowanie.h"
#include "files/otwarcie.h"
#include "files/zapispliku.h"

#include <algorithm>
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
        // One byte past the limit is room enough to tell a file that is too large.
        if (wynik.size() > MAKS_ROZPAKOWANY) {
            kod = BZ_MEM_ERROR;
            break;
        }
        const qsizetype bylo = wynik.size();
        const qsizetype ile = std::min(kawalek, MAKS_ROZPAKOWANY + 1 - bylo);
        wynik.resize(bylo + ile);
        s.next_out = wynik.data() + bylo;
        s.avail_out = unsigned(ile);
        kod = BZ2_bzDecompress(&s);
        wynik.resize(bylo + ile - qsizetype(s.avail_out));
        // Input used up without the end of the stream: the file was cut short.
        if (kod == BZ_OK && s.avail_in == 0 && s.avail_out != 0)
            kod = BZ_UNEXPECTED_EOF;
    }
    BZ2_bzDecompressEnd(&s);
    if (kod != BZ_STREAM_END || wynik.size() > MAKS_ROZPAKOWANY)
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
    const QString tekst = DekodujTekst(*dane);
    // Counted before the list is made: a list of millions of short lines costs far more than its text.
    qsizetype linie = 1;
    for (qsizetype i = 0; i < tekst.size(); ++i)
        if (tekst[i] == u'\n' || (tekst[i] == u'\r' && (i + 1 == tekst.size() || tekst[i + 1] != u'\n')))
            ++linie;
    if (linie > MAKS_LINII + 1)
        return std::nullopt;
    return PodzielNaLinie(tekst);
}

bool WczytajSpakowany(const QString& sciezka, QStringList& lista)
{
    OtwartyPlik plik(sciezka);
    if (!plik.otwarty())
        return false;
    // bzip2 never makes data much larger, so a file larger than the text it may hold is not ours.
    if (plik.rozmiar() > std::uint64_t(MAKS_ROZPAKOWANY + MAKS_ROZPAKOWANY / 50 + 1024))
        return false;
    const auto spakowane = plik.czytaj(0, plik.rozmiar());
    if (!spakowane)
        return false;
    auto linie = RozpakujLinie(*spakowane);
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
    return ZapiszBajty(sciezka, spakowane).zapisano;
}
