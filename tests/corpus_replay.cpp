// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds every file of the fuzz seed corpus through every reader of outside files. Under the
// sanitizer build this replays what the fuzzers found interesting; it fails only on a crash.

#include "cele.h"

#include <QDirIterator>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kaleidra_corpus_replay CORPUS_DIR\n");
        return 2;
    }
    int pliki = 0;
    QDirIterator it(QString::fromLocal8Bit(argv[1]), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray b = f.readAll();
        const auto* d = reinterpret_cast<const std::uint8_t*>(b.constData());
        SprawdzQlm(d, std::size_t(b.size()));
        SprawdzSpakowany(d, std::size_t(b.size()));
        SprawdzDane(d, std::size_t(b.size()));
        SprawdzSchowek(d, std::size_t(b.size()));
        SprawdzPetmate(d, std::size_t(b.size()));
        SprawdzZrodloC(d, std::size_t(b.size()));
        SprawdzSeq(d, std::size_t(b.size()));
        SprawdzPrg(d, std::size_t(b.size()));
        SprawdzGif(d, std::size_t(b.size()));
        SprawdzObraz(d, std::size_t(b.size()));
        SprawdzWideo(d, std::size_t(b.size()));
        ++pliki;
    }
    std::printf("%d corpus files replayed\n", pliki);
    return pliki > 0 ? 0 : 1;
}
