#include "files/folderdanych.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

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
        // Copy under a temporary name and rename, so an interrupted start never leaves half a file.
        const QString tymczasowy = cel + QStringLiteral(".kopia");
        QFile::remove(tymczasowy);
        if (!QFile::copy(plik.filePath(), tymczasowy))
            continue;
        QFile::setPermissions(tymczasowy, QFile::permissions(tymczasowy) | QFile::ReadOwner | QFile::WriteOwner);
        if (QFile::rename(tymczasowy, cel))
            skopiowane.append(plik.fileName());
        else
            QFile::remove(tymczasowy);
    }
    return skopiowane;
}
