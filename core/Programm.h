#pragma once
#include "Aktionen.h"
#include "Ereignisprotokoll.h"
#include "Konvertierung.h"
#include "Zeitgeber.h"
#include "platform/Plattform.h"

#include <QDateTime>
#include <QHash>
#include <QString>

namespace wexa {

// Version record of this build.
struct Version {
    static int major();
    static int minor();
    static int revision();
    static QString text(); // "1.0.1"
};

// Values fixed when the program starts.
struct Startzustand {
    float startzeit = 0;    // seconds since midnight, may come from the command line
    QString startdatumText; // may come from the command line
    QDateTime startMoment;
    QString startzeitText; // H:mm:ss
    int startStunde = 0;
    QString startMinuten, startSekunden;
    QDateTime formGeladen; // when the main form was loaded

    // Splits the start time of day into hour, minutes and seconds and builds
    // the H:mm:ss text from them.
    void zeitAufteilen();
};

// Settings and long-term counters (see Einstellungen.cpp for keys and defaults).
struct Einstellungen {
    float leistung = 250;
    float preis = 20; // the price in effect for the current user
    // The default user's price, which Wexa.ini keeps while a named user is active.
    float standardPreis = 20;
    // The named user's own file holds a price: read from it or set in the menu.
    bool preisVomBenutzer = false;
    Währung kwhGesamt;
    double stdGesamt = 0;
    qint16 minGesamt = 0;
    qint16 weckStd = 0, weckMin = 0;
    // The alarm window's text boxes.
    QString weckStdBox, weckMinBox;
    QString weckTitel = QStringLiteral("PAUSE!!");
    QString weckMeldung = QStringLiteral("Guck mal auf die Uhr!");
    qint16 quoteNr = 0;
    quint8 zuneigung = 5;
    qint16 datenport = 888;
    qint32 cdHintergrund = 65535, cdSchrift = 65280, cdSchatten = 32768;
    QString cdPosition;
    QString umrechner = QStringLiteral("0,5,0");
    bool fernbedienungAn = false;
    QString fernbedienungCodes, fernbedienungCustomPfad, fernbedienungCustomTaste;
    float mpTopPunkte = 0;
    QString mpTopPunkteHalter;
    qint16 mpPaddelSpeed = 4, mpBallSpeed = 3, mpBallGröße = 7;
    float mpTopPunkteVomBenutzer = 0;
    bool cpuLastAn = false; // the load meter window is switched on

    // The initial values above are the defaults, written once. These put
    // back the values a user's own file may set (before it is read), and
    // those plus the power rating (before the shared file is read).
    void benutzerwerteZurücksetzen();
    void grundwerteZurücksetzen();
};

// Check marks, enabled states and captions of the tray menu items that hold
// settings. The menu reflects these; design-time states as initial values.
struct Menüzustand {
    // The alarm items are one choice: off, the user's own time, or the preset.
    enum class Weckmodus { Aus, Benutzerdefiniert, VorQMT };
    void weckmodusSetzen(Weckmodus modus) {
        WeckDeaktivieren = modus == Weckmodus::Aus;
        WeckEinstell = modus == Weckmodus::Benutzerdefiniert;
        VorQMT = modus == Weckmodus::VorQMT;
    }

    bool WeckDeaktivieren = true;
    bool WeckEinstell = false;
    bool VorQMT = false;
    bool IntelliWexa = false;
    bool MultiKopieren = false;
    bool AlleMenüpunkte = true;
    bool Autostart = false;
    bool QuoteAn = false;
    bool WexaTaskman = true;
    bool MeldungenAnz = true;
    bool LPT_an = false;
    bool mnAnimiertesIcon = false;
    bool ResSparen = true;
    bool LetzteTasten = true;
    bool UpdateMeldungAnzAktiv = true;
    QString BenutzersteuerungAnz = QStringLiteral("Benutzersteuerung");
    QString User = QStringLiteral("Aktuellen Benutzer (unbek.)  abmelden");
    QString mnInternetVerbindung = QStringLiteral("Internetverbindung: unbek.");
    QString formTitel; // caption of the main form
    // Captions set at run time, by menu item name (statistics, key display ...).
    QHash<QString, QString> texte;
};

// Program-wide state of one running instance. Handed to every form and
// logic object; nothing of it is global, so tests stay isolated.
class Programm {
public:
    Programm(plattform::Plattform plattform, const QString& programmordner);

    plattform::Plattform plattform;
    QLocale gebietsschema;
    QString programmordner;
    Ereignisprotokoll protokoll;

    // Set while start-up or shut-down runs: periodic handlers return at once.
    bool beschäftigt = true;

    Startzustand start;
    Einstellungen einstellungen;
    // Adds this run's share so far to the totals given. The totals in memory
    // are those before this run (the status display adds the run to them);
    // Wexa.ini gets them with the share, so a crash or a power cut loses at
    // most the time since the last save. Set by the status tick.
    std::function<void(Einstellungen&)> laufanteil;
    Menüzustand menü;
    // What the menu, typed commands, settings load, remote and chatbot call by name.
    Aktionen aktionen;

    QString windowsBenutzer;
    QString aktuellerBenutzer;
    // The named user whose own settings file was read (or created) in this
    // run. Only that file is ever written back: a save before the read would
    // replace the user's values with defaults.
    QString benutzerdateiGelesen;
    QString hauptPfad;
    bool meldungenAn = true;
    bool updateMeldungAn = true;
    QString quoteZeile;         // raw QUOTEAN line seen by the update check
    QString neuInDieserAusgabe; // release notes
    QString befehlszeile;

    qint64 tastenDiesenLauf = 0;
    // Keys counted since the current user took over; the keyboard watch counts
    // them with tastenDiesenLauf, a user switch logs and clears them.
    qint64 tastenDiesesBenutzers = 0;
    QString letzteTasten; // the last-keys buffer the menu item LetzteTasten shows
    qint32 benutzungenHeute = 0;
    float cpuDurchschnitt = 0;
    qint16 cpuLast = 0;   // the load last delivered to the status tick or the load meter
    qint16 cpuOffset = 0; // correction the load sampler subtracts (overshooting counters)
    // Statistics of the status tick.
    QDateTime letzterTick; // for the standby correction
    bool hochlast = false; // the load stayed high: resource-saving mode
    float cpuSumme = 0, cpuAnzahl = 0;
    bool countdownLäuft = false;
    QString chatbotProtokoll; // pending chatbot transcript, appended on the next save
    bool intelliWexaVomStart = false;

    Intervalltabelle intervalle{};
    quint32 updateVersuche = 0;
    // Settings files that exist but could not be read: saving over them would
    // replace the user's values with defaults, so they stay untouched this run.
    QStringList unlesbareDateien;

    // Paths of the program's files.
    QString wexaIni() const { return programmordner + QStringLiteral("/Wexa.ini"); }
    QString letzterIni() const { return programmordner + QStringLiteral("/Letzter.ini"); }
    QString geloggtOrdner() const { return hauptPfad + QStringLiteral("/Geloggt"); }
    QString benutzerIni(const QString& benutzer) const {
        return geloggtOrdner() + QLatin1Char('/') + benutzer + QStringLiteral(".ini");
    }
    bool istStandardbenutzer() const { return aktuellerBenutzer == plattform.system.ComputerName(); }

    // Current date and time text in the log's formats.
    QString datum() const { return protokoll.datum(); }
    QString zeit() const { return protokoll.zeit(); }

    void FehlerLog(qint32 nummer, const QString& beschreibung, const QString& kontext) const {
        protokoll.FehlerLog(nummer, beschreibung, kontext);
    }
    // Lets pending window events run.
    void DoEvents() const;
    // Waits while keeping the interface alive (see Warten in Programm.cpp).
    void Warten(qint32 ms) const;
};

// Upper-cases character by character, so "ß" stays "ß" as in stored keys.
QString großschreiben(const QString& text);

} // namespace wexa
