// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

// A file's identity, remembered when a document is opened or saved, so that the next save can tell
// whether another program changed or replaced the file on disk in between.

// What the system tells about a file without reading it. Any write to the file, and any change of
// its times, moves the status-change time, which no program can set back.
struct StanPliku {
    std::uint64_t urzadzenie = 0;
    std::uint64_t wezel = 0;
    std::uint64_t rozmiar = 0;
    std::int64_t modyfikacja = 0;  // nanoseconds since the epoch
    std::int64_t zmianaStanu = 0;  // nanoseconds since the epoch
    friend bool operator==(const StanPliku&, const StanPliku&) = default;
};
std::optional<StanPliku> StanOtwartegoPliku(int uchwyt);
std::optional<StanPliku> StanPlikuWSciezce(const QString& sciezka);  // follows links, as saving does

// A 64-bit hash of a run of bytes, the same however the run is cut into pieces.
class SkrotBajtow {
public:
    void dodaj(std::span<const std::uint8_t> bajty);
    std::uint64_t wynik() const;

private:
    static constexpr std::size_t BLOK = 1 << 16;
    void blok(const std::uint8_t* dane, std::size_t n);
    std::uint64_t stan_ = 0x9E3779B97F4A7C15u;
    std::uint64_t dlugosc_ = 0;
    std::size_t wBuforze_ = 0;
    std::unique_ptr<std::uint8_t[]> bufor_;
};

struct TozsamoscPliku {
    bool znana = false;  // false: no file behind the document yet
    StanPliku stan;
    std::uint64_t skrot = 0;       // of the file's first `dlugoscSkrotu` bytes
    std::uint64_t dlugoscSkrotu = 0;  // the document's bytes: all but what a reader never reads
};

enum class ZmianaPliku {
    Bez,        // the same file with the same bytes
    Zmieniony,  // other bytes, or another file in its place
    Usuniety,   // nothing (or no regular file) there any more
};

// Whether the file at `sciezka` is still the one `tozsamosc` describes. When only its times changed
// (a touch, a program writing the same bytes again), the document's bytes are read and compared by
// their hash, and `tozsamosc` takes the new times so the next check is quick again. An unknown
// identity answers Bez.
ZmianaPliku SprawdzPlik(const QString& sciezka, TozsamoscPliku& tozsamosc);

// A device that hands every byte on to `cel` and hashes it on the way, for the identity of a file
// being written. It only writes forward: a seek anywhere but to where it stands fails.
class ZapisZeSkrotem : public QIODevice {
public:
    ZapisZeSkrotem(QIODevice& cel, SkrotBajtow& skrot);
    bool isSequential() const override { return false; }
    bool seek(qint64 pozycja) override;
    qint64 size() const override { return zapisane_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* dane, qint64 n) override;

private:
    QIODevice& cel_;
    SkrotBajtow& skrot_;
    qint64 zapisane_ = 0;
};
