#pragma once
#include <QDateTime>

namespace wexa::plattform {

// Time sources. The names follow the system calls the program's logic was
// designed around, so a reader can map each use to its meaning.
class Uhr {
public:
    virtual ~Uhr() = default;
    // Current local date and time.
    virtual QDateTime Now() const = 0;
    // Seconds since local midnight, as a single-precision float.
    float Timer() const;
    // Milliseconds since the machine booted, suspend included.
    virtual qint64 GetTickCount() const = 0;
    // High-resolution counter and its ticks per second.
    virtual qint64 QueryPerformanceCounter() const = 0;
    virtual qint64 QueryPerformanceFrequency() const = 0;
    // Blocks the calling (only) thread.
    virtual void Sleep(int ms) = 0;
};

} // namespace wexa::plattform
