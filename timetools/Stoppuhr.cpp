/*
 * Stopwatch on the platform tick count. Each tick measures the time since the run's start mark,
 * adds the earlier runs and formats the sum. The next interval is then shortened by the time the
 * tick itself took.
 */
#include "Stoppuhr.h"

#include "core/Formate.h"
#include "core/Programm.h"
#include "core/Zeitgeber.h"

namespace wexa::zeit {

namespace {
constexpr int grundintervall = 100;
} // namespace

QString stoppuhrText(qint64 ms) {
    // Rounds to hundredths, with negatives treated as 0. Example: 3 723 456 ms becomes 372346
    // hundredths, shown as 01:02:03:46.
    const qint64 hundertstel = (std::max<qint64>(ms, 0) + 5) / 10;
    const qint64 stunden = hundertstel / 360000;
    const qint64 minuten = hundertstel / 6000 % 60;
    const qint64 sekunden = hundertstel / 100 % 60;
    return zweistellig(stunden) + QLatin1Char(':') + zweistellig(minuten) + QLatin1Char(':') +
           zweistellig(sekunden) + QLatin1Char(':') + zweistellig(hundertstel % 100);
}

Stoppuhr::Stoppuhr(Programm& p) : m_p(p) {
    Timer1.setInterval(grundintervall);
    // The interval lives in the program's shared table, and each start reads it back from there.
    m_p.intervalle[StoppuhrPlatz] = grundintervall;
    QObject::connect(&Timer1, &QTimer::timeout, &Timer1, [this] { Timer1_Timer(); });
}

void Stoppuhr::melden() {
    if (geändert) geändert();
}

void Stoppuhr::Start_Click() {
    Timer1.setInterval(m_p.intervalle[StoppuhrPlatz]);
    Timer1.start();
    m_startmarke = m_p.plattform.uhr.GetTickCount();
    // m_bisher is kept, so a new run adds to the earlier ones until Reset.
    m_laufzeit = 0;
    melden();
}

void Stoppuhr::Stopp_Click() {
    if (!Timer1.isActive()) return;
    Timer1.stop();
    // One more reading, so the display shows the moment of the stop.
    Timer1_Timer();
    m_bisher += m_laufzeit;
    m_laufzeit = 0;
    melden();
}

void Stoppuhr::Reset_Click() {
    m_startmarke = m_p.plattform.uhr.GetTickCount();
    m_laufzeit = 0;
    m_bisher = 0;
    m_zeit = stoppuhrText(0);
    melden();
}

void Stoppuhr::Timer1_Timer() {
    // A busy program skips the reading; the next tick catches up, since time is measured, not
    // counted.
    if (m_p.beschäftigt) return;
    auto& uhr = m_p.plattform.uhr;
    const qint64 anfang = uhr.GetTickCount();
    m_laufzeit = anfang - m_startmarke;
    m_zeit = stoppuhrText(m_laufzeit + m_bisher);
    melden();
    // The extra reading in Stopp comes after stop, so it leaves the interval alone.
    if (Timer1.isActive())
        Timer1.setInterval(
            kompensiertesIntervall(m_p.intervalle[StoppuhrPlatz], uhr.GetTickCount() - anfang));
}

} // namespace wexa::zeit
