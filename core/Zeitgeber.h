#pragma once
#include <QtGlobal>
#include <array>

namespace wexa {

// Base intervals of the program's periodic timers, in milliseconds. Slots
// 1, 2, 4 and 5 are the main form's timers, 6 the countdown's, 7 the stopwatch's.
using Intervalltabelle = std::array<quint16, 12>;

enum Timerplatz : int {
    Timer1Platz = 1,
    Timer2Platz = 2,
    Timer4Platz = 4,
    Timer5Platz = 5,
    CountdownPlatz = 6,
    StoppuhrPlatz = 7
};

// The main form's timers at their base pace: the status tick, the minute
// housekeeping, the colour show, the keyboard poll and the 10 s tick.
inline constexpr quint16 timer1Grundintervall = 500;
inline constexpr quint16 timer2Grundintervall = 60000;
inline constexpr quint16 timer3Grundintervall = 10;
inline constexpr quint16 timer4Grundintervall = 100;
inline constexpr quint16 timer5Grundintervall = 10000;

// After a tick that took `dauerMs`, the next interval that keeps the timer on
// its grid: the base interval minus the time spent; the base interval again
// when the tick took as long as that or longer (or the clock went back).
int kompensiertesIntervall(quint16 basisMs, qint64 dauerMs);

} // namespace wexa
