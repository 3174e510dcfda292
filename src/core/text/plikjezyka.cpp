// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/plikjezyka.h"

#include <QRegularExpression>

SekcjeJezyka PodzielPlikJezyka(const QStringList& linie)
{
    SekcjeJezyka wynik;
    qsizetype poczatek = 0;
    // Only the first marker line counts, matched case-insensitively against the whole line;
    // without one, `poczatek` stays 0.
    for (qsizetype i = 0; i < linie.size(); ++i)
        if (linie[i].compare(u"koniec=koniec", Qt::CaseInsensitive) == 0) {
            poczatek = i + 1;
            break;
        }
    // The marker is kept as the last message line: lines [a, koniec=koniec, b] give komunikaty [a,
    // koniec=koniec] and komponenty [b].
    wynik.komunikaty = linie.mid(0, poczatek);
    for (qsizetype i = poczatek; i < linie.size(); ++i)
        if (!linie[i].isEmpty())
            wynik.komponenty.append(linie[i]);
    return wynik;
}

WpisKomponentu RozbierzWpis(const QString& linia)
{
    WpisKomponentu wpis;
    // Only the first "=" splits the line, so a value may hold "=": "Okno.Przycisk.Caption=a=b"
    // gives path [Okno, Przycisk, Caption] and value "a=b".
    const qsizetype rowna = linia.indexOf(u'=');
    QString sciezka;
    if (rowna >= 0) {
        sciezka = linia.left(rowna);
        wpis.wartosc = linia.mid(rowna + 1);
    } else {
        wpis.wartosc = linia;
    }
    wpis.wartosc.replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"));
    // A line that starts with "=" also gives an empty path, which ZastosujWpisy then never
    // applies.
    if (!sciezka.isEmpty())
        wpis.sciezka = sciezka.split(u'.');
    return wpis;
}

bool WpisOknaGlownego(const QString& linia)
{
    return linia.startsWith(u"OGlowne", Qt::CaseInsensitive);
}

void ZastosujWpisy(QStringList& tekstyKomponentow,
                   const std::function<void(const QStringList&, const QString&)>& ustaw)
{
    QStringList zostaja;
    for (const QString& linia : std::as_const(tekstyKomponentow)) {
        // Main-window entries are applied before they are dropped; entries with an empty path stay
        // in the list but are never applied.
        const WpisKomponentu wpis = RozbierzWpis(linia);
        if (!wpis.sciezka.isEmpty())
            ustaw(wpis.sciezka, wpis.wartosc);
        if (!WpisOknaGlownego(linia))
            zostaja.append(linia);
    }
    // The kept lines are gathered apart and assigned once, so the loop never walks a list it is
    // changing.
    tekstyKomponentow = zostaja;
}

QString KodJezyka(const QString& nazwaPliku)
{
    // Anchored, with ".." taking any two characters: "lang_pl.lng" gives "pl", while
    // "lang_pol.lng" gives an empty string.
    static const QRegularExpression wzor(QStringLiteral("^lang_(..)\\.lng$"), QRegularExpression::CaseInsensitiveOption);
    const auto dopasowanie = wzor.match(nazwaPliku);
    return dopasowanie.hasMatch() ? dopasowanie.captured(1) : QString();
}

QString ZlozKomunikat(const ListaNazw& teksty, const QString& klucz, const QString& tekst, const QString& klucz2)
{
    const auto czesc = [&](const QString& k) {
        const QString w = teksty.wartosc(k);
        return w.isEmpty() ? k : w;
    };
    // With klucz "A" whose text is "Ala", tekst " - " and klucz2 "B" with no text, the result is
    // "Ala - B".
    QString wynik = klucz.isEmpty() ? QString() : czesc(klucz);
    wynik += tekst;
    if (!klucz2.isEmpty())
        wynik += czesc(klucz2);
    return wynik;
}
