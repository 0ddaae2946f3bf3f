#include "Start.h"

#include "Quotenummer.h"

#include "Befehlszeile.h"
#include "Formate.h"
#include "Hauptform.h"
#include "Hauptpfad.h"
#include "Programm.h"
#include "Textdatei.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

namespace wexa {

using namespace plattform;

// Start-up timings for the benchmarks: QT_LOGGING_RULES="wexa.start.debug=true".
Q_LOGGING_CATEGORY(lcStart, "wexa.start", QtInfoMsg)

QString begrüßung(float t) {
    if (t >= 14400 && t <= 39600) return QStringLiteral("Guten Morgen");
    if (t > 39600 && t <= 50400) return QStringLiteral("Mahlzeit");
    if (t > 50400 && t <= 61200) return QStringLiteral("Guten Tag");
    if (t > 61200 && t <= 79200) return QStringLiteral("Guten Abend");
    return QStringLiteral("Gute Nacht");
}

Startablauf::Startablauf(Programm& programm, Hauptform& form, Ladeanzeige& lade, Starthaken haken)
    : m_p(programm), m_f(form), m_lade(lade), m_haken(std::move(haken)), m_speicher(programm) {}

void Startablauf::ladeText(const QString& text) {
    m_lade.setLadeText(text);
}

namespace {

// The first line of a settings file whose upper-cased text contains `marke`.
QString ersteZeileMit(const QString& pfad, const QString& marke, QString* fehler = nullptr) {
    QString gefunden;
    textdatei::jedeZeile(
        pfad,
        [&](const QString& zeile) {
            if (großschreiben(zeile).contains(marke)) {
                gefunden = zeile;
                return false;
            }
            return true;
        },
        fehler);
    return gefunden;
}

} // namespace

// Returns false when the start must end because the stored main path is unusable.
bool Startablauf::hauptpfadErmitteln() {
    const QString ini = m_p.wexaIni();
    if (!QFile::exists(ini)) {
        m_p.hauptPfad = m_p.programmordner;
        return true;
    }
    const QString kontext = QStringLiteral("Hauptpfad ermitteln vor DateiUpdate");
    QString fehler;
    const QString zeile = ersteZeileMit(ini, QStringLiteral("HAUPTPFAD="), &fehler);
    if (!fehler.isEmpty()) {
        // The file could not be read: the program folder stands in below.
        m_p.FehlerLog(75, fehler, kontext);
        return true;
    }
    if (zeile.isNull()) return true; // stays empty: the program folder is taken below
    const QString wert = hauptpfad::bereinigt(zeile.mid(zeile.indexOf(QLatin1Char('=')) + 1));
    // A control character means the line swallowed more than the path.
    if (wert.isEmpty() || textdatei::hatSteuerzeichen(wert)) {
        m_p.plattform.dialoge.MsgBox(
            QStringLiteral("Falscher Updateparameter, bitte folgendermaßen angeben: (Beispiel)\r"
                           "-update K:\\Alle\\KALVEK\\Wexa [ohne abschließenden Backslash]\rAngegeben: ") +
                m_p.befehlszeile + QStringLiteral("; ") + wert,
            vbCritical, QStringLiteral("Fatal Error"));
        return false;
    }
    // On this system a usable main path is an absolute folder. A drive path
    // kept from an older installation cannot be reached here: the program
    // folder stands in, and the next save replaces the stored value.
    if (!hauptpfad::gültig(wert)) {
        m_p.FehlerLog(0, QStringLiteral("Kein absoluter Pfad, der Programmordner gilt: ") + wert, kontext);
        return true;
    }
    m_p.hauptPfad = wert;
    return true;
}

bool Startablauf::endeVorDemLaden() const {
    if (m_ausstehendesEnde < 0) return false;
    qCDebug(lcStart, "Beenden angefordert (Modus %d), bevor etwas geladen war", m_ausstehendesEnde);
    return true;
}

bool Startablauf::Main() {
    auto& uhr = m_p.plattform.uhr;
    auto& system = m_p.plattform.system;
    auto& dialoge = m_p.plattform.dialoge;
    const QString& zeile = m_p.befehlszeile;

    // Busy from the first moment; the start time and date are taken now.
    m_p.beschäftigt = true;
    m_p.start.startzeit = uhr.Timer();
    m_p.start.startMoment = uhr.Now();
    m_p.start.startdatumText = kurzesDatum(m_p.start.startMoment.date(), m_p.gebietsschema);

    // "-?" shows the parameters and ends.
    if (befehlszeile::hilfe(zeile)) {
        dialoge.MsgBox(befehlszeile::hilfeText(), vbInformation,
                       QStringLiteral("Hilfe-Kontext von Wexa (Wexa.exe -?)"));
        return false;
    }

    // The parallel port's default address.
    m_p.einstellungen.datenport = 888;

    // A second instance only on request; otherwise the first comes to the front.
    if (system.PrevInstance()) {
        const int antwort =
            dialoge.MsgBox(QStringLiteral("Wexa ist bereits geöffnet!\r(Pfad: ") + m_p.programmordner +
                               QStringLiteral(")\rSoll trotzdem eine weitere Instanz gestartet werden?"),
                           vbYesNo | vbMsgBoxSetForeground, QStringLiteral("Unerwünschter Benutzereingriff"));
        // Closed by the session's end: leave without calling the running one.
        if (endeVorDemLaden()) return false;
        if (antwort != vbYes) {
            // The running one shows itself at its icon; a window titled
            // "Wexa" is only looked for when it cannot be reached.
            if (!system.ErsteInstanzRufen())
                if (const Fensterkennung f = m_p.plattform.fenster.FindWindow(QStringLiteral("Wexa")))
                    m_p.plattform.fenster.SetForegroundWindow(f);
            return false;
        }
    }

    // "-delay=ms" waits before anything else (a start with the session).
    if (const int ms = befehlszeile::verzögerung(zeile); ms > 0) {
        m_p.DoEvents();
        uhr.Sleep(ms);
    }

    // The desktop user's login name.
    m_p.windowsBenutzer = system.GetUserName();
    if (m_p.windowsBenutzer.isEmpty()) m_p.windowsBenutzer = QStringLiteral("Nobody");

    // Start lines, the main path and the file sync. The updater copy and a start with -noquote write no start
    // lines and do not synchronise files; the main path is still needed (the user list and the users' files
    // live under it), so it is determined for every start.
    const bool istBeta = system.Programmname().toLower() == QLatin1String("wexabeta");
    const bool startzeilen = !istBeta && !befehlszeile::ohneStartzeilen(zeile);
    if (startzeilen)
        m_p.protokoll.schreiben(
            {Ereignisprotokoll::trennlinie(), m_p.protokoll.gestartet(m_p.windowsBenutzer)});
    if (!hauptpfadErmitteln() || endeVorDemLaden()) return false;
    if (m_p.hauptPfad.isEmpty()) m_p.hauptPfad = m_p.programmordner;
    if (startzeilen && m_p.programmordner != m_p.hauptPfad && m_haken.DateiUpdate) m_haken.DateiUpdate();

    // Messages on, still busy until the load is done.
    m_p.beschäftigt = true;
    m_p.meldungenAn = true;
    m_p.updateMeldungAn = true;

    // The splash with the version.
    m_lade.setVersion(QStringLiteral("Wexa %1.%2  Rev. %3")
                          .arg(Version::major())
                          .arg(Version::minor())
                          .arg(Version::revision()));
    m_lade.setLadeText(QStringLiteral("ist am laden..."));
    m_lade.zeigen();
    m_p.DoEvents();
    // The stored quote number, so a start without the quote window keeps it.
    // Without a Wexa.ini, or with an unreadable number, the list starts at 1
    // (0 would let the settings load convert the bad text once more).
    const qint16 quoteNr = QFile::exists(m_p.wexaIni()) ? quotenummer::lesen(m_p.wexaIni()) : qint16(1);
    m_p.einstellungen.quoteNr = quoteNr == 0 ? qint16(1) : quoteNr;

    // Note the opening in Wexa.ini.
    textdatei::anhängen(m_p.wexaIni(), {QString(), QStringLiteral("Geöffnet am ") + m_p.datum() +
                                                       QStringLiteral(" um ") + m_p.zeit()});

    // The version check; it also captures the raw quote line.
    if (m_haken.updatePrüfen) {
        if (m_haken.updatePrüfen()) return false;
    } else {
        m_p.quoteZeile = ersteZeileMit(m_p.wexaIni(), QStringLiteral("QUOTEAN"));
    }

    // The updater copy was started instead of the updated program.
    if (istBeta) {
        dialoge.MsgBox(
            QStringLiteral("Update fehlgeschlagen, Wexa bitte neu starten.\rDie aktualisierte Wexa.exe "
                           "wurde vermutlich nicht gestartet."),
            vbExclamation, QStringLiteral("Programmschwäche"));
        return false;
    }

    // Start date and time given on the command line.
    m_p.DoEvents();
    QString verworfen;
    if (const auto werte =
            befehlszeile::startwerte(zeile, m_p.gebietsschema, m_p.start.startMoment.date(), &verworfen)) {
        m_p.start.startdatumText = werte->datum;
        m_p.start.startzeit = werte->zeit;
    } else if (!verworfen.isEmpty()) {
        m_p.FehlerLog(0, verworfen, QStringLiteral("Startwerte ungültig, ignoriert"));
    }

    // The load sampler's averaging depth.
    if (m_haken.cpuStapelgröße) m_haken.cpuStapelgröße(10);

    // Asked to end while starting: nothing is loaded, so nothing is written.
    if (endeVorDemLaden()) return false;

    // The daily quote, then the main form's load (directly when there is no quote).
    const QString quote = m_p.quoteZeile.mid(9);
    if (istFalschWort(quote) || befehlszeile::ohneQuote(zeile) || !m_haken.quoteFenster)
        Form_Load();
    else
        m_haken.quoteFenster([this] { Form_Load(); });

    // The release notes of this version.
    m_p.DoEvents();
    m_p.neuInDieserAusgabe = QStringLiteral(
        "\r- Wexa feiert Nichtgeburtstag!\r\r- Countdown lässt sich nach Ablauf einfach neu starten (für "
        "wiederholende Ereignisse)\r- Wexa berücksichtigt nun den Standby- und Ruhezustand von Windows\r"
        "- diverse Änderungen, wie immer");

    // Clean-up after an update; the splash goes.
    if (m_haken.updateAufräumen) m_haken.updateAufräumen();
    m_lade.entladen();
    // On the monotonic clock, so a caller can set it against its own exec time.
    qCDebug(lcStart, "Start beendet bei %lld ms (monoton)",
            static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                       .count()));
    return true;
}

void Startablauf::Form_Load() {
    auto& s = m_p.start;
    // The start time of day split for the captions.
    s.zeitAufteilen();

    // The load moment and the base intervals of the main timers.
    s.formGeladen = m_p.plattform.uhr.Now();
    m_p.intervalle[Timer1Platz] = timer1Grundintervall;
    m_p.intervalle[Timer2Platz] = timer2Grundintervall;
    m_p.intervalle[Timer4Platz] = timer4Grundintervall;
    m_p.intervalle[Timer5Platz] = timer5Grundintervall;

    // The tray icon, red while loading.
    m_f.trayIconErstellen();
    m_f.IconFarbe(QStringLiteral("Rot"));

    // Defaults of the settings the files may override.
    m_p.einstellungen.grundwerteZurücksetzen();

    // The autostart entry and the last user.
    ladeText(QStringLiteral("<Autostart?>"));
    m_p.DoEvents();
    m_p.aktionen.ausführen(QStringLiteral("AutostartPrüfen"));
    ladeText(QStringLiteral("<Letzter.ini>"));
    if (m_haken.benutzerErmitteln) m_haken.benutzerErmitteln();

    // The shared settings; the tool-tip and the user caption follow them.
    ladeText(QStringLiteral("<Wexa.ini>"));
    if (m_speicher.laden()) {
        try {
            if (m_p.aktuellerBenutzer.isEmpty()) m_p.aktuellerBenutzer = m_p.plattform.system.ComputerName();
            m_f.toolTipAktualisieren();
            m_p.menü.BenutzersteuerungAnz =
                QStringLiteral("Benutzer '") + m_p.aktuellerBenutzer + QStringLiteral("' wechseln");
            textdatei::anhängen(m_p.wexaIni(), {QStringLiteral("Ausgewertet um ") + m_p.zeit()});
        } catch (const LaufzeitFehler&) {
            // handled like the later steps below
        }
    }
    if (m_p.aktuellerBenutzer.isEmpty()) m_p.aktuellerBenutzer = m_p.plattform.system.ComputerName();
    if (m_p.hauptPfad.isEmpty()) m_p.hauptPfad = m_p.programmordner;
    formLoadRest();
    m_formGeladen = true;
    if (m_ausstehendesEnde >= 0) {
        int cancel = 0;
        Form_QueryUnload(cancel, std::exchange(m_ausstehendesEnde, -1));
    }
}

// The rest of the load, step by step. A failing step is recorded and offered to the user once, and the
// sequence starts again at the synchronisation; a second failure skips the step.
void Startablauf::formLoadRest() {
    const std::vector<std::function<void()>> schritte = {
        [this] {
            ladeText(QStringLiteral("Synchronize"));
            m_f.timerAnhalten();
            UhrSynchronisieren();
            m_f.timerStarten();
        },
        [this] {
            m_p.menü.User = QStringLiteral("Aktuellen Windows-Benutzer (") + m_p.windowsBenutzer +
                            QStringLiteral(") abmelden");
        },
        [this] {
            m_f.MeldungAnzeigen(begrüßung(m_p.plattform.uhr.Timer()),
                                m_p.aktuellerBenutzer + QLatin1Char('!'), 2000);
        },
        [this] {
            if (!m_p.istStandardbenutzer()) {
                ladeText(QLatin1Char('<') + m_p.aktuellerBenutzer + QStringLiteral(".ini>"));
                m_speicher.BenutzerEinstellungenLaden();
            }
        },
        [this] {
            ladeText(QStringLiteral("<Internet?>"));
            const QString art = m_f.Verbindungsart();
            m_p.menü.mnInternetVerbindung = verbindungsText(art);
        },
        [this] {
            m_p.tastenDiesenLauf = 0;
            m_p.benutzungenHeute = 1;
        },
        [this] {
            ladeText(QStringLiteral("<Initialize>"));
            m_p.aktionen.ausführen(QStringLiteral("BefehlstabelleFüllen"));
        },
        [this] {
            m_p.DoEvents();
            m_p.DoEvents();
            if (m_p.menü.IntelliWexa) {
                m_p.intelliWexaVomStart = true;
                m_p.aktionen.ausführen(QStringLiteral("IntelliWexa"));
                m_p.intelliWexaVomStart = false;
            }
        },
        [this] {
            if (m_p.einstellungen.fernbedienungAn)
                m_p.aktionen.ausführen(QStringLiteral("FernbedienungZeigen"));
        },
        [this] {
            m_f.IconFarbe(QStringLiteral("Blau"));
            m_p.beschäftigt = false;
            m_f.Timer5_Timer();
        },
    };
    for (std::size_t i = 0; i < schritte.size(); ++i) {
        try {
            schritte[i]();
        } catch (const LaufzeitFehler& fehler) {
            if (m_iniFehler2Behandelt) {
                m_p.FehlerLog(fehler.nummer(), fehler.beschreibung(), QStringLiteral("IniFehler2"));
                continue;
            }
            m_iniFehler2Behandelt = true;
            textdatei::anhängen(m_p.wexaIni(), {QStringLiteral("Fehler beim laden um ") + m_p.zeit()});
            m_p.FehlerLog(fehler.nummer(), fehler.beschreibung(), QStringLiteral("IniFehler2"));
            if (m_p.plattform.dialoge.MsgBox(
                    QStringLiteral("Wexa.ini enthält fehlerhafte Daten. Willste gucken?"), vbYesNo,
                    QStringLiteral("Fatal Error")) == vbYes)
                m_p.plattform.starter.starteRolle(Rolle::Editor, {m_p.wexaIni()});
            i = static_cast<std::size_t>(-1); // again from the synchronisation
        }
    }
    // Whatever failed, the program must not stay busy for good.
    m_p.beschäftigt = false;
}

void Startablauf::UhrSynchronisieren() {
    auto& uhr = m_p.plattform.uhr;
    const qint64 anfang = uhr.GetTickCount();
    for (;;) {
        const float t = uhr.Timer();
        if (t - std::floor(t) < 0.05f) {
            qCDebug(lcStart, "Uhr synchronisiert nach %lld ms", uhr.GetTickCount() - anfang);
            return;
        }
        uhr.Sleep(5);
        m_p.DoEvents();
        if (uhr.GetTickCount() - anfang > 10000) {
            m_p.FehlerLog(0, {}, QStringLiteral("10s TimeOut beim Synchronisieren mit der Systemuhr."));
            return;
        }
    }
}

// The splash only carries the status line here; shown, it would pop up
// over the user's work every hour.
void Startablauf::stündlicherAbgleich() {
    if (m_haken.updatePrüfen && m_haken.updatePrüfen()) {
        m_f.programmBeenden();
        return;
    }
    ladeText(QStringLiteral("Synchronize"));
    m_f.timerAnhalten();
    UhrSynchronisieren();
    m_f.timerStarten();
    m_lade.entladen();
}

void Startablauf::Exit_Click() {
    m_f.IconFarbe(QStringLiteral("Rot"));
    m_f.MeldungAnzeigen(QStringLiteral("Bitte, bitte nicht"), QStringLiteral("beenden"), 2000);
    m_p.Warten(10);
    // A request from the desktop during the wait is already ending the program.
    if (m_endet || m_f.programmEndet()) return;
    if (m_p.plattform.dialoge.MsgBox(QStringLiteral("Soll Wexa wirklich beendet werden?"), vbYesNo,
                                     QStringLiteral("Exit Wexa")) == vbYes) {
        int cancel = 0;
        Form_QueryUnload(cancel, static_cast<int>(Schließmodus::Programmcode));
        return;
    }
    m_f.MeldungAnzeigen(QStringLiteral("\r^^Danke^^"), QString(), 500);
    m_f.IconFarbe(QStringLiteral("Blau"));
}

bool Startablauf::Form_QueryUnload(int& cancel, int modus) {
    if (cancel == 1) return false;
    if (!m_formGeladen) {
        // Before the load the end waits for it, or for the next step of the
        // start; a box open now must not keep a log-out waiting.
        m_ausstehendesEnde = modus;
        m_p.plattform.dialoge.alleSchließen();
        return false;
    }
    if (m_endet) {
        // A signal storm or the session's end during the shut-down: one end,
        // one set of end lines, the run folded into the totals once.
        if (!m_weitereAnforderungGemeldet)
            qCDebug(lcStart, "Beenden läuft schon, weitere Anforderung (Modus %d) übergangen", modus);
        m_weitereAnforderungGemeldet = true;
        return false;
    }
    m_endet = true;
    m_p.beschäftigt = true;
    if (modus == static_cast<int>(Schließmodus::Taskmanager)) {
        m_p.DoEvents();
        // The end lines follow the answer: a cancelled end has not happened.
        if (m_p.plattform.dialoge.MsgBox(
                QStringLiteral("So geht das aber eigentlich nicht!!!\rDoch lieber abbrechen?"),
                vbYesNo | vbCritical,
                QStringLiteral("Wexa - Rumgepfusche seitens des Benutzers!")) == vbYes) {
            cancel = 1;
            // It keeps running, so its timers must run again too, and a later
            // request may end it.
            m_endet = false;
            m_weitereAnforderungGemeldet = false;
            m_p.beschäftigt = false;
            return false;
        }
        m_p.protokoll.schreiben(m_p.protokoll.beendet(m_p.tastenDiesenLauf, m_p.cpuDurchschnitt, modus));
        m_f.laufzeitInGesamt();
        m_speicher.WriteIni();
        m_p.protokoll.schreiben({m_p.protokoll.unglücklichBeendet()});
        m_p.meldungenAn = false;
        m_p.DoEvents();
        m_f.trayIconEntfernen();
        m_p.Warten(300);
        m_f.programmBeenden();
        return true;
    }
    m_p.protokoll.schreiben(m_p.protokoll.beendet(m_p.tastenDiesenLauf, m_p.cpuDurchschnitt, modus));
    m_p.DoEvents();
    m_f.laufzeitInGesamt();
    m_speicher.WriteIni();
    m_p.meldungenAn = false;
    m_p.DoEvents();
    m_f.trayIconEntfernen();
    m_p.DoEvents();
    m_f.programmBeenden();
    return true;
}

} // namespace wexa
