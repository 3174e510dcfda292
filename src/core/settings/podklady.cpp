// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/podklady.h"

#include <algorithm>
#include <vector>

namespace {

// One remembered pair as read from the settings: the document file it belongs to, with its
// reference picture and opacity.
struct Wpis {
    QString dokument;
    PodkladDokumentu podklad;
};

// Settings key of slot i, counted from 1, so Klucz("obraz", 0) gives "podklad_obraz1".
QString Klucz(const char* nazwa, int i)
{
    return QStringLiteral("podklad_%1%2").arg(QLatin1StringView(nazwa)).arg(i + 1);
}

// Walks the slots in order, so the list comes out newest first. A slot is skipped when its
// document or picture is empty, or when an earlier slot already names the same document, so only
// the newest entry of a document counts. Opacity is clamped into 0-100: a stored 150 reads as 100.
std::vector<Wpis> Wpisy(const ListaNazw& u)
{
    std::vector<Wpis> wpisy;
    for (int i = 0; i < MAKS_PODKLADOW; ++i) {
        Wpis w{u.wartosc(Klucz("dokument", i)), {u.wartosc(Klucz("obraz", i)), u.liczba(Klucz("krycia", i), DOMYSLNE_KRYCIE_PODKLADU)}};
        w.podklad.krycie = std::clamp(w.podklad.krycie, 0, 100);
        const bool powtorka = std::any_of(wpisy.begin(), wpisy.end(), [&](const Wpis& x) { return x.dokument == w.dokument; });
        if (!w.dokument.isEmpty() && !w.podklad.obraz.isEmpty() && !powtorka)
            wpisy.push_back(std::move(w));
    }
    return wpisy;
}

// A name goes into a settings line only when it is not empty and holds no line break.
bool DoZapisania(const QString& tekst)
{
    return !tekst.isEmpty() && !tekst.contains(u'\n') && !tekst.contains(u'\r');
}

}  // namespace

std::optional<PodkladDokumentu> CzytajPodklad(const ListaNazw& ustawienia, const QString& dokument)
{
    if (dokument.isEmpty())
        return std::nullopt;
    for (const Wpis& w : Wpisy(ustawienia))
        if (w.dokument == dokument)
            return w.podklad;
    return std::nullopt;
}

// Rewrites the whole list. It reads the entries, drops the one of this document, puts the new one
// in front and then writes every slot. Entries past MAKS_PODKLADOW are not written, so the oldest
// one falls out. Slots past the list's end are written empty so that stale entries cannot come
// back on the next read.
void ZapiszPodklad(ListaNazw& ustawienia, const QString& dokument, const std::optional<PodkladDokumentu>& podklad)
{
    if (!DoZapisania(dokument) || (podklad && !DoZapisania(podklad->obraz)))
        return;
    std::vector<Wpis> wpisy = Wpisy(ustawienia);
    std::erase_if(wpisy, [&](const Wpis& w) { return w.dokument == dokument; });
    if (podklad)
        wpisy.insert(wpisy.begin(), Wpis{dokument, *podklad});
    for (int i = 0; i < MAKS_PODKLADOW; ++i) {
        const bool jest = std::size_t(i) < wpisy.size();
        ustawienia.ustawWartosc(Klucz("dokument", i), jest ? wpisy[std::size_t(i)].dokument : QString());
        ustawienia.ustawWartosc(Klucz("obraz", i), jest ? wpisy[std::size_t(i)].podklad.obraz : QString());
        ustawienia.ustawWartosc(Klucz("krycia", i), jest ? QString::number(wpisy[std::size_t(i)].podklad.krycie) : QString());
    }
}
