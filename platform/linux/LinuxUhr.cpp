#include "LinuxPlattform.h"

#include <QThread>
#include <ctime>

namespace wexa::plattform {

namespace {
qint64 nanosekunden(clockid_t uhr) {
    timespec ts{};
    clock_gettime(uhr, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}
} // namespace

QDateTime LinuxUhr::Now() const {
    return QDateTime::currentDateTime();
}

// CLOCK_BOOTTIME keeps counting while the machine sleeps, like the tick count
// the statistics expect.
qint64 LinuxUhr::GetTickCount() const {
    return nanosekunden(CLOCK_BOOTTIME) / 1'000'000;
}

qint64 LinuxUhr::QueryPerformanceCounter() const {
    return nanosekunden(CLOCK_MONOTONIC);
}

void LinuxUhr::Sleep(int ms) {
    if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

} // namespace wexa::plattform
