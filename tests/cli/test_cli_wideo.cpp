// SPDX-License-Identifier: GPL-3.0-or-later
// The video module is loaded only for a video: FFmpeg's libraries stay out of every other call of
// the tool, and a tool without its module says so instead of failing blindly.
#include "files/plikqlm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Wynik {
    int kod = -1;
    QString bledy;
};

// Runs the tool with the dynamic loader telling every library it maps (on standard error).
Wynik Uruchom(const QString& program, const QStringList& argumenty)
{
    QProcess p;
    QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
    srodowisko.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    p.setProcessEnvironment(srodowisko);
    p.start(program, argumenty);
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

QString Projekt(const QTemporaryDir& dir)
{
    c64kvfile d(20, 10);
    d.dodajKlatke(1);
    d.ustawZnak(0, 0, 2, 3, {5, 81});
    d.ustawZnak(1, 0, 4, 6, {7, 90});
    const QString sciezka = dir.filePath("a.qlm");
    QFile f(sciezka);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_TRUE(ZapiszDokument(d, f));
    return sciezka;
}

}  // namespace

TEST(CliWideo, BibliotekiWideoTylkoDlaWideo)
{
    QTemporaryDir dir;
    const QString projekt = Projekt(dir);
    struct Przypadek {
        QStringList argumenty;  // after the tool's name; "OUT" stands for a file in the test's folder
        bool wideo;             // whether the module and FFmpeg are mapped
    };
    const Przypadek przypadki[] = {
        {{"convert", projekt, "OUT.png"}, false},
        {{"convert", projekt, "OUT.gif"}, false},
        {{"info", projekt}, false},
        {{"convert", projekt, "OUT.avi"}, true},
        {{"convert", projekt, "OUT.mp4"}, true},
    };
    for (const Przypadek& p : przypadki) {
        QStringList argumenty = p.argumenty;
        argumenty.replaceInStrings(QStringLiteral("OUT"), dir.filePath(QStringLiteral("wynik")));
        SCOPED_TRACE(argumenty.join(u' ').toStdString());
        const Wynik w = Uruchom(KALEIDRA_CLI, argumenty);
        ASSERT_EQ(w.kod, 0) << w.bledy.right(2000).toStdString();
        // The loader's report is there at all: Qt Core is mapped by every call.
        ASSERT_TRUE(w.bledy.contains(QStringLiteral("libQt6Core"))) << w.bledy.left(2000).toStdString();
        EXPECT_EQ(w.bledy.contains(QStringLiteral("libkaleidra-wideo.so")), p.wideo);
        EXPECT_EQ(w.bledy.contains(QStringLiteral("libavcodec")), p.wideo);
        EXPECT_EQ(w.bledy.contains(QStringLiteral("libavformat")), p.wideo);
    }
}

// A copy of the tool beside its data but without the module: videos are refused with a message
// naming the module and where it was looked for; pictures are still made.
TEST(CliWideo, BezModuluJasnyKomunikat)
{
    QTemporaryDir dir;
    const QString projekt = Projekt(dir);
    const QString bin = dir.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString cli = QDir(bin).filePath("kaleidra-cli");
    ASSERT_TRUE(QFile::copy(KALEIDRA_CLI, cli));
    ASSERT_TRUE(QFile::link(KALEIDRA_DATA_DIR, QDir(bin).filePath("setup")));

    for (const char* nazwa : {"x.avi", "x.mp4"}) {
        SCOPED_TRACE(nazwa);
        QProcess p;
        p.start(cli, {"convert", projekt, dir.filePath(nazwa)});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(p.exitCode(), 0);
        const QString bledy = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(bledy.startsWith(QStringLiteral("kaleidra-cli: "))) << bledy.toStdString();
        EXPECT_TRUE(bledy.contains(QStringLiteral("video needs the module libkaleidra-wideo.so, which is not installed")))
            << bledy.toStdString();
        EXPECT_TRUE(bledy.contains(QDir(bin).filePath(QStringLiteral("libkaleidra-wideo.so")))) << bledy.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(nazwa)));
    }
    QProcess p;
    p.start(cli, {"convert", projekt, dir.filePath("x.png")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath("x.png")).size() > 0);
}
