// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/folderdanych.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef KALEIDRA_DANE_OD_PROGRAMU
// The installed data relative to the installed program (bin/ → share/kaleidra/).
#define KALEIDRA_DANE_OD_PROGRAMU "../share/kaleidra"
#endif

namespace {

// The shipped data files are small; a file larger than this is never taken for a copy of one.
constexpr qint64 MAKS_PLIKU_DANYCH = 64 * 1024 * 1024;

// Every folder kept here ends in one "/", so a file name is joined by plain concatenation: "a"
// gives "a/", and "a/" stays as it is.
QString ZeSlashem(QString sciezka)
{
    if (!sciezka.endsWith(u'/'))
        sciezka += u'/';
    return sciezka;
}

// Where earlier versions put their copy of the language names: one folder above the data folder.
QString SciezkaNazwNadFolderem(const QString& folderDanych)
{
    // cleanPath resolves the "..". For example, "/d/Kaleidra/" gives "/d", and so
    // "/d/lang_def.cdf".
    return QDir::cleanPath(folderDanych + QStringLiteral("/../")) + u'/' + QLatin1String(PLIK_NAZW_JEZYKOW);
}

// Cheap checks come first. The size limit keeps both readAll calls bounded. A file that cannot be
// opened counts as different, so it is moved rather than removed.
bool TakieSame(const QString& a, const QString& b)
{
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size()
        || fa.size() > MAKS_PLIKU_DANYCH)
        return false;
    return fa.readAll() == fb.readAll();
}

}  // namespace

QString SciezkaFolderuDanych(const QString& domDanych, const QString& folderProgramu)
{
    // With no data home, the folder beside the program is used, the same one the shipped "setup/"
    // data lives in.
    return domDanych.isEmpty() ? ZeSlashem(folderProgramu) + QStringLiteral("setup/")
                               : ZeSlashem(domDanych) + QLatin1String(PODFOLDER_DANYCH);
}

QString WybierzFolderDanych(const QString& domDanych, const QString& folderProgramu)
{
    const QString folder = SciezkaFolderuDanych(domDanych, folderProgramu);
    // The result of mkpath is not checked.
    QDir().mkpath(folder);
    return folder;
}

// Empty shipped entries are dropped, and the rest are de-duplicated. A shipped folder equal to the
// user's stays in dostarczone_, which OdlozStareKopie checks, but appears once in foldery_. For
// example, user "/p/setup" with shipped {"/p/setup/", "/s"} gives foldery_ {"/p/setup/", "/s/"}.
MiejscaDanych::MiejscaDanych(const QString& uzytkownika, const QStringList& dostarczone)
    : uzytkownika_(uzytkownika.isEmpty() ? QString() : ZeSlashem(uzytkownika))
{
    for (const QString& folder : dostarczone)
        if (!folder.isEmpty())
            dostarczone_.append(ZeSlashem(folder));
    dostarczone_.removeDuplicates();
    if (!uzytkownika_.isEmpty())
        foldery_.append(uzytkownika_);
    for (const QString& folder : std::as_const(dostarczone_))
        if (!foldery_.contains(folder))
            foldery_.append(folder);
}

QString MiejscaDanych::Znajdz(const QString& nazwa) const
{
    // The first folder in order wins, so a file in the user's folder hides a shipped one of the
    // same name. A folder with that name is skipped.
    for (const QString& sciezka : Sciezki(nazwa))
        if (QFileInfo(sciezka).isFile())
            return sciezka;
    return {};
}

QStringList MiejscaDanych::Sciezki(const QString& nazwa) const
{
    QStringList sciezki;
    for (const QString& folder : foldery_)
        sciezki.append(folder + nazwa);
    return sciezki;
}

QStringList MiejscaDanych::Nazwy(const QString& wzorzec) const
{
    QStringList nazwy;
    for (const QString& folder : foldery_)
        for (const QFileInfo& plik : QDir(folder).entryInfoList({wzorzec}, QDir::Files | QDir::Hidden | QDir::System))
            if (plik.isFile() && !nazwy.contains(plik.fileName()))
                nazwy.append(plik.fileName());
    // Sorted, so the result does not depend on the order in which the folders list their entries.
    nazwy.sort();
    return nazwy;
}

MiejscaDanych MiejscaDanychDla(const QString& domDanych, const QString& folderProgramu)
{
    const QString program = ZeSlashem(folderProgramu);
    // Without a data home, the user's folder and the first shipped folder are the same path, and
    // the constructor keeps it once.
    return MiejscaDanych(SciezkaFolderuDanych(domDanych, folderProgramu),
                         {program + QStringLiteral("setup/"),
                          QDir::cleanPath(program + QStringLiteral(KALEIDRA_DANE_OD_PROGRAMU))});
}

MiejscaDanych MiejscaDanychProgramu()
{
    return MiejscaDanychDla(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                            QCoreApplication::applicationDirPath());
}

QStringList OdlozStareKopie(const MiejscaDanych& miejsca)
{
    QStringList odlozone;
    const QString folder = miejsca.folderUzytkownika();
    // Run from the shipped folder itself (no data home), nothing was ever copied.
    if (folder.isEmpty() || miejsca.folderyDostarczone().contains(folder))
        return odlozone;
    // The language-name copy above the data folder marks an old start-up copy. It is handled last,
    // so a clean-up stopped midway runs again at the next start.
    const QString nazwyNad = SciezkaNazwNadFolderem(folder);
    if (!QFileInfo(nazwyNad).isFile())
        return odlozone;
    // With no user folder, Nazwy lists only the shipped names. Only files of those names are
    // candidates, and everything else in the data folder stays.
    const MiejscaDanych dostarczone(QString(), miejsca.folderyDostarczone());
    const QStringList nazwy = dostarczone.Nazwy(QStringLiteral("*"));
    // Without the shipped data nothing tells a copy from the user's own file: wait for it.
    if (nazwy.isEmpty())
        return odlozone;
    const QString poprzednie = folder + QStringLiteral("poprzednie/");
    auto odloz = [&](const QString& sciezka, const QString& nazwa) {
        const QString wzor = dostarczone.Znajdz(nazwa);
        // A copy still equal to the shipped file holds nothing of the user's, so it is removed.
        if (!wzor.isEmpty() && TakieSame(sciezka, wzor)) {
            QFile::remove(sciezka);
            return;
        }
        const QString cel = poprzednie + nazwa;
        // A file already in "poprzednie/" is never overwritten, and no link there is followed. If
        // the folder cannot be made or the rename fails, the file stays where it is and is not
        // reported.
        if (!QDir().mkpath(poprzednie) || QFileInfo::exists(cel) || QFileInfo(cel).isSymLink())
            return;
        if (QFile::rename(sciezka, cel))
            odlozone.append(nazwa);
    };
    for (const QString& nazwa : nazwy) {
        const QFileInfo plik(folder + nazwa);
        // The copier never wrote the language names into the data folder, nor made links.
        if (nazwa != QLatin1String(PLIK_NAZW_JEZYKOW) && plik.isFile() && !plik.isSymLink())
            odloz(plik.filePath(), nazwa);
    }
    odloz(nazwyNad, QString::fromLatin1(PLIK_NAZW_JEZYKOW));
    return odlozone;
}
