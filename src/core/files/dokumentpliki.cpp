// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/dokumentpliki.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

WynikZapisu ZapiszPlikDokumentu(c64kvfile& dokument, const QString& sciezka)
{
    const QString poprzedniaData = dokument.data;
    const WynikZapisu wynik = ZapiszPlik(sciezka, [&](QIODevice& d) { return ZapiszDokument(dokument, d); });
    if (!wynik.zapisano)
        dokument.data = poprzedniaData;
    return wynik;
}

namespace {

// A read-only mapping of a whole file, released with the object.
class Mapa {
public:
    Mapa(int uchwyt, std::size_t rozmiar) : rozmiar_(rozmiar)
    {
        void* p = ::mmap(nullptr, rozmiar, PROT_READ, MAP_PRIVATE, uchwyt, 0);
        if (p != MAP_FAILED) {
            dane_ = static_cast<const std::uint8_t*>(p);
            ::madvise(p, rozmiar, MADV_SEQUENTIAL);
        }
    }
    ~Mapa()
    {
        if (dane_)
            ::munmap(const_cast<std::uint8_t*>(dane_), rozmiar_);
    }
    Mapa(const Mapa&) = delete;
    Mapa& operator=(const Mapa&) = delete;
    const std::uint8_t* dane() const { return dane_; }

private:
    const std::uint8_t* dane_ = nullptr;
    std::size_t rozmiar_;
};

}  // namespace

std::uint64_t PamiecDlaDokumentu()
{
    const long strony = ::sysconf(_SC_PHYS_PAGES);
    const long strona = ::sysconf(_SC_PAGESIZE);
    if (strony <= 0 || strona <= 0)
        return std::uint64_t(1) << 32;
    return std::uint64_t(strony) * std::uint64_t(strona);
}

WynikOdczytu WczytajPlikDokumentu(const QString& sciezka)
{
    WynikOdczytu wynik;
    auto odmowa = [&](PowodOdczytu powod, const QString& tekst) {
        wynik.powod = powod;
        wynik.bladSystemu = tekst;
        return std::move(wynik);
    };
    OtwartyPlik plik(sciezka);
    if (!plik.otwarty())
        return odmowa(plik.powod(), plik.blad());
    const std::uint64_t rozmiar = plik.rozmiar();
    // The signature before anything else: a foreign file of any size costs 25 bytes.
    const auto naglowek = plik.czytaj(0, 25);
    if (!naglowek)
        return odmowa(PowodOdczytu::BladSystemu, QString::fromLocal8Bit(std::strerror(errno)));
    if (naglowek->size() < 25 || std::memcmp(naglowek->constData(), SYGNATURA_QLM, DLUGOSC_SYGNATURY) != 0) {
        wynik.blad = BladQlm::E001;
        return wynik;
    }
    // Every cell takes at least one byte of the file and two of memory, and every frame or record at
    // least four bytes of the file and some tens of memory: what cannot fit is refused up front.
    const std::uint64_t pamiec = PamiecDlaDokumentu();
    if (rozmiar > std::uint64_t(SIZE_MAX) || rozmiar > pamiec / 8)
        return odmowa(PowodOdczytu::ZaDuzy,
                      QStringLiteral("%1 is too large for this machine's memory").arg(sciezka));

    const Mapa mapa(plik.uchwyt(), std::size_t(rozmiar));
    if (!mapa.dane())
        return odmowa(PowodOdczytu::BladSystemu, QString::fromLocal8Bit(std::strerror(errno)));
    try {
        auto dokument = std::make_unique<c64kvfile>(1, 1);
        wynik.blad = WczytajDokument(*dokument, std::span(mapa.dane(), std::size_t(rozmiar)));
        if (wynik.blad == BladQlm::Brak)
            wynik.dokument = std::move(dokument);
    } catch (const std::bad_alloc&) {
        return odmowa(PowodOdczytu::ZaDuzy, QStringLiteral("%1 is too large for this machine's memory").arg(sciezka));
    }
    return wynik;
}

bool PlikTylkoDoOdczytu(const QString& sciezka)
{
    const QFileInfo info(sciezka);
    // The owner's write bit is the read-only attribute of this system; it counts even for users whose
    // rights would let them write anyway.
    return info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner));
}

QString FolderPliku(const QString& sciezka)
{
    const qsizetype ukosnik = sciezka.lastIndexOf(u'/');
    return ukosnik < 0 ? QString() : sciezka.left(ukosnik + 1);
}
