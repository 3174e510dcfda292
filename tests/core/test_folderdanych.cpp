// SPDX-License-Identifier: GPL-3.0-or-later
// Where the data files are found: the user's data folder, the shipped data of a build tree or of an
// installed tree, and the clean-up of the copies earlier versions made.
#include "files/folderdanych.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

void Zapisz(const QString& sciezka, const QByteArray& tresc)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(sciezka).path())) << sciezka.toStdString();
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << sciezka.toStdString();
    f.write(tresc);
}

QByteArray Czytaj(const QString& sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

TEST(FolderDanych, DomDanychAlboSetupObokProgramu)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString dom = dir.filePath("dom");
    const QString program = dir.filePath("bin");
    const QString zDomem = WybierzFolderDanych(dom, program);
    EXPECT_EQ(zDomem, dom + "/Varnholt/Glyphworks/Kaleidra/");
    EXPECT_TRUE(QDir(zDomem).exists());
    const QString bezDomu = WybierzFolderDanych(QString(), program + "/");
    EXPECT_EQ(bezDomu, program + "/setup/");
    EXPECT_TRUE(QDir(bezDomu).exists());
}

// The data files of a build tree (setup/ beside the program) and of an installed tree (the prefix's
// share/kaleidra/), each with or without the user's own file of the same name, which wins.
TEST(MiejscaDanych, BudowaInstalacjaIPlikUzytkownika)
{
    struct Case {
        const char* opis;
        QString program;         // the program's folder, below the test's folder
        bool domDanych;          // false: no per-user data home
        QStringList pliki;       // files made, below the test's folder
        QString znaleziony;      // what tablica_znakow.cbf is found as; empty: nothing
        QStringList foldery;     // every folder searched, in order
    };
    const QString uzytkownika = "dom/Varnholt/Glyphworks/Kaleidra/";
    const std::vector<Case> przypadki = {
        {"build tree", "build/bin", true, {"build/bin/setup/tablica_znakow.cbf"}, "build/bin/setup/tablica_znakow.cbf",
         {uzytkownika, "build/bin/setup/", "build/share/kaleidra/"}},
        {"installed", "usr/bin", true, {"usr/share/kaleidra/tablica_znakow.cbf"}, "usr/share/kaleidra/tablica_znakow.cbf",
         {uzytkownika, "usr/bin/setup/", "usr/share/kaleidra/"}},
        {"a portable copy beside an installed one", "usr/bin", true,
         {"usr/bin/setup/tablica_znakow.cbf", "usr/share/kaleidra/tablica_znakow.cbf"}, "usr/bin/setup/tablica_znakow.cbf",
         {uzytkownika, "usr/bin/setup/", "usr/share/kaleidra/"}},
        {"the user's own over the installed one", "usr/bin", true,
         {"usr/share/kaleidra/tablica_znakow.cbf", uzytkownika + "tablica_znakow.cbf"}, uzytkownika + "tablica_znakow.cbf",
         {uzytkownika, "usr/bin/setup/", "usr/share/kaleidra/"}},
        {"the user's own over the build tree's", "build/bin", true,
         {"build/bin/setup/tablica_znakow.cbf", uzytkownika + "tablica_znakow.cbf"}, uzytkownika + "tablica_znakow.cbf",
         {uzytkownika, "build/bin/setup/", "build/share/kaleidra/"}},
        {"a folder of that name is no file", "usr/bin", true, {uzytkownika + "tablica_znakow.cbf/x"}, QString(),
         {uzytkownika, "usr/bin/setup/", "usr/share/kaleidra/"}},
        {"no data home: setup/ is the user's folder too", "build/bin", false, {"build/bin/setup/tablica_znakow.cbf"},
         "build/bin/setup/tablica_znakow.cbf", {"build/bin/setup/", "build/share/kaleidra/"}},
        {"nothing anywhere", "usr/bin", true, {}, QString(), {uzytkownika, "usr/bin/setup/", "usr/share/kaleidra/"}},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(c.opis);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString korzen = dir.path() + '/';
        for (const QString& plik : c.pliki)
            Zapisz(korzen + plik, "x");
        const MiejscaDanych m = MiejscaDanychDla(c.domDanych ? korzen + "dom" : QString(), korzen + c.program);
        EXPECT_EQ(m.Znajdz("tablica_znakow.cbf"), c.znaleziony.isEmpty() ? QString() : korzen + c.znaleziony);
        QStringList foldery;
        for (const QString& f : c.foldery)
            foldery << korzen + f;
        EXPECT_EQ(m.foldery(), foldery);
        EXPECT_EQ(m.folderUzytkownika(), foldery.value(0));
        QStringList sciezki;
        for (const QString& f : foldery)
            sciezki << f + "lang_de.lng";
        EXPECT_EQ(m.Sciezki("lang_de.lng"), sciezki);
    }
}

// The languages on offer are the user's and the shipped ones together, each name once.
TEST(MiejscaDanych, NazwyZeWszystkichFolderow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString dom = dir.filePath("dom");
    const QString uzytkownika = dom + "/Varnholt/Glyphworks/Kaleidra/";
    Zapisz(dir.filePath("usr/share/kaleidra/lang_en.lng"), "shipped");
    Zapisz(dir.filePath("usr/share/kaleidra/tablica_znakow.cbf"), "table");
    Zapisz(uzytkownika + "lang_en.lng", "the user's");
    Zapisz(uzytkownika + "lang_de.lng", "added");
    Zapisz(uzytkownika + "lang_xyz.lng", "not a two-letter code");
    ASSERT_TRUE(QDir().mkpath(uzytkownika + "lang_fr.lng"));
    const MiejscaDanych m = MiejscaDanychDla(dom, dir.filePath("usr/bin"));
    EXPECT_EQ(m.Nazwy("lang_??.lng"), (QStringList{"lang_de.lng", "lang_en.lng"}));
    EXPECT_EQ(Czytaj(m.Znajdz("lang_en.lng")), QByteArray("the user's"));
    EXPECT_TRUE(MiejscaDanych().Nazwy("*").isEmpty());
    EXPECT_TRUE(MiejscaDanych().Znajdz("lang_en.lng").isEmpty());
}

// The copies an earlier version left in the data folder stop hiding the shipped files: equal ones
// go, changed ones move into poprzednie/, and only while the old copy of the language names lies
// above the data folder, so the clean-up runs once and later files of the user's stay.
TEST(MiejscaDanych, StareKopieOdkladaneRaz)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString dom = dir.filePath("dom");
    const QString dane = dom + "/Varnholt/Glyphworks/Kaleidra/";
    const QString nad = dom + "/Varnholt/Glyphworks/lang_def.cdf";
    const QString zainstalowane = dir.filePath("usr/share/kaleidra/");
    const MiejscaDanych m = MiejscaDanychDla(dom, dir.filePath("usr/bin"));

    // A new user: nothing to put away.
    Zapisz(zainstalowane + "tablica_znakow.cbf", "table");
    Zapisz(zainstalowane + "lang_en.lng", "new English");
    Zapisz(zainstalowane + "help_pl.html", "new manual");
    Zapisz(zainstalowane + "lang_def.cdf", "names");
    Zapisz(dane + "ustawienia.cdf", "settings");
    EXPECT_TRUE(OdlozStareKopie(m).isEmpty());
    EXPECT_EQ(QDir(dane).entryList(QDir::Files), QStringList{"ustawienia.cdf"});

    // What an earlier start left: copies of every shipped file, the names one folder up.
    Zapisz(dane + "tablica_znakow.cbf", "table");
    Zapisz(dane + "lang_en.lng", "old English");
    Zapisz(dane + "help_pl.html", "new manual");
    Zapisz(dane + "lang_de.lng", "the user's German");
    Zapisz(nad, "old names");
    EXPECT_EQ(OdlozStareKopie(m), (QStringList{"lang_en.lng", "lang_def.cdf"}));
    EXPECT_EQ(QDir(dane).entryList(QDir::Files), (QStringList{"lang_de.lng", "ustawienia.cdf"}));
    EXPECT_EQ(Czytaj(dane + "poprzednie/lang_en.lng"), QByteArray("old English"));
    EXPECT_EQ(Czytaj(dane + "poprzednie/lang_def.cdf"), QByteArray("old names"));
    EXPECT_FALSE(QFile::exists(nad));
    EXPECT_EQ(m.Znajdz("lang_en.lng"), zainstalowane + "lang_en.lng");
    EXPECT_EQ(m.Znajdz("lang_def.cdf"), zainstalowane + "lang_def.cdf");

    // Once done, a file the user puts there later is theirs and wins.
    Zapisz(dane + "lang_en.lng", "my English");
    EXPECT_TRUE(OdlozStareKopie(m).isEmpty());
    EXPECT_EQ(m.Znajdz("lang_en.lng"), dane + "lang_en.lng");

    // Without the shipped data nothing tells a copy from the user's file: all stays, for later.
    Zapisz(nad, "old names");
    const MiejscaDanych bezDanych = MiejscaDanychDla(dom, dir.filePath("gdzie/indziej/bin"));
    EXPECT_TRUE(OdlozStareKopie(bezDanych).isEmpty());
    EXPECT_TRUE(QFile::exists(nad));
    EXPECT_EQ(Czytaj(dane + "lang_en.lng"), QByteArray("my English"));
}

}  // namespace
