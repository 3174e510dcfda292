// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/tozsamosc.h"

#include "files/otwarcie.h"

#include <QFile>
#include <QHashFunctions>
#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace {

std::int64_t Nanosekundy(const timespec& t)
{
    // Seconds scaled to nanoseconds plus the fraction: 2 s and 500 ns give 2000000500.
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

StanPliku ZeStatu(const struct stat& st)
{
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::uint64_t(st.st_size), Nanosekundy(st.st_mtim),
            Nanosekundy(st.st_ctim)};
}

}  // namespace

std::optional<StanPliku> StanOtwartegoPliku(int uchwyt)
{
    struct stat st{};
    // Anything but a regular file, such as a folder or a pipe, answers the same as a failed call.
    if (::fstat(uchwyt, &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return ZeStatu(st);
}

std::optional<StanPliku> StanPlikuWSciezce(const QString& sciezka)
{
    struct stat st{};
    if (::stat(QFile::encodeName(sciezka).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return ZeStatu(st);
}

void SkrotBajtow::blok(const std::uint8_t* dane, std::size_t n)
{
    // Each block is hashed with the running state as its seed, so the result depends on the order
    // of the blocks.
    stan_ = std::uint64_t(qHashBits(dane, n, std::size_t(stan_)));
}

void SkrotBajtow::dodaj(std::span<const std::uint8_t> bajty)
{
    dlugosc_ += bajty.size();
    // Whole blocks, so where the pieces were cut does not change the hash.
    if (wBuforze_ > 0) {
        const std::size_t ile = std::min(BLOK - wBuforze_, bajty.size());
        std::memcpy(bufor_.get() + wBuforze_, bajty.data(), ile);
        wBuforze_ += ile;
        bajty = bajty.subspan(ile);
        if (wBuforze_ < BLOK)
            return;
        blok(bufor_.get(), BLOK);
        wBuforze_ = 0;
    }
    while (bajty.size() >= BLOK) {
        blok(bajty.data(), BLOK);
        bajty = bajty.subspan(BLOK);
    }
    if (!bajty.empty()) {
        // The buffer is made only when a tail shorter than a block remains.
        if (!bufor_)
            bufor_ = std::make_unique<std::uint8_t[]>(BLOK);
        std::memcpy(bufor_.get(), bajty.data(), bajty.size());
        wBuforze_ = bajty.size();
    }
}

std::uint64_t SkrotBajtow::wynik() const
{
    // The tail is hashed into a copy of the state, so wynik changes nothing and more bytes may
    // still be added.
    std::uint64_t h = stan_;
    if (wBuforze_ > 0)
        h = std::uint64_t(qHashBits(bufor_.get(), wBuforze_, std::size_t(h)));
    return std::uint64_t(qHashMulti(std::size_t(h), dlugosc_));
}

ZmianaPliku SprawdzPlik(const QString& sciezka, TozsamoscPliku& tozsamosc)
{
    if (!tozsamosc.znana)
        return ZmianaPliku::Bez;
    OtwartyPlik plik(sciezka);
    const std::optional<StanPliku> stan = plik.otwarty() ? StanOtwartegoPliku(plik.uchwyt()) : std::nullopt;
    if (!stan)
        return ZmianaPliku::Usuniety;
    if (*stan == tozsamosc.stan)
        return ZmianaPliku::Bez;
    // A different size is a change without reading. Equal sizes with other times, device or inode
    // go on to the hash.
    if (stan->rozmiar != tozsamosc.stan.rozmiar)
        return ZmianaPliku::Zmieniony;
    SkrotBajtow skrot;
    constexpr std::uint64_t kawalek = 1 << 20;
    // Only the first dlugoscSkrotu bytes are hashed, read 1 MiB at a time. The hash does not
    // depend on where the pieces are cut, so this matches the hash made while saving.
    const std::uint64_t dlugosc = std::min(tozsamosc.dlugoscSkrotu, stan->rozmiar);
    for (std::uint64_t od = 0; od < dlugosc; od += kawalek) {
        const auto bajty = plik.czytaj(od, std::min(kawalek, dlugosc - od));
        if (!bajty)
            return ZmianaPliku::Zmieniony;
        skrot.dodaj({reinterpret_cast<const std::uint8_t*>(bajty->constData()), std::size_t(bajty->size())});
    }
    if (skrot.wynik() != tozsamosc.skrot)
        return ZmianaPliku::Zmieniony;
    // The same bytes in another file (replaced by a copy) or with new times: still the same document.
    tozsamosc.stan = *stan;
    return ZmianaPliku::Bez;
}

ZapisZeSkrotem::ZapisZeSkrotem(QIODevice& cel, SkrotBajtow& skrot) : cel_(cel), skrot_(skrot)
{
    open(QIODevice::WriteOnly);
}

bool ZapisZeSkrotem::seek(qint64 pozycja)
{
    // Only a seek to the position already written succeeds: anywhere else, bytes would reach the
    // hash out of their order in the file.
    return pozycja == zapisane_ && QIODevice::seek(pozycja);
}

qint64 ZapisZeSkrotem::writeData(const char* dane, qint64 n)
{
    const qint64 wziete = cel_.write(dane, n);
    // Only the bytes the target took are hashed and counted, so after a short write the hash and
    // size still match what reached the target.
    if (wziete > 0) {
        skrot_.dodaj({reinterpret_cast<const std::uint8_t*>(dane), std::size_t(wziete)});
        zapisane_ += wziete;
    }
    return wziete;
}
