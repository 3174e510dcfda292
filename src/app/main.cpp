// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/toglowne.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {

const char* const UZYCIE =
    "Usage: kaleidra [FILE.qlm]\n"
    "  Starts the PETSCII art editor; with one FILE.qlm, opens that project (a file that cannot\n"
    "  be opened is reported in a message, and the editor starts with a new document).\n"
    "  --help     shows this text\n"
    "  --version  prints the version\n"
    "Qt's own options (-style, -platform, ...) are taken as well.\n";

// --help and --version are answered before the application object exists: no window, no display.
// Answers the exit status, or -1 when the editor is to start.
int OdpowiedzBezOkna(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            std::fputs(UZYCIE, stdout);
        else if (std::strcmp(argv[i], "--version") == 0)
            std::fputs("kaleidra " KALEIDRA_WERSJA "\n", stdout);
        else
            continue;
        // A full disk or a closed pipe is a failure, not a silent success.
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    return -1;
}

// With KALEIDRA_QUIT_AFTER_PAINT set (the start-up benchmark), the editor prints its window size
// once its first frame is painted, and quits.
class PoPierwszymRysowaniu : public QObject {
public:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override
    {
        if (zdarzenie->type() == QEvent::Paint && !zakonczono) {
            zakonczono = true;
            const QSize s = static_cast<QWidget*>(obiekt)->size();
            std::printf("%dx%d\n", s.width(), s.height());
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(obiekt, zdarzenie);
    }
    bool zakonczono = false;
};

}  // namespace

int main(int argc, char** argv)
{
    if (const int kod = OdpowiedzBezOkna(argc, argv); kod >= 0)
        return kod;
    QApplication aplikacja(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    TOGlowne okno;
    PoPierwszymRysowaniu filtr;
    if (qEnvironmentVariableIsSet("KALEIDRA_QUIT_AFTER_PAINT"))
        okno.installEventFilter(&filtr);
    okno.show();
    return aplikacja.exec();
}
