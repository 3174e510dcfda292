// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/modulwideo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <mutex>

namespace {

// Guards ustawiony and the cached search state in ModulWideo, which may be called from more than
// one thread.
std::mutex straznik;
const InterfejsWideo* ustawiony = nullptr;

QString FolderProgramu()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without a QCoreApplication, the program's folder comes from the Linux /proc link to the
    // running executable.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

}  // namespace

QStringList FolderyModuluWideo()
{
    const QDir program(FolderProgramu());
    QStringList foldery{program.path()};
    const QString zainstalowany = QDir::cleanPath(program.filePath(QStringLiteral(KALEIDRA_MODUL_OD_PROGRAMU)));
    // The installed folder is added only when it differs from the program folder, so the same
    // place is not searched twice.
    if (zainstalowany != program.path())
        foldery << zainstalowany;
    return foldery;
}

const InterfejsWideo* ZaladujModulWideo(const QStringList& foldery, QString& blad)
{
    QStringList sciezki;
    for (const QString& folder : foldery) {
        const QString sciezka = QDir(folder).filePath(QLatin1String(PLIK_MODULU_WIDEO));
        sciezki << sciezka;
        // A folder without the file is skipped, but the first file found decides: a load or
        // version failure returns without trying later folders.
        if (!QFileInfo(sciezka).isFile())
            continue;
        // Never unloaded: what it hands out (the table, FFmpeg's state) lives as long as the program.
        QLibrary biblioteka(sciezka);
        if (!biblioteka.load()) {
            blad = QStringLiteral("the video module %1 cannot be loaded: %2").arg(sciezka, biblioteka.errorString());
            return nullptr;
        }
        using Wejscie = const InterfejsWideo* (*)(int);
        const auto wejscie = reinterpret_cast<Wejscie>(biblioteka.resolve(WEJSCIE_MODULU_WIDEO));
        // The version is checked twice: the entry point may refuse it, and the table it returns
        // must carry the same number.
        const InterfejsWideo* modul = wejscie ? wejscie(WERSJA_MODULU_WIDEO) : nullptr;
        if (!modul || modul->wersja != WERSJA_MODULU_WIDEO) {
            blad = QStringLiteral("the video module %1 does not belong to this version of the program").arg(sciezka);
            return nullptr;
        }
        return modul;
    }
    // Reached only when no folder held the file; every path tried is listed.
    blad = QStringLiteral("video needs the module %1, which is not installed (looked for %2)")
               .arg(QLatin1String(PLIK_MODULU_WIDEO), sciezki.join(QStringLiteral(", ")));
    return nullptr;
}

const InterfejsWideo* ModulWideo(QString& blad)
{
    // The search runs at most once per process, and its reason is kept so every later call reports
    // the same failure without searching again.
    static QString powod;
    static bool szukano = false;
    std::lock_guard blokada(straznik);
    // A table set through UstawModulWideo before the first call means no search is made.
    if (!ustawiony && !szukano) {
        ustawiony = ZaladujModulWideo(FolderyModuluWideo(), powod);
        szukano = true;
    }
    if (!ustawiony)
        blad = powod;
    return ustawiony;
}

void UstawModulWideo(const InterfejsWideo* modul)
{
    std::lock_guard blokada(straznik);
    ustawiony = modul;
}

WynikEksportu ZapiszAvi(QIODevice& plik, const ZrodloKlatek& klatki, const PostepEksportu& postep)
{
    QString blad;
    const InterfejsWideo* modul = ModulWideo(blad);
    // A module that cannot be had becomes an ordinary film write error carrying its reason.
    return modul ? modul->zapiszAvi(plik, klatki, postep) : WynikEksportu::Blad(blad);
}

WynikEksportu ZapiszMp4(QIODevice& plik, const ZrodloKlatek& klatki, const PostepEksportu& postep)
{
    QString blad;
    const InterfejsWideo* modul = ModulWideo(blad);
    return modul ? modul->zapiszMp4(plik, klatki, postep) : WynikEksportu::Blad(blad);
}
