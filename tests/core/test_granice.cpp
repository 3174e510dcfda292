// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the program and the arrows between them, as docs/intended-structure.json draws
// them, checked against the #include lines of the sources: a part may include only what its
// arrows reach (directly or through other parts), and no arrow it must never have exists, not
// even by way of another part.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

namespace {

struct Obraz {
    std::map<QString, QStringList> czesci;  // part name -> its folders ("src/core/model/")
    std::set<std::pair<QString, QString>> strzalki;
    std::vector<std::pair<QString, QString>> nigdy;
};

std::optional<Obraz> CzytajObraz(const QByteArray& json, QString& blad)
{
    QJsonParseError b{};
    const QJsonObject o = QJsonDocument::fromJson(json, &b).object();
    if (b.error != QJsonParseError::NoError) {
        blad = b.errorString();
        return std::nullopt;
    }
    Obraz obraz;
    const QJsonObject czesci = o.value("parts").toObject();
    for (auto i = czesci.begin(); i != czesci.end(); ++i)
        for (const QJsonValue& f : i.value().toObject().value("is").toArray())
            obraz.czesci[i.key()] << f.toString();
    for (const QJsonValue& s : o.value("arrows").toArray())
        obraz.strzalki.insert({s.toArray().at(0).toString(), s.toArray().at(1).toString()});
    for (const QJsonValue& s : o.value("never").toArray())
        obraz.nigdy.push_back({s.toArray().at(0).toString(), s.toArray().at(1).toString()});
    return obraz;
}

// Every part reachable from `od` along `krawedzie`, `od` itself left out unless a cycle leads back.
std::set<QString> Osiagalne(const std::set<std::pair<QString, QString>>& krawedzie, const QString& od)
{
    std::set<QString> widziane;
    std::vector<QString> doZrobienia{od};
    while (!doZrobienia.empty()) {
        const QString c = doZrobienia.back();
        doZrobienia.pop_back();
        for (const auto& [a, b] : krawedzie)
            if (a == c && widziane.insert(b).second)
                doZrobienia.push_back(b);
    }
    return widziane;
}

// What the sources do against the picture, one line per fault; empty when they keep to it.
// `korzen` is the source tree: quoted includes are looked up as the compiler does, beside the
// including file, then in src/core and src; what is found in none of them (Qt, generated files)
// belongs to no part.
QStringList Naruszenia(const Obraz& obraz, const QString& korzen)
{
    QStringList bledy;
    const QDir k(korzen);
    auto czescPliku = [&](const QString& wzgledna) {
        QString czesc;
        qsizetype najdluzszy = 0;
        for (const auto& [nazwa, foldery] : obraz.czesci)
            for (const QString& f : foldery)
                if (wzgledna.startsWith(f) && f.size() > najdluzszy) {
                    czesc = nazwa;
                    najdluzszy = f.size();
                }
        return czesc;
    };
    for (const auto& [a, b] : obraz.strzalki)
        if (!obraz.czesci.count(a) || !obraz.czesci.count(b))
            bledy << QString("arrow %1 -> %2 names a part that is not drawn").arg(a, b);

    // Every folder of the core is a part of the picture; a new one is drawn before it is used.
    for (const QFileInfo& f : QDir(k.filePath("src/core")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (czescPliku(k.relativeFilePath(f.absoluteFilePath()) + '/').isEmpty())
            bledy << QString("folder %1 is no part of the picture").arg(k.relativeFilePath(f.absoluteFilePath()));

    static const QRegularExpression wlaczenie(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                              QRegularExpression::MultilineOption);
    std::set<std::pair<QString, QString>> uzyte;
    for (const auto& [nazwa, foldery] : obraz.czesci) {
        const std::set<QString> dozwolone = Osiagalne(obraz.strzalki, nazwa);
        for (const QString& folder : foldery) {
            QDirIterator it(k.filePath(folder), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString plik = it.next();
                QFile f(plik);
                if (!f.open(QIODevice::ReadOnly)) {
                    bledy << "cannot read " + plik;
                    continue;
                }
                const QString tekst = QString::fromUtf8(f.readAll());
                for (auto m = wlaczenie.globalMatch(tekst); m.hasNext();) {
                    const QString nazwaWlaczenia = m.next().captured(1);
                    QString cel;
                    for (const QString& miejsce : {QFileInfo(plik).absolutePath(), k.filePath("src/core"), k.filePath("src")})
                        if (QFileInfo::exists(QDir(miejsce).filePath(nazwaWlaczenia))) {
                            cel = k.relativeFilePath(QDir(miejsce).absoluteFilePath(nazwaWlaczenia));
                            break;
                        }
                    const QString czesc = cel.isEmpty() ? QString() : czescPliku(QDir::cleanPath(cel));
                    if (czesc.isEmpty() || czesc == nazwa)
                        continue;
                    uzyte.insert({nazwa, czesc});
                    if (!dozwolone.count(czesc))
                        bledy << QString("%1 -> %2: %3 includes \"%4\"")
                                     .arg(nazwa, czesc, k.relativeFilePath(plik), nazwaWlaczenia);
                }
            }
        }
    }
    for (const auto& [a, b] : obraz.nigdy) {
        if (Osiagalne(obraz.strzalki, a).count(b))
            bledy << QString("the picture's own arrows lead from %1 to %2, which must never be").arg(a, b);
        if (Osiagalne(uzyte, a).count(b))
            bledy << QString("the sources lead from %1 to %2, which must never be").arg(a, b);
    }
    return bledy;
}

// A small tree written by the test: three parts with an arrow from C over B to A, and A never to C.
class MaleDrzewo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Pisz("src/core/a/a.h", "#pragma once\n");
        Pisz("src/core/b/b.h", "#pragma once\n#include \"a/a.h\"\n#include <QString>\n#include \"wygenerowany.h\"\n");
        Pisz("src/core/c/c.cpp", "#include \"c/c.h\"\n#include \"b/b.h\"\n");
        Pisz("src/core/c/c.h", "#pragma once\n#include \"a/a.h\"\n");
    }
    void Pisz(const QString& sciezka, const QByteArray& tekst)
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath(QFileInfo(sciezka).path()));
        QFile f(dir.filePath(sciezka));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(tekst), tekst.size());
    }
    Obraz obraz{{{"A", {"src/core/a/"}}, {"B", {"src/core/b/"}}, {"C", {"src/core/c/"}}},
                {{"C", "B"}, {"B", "A"}},
                {{"A", "C"}}};
    QTemporaryDir dir;
};

TEST_F(MaleDrzewo, KazdeWykroczenieJestZgloszone)
{
    // Arrows through another part count: C may include A by way of B.
    EXPECT_TRUE(Naruszenia(obraz, dir.path()).isEmpty()) << Naruszenia(obraz, dir.path()).join('\n').toStdString();

    struct Case {
        const char* opis;
        const char* plik;
        const char* tekst;
        QString oczekiwany;  // a text the report must hold
    };
    const std::vector<Case> przypadki = {
        {"an arrow the picture lacks", "src/core/b/b.cpp", "#include \"c/c.h\"\n", "B -> C: src/core/b/b.cpp"},
        {"an include beside the file, spaces in the directive", "src/core/a/x.cpp", "  #  include \"../c/c.h\"\n",
         "A -> C: src/core/a/x.cpp includes \"../c/c.h\""},
        {"a folder nobody drew", "src/core/d/d.h", "#pragma once\n", "folder src/core/d is no part"},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(c.opis);
        Pisz(c.plik, c.tekst);
        const QStringList bledy = Naruszenia(obraz, dir.path());
        EXPECT_TRUE(bledy.join('\n').contains(c.oczekiwany)) << bledy.join('\n').toStdString();
        ASSERT_TRUE(QFile::remove(dir.filePath(c.plik)));
        if (QString(c.plik).startsWith("src/core/d/")) {
            ASSERT_TRUE(QDir(dir.filePath("src/core/d")).removeRecursively());
        }
    }
    EXPECT_TRUE(Naruszenia(obraz, dir.path()).isEmpty()) << Naruszenia(obraz, dir.path()).join('\n').toStdString();
}

TEST_F(MaleDrzewo, ZakazanaDrogaPrzezInnaCzescJestZgloszona)
{
    // A -> B is drawn, B -> C is not: the sources lead from A to C, which is forbidden outright.
    obraz.strzalki.insert({"A", "B"});
    obraz.strzalki.erase({"B", "A"});
    Pisz("src/core/a/a.h", "#pragma once\n#include \"b/b.h\"\n");
    Pisz("src/core/b/b.h", "#pragma once\n#include \"c/c.h\"\n");
    Pisz("src/core/c/c.h", "#pragma once\n");
    const QString bledy = Naruszenia(obraz, dir.path()).join('\n');
    EXPECT_TRUE(bledy.contains("B -> C: src/core/b/b.h")) << bledy.toStdString();
    EXPECT_TRUE(bledy.contains("the sources lead from A to C")) << bledy.toStdString();

    // A picture whose own arrows break one of its rules is wrong before any source is read.
    obraz.strzalki.insert({"B", "C"});
    EXPECT_TRUE(Naruszenia(obraz, dir.path()).join('\n').contains("the picture's own arrows lead from A to C"));
}

TEST(Granice, ZrodlaTrzymajaSieObrazu)
{
    QFile f(KALEIDRA_SOURCE_DIR "/docs/intended-structure.json");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString blad;
    const auto obraz = CzytajObraz(f.readAll(), blad);
    ASSERT_TRUE(obraz) << blad.toStdString();
    // The core's parts and the two programs over it are all drawn.
    for (const char* czesc : {"Base", "Model", "Files", "Display", "Editing", "Settings", "Text", "Export", "App", "Cli"})
        EXPECT_TRUE(obraz->czesci.count(czesc)) << czesc;
    EXPECT_FALSE(obraz->nigdy.empty());
    const QStringList bledy = Naruszenia(*obraz, KALEIDRA_SOURCE_DIR);
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join('\n').toStdString();
}

}  // namespace
