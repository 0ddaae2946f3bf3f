/*
 * Wires the time tools into the program's action registry and owns their windows. The constructor
 * registers each menu action with a handler, and for the checkable ones also with a function that
 * reads the matching check state. The alarm actions forward to the Wecker member and mirror the
 * chosen mode in the menu state. The countdown, stopwatch and shut-down windows are created on
 * first request, brought to the front and tracked through QPointer, so a window destroyed
 * elsewhere is seen as gone.
 */
#include "Zeitfunktionen.h"

#include "CountdownFenster.h"
#include "RunterfahrFenster.h"
#include "StoppuhrFenster.h"
#include "WeckerFenster.h"

#include "core/Formate.h"
#include "core/Hauptform.h"
#include "core/Programm.h"

namespace wexa::zeit {

namespace {
void nachVorn(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
}
} // namespace

Zeitfunktionen::Zeitfunktionen(Programm& p, Hauptform& f, plattform::Zeitdienste dienste,
                               std::function<void()> programmSchließen)
    : m_p(p), m_f(f), m_dienste(dienste), m_programmSchließen(std::move(programmSchließen)),
      m_wecker(p, f, dienste.signalton, [this](float v) { runterfahrFensterZeigen(v); }),
      m_anmeldung(p.aktionen) {
    using Weckmodus = Menüzustand::Weckmodus;
    // modus(m) yields a check-state function that reads the menu flag for m through a member
    // pointer, so the three alarm entries share one lambda.
    const auto modus = [this](Weckmodus m) { return [this, m] { return m_p.menü.*weckfeld(m); }; };
    Aktionsanmeldung& a = m_anmeldung;
    a.registrieren(
        QStringLiteral("Countdown"), [this] { Countdown_Click(); }, [this] { return m_countdownHäkchen; });
    a.registrieren(QStringLiteral("Stoppuhr"), [this] { Stoppuhr_Click(); });
    a.registrieren(
        QStringLiteral("WeckDeaktivieren"), [this] { WeckDeaktivieren_Click(); }, modus(Weckmodus::Aus));
    a.registrieren(
        QStringLiteral("WeckEinstell"), [this] { WeckEinstell_Click(); },
        modus(Weckmodus::Benutzerdefiniert));
    a.registrieren(
        QStringLiteral("VorQMT"), [this] { VorQMT_Click(); }, modus(Weckmodus::VorQMT));
    a.registrieren(QStringLiteral("WeckZeiten"), [this] { WeckZeiten_Click(); });
    // The status tick's hooks.
    a.registrieren(QStringLiteral("Erinnerungen"), [this] { erinnerungenPrüfen(); });
    a.registrieren(QStringLiteral("WeckfensterUhrzeit"), [this] {
        weckfensterUhrzeit(langeZeit(m_p.plattform.uhr.Now().time(), m_p.gebietsschema));
    });
    // A stored alarm is armed as the window's OK button would.
    a.registrieren(
        QStringLiteral("Wecker_an"), [this] { weckerAktivieren(); }, modus(Weckmodus::Benutzerdefiniert));
}

bool Menüzustand::*Zeitfunktionen::weckfeld(Menüzustand::Weckmodus modus) {
    switch (modus) {
    case Menüzustand::Weckmodus::Aus:
        return &Menüzustand::WeckDeaktivieren;
    case Menüzustand::Weckmodus::Benutzerdefiniert:
        return &Menüzustand::WeckEinstell;
    case Menüzustand::Weckmodus::VorQMT:
        // Preset reaches the shared return below, which also covers any other value.
        break;
    }
    return &Menüzustand::VorQMT;
}

Zeitfunktionen::~Zeitfunktionen() {
    // A QPointer is null once its window is gone, so only windows still alive are deleted; the
    // alarm window goes with its unique_ptr.
    delete m_countdown.data();
    delete m_stoppuhr.data();
    delete m_runterfahr.data();
}

CountdownFenster* Zeitfunktionen::countdownFenster() const {
    return m_countdown;
}
StoppuhrFenster* Zeitfunktionen::stoppuhrFenster() const {
    return m_stoppuhr;
}
RunterfahrFenster* Zeitfunktionen::runterfahrFenster() const {
    return m_runterfahr;
}

void Zeitfunktionen::weckerAktivieren() {
    // Goes through the window when it exists, so a bad stored value puts the caret on the box and
    // success hides it; otherwise Wecker checks the values alone.
    if (m_weckerFenster)
        m_weckerFenster->OKButton_Click();
    else
        m_wecker.OKButton_Click();
}

void Zeitfunktionen::WeckDeaktivieren_Click() {
    m_p.menü.weckmodusSetzen(Menüzustand::Weckmodus::Aus);
    m_wecker.WeckDeaktivieren_Click();
    // The window goes and shows its first contents when it comes back. It is
    // kept rather than destroyed: one of its own boxes may be open right now.
    if (m_weckerFenster) {
        m_weckerFenster->hide();
        m_weckerFenster->auffrischen();
    }
}

void Zeitfunktionen::WeckEinstell_Click() {
    // The window is created once and reused afterwards, and it keeps its contents while hidden.
    if (!m_weckerFenster) m_weckerFenster = std::make_unique<WeckerFenster>(m_p, m_wecker);
    nachVorn(m_weckerFenster.get());
}

void Zeitfunktionen::VorQMT_Click() {
    m_p.menü.weckmodusSetzen(Menüzustand::Weckmodus::VorQMT);
    m_wecker.VorQMT_Click();
}

void Zeitfunktionen::WeckZeiten_Click() {
    m_wecker.WeckZeiten_Click();
}

void Zeitfunktionen::weckfensterUhrzeit(const QString& uhrzeit) {
    if (m_weckerFenster) m_weckerFenster->Zeit.setText(uhrzeit);
}

void Zeitfunktionen::häkchenSetzen(bool an) {
    m_countdownHäkchen = an;
    // The listener hears every call, even one that sets the same value again.
    if (countdownHäkchenGeändert) countdownHäkchenGeändert(an);
}

void Zeitfunktionen::Countdown_Click() {
    if (m_countdownHäkchen) {
        // Only hidden: a running countdown goes on and the next click shows it.
        häkchenSetzen(false);
        if (m_countdown) m_countdown->hide();
        return;
    }
    häkchenSetzen(true);
    countdownZeigen();
}

void Zeitfunktionen::countdownZeigen() {
    // An existing window keeps its state, whether its countdown is running or not.
    if (m_countdown) {
        häkchenSetzen(true);
        nachVorn(m_countdown);
        return;
    }
    m_countdown = new CountdownFenster(m_p, m_f, m_dienste, [this](float v) { runterfahrFensterZeigen(v); });
    // The countdown reports its own check-mark changes through häkchenSetzen, so listeners stay in
    // step.
    m_countdown->countdown().häkchen = [this](bool an) { häkchenSetzen(an); };
    m_countdown->countdown().starten();
    // Cancelled at the first question: the window goes again.
    if (!m_p.countdownLäuft) m_countdown->close();
}

void Zeitfunktionen::Stoppuhr_Click() {
    // m_stoppuhr is null on the first click and again after a close, since the window then deletes
    // itself and the QPointer clears.
    if (!m_stoppuhr) {
        m_stoppuhr = new StoppuhrFenster(m_p);
        // Closing discards the measurement.
        m_stoppuhr->setAttribute(Qt::WA_DeleteOnClose);
    }
    nachVorn(m_stoppuhr);
}

void Zeitfunktionen::runterfahrFensterZeigen(float verzögerung) {
    // Only a new window takes the delay; a window already open keeps its own.
    if (!m_runterfahr)
        m_runterfahr = new RunterfahrFenster(m_p, m_f, m_dienste, verzögerung, m_programmSchließen);
    nachVorn(m_runterfahr);
}

} // namespace wexa::zeit
