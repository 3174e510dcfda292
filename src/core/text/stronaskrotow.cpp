// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/stronaskrotow.h"

#include "base/listanazw.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

std::uint32_t Skladowa(const QString& tekst)
{
    const auto liczba = CzytajLiczbe(tekst);
    // Only the low byte is kept, so 300 becomes 44 and 256 becomes 0.
    return liczba ? std::uint32_t(*liczba) & 0xFFu : 0u;
}

// Element names whose start tag is the whole element.
bool Pusty(const QString& znacznik)
{
    static const QStringList puste = {QStringLiteral("img"), QStringLiteral("br"), QStringLiteral("hr"),
                                      QStringLiteral("input")};
    // Compared in lower case, so "IMG" and "Br" count as well.
    return puste.contains(znacznik.toLower());
}

}  // namespace

int LiczbaObrazkowStrony(const QString& html)
{
    static const QRegularExpression dyrektywa(QStringLiteral("<!--#\\s*maximgid\\b([^>]*?)-->"));
    // The value may be quoted or bare; the capture stops at a quote or at whitespace.
    static const QRegularExpression num(QStringLiteral("\\bnum\\s*=\\s*[\"']?([^\"'\\s]*)"));
    int liczba = 0;
    // Each directive overwrites `liczba`, so the last one wins, and an unreadable last one resets
    // the result to 0 even after a valid earlier one.
    for (auto it = dyrektywa.globalMatch(html); it.hasNext();) {
        const auto m = num.match(it.next().captured(1));
        const auto n = m.hasMatch() ? CzytajLiczbe(m.captured(1)) : std::nullopt;
        // More blocks than a page can hold is a damaged number.
        liczba = n && *n > 0 && *n <= html.size() ? int(*n) : 0;
    }
    return liczba;
}

QString StronaBezObrazkow(const QString& html, int n)
{
    // Group 1 is the tag name and group 2 the digits after "obrazek". The attribute name matches
    // in any case, but "obrazek" must be lower case.
    static const QRegularExpression poczatek(
        QStringLiteral("<([A-Za-z][A-Za-z0-9]*)\\b[^>]*\\b[iI][dD]\\s*=\\s*[\"']?obrazek(\\d+)[\"']?[^>]*>"));
    QString wynik;
    qsizetype od = 0;
    auto m = poczatek.match(html, od);
    while (m.hasMatch()) {
        bool ok = false;
        const int numer = m.captured(2).toInt(&ok);
        // An out-of-range element, such as obrazek7 when n is 5, is copied only up to the end of
        // its start tag, so the search still looks inside its content.
        if (!ok || numer < 1 || numer > n) {
            wynik += html.mid(od, m.capturedEnd() - od);
            od = m.capturedEnd();
            m = poczatek.match(html, od);
            continue;
        }
        // Text before a removed element is copied; the element itself is not.
        wynik += html.mid(od, m.capturedStart() - od);
        const QString znacznik = m.captured(1);
        qsizetype koniec = m.capturedEnd();
        // Void elements and self-closing tags end at their own start tag.
        if (!Pusty(znacznik) && !m.captured(0).endsWith(QStringLiteral("/>"))) {
            // The matching end tag, counting nested elements of the same name.
            const QRegularExpression znaczniki(QStringLiteral("<(/?)") + QRegularExpression::escape(znacznik)
                                                   + QStringLiteral("\\b[^>]*>"),
                                               QRegularExpression::CaseInsensitiveOption);
            int glebokosc = 1;
            auto z = znaczniki.match(html, koniec);
            koniec = html.size();
            while (z.hasMatch()) {
                // An empty group 1 marks an opening tag. In <div id=obrazek1><div></div></div> the
                // depth goes 1, 2, 1, 0 and ends at the outer close.
                glebokosc += z.captured(1).isEmpty() ? 1 : -1;
                if (glebokosc == 0) {
                    koniec = z.capturedEnd();
                    break;
                }
                z = znaczniki.match(html, z.capturedEnd());
            }
        }
        // Scanning resumes after the removed element, so any obrazek block nested inside goes with
        // it.
        od = koniec;
        m = poczatek.match(html, od);
    }
    return wynik + html.mid(od);
}

ZrodloObrazka RozbierzZrodloObrazka(const QString& zrodlo, std::uint32_t kolorDomyslny)
{
    const qsizetype i = zrodlo.indexOf(QStringLiteral("?rgb="));
    if (i < 0)
        return {zrodlo, kolorDomyslny};
    const QString czesci = zrodlo.mid(i + 5);
    const QString r = czesci.section(u':', 0, 0);
    // Everything after the first ":" stays in `reszta`, so B keeps any further colons.
    const QString reszta = czesci.contains(u':') ? czesci.section(u':', 1) : QString();
    const QString g = reszta.section(u':', 0, 0);
    const QString b = reszta.contains(u':') ? reszta.section(u':', 1) : QString();
    // "a.png?rgb=255:128:1" gives plik "a.png" and colour 0xFF | 0x80 << 8 | 0x01 << 16 =
    // 0x000180FF.
    return {zrodlo.left(i), Skladowa(r) | Skladowa(g) << 8 | Skladowa(b) << 16};
}
