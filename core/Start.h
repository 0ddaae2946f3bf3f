#pragma once
#include "Einstellungen.h"

#include <QString>
#include <functional>

namespace wexa {

class Hauptform;
class Programm;

// The splash window as start-up drives it.
class Ladeanzeige {
public:
    virtual ~Ladeanzeige() = default;
    virtual void setVersion(const QString& text) = 0;
    virtual void setLadeText(const QString& text) = 0;
    virtual void zeigen() = 0;
    virtual void entladen() = 0;
};

// Steps of start-up that belong to other features; unset ones are skipped.
struct Starthaken {
    std::function<void()> DateiUpdate;
    // The version check; true when this process must end (the updater took over).
    std::function<bool()> updatePrüfen;
    // Clean-up after an update and its notice.
    std::function<void()> updateAufräumen;
    // Shows the daily quote; the window calls `menüfeldLaden` when it closes.
    std::function<void(std::function<void()> menüfeldLaden)> quoteFenster;
    // Averaging depth of the CPU load sampler.
    std::function<void(int)> cpuStapelgröße;
    // Decides the current user (Letzter.ini, the user list).
    std::function<void()> benutzerErmitteln;
};

// Greeting by time of day (seconds since midnight).
QString begrüßung(float sekunden);

// The program's life cycle: the entry routine, the main form's load, the
// clock synchronisation and the two ways of ending.
class Startablauf {
public:
    Startablauf(Programm& programm, Hauptform& form, Ladeanzeige& lade, Starthaken haken = {});

    // Runs the entry routine. False: the program ends now with `exitCode()`.
    bool Main();
    int exitCode() const { return m_exitCode; }

    void Form_Load();
    void UhrSynchronisieren();
    // Once an hour: the splash, the update check, a fresh clock synchronisation.
    void stündlicherAbgleich();
    void Exit_Click();
    // Returns true when the program ends; `cancel` set to 1 keeps it running.
    bool Form_QueryUnload(int& cancel, int modus);

    Einstellungsspeicher& einstellungen() { return m_speicher; }

private:
    void ladeText(const QString& text);
    void formLoadRest();
    bool hauptpfadErmitteln();

    Programm& m_p;
    Hauptform& m_f;
    Ladeanzeige& m_lade;
    Starthaken m_haken;
    Einstellungsspeicher m_speicher;
    int m_exitCode = 0;
    bool m_iniFehler2Behandelt = false;
    // True when an end was asked for before the load began.
    bool endeVorDemLaden() const;
    // A request to end that came before the main form was loaded. Before the
    // load the start stops at its next step and writes nothing; during the
    // load it is carried out once the load is complete, so the user's
    // settings are loaded before anything is written back.
    bool m_formGeladen = false;
    int m_ausstehendesEnde = -1;
    // Set from the first step of a shut-down: its waits, boxes and saves let
    // further requests run, and each of them must not end the program again.
    bool m_endet = false;
    bool m_weitereAnforderungGemeldet = false;
};

} // namespace wexa
