#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

namespace wexa::test {

// Lets the event loop run until `fertig` holds or `ms` have passed.
inline bool warteBis(const std::function<bool()>& fertig, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!fertig()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

} // namespace wexa::test
