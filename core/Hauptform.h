#pragma once
#include <QString>

namespace wexa {

class Programm;

// The main tray form as the core sees it: the tray icon and its tool-tip,
// notifications, the periodic timers and the program's end. Features do not
// reach the core through here: they register their actions with
// `Programm::aktionen`. The defaults change only the program state, so the
// core works without a screen.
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
    // The kind of internet connection ("LAN", "Modem" ...), empty without one.
    virtual QString Verbindungsart() { return {}; }

    // The main form's periodic timers.
    virtual void timerAnhalten() {}
    virtual void timerStarten() {}
    virtual void Timer5_Timer() {}
    // Folds this run's time and energy into the totals.
    virtual void laufzeitInGesamt() {}

    // What the status tick does to the tray icon and the windows it drives.
    virtual void ResSparenAkt(bool an); // resource-saving mode on/off
    // Colours the colour-show window; false when there is none to colour.
    virtual bool halelujaFarbe(int rot, int grün, int blau);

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
