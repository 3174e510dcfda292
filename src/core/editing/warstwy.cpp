// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/warstwy.h"

#include "base/listanazw.h"
#include "model/c64kvfile.h"

#include <algorithm>
#include <optional>

namespace {

WynikWarstwy Poczatek(const StanEdycji& s, std::int32_t warstwaWklejania = -1)
{
    // The indexes start unchanged, so a refusal or a no-op leaves the current layer and the
    // block's layer as they were.
    WynikWarstwy w;
    w.aktualnaWarstwa = s.aktualnaWarstwa;
    w.warstwaWklejania = warstwaWklejania;
    return w;
}

WynikWarstwy Odmowa(WynikWarstwy w, const QStringList& klucze)
{
    // An empty key list gives a silent refusal; `krok` stays nullptr.
    w.komunikaty << klucze;
    w.odmowa = true;
    return w;
}

// The guards of the commands that change the stack: the keys of a refusal (empty for a frame or
// layer that does not exist), or nullopt when the command may go on.
std::optional<QStringList> OdmowaStosu(const c64kvfile& d, const StanEdycji& s)
{
    // The read-only refusal comes first and alone, before the floating-block check.
    if (QStringList odmowa = OdmowaZmiany(s); !odmowa.isEmpty())
        return odmowa;
    if (s.wklejanie())
        return QStringList{QStringLiteral("trwa_ustawianie_obiektu")};
    const kvklatka* k = d.klatka(s.aktualnaKlatka);
    // A missing frame or layer gives an empty list, so the command is refused without a message.
    if (!k || !k->warstwa(s.aktualnaWarstwa))
        return QStringList{};
    return std::nullopt;
}

// The step that sets layer `warstwa` of the current frame to the name and flags given; nullptr when
// they are what the layer has.
std::unique_ptr<KrokHistorii> KrokWarstwy(const c64kvfile& d, std::int32_t klatka, std::int32_t warstwa,
                                          const QString& nazwa, bool zablokowana, bool niewidoczna)
{
    const kvwarstwa* L = d.warstwa(klatka, warstwa);
    // Setting what the layer already has makes no history step.
    if (!L || (L->nazwa == nazwa && L->zablokowana == zablokowana && L->niewidoczna == niewidoczna))
        return nullptr;
    return std::make_unique<ZmianaWarstwy>(d, "krok_warstwa", klatka, warstwa, nazwa, zablokowana, niewidoczna);
}

WynikWarstwy Dodaj(const c64kvfile& d, const StanEdycji& s, const QString& nazwa, std::int32_t indeks)
{
    WynikWarstwy w = Poczatek(s);
    if (const auto odmowa = OdmowaStosu(d, s))
        return Odmowa(std::move(w), *odmowa);
    // The new layer takes the document's size; the step puts it at `indeks`, which becomes
    // current.
    auto nowa = std::make_unique<kvwarstwa>(d.szerokosc(), d.wysokosc());
    nowa->nazwa = nazwa;
    w.krok = std::make_unique<WstawienieWarstwy>(d, StosWarstw{s.aktualnaKlatka}, indeks, std::move(nowa));
    w.aktualnaWarstwa = indeks;
    return w;
}

}  // namespace

QString NazwaNowejWarstwy(const ListaNazw& jezyk, const QTime& czas)
{
    // At 14:05:09 this gives the language's text followed by " (14:05:09)".
    return jezyk.wartosc(QStringLiteral("vt_nowawarstwa")) + czas.toString(QStringLiteral(" (HH:mm:ss)"));
}

WynikWarstwy DodajWarstweWyzej(const c64kvfile& d, const StanEdycji& s, const QString& nazwa)
{
    // Current layer 2 gives the new layer index 3.
    return Dodaj(d, s, nazwa, s.aktualnaWarstwa + 1);
}

WynikWarstwy DodajWarstweNizej(const c64kvfile& d, const StanEdycji& s, const QString& nazwa)
{
    return Dodaj(d, s, nazwa, s.aktualnaWarstwa);
}

WynikWarstwy UsunWarstwe(const c64kvfile& d, const StanEdycji& s)
{
    WynikWarstwy w = Poczatek(s);
    if (const auto odmowa = OdmowaStosu(d, s))
        return Odmowa(std::move(w), *odmowa);
    // `OdmowaStosu` answered nullopt only when both the frame and the layer exist, so `k` and
    // `k->warstwa(c)` are not null here.
    const kvklatka* k = d.klatka(s.aktualnaKlatka);
    const std::int32_t c = s.aktualnaWarstwa;
    // Checked before the lock, so a frame's only layer reports the last-layer message even when
    // that layer is locked.
    if (k->liczbaWarstw() == 1)
        return Odmowa(std::move(w), {QStringLiteral("nie_mozna_usunac_ostatniej_warstwy")});
    if (k->warstwa(c)->zablokowana)
        return Odmowa(std::move(w), {QStringLiteral("warstwa_jest_zablokowana")});
    w.krok = std::make_unique<UsuniecieWarstwy>(d, StosWarstw{s.aktualnaKlatka}, c);
    // Deleting layer 3 makes 2 current; deleting 0 keeps index 0, which is now the layer that was
    // above.
    w.aktualnaWarstwa = std::max(c - 1, 0);
    return w;
}

WynikWarstwy PrzeniesWarstwe(const c64kvfile& d, const StanEdycji& s, RuchWarstwy ruch)
{
    WynikWarstwy w = Poczatek(s);
    if (const auto odmowa = OdmowaStosu(d, s))
        return Odmowa(std::move(w), *odmowa);
    const kvklatka* k = d.klatka(s.aktualnaKlatka);
    const std::int32_t c = s.aktualnaWarstwa;
    // With 5 layers and layer 4 current, `Wyzej` gives min(5, 4) = 4: no move, but still a step.
    const std::int32_t gora = k->liczbaWarstw() - 1;
    std::int32_t cel = c;
    switch (ruch) {
    case RuchWarstwy::NaGore: cel = gora; break;
    case RuchWarstwy::Wyzej: cel = std::min(c + 1, gora); break;
    case RuchWarstwy::Nizej: cel = std::max(c - 1, 0); break;
    case RuchWarstwy::NaDol: cel = 0; break;
    }
    // At the edge too: an empty move still marks the document modified.
    w.krok = std::make_unique<PrzeniesienieWarstwy>(d, StosWarstw{s.aktualnaKlatka}, c, cel);
    w.aktualnaWarstwa = cel;
    return w;
}

WynikWarstwy PrzejdzDoWarstwy(const c64kvfile& d, const StanEdycji& s, bool wyzej, std::int32_t warstwaWklejania)
{
    // There is no read-only or floating-block check: only the indexes and messages change, and
    // there is never a step.
    WynikWarstwy w = Poczatek(s, warstwaWklejania);
    const kvklatka* k = d.klatka(s.aktualnaKlatka);
    if (!k)
        return w;
    const std::int32_t cel = s.aktualnaWarstwa + (wyzej ? 1 : -1);
    const kvwarstwa* nowa = k->warstwa(cel);
    // Past the top or bottom of the stack the result is unchanged, and neither refused nor
    // reported.
    if (!nowa)
        return w;
    w.aktualnaWarstwa = cel;
    if (!s.wklejanie())
        return w;
    // A layer both locked and hidden reports the lock; the block keeps the layer it was passed.
    if (nowa->zablokowana) {
        w.komunikaty << QStringLiteral("wklej_warstwa_zablokowana");
    } else if (nowa->niewidoczna) {
        w.komunikaty << QStringLiteral("wklej_warstwa_niewidoczna");
    } else {
        w.warstwaWklejania = cel;
        w.komunikaty << QStringLiteral("wklej_warstwa_zmieniona");
    }
    return w;
}

WynikWarstwy PrzelaczBlokade(const c64kvfile& d, const StanEdycji& s, std::int32_t warstwaWklejania)
{
    WynikWarstwy w = Poczatek(s, warstwaWklejania);
    const kvwarstwa* L = d.warstwa(s.aktualnaKlatka, s.aktualnaWarstwa);
    // A missing layer is a silent refusal.
    if (!L)
        return Odmowa(std::move(w), {});
    if (s.wklejanie()) {
        // With a block floating, only a locked layer may be toggled, and then only to unlocked.
        if (!L->zablokowana)
            return Odmowa(std::move(w), {QStringLiteral("wklej_nie_mozna_zablokowac")});
        // A hidden layer is unlocked but does not take the block, and it gets the plain unlock
        // message.
        if (L->niewidoczna) {
            w.komunikaty << QStringLiteral("vt_warstwa_zablokowana_n");
        } else {
            w.warstwaWklejania = s.aktualnaWarstwa;
            w.komunikaty << QStringLiteral("wklej_warstwa_odblokowana");
        }
    } else {
        // The key follows the state before the toggle: a locked layer gets the `_n` key as it is
        // unlocked.
        w.komunikaty << (L->zablokowana ? QStringLiteral("vt_warstwa_zablokowana_n") : QStringLiteral("vt_warstwa_zablokowana_t"));
    }
    // While a block floats only unlocking gets this far.
    w.krok = KrokWarstwy(d, s.aktualnaKlatka, s.aktualnaWarstwa, L->nazwa, !L->zablokowana, L->niewidoczna);
    return w;
}

WynikWarstwy PrzelaczWidocznosc(const c64kvfile& d, const StanEdycji& s, std::int32_t warstwaWklejania)
{
    WynikWarstwy w = Poczatek(s, warstwaWklejania);
    const kvwarstwa* L = d.warstwa(s.aktualnaKlatka, s.aktualnaWarstwa);
    if (!L)
        return Odmowa(std::move(w), {});
    if (s.wklejanie()) {
        // Mirrors the lock toggle: with a block floating, only a hidden layer may be toggled, to
        // shown.
        if (!L->niewidoczna)
            return Odmowa(std::move(w), {QStringLiteral("wklej_nie_mozna_schowac")});
        if (L->zablokowana) {
            w.komunikaty << QStringLiteral("vt_warstwa_niewidoczna_n");
        } else {
            w.warstwaWklejania = s.aktualnaWarstwa;
            w.komunikaty << QStringLiteral("wklej_warstwa_widoczna");
        }
    } else {
        w.komunikaty << (L->niewidoczna ? QStringLiteral("vt_warstwa_niewidoczna_n") : QStringLiteral("vt_warstwa_niewidoczna_t"));
    }
    // While a block floats only showing gets this far.
    w.krok = KrokWarstwy(d, s.aktualnaKlatka, s.aktualnaWarstwa, L->nazwa, L->zablokowana, !L->niewidoczna);
    return w;
}

WynikWarstwy ZmienNazweWarstwy(const c64kvfile& d, const StanEdycji& s, std::int32_t warstwa, const QString& tekst,
                               const ListaNazw& jezyk)
{
    WynikWarstwy w = Poczatek(s);
    // Only the read-only check applies, so renaming works while a block floats.
    if (const QStringList odmowa = OdmowaZmiany(s); !odmowa.isEmpty())
        return Odmowa(std::move(w), odmowa);
    const kvwarstwa* L = d.warstwa(s.aktualnaKlatka, warstwa);
    if (!L)
        return Odmowa(std::move(w), {});
    // The placeholder text stores an empty name; a name that stays the same gives no step.
    const QString nazwa = tekst == jezyk.wartosc(QStringLiteral("vt_beznazwy")) ? QString() : tekst;
    w.krok = KrokWarstwy(d, s.aktualnaKlatka, warstwa, nazwa, L->zablokowana, L->niewidoczna);
    return w;
}

CelKlatki PrzejdzDoKlatki(const c64kvfile& d, std::int32_t numerKlatki, std::int32_t numerWarstwy)
{
    // With no frames the clamp gives 0, and a missing frame counts as 0 layers.
    const std::int32_t klatka = std::clamp(numerKlatki, 0, std::max(d.liczbaKlatek() - 1, 0));
    const kvklatka* k = d.klatka(klatka);
    return PrzejdzDoKlatki(d.liczbaKlatek(), klatka, k ? k->liczbaWarstw() : 0, numerWarstwy);
}

CelKlatki PrzejdzDoKlatki(std::int32_t liczbaKlatek, std::int32_t numerKlatki, std::int32_t liczbaWarstw,
                          std::int32_t numerWarstwy)
{
    CelKlatki cel;
    cel.klatka = std::clamp(numerKlatki, 0, std::max(liczbaKlatek - 1, 0));
    // With 3 layers, 5 gives 2, -1 gives 0 and 1 stays 1; with no layers the result is 0.
    cel.warstwa = numerWarstwy < liczbaWarstw ? std::max(numerWarstwy, 0) : std::max(liczbaWarstw - 1, 0);
    cel.pierwsza = cel.klatka == 0;
    // With one frame or none, the frame is both first and last.
    cel.ostatnia = cel.klatka >= liczbaKlatek - 1;
    return cel;
}
