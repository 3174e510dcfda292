// Start-up of the editor: constructing and showing the main window with a new document, against
// an empty QMainWindow in the same process.
#include "app/toglowne.h"
#include "pomiar.h"

#include <QApplication>
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

namespace {

double StartRatio()
{
    // A data folder and settings of our own, so the measurement never touches the real home.
    static QTemporaryDir dom;
    qputenv("XDG_DATA_HOME", dom.filePath("data").toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dom.filePath("config"));
    { TOGlowne rozgrzewka; }  // the first start copies the shipped files
    const double okno = Czas([] {
        TOGlowne o;
        o.show();
        QApplication::processEvents();
    });
    const double pusty = Czas([] {
        QMainWindow o;
        o.resize(824, 600);
        o.show();
        QApplication::processEvents();
    });
    std::fprintf(stderr, "startup: window %.3f ms, empty %.3f ms\n", okno * 1e3, pusty * 1e3);
    return okno / pusty;
}

}  // namespace

KALEIDRA_WSKAZNIK("startup_ratio", StartRatio);
