#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

namespace wexa {

class Programm;

// Reads and writes Wexa.ini and the per-user settings files. Both directions
// are driven by one key table (Einstellungen.cpp).
class Einstellungsspeicher {
public:
    explicit Einstellungsspeicher(Programm& programm) : m_p(programm) {}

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
    // wexaIniText() with this run's share so far in the totals.
    QString mitLaufanteil() const;

    // Keys in the order of Wexa.ini and of the per-user file (no separators).
    static QStringList wexaIniSchlüssel();
    static QStringList benutzerSchlüssel();

    static const QString trennAchtung, trennVerazuzo, trennUser, trennEnde;

private:
    // True (told to the user and noted in the program state) when
    // the settings file `pfad` exists but cannot be opened for reading.
    bool unlesbar(const QString& pfad, const QString& name);
    // Copies the settings file `pfad` as it stands to `pfad`.bak, atomically.
    bool sichern(const QString& pfad, QString* fehler);
    // Reads `pfad` with the keys a settings file or a user's file may set;
    // `gelesen` collects the upper-cased keys met, also when a line fails.
    void leseDatei(const QString& pfad, bool proBenutzer, QSet<QString>* gelesen = nullptr);
    // Settings whose absence from Wexa.ini means their stored default rather
    // than the menu's design-time state.
    void fehlendeStandardwerte(const QSet<QString>& gelesen);

    Programm& m_p;
};

} // namespace wexa
