// The real keystroke sender on its own, for the end-to-end tests of the
// keyboard layout: types a sequence in the classic notation into the window
// that has the focus.
//
//   tastenwerkzeug FOLGE     exit 0 when sent; 1 with the reason on stderr
#include "platform/linux/LinuxTastatur.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    wexa::plattform::XTestTastensender sender;
    QString fehler;
    if (!sender.SendKeys(QString::fromUtf8(argv[1]), true, &fehler)) {
        std::fprintf(stderr, "%s\n", fehler.toUtf8().constData());
        return 1;
    }
    // Spare keys keep their symbols for a moment; the sender unmaps them on its timer.
    QTimer::singleShot(1000, &app, &QCoreApplication::quit);
    return QCoreApplication::exec();
}
