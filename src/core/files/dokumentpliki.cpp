// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/dokumentpliki.h"

#include "files/pamiec.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <sys/mman.h>
#include <unistd.h>

WynikZapisu ZapiszPlikDokumentu(c64kvfile& dokument, const QString& sciezka, TozsamoscPliku* tozsamosc)
{
    const QString poprzedniaData = dokument.data;
    SkrotBajtow skrot;
    const WynikZapisu wynik = ZapiszPlik(sciezka, [&](QIODevice& d) {
        ZapisZeSkrotem zeSkrotem(d, skrot);
        return ZapiszDokument(dokument, zeSkrotem);
    });
    if (!wynik.zapisano)
        dokument.data = poprzedniaData;
    else if (tozsamosc)
        *tozsamosc = {true, wynik.stan, skrot.wynik(), wynik.stan.rozmiar};
    return wynik;
}

WynikZapisu ZapiszKopieDokumentu(const c64kvfile& dokument, const QString& sciezka, const std::atomic<bool>* anuluj)
{
    return ZapiszPlik(sciezka, [&](QIODevice& d) { return ZapiszDokumentJakJest(dokument, d); }, anuluj);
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
    return DostepnaPamiec();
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
    const QString zaDuzy = QStringLiteral("%1 is too large for this machine's memory").arg(sciezka);
    if (rozmiar > std::uint64_t(SIZE_MAX))
        return odmowa(PowodOdczytu::ZaDuzy, zaDuzy);
    const std::optional<StanPliku> stan = StanOtwartegoPliku(plik.uchwyt());
    if (!stan)
        return odmowa(PowodOdczytu::BladSystemu, QString::fromLocal8Bit(std::strerror(errno)));
    const Mapa mapa(plik.uchwyt(), std::size_t(rozmiar));
    if (!mapa.dane()) {
        // No room even to map it (an address-space limit): it could not be read into memory either.
        const int kod = errno;
        return kod == ENOMEM ? odmowa(PowodOdczytu::ZaDuzy, zaDuzy)
                             : odmowa(PowodOdczytu::BladSystemu, QString::fromLocal8Bit(std::strerror(kod)));
    }
    const std::span<const std::uint8_t> dane(mapa.dane(), std::size_t(rozmiar));
    // The model the file asks for, counted from its counts before anything is built, against the
    // memory this process may take. A file so small that even the most any byte can ask for fits
    // needs no counting.
    const std::uint64_t pamiec = PamiecDlaDokumentu();
    if (rozmiar > pamiec / MAKS_PAMIECI_NA_BAJT && PamiecDokumentu(dane, pamiec) > pamiec)
        return odmowa(PowodOdczytu::ZaDuzy, zaDuzy);
    try {
        auto dokument = std::make_unique<c64kvfile>(1, 1);
        std::size_t przeczytane = 0;
        wynik.blad = WczytajDokument(*dokument, dane, &przeczytane);
        if (wynik.blad == BladQlm::Brak) {
            wynik.dokument = std::move(dokument);
            // The bytes the document took: a hole of gigabytes behind it is never read.
            SkrotBajtow skrot;
            skrot.dodaj(dane.first(przeczytane));
            wynik.tozsamosc = {true, *stan, skrot.wynik(), przeczytane};
        }
    } catch (const std::bad_alloc&) {
        // Memory taken by others while the file was read.
        return odmowa(PowodOdczytu::ZaDuzy, zaDuzy);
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
