#include "app/toglowne.h"

TOGlowne::TOGlowne(QWidget* rodzic) : QMainWindow(rodzic)
{
    setWindowTitle(QStringLiteral("Kaleidra"));
    resize(1024, 700);
}
