// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// Opening outside files for reading: only regular files, and never a wait on a pipe or a device.

// Why a file could not be read at all (as opposed to a file with a fault in its content).
enum class PowodOdczytu {
    Brak,
    NieMaPliku,     // no such file
    NieZwyklyPlik,  // a folder, a pipe, a device or a socket: never read
    ZaDuzy,         // larger than the reader allows, or than this machine's memory can hold
    BladSystemu,    // the system refused (rights, input/output error)
};

// An open regular file, closed with the object.
class OtwartyPlik {
public:
    explicit OtwartyPlik(const QString& sciezka);
    ~OtwartyPlik();
    OtwartyPlik(const OtwartyPlik&) = delete;
    OtwartyPlik& operator=(const OtwartyPlik&) = delete;

    bool otwarty() const { return uchwyt_ >= 0; }
    int uchwyt() const { return uchwyt_; }
    std::uint64_t rozmiar() const { return rozmiar_; }
    PowodOdczytu powod() const { return powod_; }
    QString blad() const { return blad_; }  // the system's reason, or "not a regular file: PATH"

    // Up to `n` bytes from `od`; fewer at the end of the file; nullopt on an input/output error.
    std::optional<QByteArray> czytaj(std::uint64_t od, std::uint64_t n);

private:
    int uchwyt_ = -1;
    std::uint64_t rozmiar_ = 0;
    PowodOdczytu powod_ = PowodOdczytu::Brak;
    QString blad_;
};
