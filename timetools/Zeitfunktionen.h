#pragma once
#include "Wecker.h"
#include "core/Aktionen.h"

#include "platform/Zeitdienste.h"

#include <QPointer>
#include <functional>
#include <memory>

#include "core/Programm.h"

namespace wexa {
class Hauptform;
} // namespace wexa

namespace wexa::zeit {

class CountdownFenster;
class RunterfahrFenster;
class StoppuhrFenster;
class WeckerFenster;

// The time tools' family: it registers the menu actions of the alarm,
// countdown and stopwatch (and "Wecker_an", arming a stored alarm) when it is
// built and removes them with itself; it also serves the status tick's hooks
// and owns the windows, each created on first use.
class Zeitfunktionen {
public:
    // `programmSchließen` ends the program in order (after an accepted shut-down).
    Zeitfunktionen(Programm& p, Hauptform& f, plattform::Zeitdienste dienste,
                   std::function<void()> programmSchließen);
    ~Zeitfunktionen();
    Zeitfunktionen(const Zeitfunktionen&) = delete;
    Zeitfunktionen& operator=(const Zeitfunktionen&) = delete;

    // Alarm; the handlers keep the menu's check marks in the program state.
    void weckerAktivieren();
    void WeckDeaktivieren_Click();
    void WeckEinstell_Click();
    void VorQMT_Click();
    void WeckZeiten_Click();
    void erinnerungenPrüfen() { m_wecker.erinnerungenPrüfen(); }
    void weckfensterUhrzeit(const QString& uhrzeit);

    // Countdown: the menu entry toggles; checked shows the window (a new one
    // asks for its target), unchecked only hides it.
    void Countdown_Click();
    // Makes the countdown window visible without touching the check mark
    // first (as another feature may ask for it).
    void countdownZeigen();
    bool countdownHäkchen() const { return m_countdownHäkchen; }
    // Told whenever the entry's check mark changes.
    std::function<void(bool)> countdownHäkchenGeändert;

    void Stoppuhr_Click();
    // Opens the delayed shut-down with a delay in seconds; one already
    // counting goes on.
    void runterfahrFensterZeigen(float verzögerung);

    Wecker& wecker() { return m_wecker; }
    WeckerFenster* weckerFenster() const { return m_weckerFenster.get(); }
    CountdownFenster* countdownFenster() const;
    StoppuhrFenster* stoppuhrFenster() const;
    RunterfahrFenster* runterfahrFenster() const;

private:
    static bool Menüzustand::*weckfeld(Menüzustand::Weckmodus modus);
    void häkchenSetzen(bool an);

    Programm& m_p;
    Hauptform& m_f;
    plattform::Zeitdienste m_dienste;
    std::function<void()> m_programmSchließen;
    Wecker m_wecker;
    std::unique_ptr<WeckerFenster> m_weckerFenster;
    QPointer<CountdownFenster> m_countdown;
    QPointer<StoppuhrFenster> m_stoppuhr;
    QPointer<RunterfahrFenster> m_runterfahr;
    bool m_countdownHäkchen = false;
    // Last, so the actions go before what they use.
    Aktionsanmeldung m_anmeldung;
};

} // namespace wexa::zeit
