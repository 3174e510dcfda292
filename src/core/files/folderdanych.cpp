// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/folderdanych.h"

#include "files/otwarcie.h"
#include "files/zapispliku.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The shipped data files are small; anything larger in the setup folder is not one of them.
constexpr std::uint64_t MAKS_PLIKU_STARTOWEGO = 64 * 1024 * 1024;

QString ZeSlashem(QString sciezka)
{
    if (!sciezka.endsWith(u'/'))
        sciezka += u'/';
    return sciezka;
}

}  // namespace

QString SciezkaFolderuDanych(const QString& domDanych, const QString& folderProgramu)
{
    return domDanych.isEmpty() ? ZeSlashem(folderProgramu) + QStringLiteral("setup/")
                               : ZeSlashem(domDanych) + QLatin1String(PODFOLDER_DANYCH);
}

QString WybierzFolderDanych(const QString& domDanych, const QString& folderProgramu)
{
    const QString folder = SciezkaFolderuDanych(domDanych, folderProgramu);
    QDir().mkpath(folder);
    return folder;
}

QString SciezkaNazwJezykow(const QString& folderDanych)
{
    return QDir::cleanPath(folderDanych + QStringLiteral("/../")) + u'/' + QLatin1String(PLIK_NAZW_JEZYKOW);
}

QStringList SkopiujDaneStartowe(const QString& zrodlo, const QString& folderDanych)
{
    QStringList skopiowane;
    const QDir katalogZrodla(zrodlo);
    // Running from the shipped folder itself (no data home): nothing to copy.
    if (!katalogZrodla.exists() || QFileInfo(zrodlo).canonicalFilePath() == QFileInfo(folderDanych).canonicalFilePath())
        return skopiowane;
    const auto pliki = katalogZrodla.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& plik : pliki) {
        const QString cel = plik.fileName() == QLatin1String(PLIK_NAZW_JEZYKOW)
                                ? SciezkaNazwJezykow(folderDanych)
                                : ZeSlashem(folderDanych) + plik.fileName();
        if (QFileInfo::exists(cel) || QFileInfo(cel).isSymLink())
            continue;
        // Through the checked writer: an interrupted start or a full disk never leaves half a file.
        OtwartyPlik zrodlowy(plik.filePath());
        if (!zrodlowy.otwarty() || zrodlowy.rozmiar() > MAKS_PLIKU_STARTOWEGO)
            continue;
        const auto bajty = zrodlowy.czytaj(0, zrodlowy.rozmiar());
        if (bajty && ZapiszBajty(cel, *bajty).zapisano)
            skopiowane.append(plik.fileName());
    }
    return skopiowane;
}

QString FolderDanychProgramu(const QString& folderProgramu)
{
    const QString obok = ZeSlashem(folderProgramu) + QStringLiteral("setup/");
    if (QFileInfo(obok).isDir())
        return obok;
    return ZeSlashem(QDir::cleanPath(ZeSlashem(folderProgramu) + QStringLiteral("../share/kaleidra")));
}
