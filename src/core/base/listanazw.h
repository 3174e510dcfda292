// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// A Name=Value list as the settings, language and colour files hold it. Names compare without
// regard to case and the first match wins; lines without "=" stay but are never found by name.
class ListaNazw {
public:
    ListaNazw() = default;
    explicit ListaNazw(QStringList linie) : linie(std::move(linie)) {}

    QStringList linie;

    // Index of the first line whose name matches, or -1.
    int indeks(const QString& nazwa) const;
    // Empty when the name is not found.
    QString wartosc(const QString& nazwa) const;
    // Replaces the first match in place or appends; an empty value deletes the matching line.
    void ustawWartosc(const QString& nazwa, const QString& wartosc);
    void usun(const QString& nazwa);
    // The value read as an integer; the default when absent, not a number or outside int32.
    std::int32_t liczba(const QString& nazwa, std::int32_t domyslna) const;
    void ustawLiczbe(const QString& nazwa, std::int64_t wartosc);

    // The text written for the list: every line followed by CR LF.
    QString tekst() const;
};

// Name part and value part of a line; nullopt when the line holds no "=".
std::optional<std::pair<QString, QString>> PodzielLinie(const QString& linia);

// Integer syntax of the data files: optional leading spaces, an optional sign, then decimal digits
// or hexadecimal digits after "$", "x", "X", "0x" or "0X". Nothing may follow the digits.
std::optional<std::int64_t> CzytajLiczbe(const QString& tekst);
