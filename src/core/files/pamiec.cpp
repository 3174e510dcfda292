// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/pamiec.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <algorithm>
#include <limits>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr std::uint64_t BEZ_GRANICY = std::numeric_limits<std::uint64_t>::max();

// A small text file of the system, read whole (they report a size of 0, so no size is trusted).
std::optional<QByteArray> Czytaj(const QString& sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.read(1 << 16);
}

std::optional<std::uint64_t> Liczba(const QByteArray& tekst)
{
    bool ok = false;
    const qulonglong l = tekst.trimmed().toULongLong(&ok);
    return ok ? std::optional<std::uint64_t>(l) : std::nullopt;
}

std::uint64_t Reszta(std::uint64_t granica, std::uint64_t zajete)
{
    return granica > zajete ? granica - zajete : 0;
}

std::uint64_t PamiecMaszyny(const QString& meminfo)
{
    if (const auto tekst = Czytaj(meminfo)) {
        for (const QByteArray& linia : tekst->split('\n')) {
            if (!linia.startsWith("MemAvailable:"))
                continue;
            const QList<QByteArray> czesci = linia.simplified().split(' ');
            if (czesci.size() >= 2)
                if (const auto kb = Liczba(czesci[1]))
                    return *kb * 1024;
        }
    }
    // An old kernel without the figure: the physical memory, as the least bad guess.
    const long strony = ::sysconf(_SC_PHYS_PAGES);
    const long strona = ::sysconf(_SC_PAGESIZE);
    return strony > 0 && strona > 0 ? std::uint64_t(strony) * std::uint64_t(strona) : BEZ_GRANICY;
}

// The room under one group's limit; none when the group sets none.
std::optional<std::uint64_t> MiejsceWGrupie(const QDir& grupa, const char* plikGranicy, const char* plikZajetej)
{
    const auto granica = Czytaj(grupa.filePath(QString::fromLatin1(plikGranicy)));
    const auto zajete = Czytaj(grupa.filePath(QString::fromLatin1(plikZajetej)));
    if (!granica || !zajete)
        return std::nullopt;
    const auto g = Liczba(*granica);  // "max" in cgroup v2 reads as no number: no limit
    const auto z = Liczba(*zajete);
    // cgroup v1 writes "no limit" as the largest page-aligned number.
    if (!g || !z || *g >= (std::uint64_t(1) << 62))
        return std::nullopt;
    return Reszta(*g, *z);
}

// The least room under the limits of the group at `sciezka` and of every group above it.
std::uint64_t MiejsceWGrupach(const QString& korzen, QString sciezka, const char* plikGranicy, const char* plikZajetej)
{
    std::uint64_t miejsce = BEZ_GRANICY;
    const QString czysta = QDir::cleanPath(QStringLiteral("/") + sciezka);
    QStringList czesci = czysta.split(u'/', Qt::SkipEmptyParts);
    // A path that climbs out of the groups' folder is not followed.
    if (czesci.contains(QStringLiteral("..")))
        return miejsce;
    while (true) {
        const QDir grupa(korzen + u'/' + czesci.join(u'/'));
        if (const auto m = MiejsceWGrupie(grupa, plikGranicy, plikZajetej))
            miejsce = std::min(miejsce, *m);
        if (czesci.isEmpty())
            break;
        czesci.removeLast();
    }
    return miejsce;
}

std::uint64_t PamiecGrup(const ZrodlaPamieci& z)
{
    const auto tekst = Czytaj(z.grupaProcesu);
    if (!tekst)
        return BEZ_GRANICY;
    std::uint64_t miejsce = BEZ_GRANICY;
    // Lines "hierarchy:controllers:path": "0::path" is the unified (v2) group, a line whose
    // controllers include "memory" is v1's memory group.
    for (const QByteArray& linia : tekst->split('\n')) {
        const qsizetype a = linia.indexOf(':');
        const qsizetype b = a < 0 ? -1 : linia.indexOf(':', a + 1);
        if (b < 0)
            continue;
        const QByteArray kontrolery = linia.mid(a + 1, b - a - 1);
        const QString sciezka = QString::fromUtf8(linia.mid(b + 1));
        if (linia.left(a) == "0" && kontrolery.isEmpty())
            miejsce = std::min(miejsce, MiejsceWGrupach(z.grupy, sciezka, "memory.max", "memory.current"));
        else if (kontrolery.split(',').contains("memory"))
            miejsce = std::min(miejsce, MiejsceWGrupach(z.grupy + QStringLiteral("/memory"), sciezka,
                                                        "memory.limit_in_bytes", "memory.usage_in_bytes"));
    }
    return miejsce;
}

// The room the process's own limits leave: address space against all it has mapped, data against
// its data and stack.
std::uint64_t PamiecWLimitach()
{
    std::uint64_t miejsce = BEZ_GRANICY;
    const auto statm = Czytaj(QStringLiteral("/proc/self/statm"));
    const QList<QByteArray> pola = statm ? statm->simplified().split(' ') : QList<QByteArray>();
    const long strona = ::sysconf(_SC_PAGESIZE);
    auto strony = [&](qsizetype i) -> std::uint64_t {
        const auto l = pola.size() > i ? Liczba(pola[i]) : std::nullopt;
        return l && strona > 0 ? *l * std::uint64_t(strona) : 0;
    };
    rlimit r{};
    if (::getrlimit(RLIMIT_AS, &r) == 0 && r.rlim_cur != RLIM_INFINITY)
        miejsce = std::min(miejsce, Reszta(r.rlim_cur, strony(0)));
    if (::getrlimit(RLIMIT_DATA, &r) == 0 && r.rlim_cur != RLIM_INFINITY)
        miejsce = std::min(miejsce, Reszta(r.rlim_cur, strony(5)));
    return miejsce;
}

}  // namespace

std::uint64_t DostepnaPamiec(const ZrodlaPamieci& zrodla)
{
    std::uint64_t miejsce = std::min(PamiecMaszyny(zrodla.meminfo), PamiecGrup(zrodla));
    if (zrodla.limityProcesu)
        miejsce = std::min(miejsce, PamiecWLimitach());
    return miejsce;
}
