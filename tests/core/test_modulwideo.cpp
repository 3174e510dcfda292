// SPDX-License-Identifier: GPL-3.0-or-later
// Finding and loading the video module: from the program's folder, refused with the places
// searched or the loader's reason when it is missing or broken.
#include "export/modulwideo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ModulWideo, SzukanyObokProgramuIWeFolderzeBibliotek)
{
    const QStringList foldery = FolderyModuluWideo();
    ASSERT_EQ(foldery.size(), 2);
    // Tests run from the build's bin/, where the module lands.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    EXPECT_EQ(foldery[0], program);
    // The installed one: <prefix>/<libdir>/kaleidra, for a program in <prefix>/bin.
    const QString wzgledny = QDir(program).relativeFilePath(foldery[1]);
    EXPECT_TRUE(wzgledny.startsWith(QStringLiteral("../")) && wzgledny.endsWith(QStringLiteral("/kaleidra")))
        << wzgledny.toStdString();

    QString blad;
    const InterfejsWideo* modul = ZaladujModulWideo(foldery, blad);
    ASSERT_NE(modul, nullptr) << blad.toStdString();
    EXPECT_EQ(modul->wersja, WERSJA_MODULU_WIDEO);
    EXPECT_TRUE(modul->zapiszAvi && modul->zapiszMp4 && modul->czytaj);
    EXPECT_EQ(ModulWideo(blad), modul);
}

TEST(ModulWideo, BrakLubUszkodzonyZPowodem)
{
    QTemporaryDir pusty, zly;
    QFile plik(QDir(zly.path()).filePath(QLatin1String(PLIK_MODULU_WIDEO)));
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.write("not a shared library");
    plik.close();

    QString blad;
    EXPECT_EQ(ZaladujModulWideo({pusty.path(), pusty.filePath("inny")}, blad), nullptr);
    EXPECT_EQ(blad, QStringLiteral("video needs the module libkaleidra-wideo.so, which is not installed (looked for "
                                   "%1/libkaleidra-wideo.so, %1/inny/libkaleidra-wideo.so)")
                        .arg(pusty.path()));

    // A broken file found first is reported as such, not passed over for a later folder.
    blad.clear();
    EXPECT_EQ(ZaladujModulWideo({zly.path(), pusty.path()}, blad), nullptr);
    EXPECT_TRUE(blad.startsWith(QStringLiteral("the video module %1 cannot be loaded: ").arg(plik.fileName())))
        << blad.toStdString();
}
