// Start-up of the editor: constructing and showing the main window with a new document, against
// an empty QMainWindow in the same process.
#include "app/toglowne.h"
#include "pomiar.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>

namespace {

struct Start {
    double okno;   // seconds to construct and show the editor window with a new document
    double pusty;  // the same for an empty QMainWindow
    double menu;   // an otherwise empty QMainWindow with a menu bar of 8 x 11 items
};

const Start& Zmierz()
{
    static const Start wynik = [] {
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
        const double menu = Czas([] {
            QMainWindow o;
            o.resize(824, 600);
            for (int m = 0; m < 8; ++m) {
                QMenu* podmenu = o.menuBar()->addMenu(QStringLiteral("Menu %1").arg(m));
                for (int a = 0; a < 11; ++a)
                    podmenu->addAction(QStringLiteral("Item %1").arg(a));
            }
            o.show();
            QApplication::processEvents();
        });
        return Start{okno, pusty, menu};
    }();
    return wynik;
}

double StartRatio()
{
    return Zmierz().okno / Zmierz().pusty;
}

// The two times themselves, in milliseconds, so the ratio can be read against them.
double StartMs()
{
    return Zmierz().okno * 1e3;
}

double PustyMs()
{
    return Zmierz().pusty * 1e3;
}

// What a main menu the size of ours costs on its own, against the same empty window.
double MenuRatio()
{
    return Zmierz().menu / Zmierz().pusty;
}

}  // namespace

KALEIDRA_WSKAZNIK("startup_ratio", StartRatio);
KALEIDRA_WSKAZNIK("startup_window_ms", StartMs);
KALEIDRA_WSKAZNIK("startup_empty_ms", PustyMs);
KALEIDRA_WSKAZNIK("startup_menu_only_ratio", MenuRatio);
