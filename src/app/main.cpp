// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/toglowne.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace {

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
    QApplication aplikacja(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    TOGlowne okno;
    PoPierwszymRysowaniu filtr;
    if (qEnvironmentVariableIsSet("KALEIDRA_QUIT_AFTER_PAINT"))
        okno.installEventFilter(&filtr);
    okno.show();
    return aplikacja.exec();
}
