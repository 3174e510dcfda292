// SPDX-License-Identifier: GPL-3.0-or-later
// Petmate's .petmate files: JSON with the screens ("framebufs") of a work. Read by a small parser
// of its own, so that every fault names its line and cells go straight into place.
#include "import/ekrany.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// Nesting of values Petmate does not write (skipped) is followed up to this depth.
constexpr int MAKS_ZAGNIEZDZENIE = 64;
// Upper bound for a screen's width and height, and so for the number of rows in a framebuf and of
// cells in a row; LiczbaW takes width and height from 1 to this value inclusive.
constexpr std::int32_t MAKS_BOK = 1024;

// A forward-only cursor over the raw bytes that builds no tree: callers read each value in
// document order, and the first fault is recorded once while later calls only return failure.
class Json {
public:
    // The cursor points into the buffer of `dane`, so the byte array must outlive this parser.
    explicit Json(const QByteArray& dane) : p_(dane.constData()), koniec_(dane.constData() + dane.size()) {}

    // The first fault, with its line; parsing stops at it.
    const QString& blad() const { return blad_; }
    bool dobrze() const { return blad_.isEmpty(); }
    // Returns false so that a reader can write `return j.Blad(...)`. Only the first message is
    // kept, and it carries the line reached at the moment of the call.
    bool Blad(const QString& tekst)
    {
        if (blad_.isEmpty())
            blad_ = QStringLiteral("line %1: %2").arg(linia_).arg(tekst);
        return false;
    }
    int linia() const { return linia_; }

    // The next character after white space, 0 at the end.
    char Nastepny()
    {
        // Lines are counted only here, while white space is skipped. Raw control characters are
        // rejected inside strings, so a newline can only be met at this point.
        while (p_ < koniec_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n')) {
            if (*p_ == '\n')
                ++linia_;
            ++p_;
        }
        // Callers take 0 as the end of the data.
        return p_ < koniec_ ? *p_ : 0;
    }
    // Consumes `z` only when it is the next character; on a mismatch the position stays where it
    // was and the fault reads "expected <co>".
    bool Oczekuj(char z, const char* co)
    {
        if (Nastepny() != z)
            return Blad(QStringLiteral("expected %1").arg(QString::fromLatin1(co)));
        ++p_;
        return true;
    }
    // After an element of an object or array: true when another follows, false at `zamkniecie`.
    std::optional<bool> Dalej(char zamkniecie)
    {
        // For example, in `[1,2]` after `1`, a ',' gives true and ']' gives false; both characters
        // are consumed.
        const char z = Nastepny();
        if (z == ',') {
            ++p_;
            return true;
        }
        if (z == zamkniecie) {
            ++p_;
            return false;
        }
        Blad(QStringLiteral("expected \",\" or \"%1\"").arg(QChar::fromLatin1(zamkniecie)));
        return std::nullopt;
    }
    // The start of a container: true when it is empty (and already closed).
    std::optional<bool> Otworz(char otwarcie, char zamkniecie, const char* co)
    {
        // Three results: nullopt when the opening character is absent, true when `{}` or `[]` has
        // been consumed whole, and false when the cursor stands on the first element.
        if (!Oczekuj(otwarcie, co))
            return std::nullopt;
        if (Nastepny() == zamkniecie) {
            ++p_;
            return true;
        }
        return false;
    }

    // Collects the decoded bytes as UTF-8 and converts them once at the closing quote. Bytes of
    // 0x80 and above are copied through unchanged.
    std::optional<QString> Tekst()
    {
        if (!Oczekuj('"', "a string"))
            return std::nullopt;
        QByteArray b;
        while (p_ < koniec_ && *p_ != '"') {
            const unsigned char z = static_cast<unsigned char>(*p_++);
            // A raw newline or tab inside a string is rejected here.
            if (z < 0x20) {
                Blad(QStringLiteral("a control character inside a string"));
                return std::nullopt;
            }
            if (z != '\\') {
                b.append(char(z));
                continue;
            }
            // A backslash as the last byte leaves the loop, and the unclosed-string check below
            // reports it.
            if (p_ >= koniec_)
                break;
            const char e = *p_++;
            switch (e) {
            case '"': case '\\': case '/': b.append(e); break;
            case 'b': b.append('\b'); break;
            case 'f': b.append('\f'); break;
            case 'n': b.append('\n'); break;
            case 'r': b.append('\r'); break;
            case 't': b.append('\t'); break;
            case 'u': {
                // Reads four hex digits as a code unit, or gives -1 when fewer than four bytes
                // remain or they are not hex. The position moves past the four bytes in either
                // case.
                auto cztery = [&]() -> int {
                    if (koniec_ - p_ < 4)
                        return -1;
                    bool ok = false;
                    const int v = QByteArray(p_, 4).toInt(&ok, 16);
                    p_ += 4;
                    return ok ? v : -1;
                };
                int kod = cztery();
                if (kod < 0) {
                    Blad(QStringLiteral("a bad \\u escape"));
                    return std::nullopt;
                }
                if (kod >= 0xD800 && kod < 0xDC00 && koniec_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
                    p_ += 2;
                    const int niski = cztery();
                    kod = niski >= 0xDC00 && niski < 0xE000 ? 0x10000 + ((kod - 0xD800) << 10) + (niski - 0xDC00) : 0xFFFD;
                }
                // Any surrogate left alone becomes U+FFFD, so no surrogate code point reaches
                // fromUcs4.
                if (kod >= 0xD800 && kod < 0xE000)
                    kod = 0xFFFD;
                const char32_t znak = char32_t(kod);
                b.append(QString::fromUcs4(&znak, 1).toUtf8());
                break;
            }
            default:
                Blad(QStringLiteral("a bad escape \"\\%1\"").arg(QChar::fromLatin1(e)));
                return std::nullopt;
            }
        }
        if (p_ >= koniec_) {
            Blad(QStringLiteral("a string is not closed"));
            return std::nullopt;
        }
        ++p_;
        return QString::fromUtf8(b);
    }

    // A number that must be a whole one.
    std::optional<long long> Liczba(const QString& co)
    {
        Nastepny();
        const char* poczatek = p_;
        while (p_ < koniec_ && (std::isdigit(static_cast<unsigned char>(*p_)) || *p_ == '-' || *p_ == '+' || *p_ == '.' ||
                                *p_ == 'e' || *p_ == 'E'))
            ++p_;
        const QByteArray tekst(poczatek, p_ - poczatek);
        bool ok = false;
        const double v = tekst.toDouble(&ok);
        // The text is empty when no number starts here, for example at a string. The limit of 1e15
        // keeps the value well inside the range where a double holds integers exactly, so the cast
        // below is exact.
        if (tekst.isEmpty() || !ok || !std::isfinite(v) || v != std::floor(v) || std::fabs(v) > 1e15) {
            Blad(QStringLiteral("%1 must be a whole number").arg(co));
            return std::nullopt;
        }
        return static_cast<long long>(v);
    }

    // Skips any value.
    bool Pomin()
    {
        // Skips a value without recursion, using a depth counter. Inside a container, ',' and ':'
        // are accepted wherever they appear. The loop stops once the depth is back at 0, so a
        // scalar at the top ends after its single token.
        int glebokosc = 0;
        do {
            const char z = Nastepny();
            if (z == '"') {
                if (!Tekst())
                    return false;
            } else if (z == '{' || z == '[') {
                // Caps the depth of unread values that this loop tracks.
                if (++glebokosc > MAKS_ZAGNIEZDZENIE)
                    return Blad(QStringLiteral("values nested too deeply"));
                ++p_;
                continue;
            } else if (z == '}' || z == ']') {
                // A closing bracket where a value should start, as in `[1,]`, is reported here.
                if (glebokosc == 0)
                    return Blad(QStringLiteral("unexpected \"%1\"").arg(QChar::fromLatin1(z)));
                --glebokosc;
                ++p_;
            } else if (z == ',' || z == ':') {
                if (glebokosc == 0)
                    return Blad(QStringLiteral("unexpected \"%1\"").arg(QChar::fromLatin1(z)));
                ++p_;
                continue;
            } else if (z == 0) {
                return Blad(QStringLiteral("the file ends inside a value"));
            } else {
                // A bare word is made of letters, digits, signs and dots. It is accepted when it
                // is true, false or null, or when it parses as a number. When the word is empty,
                // as for '#', the offending character itself is named.
                const char* poczatek = p_;
                while (p_ < koniec_ && (std::isalnum(static_cast<unsigned char>(*p_)) || *p_ == '-' || *p_ == '+' || *p_ == '.'))
                    ++p_;
                const QByteArray slowo(poczatek, p_ - poczatek);
                bool liczba = false;
                slowo.toDouble(&liczba);
                if (slowo != "true" && slowo != "false" && slowo != "null" && !liczba)
                    return Blad(slowo.isEmpty() ? QStringLiteral("unexpected \"%1\"").arg(QChar::fromLatin1(z))
                                                : QStringLiteral("unexpected \"%1\"").arg(QString::fromUtf8(slowo.left(20))));
            }
        } while (glebokosc > 0);
        return true;
    }

    // Anything other than white space after the top-level object is a fault.
    bool Koniec()
    {
        if (Nastepny() != 0)
            return Blad(QStringLiteral("text after the end of the document"));
        return true;
    }

private:
    const char* p_;
    const char* koniec_;
    // Counted from 1.
    int linia_ = 1;
    QString blad_;
};

// Calls `pole(name)` for every member of an object; `pole` reads the value.
template <class F>
bool Obiekt(Json& j, const char* co, F&& pole)
{
    // For each member this reads the name and the ':' and then hands control to `pole`, which must
    // consume the value exactly. A false result from any step stops the loop and is returned.
    const auto pusty = j.Otworz('{', '}', co);
    if (!pusty)
        return false;
    if (*pusty)
        return true;
    for (;;) {
        const auto nazwa = j.Tekst();
        if (!nazwa || !j.Oczekuj(':', "\":\""))
            return false;
        if (!pole(*nazwa))
            return false;
        const auto dalej = j.Dalej('}');
        if (!dalej)
            return false;
        if (!*dalej)
            return true;
    }
}

// Calls `element(i)` for every element of an array; `element` reads the value.
template <class F>
bool Tablica(Json& j, const char* co, F&& element)
{
    // `i` counts elements from 0, and callers use it for limits and for the paths in their
    // messages.
    const auto pusta = j.Otworz('[', ']', co);
    if (!pusta)
        return false;
    if (*pusta)
        return true;
    for (std::size_t i = 0;; ++i) {
        if (!element(i))
            return false;
        const auto dalej = j.Dalej(']');
        if (!dalej)
            return false;
        if (!*dalej)
            return true;
    }
}

// The numbers stay at -1 until their key is read, so a missing field can be told from a value of 0
// after the object ends. The character set is "upper" when the object has no charset key.
struct Ekran {
    EkranPliku ekran;
    long long szerokosc = -1, wysokosc = -1, tlo = -1, ramka = -1;
    QString zestaw = QStringLiteral("upper");
    std::vector<std::vector<kvznak>> wiersze;
    int liniaWierszy = 0;  // where "framebuf" starts, for the size checks after the object
};

// `wynik` is set only when the value is whole and lies in [od, doIlu]. For example, a borderColor
// of 16 gives "... is 16, expected 0 to 15".
bool LiczbaW(Json& j, const QString& co, long long od, long long doIlu, long long& wynik)
{
    const auto v = j.Liczba(co);
    if (!v)
        return false;
    if (*v < od || *v > doIlu)
        return j.Blad(QStringLiteral("%1 is %2, expected %3 to %4").arg(co).arg(*v).arg(od).arg(doIlu));
    wynik = *v;
    return true;
}

// `sciezka` (such as "framebufs[2]") prefixes every message. Keys may come in any order, and
// unknown ones are skipped.
bool CzytajEkran(Json& j, const QString& sciezka, Ekran& e)
{
    return Obiekt(j, "a screen object", [&](const QString& nazwa) {
        const QString co = sciezka + u'.' + nazwa;
        if (nazwa == u"width")
            return LiczbaW(j, co, 1, MAKS_BOK, e.szerokosc);
        if (nazwa == u"height")
            return LiczbaW(j, co, 1, MAKS_BOK, e.wysokosc);
        if (nazwa == u"backgroundColor")
            return LiczbaW(j, co, 0, 15, e.tlo);
        if (nazwa == u"borderColor")
            return LiczbaW(j, co, 0, 15, e.ramka);
        if (nazwa == u"name") {
            const auto t = j.Tekst();
            if (t)
                e.ekran.nazwa = *t;
            return bool(t);
        }
        if (nazwa == u"charset") {
            const auto t = j.Tekst();
            if (!t)
                return false;
            if (*t != u"upper" && *t != u"lower")
                return j.Blad(QStringLiteral("%1 is \"%2\"; only the C64's \"upper\" and \"lower\" sets can be read")
                                  .arg(co, t->left(40)));
            e.zestaw = *t;
            return true;
        }
        if (nazwa == u"framebuf") {
            // Skipping white space first makes the recorded line the one holding the '[' rather
            // than the line of the key.
            j.Nastepny();
            e.liniaWierszy = j.linia();
            return Tablica(j, "an array of rows", [&](std::size_t r) {
                // The row limit is checked before a row is stored, so `wiersze` never grows past
                // MAKS_BOK rows.
                if (r >= std::size_t(MAKS_BOK))
                    return j.Blad(QStringLiteral("%1 has more than %2 rows").arg(co).arg(MAKS_BOK));
                e.wiersze.emplace_back();
                std::vector<kvznak>& wiersz = e.wiersze.back();
                return Tablica(j, "an array of cells", [&](std::size_t c) {
                    const QString komorka = QStringLiteral("%1[%2][%3]").arg(co).arg(r).arg(c);
                    if (c >= std::size_t(MAKS_BOK))
                        return j.Blad(QStringLiteral("%1[%2] has more than %3 cells").arg(co).arg(r).arg(MAKS_BOK));
                    long long kod = -1, kolor = -1;
                    // A cell needs both "code" and "color", in either order; its other keys are
                    // skipped.
                    const bool ok = Obiekt(j, "a cell object", [&](const QString& pole) {
                        if (pole == u"code")
                            return LiczbaW(j, komorka + QStringLiteral(".code"), 0, 255, kod);
                        if (pole == u"color")
                            return LiczbaW(j, komorka + QStringLiteral(".color"), 0, 15, kolor);
                        return j.Pomin();
                    });
                    if (!ok)
                        return false;
                    if (kod < 0 || kolor < 0)
                        return j.Blad(QStringLiteral("%1 lacks its %2").arg(komorka, kod < 0 ? "code" : "color"));
                    wiersz.push_back({std::uint8_t(kolor), std::uint8_t(kod)});
                    return true;
                });
            });
        }
        return j.Pomin();
    });
}

}  // namespace

// The size limit is checked before any parsing. Only "framebufs" is read from the top-level
// object, and all other keys are skipped.
WynikImportu CzytajPetmate(const QByteArray& dane, const LimityImportu& limity)
{
    if (std::uint64_t(dane.size()) > limity.bajtyPliku)
        return WynikImportu::Blad(BladImportu::ZaDuzy, QStringLiteral("the Petmate file is too large to import"));
    Json j(dane);
    std::vector<EkranPliku> ekrany;
    // These remain -1 until the first screen is stored; the check for an empty `ekrany` below
    // stops them from being used in that state.
    int ramka = -1, tlo = -1;
    bool shifted = false;
    bool saEkrany = false;
    std::uint64_t komorki = 0;
    const bool ok = Obiekt(j, "a JSON object", [&](const QString& nazwa) {
        if (nazwa == u"version") {
            // Every version so far keeps the screens as read here.
            return j.Pomin();
        }
        if (nazwa != u"framebufs")
            return j.Pomin();
        saEkrany = true;
        return Tablica(j, "an array of screens", [&](std::size_t i) {
            const QString sciezka = QStringLiteral("framebufs[%1]").arg(i);
            // The check runs on the index, so at most `klatki` screens are accepted.
            if (i >= std::size_t(limity.klatki))
                return j.Blad(QStringLiteral("more screens than import takes (%1)").arg(limity.klatki));
            Ekran e;
            // The line where this screen's '{' stands, quoted in the "from line" messages below.
            j.Nastepny();
            const int linia = j.linia();
            if (!CzytajEkran(j, sciezka, e))
                return false;
            auto brak = [&](const char* pole) {
                return j.Blad(QStringLiteral("%1 (from line %2) has no %3").arg(sciezka).arg(linia).arg(pole));
            };
            if (e.szerokosc < 0)
                return brak("width");
            if (e.wysokosc < 0)
                return brak("height");
            if (e.tlo < 0)
                return brak("backgroundColor");
            if (e.ramka < 0)
                return brak("borderColor");
            // Sizes are checked only after the whole object, because "height" may come after
            // "framebuf". For example, a height of 25 with 24 rows is a fault.
            if (e.wiersze.size() != std::size_t(e.wysokosc))
                return j.Blad(QStringLiteral("%1.framebuf (from line %2) has %3 rows; its height is %4")
                                  .arg(sciezka)
                                  .arg(e.liniaWierszy)
                                  .arg(e.wiersze.size())
                                  .arg(e.wysokosc));
            for (std::size_t r = 0; r < e.wiersze.size(); ++r)
                if (e.wiersze[r].size() != std::size_t(e.szerokosc))
                    return j.Blad(QStringLiteral("%1.framebuf[%2] (from line %3) has %4 cells; the width is %5")
                                      .arg(sciezka)
                                      .arg(r)
                                      .arg(e.liniaWierszy)
                                      .arg(e.wiersze[r].size())
                                      .arg(e.szerokosc));
            // A running total over all screens. Each product is at most 1024 × 1024, so the 64-bit
            // sum stays far from overflow.
            komorki += std::uint64_t(e.szerokosc) * std::uint64_t(e.wysokosc);
            if (komorki > limity.komorki)
                return j.Blad(QStringLiteral("more cells than import takes"));
            // One document has one pair of screen colours and one set: the first screen's.
            if (ekrany.empty()) {
                ramka = int(e.ramka);
                tlo = int(e.tlo);
                shifted = e.zestaw == u"lower";
            }
            e.ekran.szerokosc = std::int32_t(e.szerokosc);
            e.ekran.wysokosc = std::int32_t(e.wysokosc);
            // Rows are flattened row-major: cell (r, c) lands at r × width + c.
            e.ekran.znaki.reserve(std::size_t(e.szerokosc * e.wysokosc));
            for (const std::vector<kvznak>& wiersz : e.wiersze)
                e.ekran.znaki.insert(e.ekran.znaki.end(), wiersz.begin(), wiersz.end());
            ekrany.push_back(std::move(e.ekran));
            return true;
        });
    });
    // The end check runs only after a successful parse, so it cannot replace an earlier fault.
    if (ok)
        j.Koniec();
    if (!j.dobrze())
        return WynikImportu::Blad(BladImportu::Uszkodzony, QStringLiteral("Petmate file, %1").arg(j.blad()));
    // `"framebufs": []` sets saEkrany but leaves `ekrany` empty, and it gets the same message as a
    // file without the key.
    if (!saEkrany || ekrany.empty())
        return WynikImportu::Blad(BladImportu::Uszkodzony, QStringLiteral("Petmate file without screens (\"framebufs\")"));
    // All screens share the border, background and character set taken from the first screen.
    return DokumentZEkranow(ekrany, std::uint8_t(ramka), std::uint8_t(tlo), shifted, limity);
}
