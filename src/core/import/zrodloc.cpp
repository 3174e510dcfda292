// SPDX-License-Identifier: GPL-3.0-or-later
// C source files of PETSCII editors: `unsigned char frameNNNN[] = { border, background, W x H
// screen codes, W x H colours };`, each array a frame, with an optional "META: W H ... upper|lower"
// comment giving the size and the character set (40 x 25 and upper case without it).
#include "import/ekrany.h"

#include <cctype>
#include <optional>

namespace {

// Size and character set from one valid META comment, with the line it came from for error
// messages.
struct Meta {
    int linia = 0;
    std::int32_t szerokosc = 0;
    std::int32_t wysokosc = 0;
    bool shifted = false;
};

// One array that opened with `= {`: its name cut to 64 bytes, the line of the name, and its byte
// values in order.
struct Tablica {
    QString nazwa;
    int linia = 0;
    // An index into Zrodlo::meta, taken when the name was read. It is the newest META comment seen
    // so far.
    int meta = -1;  // the META comment before it, if any
    std::vector<std::uint8_t> wartosci;
};

// A tokenizer over the raw bytes. While passing comments it collects the valid META comments in
// file order, and it keeps the first error found.
class Zrodlo {
public:
    explicit Zrodlo(const QByteArray& dane) : p_(dane.constData()), koniec_(dane.constData() + dane.size()) {}

    std::vector<Tablica> tablice;
    std::vector<Meta> meta;
    QString blad;

    // Keeps only the first message, so the earliest fault is reported. It always returns false, so
    // callers can write `return z.Blad(...)`.
    bool Blad(int linia, const QString& tekst)
    {
        if (blad.isEmpty())
            blad = QStringLiteral("line %1: %2").arg(linia).arg(tekst);
        return false;
    }

    // The next token: a word (identifier or number) or one punctuation character; empty at the end.
    // Comments and preprocessor lines are passed over; META comments are kept.
    QByteArray Token()
    {
        // Each pass skips whitespace, then drops a preprocessor line, comment or quoted literal
        // and starts over, until a real token or the end is reached.
        for (;;) {
            while (p_ < koniec_ && std::isspace(static_cast<unsigned char>(*p_))) {
                if (*p_ == '\n') {
                    ++linia_;
                    poczatekLinii_ = true;
                }
                ++p_;
            }
            if (p_ >= koniec_)
                return {};
            // `#` counts as a directive only when nothing but whitespace came before it on its
            // line. poczatekLinii_ is set by each newline and cleared by any other token.
            if (*p_ == '#' && poczatekLinii_) {
                while (p_ < koniec_ && *p_ != '\n')
                    ++p_;
                continue;
            }
            poczatekLinii_ = false;
            // The scan stops before the newline, so the whitespace loop still counts it and marks
            // the next line's start.
            if (koniec_ - p_ >= 2 && p_[0] == '/' && p_[1] == '/') {
                const char* poczatek = p_ + 2;
                while (p_ < koniec_ && *p_ != '\n')
                    ++p_;
                Komentarz(QByteArray(poczatek, p_ - poczatek), linia_);
                continue;
            }
            // A META in a block comment is dated to the line where the comment opens, while
            // newlines inside it still advance linia_.
            if (koniec_ - p_ >= 2 && p_[0] == '/' && p_[1] == '*') {
                const int linia = linia_;
                const char* poczatek = p_ + 2;
                p_ += 2;
                while (koniec_ - p_ >= 2 && !(p_[0] == '*' && p_[1] == '/')) {
                    if (*p_ == '\n')
                        ++linia_;
                    ++p_;
                }
                // An unclosed comment records the error and jumps to the end, so the caller gets
                // an empty token and stops.
                if (koniec_ - p_ < 2) {
                    Blad(linia, QStringLiteral("a comment is not closed"));
                    p_ = koniec_;
                    return {};
                }
                Komentarz(QByteArray(poczatek, p_ - poczatek), linia);
                p_ += 2;
                continue;
            }
            // A backslash skips the character after it, so an escaped quote does not end the
            // literal. An unterminated literal ends at its newline.
            if (*p_ == '"' || *p_ == '\'') {
                // Strings and character constants are passed over whole.
                const char cudzyslow = *p_++;
                while (p_ < koniec_ && *p_ != cudzyslow && *p_ != '\n')
                    p_ += (*p_ == '\\' && koniec_ - p_ >= 2) ? 2 : 1;
                if (p_ < koniec_ && *p_ == cudzyslow)
                    ++p_;
                continue;
            }
            // This is the line where the token starts, used by error messages after the token is
            // taken.
            liniaTokenu_ = linia_;
            const char* poczatek = p_;
            // A word is a run of letters, digits and underscores, so `0x1F` and `255u` come as one
            // token. A minus sign comes alone and is then rejected as "not a number".
            if (std::isalnum(static_cast<unsigned char>(*p_)) || *p_ == '_') {
                while (p_ < koniec_ && (std::isalnum(static_cast<unsigned char>(*p_)) || *p_ == '_'))
                    ++p_;
            } else {
                ++p_;
            }
            return QByteArray(poczatek, p_ - poczatek);
        }
    }
    int liniaTokenu() const { return liniaTokenu_; }

private:
    // Only text after "META:" is read. Its numbers are taken in decimal and in order, the first
    // two giving width and height, and any word "lower" sets shifted. For example, "META: 40 25
    // upper" gives 40 x 25, not shifted. An invalid META sets the error and is not stored.
    void Komentarz(const QByteArray& tekst, int linia)
    {
        const qsizetype m = tekst.indexOf("META:");
        if (m < 0)
            return;
        Meta opis;
        opis.linia = linia;
        std::vector<long long> liczby;
        for (const QByteArray& slowo : tekst.mid(m + 5).simplified().split(' ')) {
            bool ok = false;
            const long long v = slowo.toLongLong(&ok);
            if (ok)
                liczby.push_back(v);
            else if (slowo.toLower() == "lower")
                opis.shifted = true;
        }
        if (liczby.size() < 2 || liczby[0] < 1 || liczby[1] < 1 || liczby[0] > MAKS_BOK || liczby[1] > MAKS_BOK) {
            Blad(linia, QStringLiteral("the META comment does not give a width and height of 1 to %1 cells").arg(MAKS_BOK));
            return;
        }
        opis.szerokosc = std::int32_t(liczby[0]);
        opis.wysokosc = std::int32_t(liczby[1]);
        meta.push_back(opis);
    }

    static constexpr long long MAKS_BOK = 1024;
    const char* p_;
    const char* koniec_;
    int linia_ = 1;
    int liniaTokenu_ = 1;
    bool poczatekLinii_ = true;
};

// A C integer constant: decimal, 0x hexadecimal or 0 octal, with any u/l suffix.
std::optional<long long> Liczba(const QByteArray& t)
{
    // Every trailing run of u/U/l/L is dropped, so "255UL" is read as "255".
    QByteArray cyfry = t;
    while (!cyfry.isEmpty() && (cyfry.endsWith('u') || cyfry.endsWith('U') || cyfry.endsWith('l') || cyfry.endsWith('L')))
        cyfry.chop(1);
    if (cyfry.isEmpty() || !std::isdigit(static_cast<unsigned char>(cyfry[0])))
        return std::nullopt;
    int podstawa = 10;
    // "0x" needs a digit after it. A leading 0 with more digits is octal, so "017" gives 15, while
    // "0" stays decimal 0.
    if (cyfry.size() > 2 && cyfry[0] == '0' && (cyfry[1] == 'x' || cyfry[1] == 'X')) {
        podstawa = 16;
        cyfry = cyfry.mid(2);
    } else if (cyfry.size() > 1 && cyfry[0] == '0') {
        podstawa = 8;
    }
    // More than 12 digits are refused, which keeps every accepted value far inside long long; the
    // caller refuses anything above 255.
    if (cyfry.size() > 12)
        return std::nullopt;
    bool ok = false;
    const long long v = cyfry.toLongLong(&ok, podstawa);
    return ok ? std::optional(v) : std::nullopt;
}

// Reads `value, value, ... }` after the opening brace. An empty `{}` and a trailing comma before
// `}` are both accepted. `wartosci` counts values across all arrays of the file.
bool CzytajTablice(Zrodlo& z, Tablica& t, std::uint64_t& wartosci, std::uint64_t limit)
{
    for (;;) {
        QByteArray token = z.Token();
        if (token == "}")
            return true;
        if (token.isEmpty())
            return z.Blad(t.linia, QStringLiteral("array %1 is not closed").arg(t.nazwa));
        const auto v = Liczba(token);
        if (!v)
            return z.Blad(z.liniaTokenu(), QStringLiteral("array %1: \"%2\" is not a number")
                                               .arg(t.nazwa, QString::fromUtf8(token.left(20))));
        if (*v > 255)
            return z.Blad(z.liniaTokenu(), QStringLiteral("array %1: %2 is not a byte (0 to 255)").arg(t.nazwa).arg(*v));
        // The limit applies to the running total over the whole file, not per array.
        if (++wartosci > limit)
            return z.Blad(z.liniaTokenu(), QStringLiteral("more values than import takes"));
        t.wartosci.push_back(std::uint8_t(*v));
        token = z.Token();
        if (token == "}")
            return true;
        if (token != ",")
            return z.Blad(z.liniaTokenu(), QStringLiteral("array %1: expected \",\" or \"}\"").arg(t.nazwa));
    }
}

}  // namespace

// Finds every `char NAME[...] = {` array and reads its bytes, then checks each array against its
// META size and turns it into a screen. The border, background and character set come from the
// first array. Any error ends the whole import.
WynikImportu CzytajZrodloC(const QByteArray& dane, const LimityImportu& limity)
{
    if (std::uint64_t(dane.size()) > limity.bajtyPliku)
        return WynikImportu::Blad(BladImportu::ZaDuzy, QStringLiteral("the C source file is too large to import"));
    Zrodlo z(dane);
    std::uint64_t wartosci = 0;
    // `char NAME [ ... ] = {` starts an array; everything else is passed over.
    QByteArray poprzedni, token;
    while (z.blad.isEmpty() && !(token = z.Token()).isEmpty()) {
        // Only a name right after the word `char` starts a candidate, so `unsigned char`, `signed
        // char` and `const char` all match.
        if (poprzedni != "char" || token.isEmpty() || !(std::isalpha(static_cast<unsigned char>(token[0])) || token[0] == '_')) {
            poprzedni = token;
            continue;
        }
        Tablica t;
        t.nazwa = QString::fromUtf8(token.left(64));
        t.linia = z.liniaTokenu();
        // The newest META read so far belongs to this array, so a META written before the
        // declaration applies to it.
        t.meta = int(z.meta.size()) - 1;
        poprzedni = token;
        // The token that broke the pattern becomes poprzedni, so a `char` found here can still
        // start the next candidate.
        if ((token = z.Token()) != "[") {
            poprzedni = token;
            continue;
        }
        // Everything between the brackets is skipped, so a declared size is ignored; the count of
        // values is checked later.
        while (!(token = z.Token()).isEmpty() && token != "]") {
        }
        // A declaration without a list of values (or with a string) is no screen.
        if ((token = z.Token()) != "=" || (token = z.Token()) != "{") {
            poprzedni = token;
            continue;
        }
        // The frame count is checked before reading, so one array more than limity.klatki stops
        // the file.
        if (z.tablice.size() >= std::size_t(limity.klatki)) {
            z.Blad(t.linia, QStringLiteral("more arrays than import takes (%1)").arg(limity.klatki));
            break;
        }
        // This is room for a code and a colour per cell plus border and background per frame. For
        // example, 1000 cells and 1 frame allow 2002 values.
        if (!CzytajTablice(z, t, wartosci, limity.komorki * 2 + 2 * std::uint64_t(limity.klatki)))
            break;
        z.tablice.push_back(std::move(t));
        // Clearing poprzedni makes sure no token after the closing brace is taken as following
        // `char`.
        poprzedni.clear();
    }
    if (!z.blad.isEmpty())
        return WynikImportu::Blad(BladImportu::Uszkodzony, QStringLiteral("C source, %1").arg(z.blad));
    if (z.tablice.empty())
        return WynikImportu::Blad(BladImportu::Uszkodzony, QStringLiteral("C source without an \"unsigned char\" array of a screen"));

    std::vector<EkranPliku> ekrany;
    ekrany.reserve(z.tablice.size());
    bool shifted = false;
    for (std::size_t i = 0; i < z.tablice.size(); ++i) {
        Tablica& t = z.tablice[i];
        // The META comment before the array, else the file's first (editors put it at the end).
        const Meta* m = t.meta >= 0 ? &z.meta[std::size_t(t.meta)] : z.meta.empty() ? nullptr : &z.meta.front();
        // For 40 x 25 the array must hold 2 + 2 * 1000 = 2002 values; any other count is an error
        // naming the META line used.
        const std::int32_t w = m ? m->szerokosc : 40, h = m ? m->wysokosc : 25;
        const std::size_t potrzebne = 2 + 2 * std::size_t(w) * std::size_t(h);
        if (t.wartosci.size() != potrzebne)
            return WynikImportu::Blad(
                BladImportu::Uszkodzony,
                QStringLiteral("C source, line %1: array %2 holds %3 values; %4 x %5 cells%6 need %7 (border, background, codes, colours)")
                    .arg(t.linia)
                    .arg(t.nazwa)
                    .arg(t.wartosci.size())
                    .arg(w)
                    .arg(h)
                    .arg(m ? QStringLiteral(" (META, line %1)").arg(m->linia) : QString())
                    .arg(potrzebne));
        // The character set comes only from the first array's META; later arrays cannot change it.
        if (i == 0)
            shifted = m && m->shifted;
        EkranPliku e;
        e.szerokosc = w;
        e.wysokosc = h;
        e.nazwa = t.nazwa;
        const std::size_t n = std::size_t(w) * std::size_t(h);
        e.znaki.resize(n);
        for (std::size_t k = 0; k < n; ++k)
            e.znaki[k] = {std::uint8_t(t.wartosci[2 + n + k] & 15), t.wartosci[2 + k]};
        ekrany.push_back(std::move(e));
    }
    const Tablica& pierwsza = z.tablice.front();
    // Border and background are the first two values of the first array; those of later arrays are
    // ignored.
    return DokumentZEkranow(ekrany, pierwsza.wartosci[0], pierwsza.wartosci[1], shifted, limity);
}
