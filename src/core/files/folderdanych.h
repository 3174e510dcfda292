// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

// Where the program's files are. The user's data folder holds what the user owns (settings, user
// colours); the shipped data (character table, languages, help pages, language names) is read
// where it is installed, unless the user has put a file of the same name in the data folder.

// Below the per-user data home, the program's own folder path.
inline constexpr char PODFOLDER_DANYCH[] = "Varnholt/Glyphworks/Kaleidra/";
// The display names of the languages.
inline constexpr char PLIK_NAZW_JEZYKOW[] = "lang_def.cdf";

// `domDanych` + the program's subfolder, or `folderProgramu` + "setup/" without a data home; ends in
// "/". Nothing is created: for readers that only look (the command-line tool).
QString SciezkaFolderuDanych(const QString& domDanych, const QString& folderProgramu);

// The same folder, created with its parents (a failure is not reported: later reads simply find
// nothing and writes say why they failed).
QString WybierzFolderDanych(const QString& domDanych, const QString& folderProgramu);

// The folders a data file is looked for in, in order: the user's data folder first, then the
// shipped data of a program in `folderProgramu`: "setup/" beside it (a build or a portable copy),
// then the installed share/kaleidra/ of the program's prefix. Each once, each ending in "/".
class MiejscaDanych {
public:
    MiejscaDanych() = default;
    // `uzytkownika`: the user's data folder; `dostarczone`: the folders of the shipped data.
    MiejscaDanych(const QString& uzytkownika, const QStringList& dostarczone);

    const QString& folderUzytkownika() const { return uzytkownika_; }
    const QStringList& folderyDostarczone() const { return dostarczone_; }
    // Every folder searched, in order, each once: the user's, then the shipped ones.
    const QStringList& foldery() const { return foldery_; }

    // The first regular file named `nazwa`; empty when none of the folders has one.
    QString Znajdz(const QString& nazwa) const;
    // Every path `Znajdz` tries for `nazwa`, in order: what a message about a missing file names.
    QStringList Sciezki(const QString& nazwa) const;
    // The names of the regular files matching `wzorzec` (such as "lang_??.lng") in any of the
    // folders, each once, sorted.
    QStringList Nazwy(const QString& wzorzec) const;

private:
    QString uzytkownika_;
    QStringList dostarczone_;
    QStringList foldery_;
};

// The places of a program in `folderProgramu` whose user has the data home `domDanych` (empty when
// there is none: the user's folder is then "setup/" beside the program).
MiejscaDanych MiejscaDanychDla(const QString& domDanych, const QString& folderProgramu);
// The places of the running program: the per-user data home and the program's own folder.
MiejscaDanych MiejscaDanychProgramu();

// Earlier versions copied every shipped file into the data folder at start-up (the language names
// one folder above it), and those copies would now hide the newer shipped files. While that copy
// of the language names lies above the data folder, the copies are put away: a file equal to the
// shipped one is removed; a different one, which the user may have changed, moves into
// "poprzednie/" inside the data folder; the language-name copy goes last, so the clean-up runs
// once. Files of other names (settings, user colours, added languages) stay. Answers the names of
// the files moved into "poprzednie/".
QStringList OdlozStareKopie(const MiejscaDanych& miejsca);
