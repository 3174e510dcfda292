// SPDX-License-Identifier: GPL-3.0-or-later
// kaleidra-bench-empty: the baseline of the start-up benchmark. Shows a bare QMainWindow of the
// size given as "WIDTH HEIGHT" (the editor's), says so on its output after its first paint and
// quits, as the editor does with KALEIDRA_QUIT_AFTER_PAINT set.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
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
    const QStringList argumenty = QCoreApplication::arguments();
    const int w = argumenty.size() > 2 ? argumenty[1].toInt() : 824;
    const int h = argumenty.size() > 2 ? argumenty[2].toInt() : 600;
    QMainWindow okno;
    okno.resize(w > 0 ? w : 824, h > 0 ? h : 600);
    PoPierwszymRysowaniu filtr;
    okno.installEventFilter(&filtr);
    okno.show();
    return aplikacja.exec();
}
