// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/listanazw.h"

#include <limits>

// Splits at the first "=" only, so the value may hold more of them: "a=b=c" gives ("a", "b=c").
std::optional<std::pair<QString, QString>> PodzielLinie(const QString& linia)
{
    const qsizetype rowna = linia.indexOf(u'=');
    if (rowna < 0)
        return std::nullopt;
    return std::make_pair(linia.left(rowna), linia.mid(rowna + 1));
}

int ListaNazw::indeks(const QString& nazwa) const
{
    // Linear scan in list order, so with duplicate names the earliest line wins; lines without "="
    // are skipped.
    for (int i = 0; i < linie.size(); ++i) {
        const QString& l = linie[i];
        const qsizetype rowna = l.indexOf(u'=');
        if (rowna >= 0 && QStringView(l).left(rowna).compare(nazwa, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString ListaNazw::wartosc(const QString& nazwa) const
{
    const int i = indeks(nazwa);
    if (i < 0)
        return {};
    const QString& l = linie[i];
    // The line found by indeks always holds "=", so the value is everything after its first one.
    return l.mid(l.indexOf(u'=') + 1);
}

void ListaNazw::ustawWartosc(const QString& nazwa, const QString& wartosc)
{
    const int i = indeks(nazwa);
    // An empty value removes only the first match, so a later duplicate of the same name becomes
    // the one found.
    if (wartosc.isEmpty()) {
        if (i >= 0)
            linie.removeAt(i);
        return;
    }
    // The name is written as the caller spells it, so replacing "Kolor=1" with
    // ustawWartosc("KOLOR", "2") leaves "KOLOR=2".
    const QString linia = nazwa + u'=' + wartosc;
    if (i >= 0)
        linie[i] = linia;
    else
        linie.append(linia);
}

void ListaNazw::usun(const QString& nazwa)
{
    ustawWartosc(nazwa, QString());
}

std::int32_t ListaNazw::liczba(const QString& nazwa, std::int32_t domyslna) const
{
    // An absent name gives an empty value, which CzytajLiczbe rejects, so the default is returned.
    const auto l = CzytajLiczbe(wartosc(nazwa));
    if (!l || *l < std::numeric_limits<std::int32_t>::min() || *l > std::numeric_limits<std::int32_t>::max())
        return domyslna;
    return std::int32_t(*l);
}

void ListaNazw::ustawLiczbe(const QString& nazwa, std::int64_t wartosc)
{
    // Zero is written as "0", not as an empty value, so the line is kept.
    ustawWartosc(nazwa, QString::number(wartosc));
}

QString ListaNazw::tekst() const
{
    QString t;
    for (const QString& l : linie) {
        t += l;
        // The last line also gets CR LF; an empty list gives an empty text.
        t += QLatin1String("\r\n");
    }
    return t;
}

std::optional<std::int64_t> CzytajLiczbe(const QString& tekst)
{
    qsizetype i = 0;
    const qsizetype n = tekst.size();
    while (i < n && tekst[i] == u' ')
        ++i;
    bool ujemna = false;
    if (i < n && (tekst[i] == u'-' || tekst[i] == u'+')) {
        ujemna = tekst[i] == u'-';
        ++i;
    }
    int podstawa = 10;
    if (i < n && tekst[i] == u'$') {
        podstawa = 16;
        ++i;
    } else if (i + 1 < n && tekst[i] == u'0' && (tekst[i + 1] == u'x' || tekst[i + 1] == u'X')) {
        podstawa = 16;
        i += 2;
    } else if (i < n && (tekst[i] == u'x' || tekst[i] == u'X')) {
        podstawa = 16;
        ++i;
    }
    // A text that is empty, only spaces, a sign or a bare prefix such as "$" holds no digits and
    // is rejected.
    if (i >= n)
        return std::nullopt;
    // Decimal values are limited to int32; hexadecimal ones to 32 bits and read as int32,
    // the way "$FFFFFFFF" means -1 in the files this reads.
    std::uint64_t wartosc = 0;
    for (; i < n; ++i) {
        const int cyfra = QChar(tekst[i]).isDigit() && tekst[i].unicode() < 128 ? tekst[i].unicode() - '0'
            : podstawa == 16 && tekst[i].toLower() >= u'a' && tekst[i].toLower() <= u'f'
            ? tekst[i].toLower().unicode() - 'a' + 10
            : -1;
        if (cyfra < 0)
            return std::nullopt;
        wartosc = wartosc * std::uint64_t(podstawa) + std::uint64_t(cyfra);
        // Checked after every digit, so the running value stays within 32 bits before the next
        // multiply and the uint64 never overflows.
        if (wartosc > 0xFFFFFFFFull)
            return std::nullopt;
    }
    std::int64_t wynik;
    if (podstawa == 16) {
        // Hexadecimal keeps the 32-bit pattern as int32 before the sign is applied: "-$1" gives
        // -1, and "-$FFFFFFFF" gives 1.
        wynik = std::int64_t(std::int32_t(std::uint32_t(wartosc)));
    } else {
        // Decimal allows one more on the negative side: "-2147483648" is read, "2147483648" is
        // not.
        if (wartosc > (ujemna ? 0x80000000ull : 0x7FFFFFFFull))
            return std::nullopt;
        wynik = std::int64_t(wartosc);
    }
    return ujemna ? -wynik : wynik;
}
