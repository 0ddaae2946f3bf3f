/*
 * Sets up the hidden main form: its five timers, the status tick they drive, and the tray, which
 * is built later. Timer1, Timer2 and Timer5 get their next interval from the status tick on each
 * timeout, and Timer3 stops itself when the tick reports nothing left to colour. setStartablauf
 * has to come before trayEinrichten, because the tray and closing both need start-up. Hauptform
 * calls then reach the tray's control and commands when the tray exists and otherwise do nothing
 * or fall back to the base.
 */
#include "Menuefeld.h"

#include "AnzeigeFenster.h"
#include "BenutzerFenster.h"
#include "MenueBefehle.h"
#include "Menuebaum.h"
#include "Statustick.h"
#include "TraySchale.h"
#include "TraySymbol.h"

#include "core/Programm.h"
#include "core/Start.h"

#include <QEvent>
#include <QMenu>

namespace wexa::shell {

Menüfeld::Menüfeld(Programm& programm, QWidget* parent)
    : QWidget(parent), Hauptform(programm), m_anmeldung(programm.aktionen) {
    setObjectName(QStringLiteral("Menüfeld"));
    Timer1.setInterval(timer1Grundintervall);
    // The status tick stays on the second the clock synchronisation started it on.
    Timer1.setTimerType(Qt::PreciseTimer);
    Timer2.setInterval(timer2Grundintervall);
    Timer3.setInterval(timer3Grundintervall);
    Timer4.setInterval(timer4Grundintervall);
    Timer5.setInterval(timer5Grundintervall);

    // Until setCpuLast supplies a source, the status tick reads a load of 0.
    m_status = std::make_unique<Statustick>(programm, *this,
                                            [this] { return m_cpuQuelle ? m_cpuQuelle() : qint16(0); });
    connect(&Timer1, &QTimer::timeout, this,
            [this] { Timer1.setInterval(m_status->Timer1_Timer(Timer1.interval())); });
    connect(&Timer2, &QTimer::timeout, this, [this] { Timer2.setInterval(m_status->Timer2_Timer()); });
    connect(&Timer3, &QTimer::timeout, this, [this] {
        if (!m_status->Timer3_Timer()) Timer3.stop();
    });
    connect(&Timer5, &QTimer::timeout, this, [this] { Timer5_Timer(); });
    // The callback is registered with `this` captured; the destructor replaces it with an empty
    // one, so a later start cannot reach a destroyed form.
    programm.plattform.system.beiInstanzRuf([this] { nachVornKommen(); });
    // Registers the action that the menu item BenutzersteuerungAnz finds through
    // Menübaum::anbinden.
    m_anmeldung.registrieren(QStringLiteral("BenutzersteuerungAnz"), [this] { BenutzerFensterZeigen(); });
}

void Menüfeld::setStartablauf(Startablauf* ablauf) {
    m_ablauf = ablauf;
    m_status->setStartablauf(ablauf);
}

void Menüfeld::Timer5_Timer() {
    // A result of zero or less leaves the interval as it is.
    if (const int n = m_status->Timer5_Timer(); n > 0) Timer5.setInterval(n);
}

void Menüfeld::laufzeitInGesamt() {
    m_status->laufzeitInGesamt();
}

Menüfeld::~Menüfeld() {
    programm().plattform.system.beiInstanzRuf({});
}

void Menüfeld::nachVornKommen() {
    if (programmEndet()) return;
    const auto meldung = [this] { MeldungAnzeigen(QStringLiteral("Wexa läuft bereits"), QString(), 2000); };
    TraySymbol* symbol = m_tray ? m_tray->symbol() : nullptr;
    // The notification is the fallback in three cases: the program is busy, there is no tray icon,
    // or the icon could not open its menu.
    if (programm().beschäftigt || !symbol || !symbol->menüAmSymbolÖffnen()) {
        meldung();
        return;
    }
    // A menu the user did not click open may be shut again at once by the
    // desktop (the caller's box is just handing the input back); then the
    // notification says it instead.
    QTimer::singleShot(500, this, [this, meldung] {
        if (m_tray && !m_tray->baum().mnBar()->isVisible()) meldung();
    });
}

void Menüfeld::MeldungAnzeigen(const QString& zeile1, const QString& zeile2, int ms) {
    if (!m_anzeige) m_anzeige = std::make_unique<AnzeigeFenster>(programm());
    m_anzeige->MeldungAnzeigen(zeile1, zeile2, ms);
}

BenutzerFenster* Menüfeld::benutzerFenster() const {
    return m_benutzerFenster;
}

void Menüfeld::BenutzerFensterZeigen() {
    if (!m_benutzerFenster) {
        // The QPointer becomes null once the closed window deletes itself, so the next call builds
        // a fresh one.
        m_benutzerFenster = new BenutzerFenster(programm(), *this, this);
        m_benutzerFenster->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_benutzerFenster->show();
    m_benutzerFenster->raise();
    m_benutzerFenster->activateWindow();
}

void Menüfeld::timerAnhalten() {
    // Timer3 is left out here and in timerStarten; only the colour show starts and stops it.
    for (QTimer* t : {&Timer1, &Timer2, &Timer4, &Timer5})
        t->stop();
}

void Menüfeld::timerStarten() {
    for (QTimer* t : {&Timer1, &Timer2, &Timer4, &Timer5})
        t->start();
}

void Menüfeld::schließen(int modus) {
    // Nothing happens before start-up is set or once the program is already ending.
    if (!m_ablauf || programmEndet()) return;
    // After the system accepted to power off or log off, its termination
    // request is the session ending, not a user killing the program.
    if (modus == static_cast<int>(Schließmodus::Taskmanager) && m_tray && m_tray->befehle().sitzungEndet())
        modus = static_cast<int>(Schließmodus::Sitzungsende);
    // The cancel flag set by the unload handler is not read here.
    int cancel = 0;
    m_ablauf->Form_QueryUnload(cancel, modus);
}

void Menüfeld::trayEinrichten(plattform::Traydienste dienste) {
    // Needs start-up first, and builds the tray only once.
    if (!m_ablauf || m_tray) return;
    m_tray = std::make_unique<Trayschale>(programm(), *this, *m_ablauf, dienste,
                                          Hauptzeitgeber{Timer1, Timer2, Timer4, Timer5});
    Menüanbindung& a = m_tray->anbindung();
    // These callbacks let the menu commands reach the status tick and close the program without
    // knowing the form.
    a.LaufzeitNeuStarten = [this] { m_status->laufzeitNeuStarten(); };
    a.Timer2Einmal = [this] { m_status->Timer2_AußerTakt(); };
    a.Schließen = [this](int modus) { schließen(modus); };
    a.Taskleiste = [this](bool zeigen) {
        if (zeigen) {
            // Showing in the taskbar means a minimised window carrying the form title from the
            // program state.
            setWindowTitle(programm().menü.formTitel);
            showMinimized();
        } else {
            hide();
        }
    };
}

void Menüfeld::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Each activation of a window that is not minimised minimises it again, so the form never
    // stays up on screen.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !isMinimized()) showMinimized();
}

void Menüfeld::trayIconErstellen() {
    if (m_tray) m_tray->steuerung().erstellen();
}

void Menüfeld::trayIconEntfernen() {
    if (m_tray) m_tray->steuerung().entfernen();
}

void Menüfeld::IconFarbe(const QString& farbe) {
    // The tray's control may change the colour it is given; its result, or the colour unchanged
    // when there is no tray, goes on to the base class.
    Hauptform::IconFarbe(m_tray ? m_tray->steuerung().IconFarbe(farbe) : farbe);
}

void Menüfeld::toolTipAktualisieren() {
    if (m_tray) m_tray->steuerung().toolTipAktualisieren();
}

void Menüfeld::menüBeschriften(const QString& name, const QString& text) {
    Hauptform::menüBeschriften(name, text);
    // The base class gets the caption as well, and the menu only once a tray exists.
    if (m_tray) m_tray->baum().setzeText(name, text);
}

QString Menüfeld::Verbindungsart() {
    return m_tray ? m_tray->befehle().Verbindungsart() : QString();
}

void Menüfeld::ResSparenAkt(bool an) {
    if (m_tray) m_tray->steuerung().ResSparenAkt(an);
}

bool Menüfeld::halelujaFarbe(int rot, int grün, int blau) {
    // Returns false when no target is set, as well as when the target refuses.
    return m_farbziel && m_farbziel(rot, grün, blau);
}

} // namespace wexa::shell
