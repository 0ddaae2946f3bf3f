#pragma once
#include <QString>
#include <QTimer>
#include <functional>

namespace wexa {
class Programm;
}

namespace wexa::zeit {

// "hh:mm:ss:hh" — hours, minutes, seconds and hundredths, two digits each.
QString stoppuhrText(qint64 millisekunden);

// The stopwatch: start, stop (runs add up) and reset, to the hundredth.
// Elapsed time is measured on the tick count, so a run across midnight or a
// change of the system clock does not disturb it.
class Stoppuhr {
public:
    explicit Stoppuhr(Programm& p);
    Stoppuhr(const Stoppuhr&) = delete;
    Stoppuhr& operator=(const Stoppuhr&) = delete;

    void Start_Click();
    void Stopp_Click();
    void Reset_Click();
    void Timer1_Timer();

    QString zeit() const { return m_zeit; }
    bool läuft() const { return Timer1.isActive(); }
    // Called whenever the shown time or the running state changed.
    std::function<void()> geändert;

    QTimer Timer1;

private:
    void melden();

    Programm& m_p;
    qint64 m_startmarke = 0; // tick count at the start of the current run
    qint64 m_laufzeit = 0;   // the current run
    qint64 m_bisher = 0;     // earlier runs since the last reset
    QString m_zeit = QStringLiteral("00:00:00:00");
};

} // namespace wexa::zeit
