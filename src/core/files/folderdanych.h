// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

// The program's data folder: settings, language files, the character table and help pages.

// Below the per-user data home, the program's own folder path.
inline constexpr char PODFOLDER_DANYCH[] = "Varnholt/Glyphworks/Kaleidra/";
// The language-name file lives one folder above the data folder.
inline constexpr char PLIK_NAZW_JEZYKOW[] = "lang_def.cdf";

// `domDanych` + the program's subfolder, or `folderProgramu` + "setup/" without a data home; ends in
// "/". Nothing is created: for readers that only look (the command-line tool).
QString SciezkaFolderuDanych(const QString& domDanych, const QString& folderProgramu);

// `domDanych` (the per-user data home, empty when there is none) + the program's subfolder, or
// `folderProgramu` + "setup/" without a data home. The result always ends in "/"; the folder is
// created with its parents (a failure is not reported: later reads simply find nothing).
QString WybierzFolderDanych(const QString& domDanych, const QString& folderProgramu);

// Copies every file of `zrodlo` (the shipped "setup" folder) that the data folder lacks; the
// language-name file goes one folder above it. Existing files are never overwritten. Returns the
// names of the files copied.
QStringList SkopiujDaneStartowe(const QString& zrodlo, const QString& folderDanych);

// Where the language-name file of a data folder is.
QString SciezkaNazwJezykow(const QString& folderDanych);

// The shipped data files of a program in `folderProgramu`: "setup/" beside it when run from the
// build folder, else "../share/kaleidra/" as installed. Always ends in "/".
QString FolderDanychProgramu(const QString& folderProgramu);
