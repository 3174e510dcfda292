// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/odzysk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <unistd.h>

namespace {

const QString ROZSZERZENIE = QStringLiteral(".qlm");
// File names may take 255 bytes; the process id and the extension need the rest.
constexpr qsizetype MAKS_NAZWY = 200;

std::optional<QByteArray> CzytajMaly(const QString& sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.read(1 << 16);
}

// The pid and the document name of a recovery file's name; nullopt for any other file.
std::optional<std::pair<qint64, QString>> RozbierzNazwe(const QString& nazwa)
{
    if (!nazwa.endsWith(ROZSZERZENIE))
        return std::nullopt;
    const QString rdzen = nazwa.chopped(ROZSZERZENIE.size());
    qsizetype cyfry = 0;
    while (cyfry < rdzen.size() && rdzen[cyfry].isDigit() && rdzen[cyfry].unicode() < 128)
        ++cyfry;
    if (cyfry == 0 || cyfry > 10 || (cyfry < rdzen.size() && rdzen[cyfry] != u'-'))
        return std::nullopt;
    bool ok = false;
    const qint64 pid = rdzen.left(cyfry).toLongLong(&ok);
    if (!ok || pid <= 0)
        return std::nullopt;
    return std::pair{pid, cyfry < rdzen.size() ? rdzen.mid(cyfry + 1) : QString()};
}

// When the process started, in seconds since the epoch, and whether it has ended already.
struct StartProcesu {
    double start = 0;
    bool zakonczony = false;
};

std::optional<StartProcesu> Start(qint64 pid)
{
    const auto stat = CzytajMaly(QStringLiteral("/proc/%1/stat").arg(pid));
    const auto system = CzytajMaly(QStringLiteral("/proc/stat"));
    if (!stat || !system)
        return std::nullopt;
    // "pid (name) state ..." where the name may hold spaces and brackets: the fields follow the last ')'.
    const qsizetype nawias = stat->lastIndexOf(')');
    if (nawias < 0)
        return std::nullopt;
    const QList<QByteArray> pola = stat->mid(nawias + 1).simplified().split(' ');
    // State is field 3, start time (clock ticks after boot) field 22.
    if (pola.size() < 20)
        return std::nullopt;
    bool ok = false;
    const qulonglong takty = pola[19].toULongLong(&ok);
    const long naSekunde = ::sysconf(_SC_CLK_TCK);
    if (!ok || naSekunde <= 0)
        return std::nullopt;
    std::optional<qulonglong> rozruch;
    for (const QByteArray& linia : system->split('\n'))
        if (linia.startsWith("btime "))
            if (const qulonglong b = linia.mid(6).trimmed().toULongLong(&ok); ok)
                rozruch = b;
    if (!rozruch)
        return std::nullopt;
    return StartProcesu{double(*rozruch) + double(takty) / double(naSekunde), pola[0] == "Z" || pola[0] == "X"};
}

}  // namespace

QString FolderOdzysku(const QString& folderDanych)
{
    return QDir(folderDanych).filePath(QString::fromLatin1(FOLDER_ODZYSKU));
}

QString NazwaDokumentuOdzysku(const QString& sciezkaDokumentu)
{
    if (sciezkaDokumentu.isEmpty())
        return {};
    QString nazwa = QFileInfo(sciezkaDokumentu).fileName();
    if (nazwa.endsWith(ROZSZERZENIE, Qt::CaseInsensitive))
        nazwa.chop(ROZSZERZENIE.size());
    // Whole characters only, within what a file name may take in UTF-8.
    while (nazwa.toUtf8().size() > MAKS_NAZWY)
        nazwa.chop(nazwa.size() >= 2 && nazwa.at(nazwa.size() - 1).isLowSurrogate() ? 2 : 1);
    return nazwa;
}

QString NazwaPlikuOdzysku(qint64 pid, const QString& nazwaDokumentu)
{
    return nazwaDokumentu.isEmpty() ? QString::number(pid) + ROZSZERZENIE
                                    : QString::number(pid) + u'-' + nazwaDokumentu + ROZSZERZENIE;
}

bool ProcesZywy(qint64 pid, const QDateTime& zapisany)
{
    if (pid == QCoreApplication::applicationPid())
        return true;
    const std::optional<StartProcesu> s = Start(pid);
    if (!s || s->zakonczony)
        return false;
    // The boot time is known to the second: a second's grace either way.
    return s->start <= double(zapisany.toMSecsSinceEpoch()) / 1000.0 + 2.0;
}

QList<PlikOdzysku> ListaOdzysku(const QString& folderOdzysku)
{
    QList<PlikOdzysku> lista;
    const QFileInfoList pliki =
        QDir(folderOdzysku).entryInfoList({QStringLiteral("*") + ROZSZERZENIE}, QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo& info : pliki) {
        const auto nazwa = RozbierzNazwe(info.fileName());
        if (!nazwa)
            continue;
        PlikOdzysku p;
        p.sciezka = info.absoluteFilePath();
        p.pid = nazwa->first;
        p.nazwaDokumentu = nazwa->second;
        p.czas = info.lastModified();
        p.rozmiar = info.size();
        p.zywy = ProcesZywy(p.pid, p.czas);
        lista.append(p);
    }
    std::stable_sort(lista.begin(), lista.end(), [](const PlikOdzysku& a, const PlikOdzysku& b) { return a.czas > b.czas; });
    return lista;
}

QList<PlikOdzysku> OsieroconeOdzyski(const QString& folderOdzysku)
{
    QList<PlikOdzysku> lista = ListaOdzysku(folderOdzysku);
    lista.removeIf([](const PlikOdzysku& p) { return p.zywy; });
    return lista;
}

bool UsunOdzysk(const QString& sciezka)
{
    return QFile::remove(sciezka);
}
