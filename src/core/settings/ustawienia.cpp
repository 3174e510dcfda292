// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ustawienia.h"

#include "files/spakowany.h"
#include "model/c64kvfile.h"

#include <QDir>

// Index i here is index i of UstawieniaWidoku::panele. Each name prefixes that panel's keys: "v"
// for visible and "t" for its top, as in "PanelWarstwyv".
const std::array<QString, LICZBA_PANELI> nazwyPaneli = {
    QStringLiteral("PanelWymiary"),         QStringLiteral("PanelKoloryTla"), QStringLiteral("PanelEdytorKolorow"),
    QStringLiteral("PanelWlasciwosciInfo"), QStringLiteral("PanelWarstwy"),   QStringLiteral("PanelKlatki"),
    QStringLiteral("PanelPaletaZnakow"),
};

namespace {

// The renderer's largest zoom (WidokEkranu); the settings take their limits without reaching the screen.
constexpr std::int64_t NAJWIEKSZE_POWIEKSZENIE = 8;

// Booleans are stored as "t" and "n".
const QString TAK = QStringLiteral("t");
const QString NIE = QStringLiteral("n");

QString TakNie(bool b) { return b ? TAK : NIE; }

// Each tests for one exact value, so a missing or other value is neither. Settings that are off by
// default use JestTak, and settings that are on by default use !JestNie.
bool JestTak(const ListaNazw& u, const char* klucz) { return u.wartosc(QLatin1String(klucz)) == TAK; }
bool JestNie(const ListaNazw& u, const char* klucz) { return u.wartosc(QLatin1String(klucz)) == NIE; }

// A stored number within [od, do_], else nullopt.
std::optional<std::int32_t> LiczbaWZakresie(const ListaNazw& u, const QString& klucz, std::int64_t od, std::int64_t do_)
{
    // The range is checked on the wide value before the cast to std::int32_t; the bounds passed in
    // this file all fit in 32 bits.
    const auto l = CzytajLiczbe(u.wartosc(klucz));
    if (!l || *l < od || *l > do_)
        return std::nullopt;
    return std::int32_t(*l);
}

}  // namespace

// Holds only the keyboard map colour; every other key is absent and reads as its default.
ListaNazw UstawieniaPoczatkowe()
{
    return ListaNazw({QStringLiteral("kolor_mapy=0xFF0000")});
}

UstawieniaWidoku CzytajUstawieniaWidoku(const ListaNazw& u)
{
    // Starts from the struct's defaults and overwrites only what the list holds readably. For
    // example, wielkosc_znaku 3 gives 24 pixels, while 0, 9 or text keep 16.
    UstawieniaWidoku w;
    // Only the exact value "max" restores a maximised window; "normal" or anything else does not.
    w.zmaksymalizowane = u.wartosc(QStringLiteral("windowstate")) == QLatin1String("max");
    // The zoom, 1 to 8.
    if (const auto zoom = LiczbaWZakresie(u, QStringLiteral("wielkosc_znaku"), 1, NAJWIEKSZE_POWIEKSZENIE))
        w.wielkoscZnaku = 8 * *zoom;
    w.siatka = JestTak(u, "siatka");
    w.ramka = JestTak(u, "ramka");
    w.status = !JestNie(u, "status");
    w.przybornik = !JestNie(u, "przybornik");
    w.mapaKlawiatury = !JestNie(u, "mapa_klawiatury");
    w.lustrzaneZnaki = OdbicieZnakow(u);
    w.opendir = u.wartosc(QStringLiteral("opendir"));
    w.savedir = u.wartosc(QStringLiteral("savedir"));
    for (int i = 0; i < LICZBA_PANELI; ++i) {
        const QString& n = nazwyPaneli[std::size_t(i)];
        StanPanelu& p = w.panele[std::size_t(i)];
        // A panel shows only when its "v" key is exactly "t", and only then is its top read,
        // within 0 to 1 000 000.
        p.widoczny = u.wartosc(n + u'v') == TAK;
        // A top that is missing or not a number places the panel after the others.
        if (p.widoczny)
            p.gora = LiczbaWZakresie(u, n + u't', 0, 1'000'000);
    }
    return w;
}

void ZapiszUstawieniaWidoku(ListaNazw& u, const UstawieniaWidoku& w)
{
    u.ustawWartosc(QStringLiteral("windowstate"), w.zmaksymalizowane ? QStringLiteral("max") : QStringLiteral("normal"));
    for (int i = 0; i < LICZBA_PANELI; ++i) {
        const QString& n = nazwyPaneli[std::size_t(i)];
        const StanPanelu& p = w.panele[std::size_t(i)];
        // A hidden panel's "t" key is left untouched, so its last stored top survives. A visible
        // panel without a top is stored at 0.
        u.ustawWartosc(n + u'v', TakNie(p.widoczny));
        if (p.widoczny)
            u.ustawLiczbe(n + u't', p.gora.value_or(0));
    }
    // Only a whole zoom step from 8 to 64 is stored, as the factor (24 stores 3); any other size
    // leaves the stored value as it was.
    if (w.wielkoscZnaku % 8 == 0 && w.wielkoscZnaku >= 8 && w.wielkoscZnaku <= 8 * NAJWIEKSZE_POWIEKSZENIE)
        u.ustawLiczbe(QStringLiteral("wielkosc_znaku"), w.wielkoscZnaku / 8);
    u.ustawWartosc(QStringLiteral("siatka"), TakNie(w.siatka));
    u.ustawWartosc(QStringLiteral("ramka"), TakNie(w.ramka));
    u.ustawWartosc(QStringLiteral("status"), TakNie(w.status));
    u.ustawWartosc(QStringLiteral("przybornik"), TakNie(w.przybornik));
    u.ustawWartosc(QStringLiteral("mapa_klawiatury"), TakNie(w.mapaKlawiatury));
    u.ustawWartosc(QStringLiteral("odbicie_znakow"), TakNie(w.lustrzaneZnaki));
}

DomyslneDokumentu CzytajDomyslne(const ListaNazw& u)
{
    DomyslneDokumentu d;
    // Colours outside 0-15 and sizes outside 1 to MAKS_WYMIAR fall back to the struct's 14, 6, 40
    // and 25; the author is taken as stored.
    d.kolorRamki = KolorWZakresie(u.liczba(QStringLiteral("def_kolor_ramki"), d.kolorRamki), d.kolorRamki);
    d.kolorTla = KolorWZakresie(u.liczba(QStringLiteral("def_kolor_tla"), d.kolorTla), d.kolorTla);
    d.szerokosc = LiczbaWZakresie(u, QStringLiteral("def_szerokosc"), 1, MAKS_WYMIAR).value_or(d.szerokosc);
    d.wysokosc = LiczbaWZakresie(u, QStringLiteral("def_wysokosc"), 1, MAKS_WYMIAR).value_or(d.wysokosc);
    d.autor = u.wartosc(QStringLiteral("def_autor"));
    return d;
}

void ZapiszDomyslneKolory(ListaNazw& u, std::int32_t kolorRamki, std::int32_t kolorTla)
{
    // Written as given, with no range check; CzytajDomyslne applies the limits when reading back.
    u.ustawLiczbe(QStringLiteral("def_kolor_ramki"), kolorRamki);
    u.ustawLiczbe(QStringLiteral("def_kolor_tla"), kolorTla);
}

void ZapiszDomyslneWymiary(ListaNazw& u, std::int32_t szerokosc, std::int32_t wysokosc)
{
    u.ustawLiczbe(QStringLiteral("def_szerokosc"), szerokosc);
    u.ustawLiczbe(QStringLiteral("def_wysokosc"), wysokosc);
}

std::array<std::optional<std::uint32_t>, 16> CzytajPalete(const ListaNazw& u)
{
    std::array<std::optional<std::uint32_t>, 16> paleta;
    for (int i = 0; i < 16; ++i)
        if (const auto l = CzytajLiczbe(u.wartosc(QStringLiteral("kolor") + QString::number(i))))
            paleta[std::size_t(i)] = std::uint32_t(*l) & 0xFFFFFFu;
    return paleta;
}

void ZapiszPalete(ListaNazw& u, const std::array<std::uint32_t, 16>& paleta)
{
    for (int i = 0; i < 16; ++i)
        u.ustawLiczbe(QStringLiteral("kolor") + QString::number(i), paleta[std::size_t(i)]);
}

std::uint32_t KolorMapy(const ListaNazw& u)
{
    // The same 24-bit mask applies; a missing or unreadable value gives 0xFF0000, the value
    // UstawieniaPoczatkowe stores.
    const auto l = CzytajLiczbe(u.wartosc(QStringLiteral("kolor_mapy")));
    return l ? std::uint32_t(*l) & 0xFFFFFFu : 0xFF0000u;
}

std::array<std::optional<std::uint32_t>, 16> CzytajKoloryUzytkownika(const ListaNazw& lista)
{
    std::array<std::optional<std::uint32_t>, 16> kolory;
    for (int i = 0; i < 16; ++i) {
        // Keys run from "ColorA" to "ColorP" (u'A' + 0 up to 15).
        const QString tekst = lista.wartosc(QStringLiteral("Color") + QChar(u'A' + i));
        bool ok = false;
        // Parsed as hexadecimal; a value wider than 24 bits keeps its low 24 bits.
        const uint wartosc = tekst.trimmed().toUInt(&ok, 16);
        if (ok && !tekst.trimmed().isEmpty())
            kolory[std::size_t(i)] = wartosc & 0xFFFFFFu;
    }
    return kolory;
}

ListaNazw ZapiszKoloryUzytkownika(const std::array<std::uint32_t, 16>& kolory)
{
    ListaNazw lista;
    for (int i = 0; i < 16; ++i)
        lista.ustawWartosc(QStringLiteral("Color") + QChar(u'A' + i),
                           QStringLiteral("%1").arg(kolory[std::size_t(i)] & 0xFFFFFFu, 6, 16, QLatin1Char('0')));
    return lista;
}

std::int32_t CzytajAutozapis(const ListaNazw& u)
{
    // Accepts 0 to 3600 seconds; -5 or 7200 give DOMYSLNY_AUTOZAPIS, which is 10.
    return LiczbaWZakresie(u, QStringLiteral("autozapis"), 0, MAKS_AUTOZAPIS).value_or(DOMYSLNY_AUTOZAPIS);
}

void ZapiszAutozapis(ListaNazw& u, std::int32_t sekundy)
{
    u.ustawLiczbe(QStringLiteral("autozapis"), sekundy);
}

std::int32_t KolorWZakresie(std::int64_t kolor, std::int32_t domyslny)
{
    // Both ends are inclusive: 15 passes, while 16 or -1 give `domyslny`.
    return kolor >= 0 && kolor <= 15 ? std::int32_t(kolor) : domyslny;
}

bool CzytajPlikListy(const QString& folderDanych, const QString& nazwaPliku, ListaNazw& lista)
{
    // The file's lines are read straight into lista.linie.
    return WczytajSpakowany(QDir(folderDanych).filePath(nazwaPliku), lista.linie);
}

bool ZapiszPlikListy(const QString& folderDanych, const QString& nazwaPliku, const ListaNazw& lista)
{
    return ZapiszSpakowany(QDir(folderDanych).filePath(nazwaPliku), lista.tekst());
}

namespace {

QString KluczOstatniego(int i)
{
    // Slot i is stored under "ostatni" plus i + 1, so i = 0 gives "ostatni1".
    return QStringLiteral("ostatni%1").arg(i + 1);
}

}  // namespace

QStringList CzytajOstatnie(const ListaNazw& ustawienia)
{
    QStringList pliki;
    for (int i = 0; i < MAKS_OSTATNICH; ++i) {
        const QString plik = ustawienia.wartosc(KluczOstatniego(i));
        // The first occurrence is kept, so a repeat lower in the list neither moves nor doubles
        // the name.
        if (!plik.isEmpty() && !pliki.contains(plik))
            pliki.append(plik);
    }
    return pliki;
}

void ZapiszOstatnie(ListaNazw& ustawienia, const QStringList& pliki)
{
    // Names past MAKS_OSTATNICH are not written, and the slots past the list get empty values.
    for (int i = 0; i < MAKS_OSTATNICH; ++i)
        ustawienia.ustawWartosc(KluczOstatniego(i), i < pliki.size() ? pliki[i] : QString());
}

QStringList DodajOstatni(QStringList pliki, const QString& plik)
{
    // For example, ["a","b","c"] with "b" gives ["b","a","c"], and a ninth distinct name pushes
    // out the last.
    if (plik.isEmpty() || plik.contains(u'\n') || plik.contains(u'\r'))
        return pliki;
    pliki.removeAll(plik);
    pliki.prepend(plik);
    while (pliki.size() > MAKS_OSTATNICH)
        pliki.removeLast();
    return pliki;
}

bool OdbicieZnakow(const ListaNazw& ustawienia)
{
    // On unless the value is exactly "n"; ZapiszUstawieniaWidoku writes the same key.
    return !JestNie(ustawienia, "odbicie_znakow");
}

void UstawOdbicieZnakow(ListaNazw& ustawienia, bool wlaczone)
{
    ustawienia.ustawWartosc(QStringLiteral("odbicie_znakow"), TakNie(wlaczone));
}
