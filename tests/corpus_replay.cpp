// Feeds every file of the fuzz seed corpus through the readers of outside files. Under the
// sanitizer build this replays what the fuzzers found interesting; it fails only on a crash.

#include "files/plikqlm.h"
#include "files/spakowany.h"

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
        c64kvfile d(1, 1);
        WczytajDokument(d, std::span(reinterpret_cast<const std::uint8_t*>(b.constData()), std::size_t(b.size())));
        (void)RozpakujLinie(b);
        ++pliki;
    }
    std::printf("%d corpus files replayed\n", pliki);
    return pliki > 0 ? 0 : 1;
}
