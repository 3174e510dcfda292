// SPDX-License-Identifier: GPL-3.0-or-later
// kaleidra-bench-empty: the baseline of the start-up benchmark, a typical Qt editor window. A
// QMainWindow in the Fusion style of the size given as "WIDTH HEIGHT" (the editor's), with a menu
// bar of 10 menus of 8 text items, a tool bar of 20 of our SVG icons, a status bar with a text and
// a QLabel with a text in the middle. It says so on its output after its first paint and quits, as
// the editor does with KALEIDRA_QUIT_AFTER_PAINT set.
#include <QApplication>
#include <QDirIterator>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <cstdio>

namespace {

class PoPierwszymRysowaniu : public QObject {
public:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override
    {
        // The children paint in the same pass; the queued quit runs after the frame is flushed.
        if (zdarzenie->type() == QEvent::Paint && !zakonczono) {
            zakonczono = true;
            std::printf("painted\n");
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
    QApplication aplikacja(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QStringList argumenty = QCoreApplication::arguments();
    const int w = argumenty.size() > 2 ? argumenty[1].toInt() : 824;
    const int h = argumenty.size() > 2 ? argumenty[2].toInt() : 600;
    QMainWindow okno;
    okno.resize(w > 0 ? w : 824, h > 0 ? h : 600);
    for (int m = 0; m < 10; ++m) {
        QMenu* menu = okno.menuBar()->addMenu(QStringLiteral("Menu %1").arg(m + 1));
        for (int i = 0; i < 8; ++i)
            menu->addAction(QStringLiteral("Item %1 of menu %2").arg(i + 1).arg(m + 1));
    }
    QToolBar* pasek = okno.addToolBar(QStringLiteral("Tools"));
    QDirIterator ikony(QStringLiteral(":/ikony"), {QStringLiteral("*.svg")});
    for (int i = 0; i < 20 && ikony.hasNext(); ++i) {
        const QString plik = ikony.next();
        pasek->addAction(QIcon(plik), QFileInfo(plik).baseName());
    }
    okno.statusBar()->showMessage(QStringLiteral("Ready"));
    auto* etykieta = new QLabel(QStringLiteral("A typical editor's central widget"), &okno);  // owned by the window
    etykieta->setAlignment(Qt::AlignCenter);
    okno.setCentralWidget(etykieta);
    PoPierwszymRysowaniu filtr;
    okno.installEventFilter(&filtr);
    okno.show();
    return aplikacja.exec();
}
