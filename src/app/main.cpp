#include "app/toglowne.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication aplikacja(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    TOGlowne okno;
    okno.show();
    return aplikacja.exec();
}
