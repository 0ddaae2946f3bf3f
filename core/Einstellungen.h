#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

namespace wexa {

class Hauptform;
class Programm;

// Reads and writes Wexa.ini and the per-user settings files. Both directions
// are driven by one key table (Einstellungen.cpp).
class Einstellungsspeicher {
public:
    Einstellungsspeicher(Programm& programm, Hauptform& form) : m_p(programm), m_f(form) {}

    // Start-up load of Wexa.ini. On a bad value it runs the recovery (rewrite,
    // log, message) and returns false.
    bool laden();
    // Loads the current user's own settings after resetting them to defaults.
    void BenutzerEinstellungenLaden();
    // Writes Wexa.ini, the pending chatbot transcript, the user's file and Letzter.ini.
    void WriteIni();

    // The texts WriteIni writes, exposed for tests and benchmarks.
    QString wexaIniText() const;
    QString benutzerIniText() const;

    // Keys in the order of Wexa.ini and of the per-user file (no separators).
    static QStringList wexaIniSchlüssel();
    static QStringList benutzerSchlüssel();

    static const QString trennAchtung, trennVerazuzo, trennUser, trennEnde;

private:
    // Reads `pfad` with the keys a settings file or a user's file may set;
    // `gelesen` collects the upper-cased keys met, also when a line fails.
    void leseDatei(const QString& pfad, bool proBenutzer, QSet<QString>* gelesen = nullptr);
    // Settings whose absence from Wexa.ini means their stored default rather
    // than the menu's design-time state.
    void fehlendeStandardwerte(const QSet<QString>& gelesen);

    Programm& m_p;
    Hauptform& m_f;
};

} // namespace wexa
