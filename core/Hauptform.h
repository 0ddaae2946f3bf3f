#pragma once
#include <QString>

namespace wexa {

class Programm;

// The main tray form as the core sees it: what start-up, the settings store
// and shut-down call on it. The defaults change only the program state (the
// check marks the handlers toggle); the tray, the time tools, the monitor and
// the remote control override them to do their part as well.
class Hauptform {
public:
    explicit Hauptform(Programm& programm) : m_programm(programm) {}
    virtual ~Hauptform() = default;
    Hauptform(const Hauptform&) = delete;
    Hauptform& operator=(const Hauptform&) = delete;

    Programm& programm() const { return m_programm; }

    // Tray icon and notifications.
    virtual void trayIconErstellen() {}
    virtual void trayIconEntfernen() {}
    virtual void IconFarbe(const QString& farbe);
    QString iconFarbe() const { return m_iconFarbe; }
    virtual void toolTipAktualisieren() {}
    // Sets the caption of the menu item with this object name (e.g. "TastenzahlAnz").
    // The state keeps it so a menu built later shows it too.
    virtual void menüBeschriften(const QString& name, const QString& text);
    virtual void MeldungAnzeigen(const QString& zeile1, const QString& zeile2, int ms);

    // The main form's periodic timers.
    virtual void timerAnhalten() {}
    virtual void timerStarten() {}
    virtual void Timer5_Timer() {}

    // Steps of the load sequence that other features fill in.
    virtual void autostartPrüfen() {}
    virtual void benutzerErmitteln() {}
    virtual QString Verbindungsart() { return {}; }
    virtual void befehlstabelleFüllen() {}
    virtual void IntelliWexa_Click() {}
    virtual void fernbedienungLaden(bool zeigen);
    virtual void fernbedienungNeuÖffnen() {}
    // Folds this run's time and energy into the totals.
    virtual void laufzeitInGesamt() {}

    // Menu commands and tools the typed commands open; the features that own
    // them override these (empty until they exist).
    virtual void Screensvr_Click() {}
    virtual void Ausschalt_Click() {}
    virtual void Countdown_Click() {}
    virtual void netsend_Click() {}
    // Unchecks DazaraAkt and runs its click handler, so the chatbot shows.
    virtual void dazaraEinschalten() {}

    // Hooks of the status tick for other features.
    virtual void ResSparenAkt(bool an);                // resource-saving mode on/off
    virtual void weckfensterUhrzeit(const QString&) {} // the alarm window's clock label
    virtual void erinnerungenPrüfen() {}               // alarm and break reminders
    virtual void animationStarten(const QString&) {}   // animated tray icon, empty = random style
    // Colours the colour-show window; false when there is none to colour.
    virtual bool halelujaFarbe(int rot, int grün, int blau);

    // Handlers the settings load runs.
    virtual void weckerAktivieren();
    virtual void WeckDeaktivieren_Click();
    virtual void VorQMT_Click();
    virtual void mnAnimiertesIcon_Click();
    virtual void ResSparen_Click();
    virtual void LetzteTasten_Click();
    virtual void AlleMenüpunkte_Click();
    virtual void cpuLastEinschalten(bool proBenutzer);

    // Ends the event loop; the process ends after it.
    virtual void programmBeenden();
    // The program was ended; start-up must not enter the event loop then.
    bool programmEndet() const { return m_programmEndet; }

private:
    Programm& m_programm;
    bool m_programmEndet = false;
    QString m_iconFarbe;
};

} // namespace wexa
