// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/plikqlm.h"

#include "files/komorki.h"

#include <QDateTime>
#include <QFileDevice>
#include <algorithm>
#include <cstring>
#include <limits>

QString KodBledu(BladQlm blad)
{
    switch (blad) {
    case BladQlm::E001: return QStringLiteral("E001");
    case BladQlm::E002: return QStringLiteral("E002");
    case BladQlm::E003: return QStringLiteral("E003");
    case BladQlm::Brak: break;
    }
    return {};
}

namespace {

class Pisarz {
public:
    explicit Pisarz(QByteArray& cel) : cel_(cel) {}
    void bajt(std::uint8_t b) { cel_.append(char(b)); }
    void liczba(std::int32_t v)
    {
        const auto u = std::uint32_t(v);
        const char b[4] = {char(u), char(u >> 8), char(u >> 16), char(u >> 24)};
        cel_.append(b, 4);
    }
    void tekst(const QString& t)
    {
        const QByteArray utf8 = t.toUtf8();
        liczba(std::int32_t(utf8.size()));
        cel_.append(utf8);
    }

private:
    QByteArray& cel_;
};

}  // namespace

namespace {

// Writes the document into `wynik`, handing the bytes gathered so far to `oddaj` whenever more
// than `prog` have piled up (and once at the end), so a large document need not sit in memory
// twice. False as soon as `oddaj` refuses.
template <class Oddaj>
bool PiszDokument(const c64kvfile& dokument, const QString& data, QByteArray& wynik, qsizetype prog, Oddaj oddaj)
{
    Pisarz p(wynik);

    wynik.append(SYGNATURA_QLM, DLUGOSC_SYGNATURY);
    p.bajt(1);
    p.bajt(0);
    p.liczba(dokument.szerokosc());
    p.liczba(dokument.wysokosc());
    p.bajt(dokument.kolorRamki);
    p.bajt(dokument.kolorTla);
    p.tekst(dokument.autor);
    p.tekst(dokument.nazwa);
    p.tekst(data);
    p.liczba(dokument.liczbaObiektow());
    for (std::int32_t i = 0; i < dokument.liczbaObiektow(); ++i) {
        const kvobiekt& o = *dokument.obiekt(i);
        p.tekst(o.tekst1);
        p.tekst(o.tekst2);
        p.tekst(o.tekst3);
        if (wynik.size() > prog && !oddaj(wynik))
            return false;
    }
    p.liczba(dokument.liczbaKlatek());
    for (std::int32_t k = 0; k < dokument.liczbaKlatek(); ++k) {
        const kvklatka& kl = *dokument.klatka(k);
        p.liczba(kl.liczbaWarstw());
        for (std::int32_t w = 0; w < kl.liczbaWarstw(); ++w) {
            const kvwarstwa& wa = *kl.warstwa(w);
            p.bajt(wa.niewidoczna ? 1 : 0);
            p.bajt(wa.zablokowana ? 1 : 0);
            p.tekst(wa.nazwa);
            p.liczba(kl.czas);
            const qsizetype poczatek = wynik.size();
            wynik.resize(poczatek + 2 * qsizetype(wa.znaki().size()) + 16);
            const std::size_t zapisane = KodujKomorki(wa.znaki().data(), wa.znaki().size(),
                                                      reinterpret_cast<std::uint8_t*>(wynik.data() + poczatek));
            wynik.resize(poczatek + qsizetype(zapisane));
            if (wynik.size() > prog && !oddaj(wynik))
                return false;
        }
    }
    return oddaj(wynik);
}

// The date a copy is written with: its own, or now when it was never saved.
QString DataZapisu(const c64kvfile& dokument)
{
    return dokument.data.isEmpty() ? QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))
                                   : dokument.data;
}

void UstawDate(c64kvfile& dokument)
{
    dokument.data = DataZapisu(dokument);
}

bool PiszDoStrumienia(const c64kvfile& dokument, const QString& data, QIODevice& strumien);

}  // namespace

QByteArray ZapiszDokument(c64kvfile& dokument)
{
    UstawDate(dokument);
    // Room for the worst case (every cell coloured) plus the slack the cell writer needs.
    qsizetype rozmiar = 64;
    for (std::int32_t k = 0; k < dokument.liczbaKlatek(); ++k) {
        const kvklatka& kl = *dokument.klatka(k);
        for (std::int32_t w = 0; w < kl.liczbaWarstw(); ++w)
            rozmiar += 32 + kl.warstwa(w)->nazwa.size() * 3 + 2 * qsizetype(kl.warstwa(w)->znaki().size());
    }
    QByteArray wynik;
    wynik.reserve(rozmiar);
    PiszDokument(dokument, dokument.data, wynik, std::numeric_limits<qsizetype>::max(), [](QByteArray&) { return true; });
    return wynik;
}

bool ZapiszDokument(c64kvfile& dokument, QIODevice& strumien)
{
    UstawDate(dokument);
    return PiszDoStrumienia(dokument, dokument.data, strumien);
}

bool ZapiszDokument(const c64kvfile& dokument, QIODevice& strumien)
{
    return PiszDoStrumienia(dokument, DataZapisu(dokument), strumien);
}

bool ZapiszDokumentJakJest(const c64kvfile& dokument, QIODevice& strumien)
{
    return PiszDoStrumienia(dokument, dokument.data, strumien);
}

namespace {

bool PiszDoStrumienia(const c64kvfile& dokument, const QString& data, QIODevice& strumien)
{
    if (!strumien.seek(0))
        return false;
    constexpr qsizetype prog = 1 << 20;
    QByteArray bufor;
    bufor.reserve(prog + 4096);
    return PiszDokument(dokument, data, bufor, prog, [&](QByteArray& b) {
        const bool ok = strumien.write(b) == b.size();
        b.resize(0);  // keeps the capacity
        return ok;
    });
}

// Reads fields in file order, counting in `potrzebne` the bytes the file must hold so far.
class Czytnik {
public:
    explicit Czytnik(std::span<const std::uint8_t> dane) : dane_(dane) {}

    // Adds `n` bytes to the running count; false when the file is smaller than that.
    bool potrzeba(std::uint64_t n)
    {
        potrzebne_ += n;
        return potrzebne_ <= dane_.size();
    }
    std::uint64_t zostalo() const { return dane_.size() - pozycja_; }
    std::size_t pozycja() const { return pozycja_; }

    std::uint8_t bajt() { return dane_[pozycja_++]; }
    std::int32_t liczba()
    {
        const std::uint8_t* b = &dane_[pozycja_];
        pozycja_ += 4;
        return std::int32_t(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16
                            | std::uint32_t(b[3]) << 24);
    }
    // Cells whose one byte each is counted already; their code bytes are counted here.
    bool komorki(std::span<kvznak> cel)
    {
        const std::size_t uzyte = DekodujKomorki(&dane_[pozycja_], dane_.size() - pozycja_, cel.data(), cel.size());
        if (uzyte == BRAK_BAJTOW)
            return false;
        pozycja_ += uzyte;
        potrzebne_ += uzyte - cel.size();
        return true;
    }
    const std::uint8_t* bajty(std::size_t n)
    {
        const std::uint8_t* b = &dane_[pozycja_];
        pozycja_ += n;
        return b;
    }
    // A text whose four-byte count has been counted already; false when its bytes do not fit.
    bool tekst(QString& cel)
    {
        const std::int32_t n = liczba();
        if (n <= 0)
            return true;
        if (!potrzeba(std::uint64_t(n)))
            return false;
        cel = QString::fromUtf8(reinterpret_cast<const char*>(bajty(std::size_t(n))), n);
        return true;
    }

private:
    std::span<const std::uint8_t> dane_;
    std::size_t pozycja_ = 0;
    std::uint64_t potrzebne_ = 0;
};

// Reads the next layer of `klatka` and puts it on top. Its cells are decoded straight into the
// new layer's storage.
BladQlm CzytajWarstwe(Czytnik& c, kvklatka& klatka)
{
    const bool niewidoczna = c.bajt() == 1;
    const bool zablokowana = c.bajt() == 1;
    QString nazwa;
    if (!c.tekst(nazwa) || !c.potrzeba(4))
        return BladQlm::E003;
    klatka.czas = c.liczba();
    const std::uint64_t komorki = std::uint64_t(klatka.szerokosc()) * std::uint64_t(klatka.wysokosc());
    if (!c.potrzeba(komorki))
        return BladQlm::E003;
    auto warstwa = kvwarstwa::ZeZnakow(klatka.szerokosc(), klatka.wysokosc(),
                                       [&](std::span<kvznak> cel) { return c.komorki(cel); });
    if (!warstwa)
        return BladQlm::E003;
    warstwa->niewidoczna = niewidoczna;
    warstwa->zablokowana = zablokowana;
    warstwa->nazwa = std::move(nazwa);
    klatka.wstawWarstwe(klatka.liczbaWarstw(), std::move(warstwa));
    return BladQlm::Brak;
}

}  // namespace

BladQlm WczytajDokument(c64kvfile& dokument, std::span<const std::uint8_t> dane)
{
    return WczytajDokument(dokument, dane, nullptr);
}

BladQlm WczytajDokument(c64kvfile& dokument, std::span<const std::uint8_t> dane, std::size_t* przeczytane)
{
    Czytnik c(dane);
    if (!c.potrzeba(25))
        return BladQlm::E001;
    if (std::memcmp(c.bajty(DLUGOSC_SYGNATURY), SYGNATURA_QLM, DLUGOSC_SYGNATURY) != 0)
        return BladQlm::E001;
    dokument.wyczysc();
    const std::uint8_t a = c.bajt();
    const std::uint8_t b = c.bajt();
    if (a != 1 || b != 0)
        return BladQlm::E002;

    if (!c.potrzeba(4 + 4 + 1 + 1 + 4))
        return BladQlm::E003;
    const std::int32_t szerokosc = c.liczba();
    const std::int32_t wysokosc = c.liczba();
    dokument.kolorRamki = c.bajt();
    dokument.kolorTla = c.bajt();
    // The rest of the program needs at least one cell and colours it can draw.
    if (szerokosc < 1 || wysokosc < 1 || dokument.kolorRamki > 15 || dokument.kolorTla > 15)
        return BladQlm::E003;
    dokument.zmienRozmiar(szerokosc, wysokosc);
    if (!c.tekst(dokument.autor) || !c.potrzeba(4) || !c.tekst(dokument.nazwa) || !c.potrzeba(4)
        || !c.tekst(dokument.data))
        return BladQlm::E003;

    if (!c.potrzeba(4))
        return BladQlm::E003;
    const std::int32_t liczbaObiektow = c.liczba();
    // Each record takes at least 12 bytes, so the count the rest of the file can hold bounds the
    // room made for them at once (growing by doubling would hold up to twice as much).
    if (liczbaObiektow > 0)
        dokument.rezerwuj(std::int32_t(std::min<std::uint64_t>(std::uint64_t(liczbaObiektow), c.zostalo() / 12)), 0);
    for (std::int32_t i = 0; i < liczbaObiektow; ++i) {
        kvobiekt& o = dokument.dodajObiekt();
        if (!c.potrzeba(4) || !c.tekst(o.tekst1) || !c.potrzeba(4) || !c.tekst(o.tekst2) || !c.potrzeba(4)
            || !c.tekst(o.tekst3))
            return BladQlm::E003;
    }

    if (!c.potrzeba(4))
        return BladQlm::E003;
    const std::int32_t liczbaKlatek = c.liczba();
    if (liczbaKlatek < 1)
        return BladQlm::E003;
    dokument.rezerwuj(0, std::int32_t(std::min<std::uint64_t>(std::uint64_t(liczbaKlatek), c.zostalo() / 4)));
    const std::uint64_t komorkiWarstwy = std::uint64_t(szerokosc) * std::uint64_t(wysokosc);
    for (std::int32_t f = 0; f < liczbaKlatek; ++f) {
        if (!c.potrzeba(4))
            return BladQlm::E003;
        const std::int32_t liczbaWarstw = c.liczba();
        // A frame stored without layers still has one empty layer, made only when it is edited:
        // a file of millions of such frames takes a few bytes of memory for each.
        // Its one layer must still be one the file could pay for, or the first edit would ask for
        // memory out of all proportion (2^31 columns in a tiny file).
        if (liczbaWarstw <= 0) {
            if (komorkiWarstwy > 2 * std::uint64_t(dane.size()) + 65536)
                return BladQlm::E003;
            dokument.wstawKlatke(dokument.liczbaKlatek(), kvklatka::ZPustaWarstwa(szerokosc, wysokosc));
            continue;
        }
        // Every stored layer needs at least 10 bytes and one per cell, so a count or a size
        // that cannot fit fails here, before anything is allocated for it.
        if (10 + komorkiWarstwy > c.zostalo())
            return BladQlm::E003;
        kvklatka& klatka = *dokument.wstawKlatke(f, std::make_unique<kvklatka>(szerokosc, wysokosc, 0));
        for (std::int32_t k = 0; k < liczbaWarstw; ++k) {
            if (!c.potrzeba(1 + 1 + 4) || 10 + komorkiWarstwy > c.zostalo())
                return BladQlm::E003;
            if (const BladQlm blad = CzytajWarstwe(c, klatka); blad != BladQlm::Brak)
                return blad;
        }
    }
    if (przeczytane)
        *przeczytane = c.pozycja();
    return BladQlm::Brak;
}

BladQlm WczytajDokument(c64kvfile& dokument, QIODevice& strumien)
{
    if (!strumien.seek(0))
        return BladQlm::E001;
    // The signature first, so a foreign file is never read whole.
    const QByteArray naglowek = strumien.read(25);
    if (naglowek.size() < 25 || std::memcmp(naglowek.constData(), SYGNATURA_QLM, DLUGOSC_SYGNATURY) != 0)
        return BladQlm::E001;
    // A file is mapped rather than copied.
    if (auto* plik = qobject_cast<QFileDevice*>(&strumien)) {
        const qint64 rozmiar = plik->size();
        if (uchar* mapa = rozmiar > 0 ? plik->map(0, rozmiar) : nullptr) {
            const BladQlm blad = WczytajDokument(dokument, std::span<const std::uint8_t>(mapa, std::size_t(rozmiar)));
            plik->unmap(mapa);
            return blad;
        }
    }
    QByteArray dane = naglowek;
    if (!strumien.isSequential() && strumien.size() > 25) {
        dane.resize(strumien.size());
        const qint64 reszta = strumien.read(dane.data() + 25, dane.size() - 25);
        dane.resize(25 + std::max<qint64>(reszta, 0));
    }
    dane += strumien.readAll();
    return WczytajDokument(dokument, std::span(reinterpret_cast<const std::uint8_t*>(dane.constData()),
                                               std::size_t(dane.size())));
}
