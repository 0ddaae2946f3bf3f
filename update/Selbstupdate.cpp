/*
 * Carries out the self-update for whichever role this process plays: `updatePrüfen` sends a normal
 * program to `prüfen` and the updater copy to `aktualisieren`. `prüfen` reads Wexa.ini if the
 * program is not running yet, secures a usable main path, compares the local executable's time
 * with the master's, and if the master is newer copies itself to WexaBeta, starts it with -update
 * and returns true. `aktualisieren` waits for the old Wexa to end, copies the master over it,
 * syncs support files through `DateiUpdate` and starts the new Wexa. `updateAufräumen` runs in
 * that new start. Every share access goes through `m_zugriff`, where an empty optional means the
 * share did not answer.
 */
#include "Selbstupdate.h"

#include "Dateikopie.h"
#include "core/Befehlszeile.h"
#include "core/Einstellungen.h"
#include "core/Hauptform.h"
#include "core/Hauptpfad.h"
#include "core/Programm.h"
#include "core/Start.h"
#include "core/Textdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace wexa::update {

using namespace plattform;

namespace {

// Files of the workstation itself: a share never gets them, and they never
// come from it (a newer, larger Wexa.ini would otherwise reach every
// workstation).
bool eigeneDatei(const QString& name) {
    // Built once on first call; the comparison below ignores case, so "wexa.ini" matches as well.
    static const QStringList eigene = {
        QStringLiteral("Wexa.ini"),   QStringLiteral("Letzter.ini"), QStringLiteral("WexaLogger.txt"),
        Selbstupdate::programmname(), Selbstupdate::updatername(),
    };
    for (const QString& e : eigene)
        if (name.compare(e, Qt::CaseInsensitive) == 0) return true;
    // A temporary file of an interrupted copy.
    return name.startsWith(QLatin1Char('.')) && name.endsWith(QLatin1String(".neu"));
}

// Whole seconds: shares keep modification times coarser than local disks,
// and a copy must not look newer than its source the next time round.
qint64 sekunden(const QDateTime& t) {
    // Dropping the milliseconds makes 10:00:05.9 and 10:00:05.1 the same second, so neither side
    // counts as newer.
    return t.toSecsSinceEpoch();
}

// Uses the program's locale for the decimal sign, with no group separator and up to nine
// significant digits; e.g. 45296.5 in a German locale gives "45296,5".
QString zeitText(const Programm& p, float sekunden) {
    QLocale l = p.gebietsschema;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(static_cast<double>(sekunden), 'g', 9);
}

// Paired with error number 75 wherever a share access ran out of time or was refused.
const QString keineAntwort = QStringLiteral("Hauptpfad antwortet nicht");

// The key of a settings line: the text before the first "=", trimmed and
// upper-cased; empty for a line without one.
QString schlüsselVon(const QString& zeile) {
    const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
    // E.g. " HauptPfad = x=y" gives "HAUPTPFAD", while "[Abschnitt]" gives an empty key.
    return gleich < 0 ? QString() : großschreiben(zeile.left(gleich).trimmed());
}

} // namespace

// The outcome of comparing one share folder with its local folder; when `ordnerDa` is false, both
// lists stay empty.
struct Selbstupdate::Abgleich {
    bool ordnerDa = false;
    QList<Datei> runter, hoch;
};

Selbstupdate::Selbstupdate(Programm& p, Hauptform& f, Ladeanzeige& lade, QString systemordner,
                           std::function<void()> beenden)
    : m_p(p), m_f(f), m_lade(lade), m_systemordner(std::move(systemordner)), m_beenden(std::move(beenden)),
      m_zugriff([&p] { p.DoEvents(); }), m_aktionen(p.aktionen) {
    // The handlers capture `this`; the class cannot be copied, so the pointer stays the one the
    // actions were registered with.
    m_aktionen.registrieren(QStringLiteral("UpdateStarten"), [this] { UpdateStarten_Click(); });
    m_aktionen.registrieren(QStringLiteral("UpdateMeldungAnz"), [this] { UpdateMeldungAnz_Click(); });
    m_aktionen.registrieren(QStringLiteral("HPändern"), [this] { HPändern_Click(); });
    m_aktionen.registrieren(QStringLiteral("UpdateOrdner"), [this] { UpdateOrdner_Click(); });
}

bool Selbstupdate::istInstalliert() const {
    const QString exeOrdner = QFileInfo(m_p.plattform.system.Programmdatei()).absolutePath();
    // `cleanPath` makes "C:/Wexa/" and "C:/Wexa" compare equal, so only a genuinely different
    // folder counts as installed.
    return QDir::cleanPath(exeOrdner) != QDir::cleanPath(m_p.programmordner);
}

bool Selbstupdate::istUpdater() const {
    // Both the process name and the command line must mark the updater; a WexaBeta started without
    // them runs the normal check.
    return m_p.plattform.system.Programmname().compare(updatername(), Qt::CaseInsensitive) == 0 &&
           befehlszeile::istUpdater(m_p.befehlszeile);
}

// Once the main form is loaded the program runs: its settings are in memory
// and belong into Wexa.ini before it ends.
bool Selbstupdate::imLauf() const {
    return m_p.start.formGeladen.isValid();
}

bool Selbstupdate::updatePrüfen() {
    if (m_läuft) return false; // the hour came while the menu's check runs, or the other way round
    m_läuft = true;
    // Clearing the flag afterwards lets the next hour or menu click run again.
    const bool ende = istUpdater() ? aktualisieren() : prüfen();
    m_läuft = false;
    return ende;
}

// Values are only ever switched off here: a false word clears the flag, and any other value leaves
// it as it was.
bool Selbstupdate::iniLesen() {
    QString fehler;
    const bool gelesen = textdatei::jedeZeile(
        m_p.wexaIni(),
        [this](const QString& zeile) {
            if (const QString schlüssel = schlüsselVon(zeile); !schlüssel.isEmpty()) {
                // The value is everything after the first "=", so "A=b=c" gives "b=c".
                const QString wert = zeile.mid(zeile.indexOf(QLatin1Char('=')) + 1).trimmed();
                if (schlüssel == QLatin1String("HAUPTPFAD")) {
                    // The value follows "= "; a line without the blank is taken whole.
                    const qsizetype nach = zeile.indexOf(QLatin1String("= "));
                    const QString pfad = (nach >= 0 ? zeile.mid(nach + 2) : zeile).trimmed();
                    if (!pfad.isEmpty()) m_p.hauptPfad = pfad;
                    // An empty path falls back to the program folder, which later makes `prüfen`
                    // skip the update, since main path and program folder are then the same.
                    if (m_p.hauptPfad.isEmpty()) m_p.hauptPfad = m_p.programmordner;
                    if (m_p.hauptPfad.compare(QLatin1String("K:\\Alle\\Kalvek\\Wexa"), Qt::CaseInsensitive) ==
                        0)
                        m_p.hauptPfad = QStringLiteral("K:\\Alle\\KALVEK\\Wexa");
                } else if (schlüssel == QLatin1String("MELDUNGEN_AN")) {
                    if (istFalschWort(wert)) m_p.meldungenAn = false;
                } else if (schlüssel == QLatin1String("UPDATEMELDUNG_AN")) {
                    if (istFalschWort(wert)) m_p.updateMeldungAn = false;
                }
            }
            // Matched anywhere in the line and regardless of its key, and the last such line wins.
            if (zeile.contains(QLatin1String("QuoteAn="), Qt::CaseInsensitive)) m_p.quoteZeile = zeile;
            // Returning true keeps reading to the end of the file.
            return true;
        },
        &fehler);
    if (!gelesen) m_p.FehlerLog(75, fehler, QStringLiteral("Updatestart"));
    return gelesen;
}

bool Selbstupdate::hauptpfadSicherstellen() {
    auto& dialoge = m_p.plattform.dialoge;
    // Leaves only with a valid path, an old-format path, or an empty answer; an invalid entry asks
    // again without writing anything.
    for (;;) {
        // Judged as it will be used: "///" is the root once cleaned.
        if (const QString pfad = hauptpfad::bereinigt(m_p.hauptPfad); hauptpfad::gültig(pfad)) {
            m_p.hauptPfad = pfad;
            return true;
        }
        // A drive path kept from an older installation cannot be reached
        // here; start-up noted it and the program folder stands in.
        if (hauptpfad::altesFormat(m_p.hauptPfad)) {
            m_p.hauptPfad = m_p.programmordner;
            return true;
        }
        // The default answer is the program folder: OK on it saves that folder, the next pass
        // accepts it, and `prüfen` then sees main path equal to program folder and skips the
        // update.
        const QString antwort = dialoge.InputBox(
            QStringLiteral("Hauptpfad konnte nicht aus der Wexa.ini ermittelt werden!\rBitte neuen Pfad "
                           "eingeben.\r(Geladener Pfad: ") +
                m_p.hauptPfad + QStringLiteral(")\r\rUpdate deaktivieren: ohne Änderungen auf OK klicken!"),
            QStringLiteral("Fatal Error"), m_p.programmordner);
        // An empty answer comes from Cancel or a cleared field; the caller then ends the program.
        if (antwort.isEmpty()) return false;
        m_p.hauptPfad = hauptpfad::bereinigt(antwort);
        if (!hauptpfad::gültig(m_p.hauptPfad)) continue;
        // Before the settings are loaded a full save would put defaults over
        // the user's values and totals: only the main-path line changes then.
        if (imLauf())
            einstellungenSchreiben();
        else
            hauptpfadzeileSchreiben();
    }
}

// Rewrites Wexa.ini line by line with CRLF endings, appends the line if the file has no main-path
// line, and writes nothing if reading failed.
void Selbstupdate::hauptpfadzeileSchreiben() {
    const QString neu = QStringLiteral("HauptPfad= ") + m_p.hauptPfad;
    QStringList zeilen;
    bool ersetzt = false;
    QString fehler;
    bool ok = textdatei::jedeZeile(
        m_p.wexaIni(),
        [&](const QString& zeile) {
            // Every main-path line, as the check reads every one of them.
            if (schlüsselVon(zeile) == QLatin1String("HAUPTPFAD")) {
                zeilen << neu;
                ersetzt = true;
            } else {
                zeilen << zeile;
            }
            return true;
        },
        &fehler);
    if (ok) {
        if (!ersetzt) zeilen << neu;
        // The whole file is replaced in one call, with a final CRLF after the last line.
        ok = textdatei::ersetzen(m_p.wexaIni(), zeilen.join(QLatin1String("\r\n")) + QLatin1String("\r\n"),
                                 &fehler);
    }
    if (!ok) {
        m_p.FehlerLog(75, fehler, QStringLiteral("WriteIni"));
        m_p.plattform.dialoge.MsgBox(textdatei::schreibfehlerMeldung({QStringLiteral("Wexa.ini")}),
                                     vbCritical, QStringLiteral("Fatal Error"));
    }
}

void Selbstupdate::einstellungenSchreiben() {
    Einstellungsspeicher(m_p).WriteIni();
}

// The name is always filled in; size and time only for a regular file, so an invalid time means
// there is no file there. An empty optional means no answer within `m_frist`, or an earlier worker
// still hangs.
std::optional<Selbstupdate::Datei> Selbstupdate::dateiAnsehen(const QString& pfad) {
    return m_zugriff.ausführen<Datei>(
        [pfad, seam = vorFreigabezugriff] {
            if (seam) seam(pfad);
            const QFileInfo i(pfad);
            Datei d;
            d.name = i.fileName();
            if (i.isFile()) {
                d.größe = i.size();
                d.geändert = i.lastModified();
            }
            return d;
        },
        m_frist);
}

bool Selbstupdate::kopieren(const QString& quelle, const QString& ziel, bool programm, qint64 größe,
                            int* nummer, QString* text) {
    // The deadline grows with the size; the program's own copy passes -1, which gives the base
    // deadline unchanged.
    const auto ergebnis = m_zugriff.ausführen<Kopierfehler>(
        [quelle, ziel, programm, größe, seam = vorFreigabezugriff] {
            if (seam) seam(quelle);
            Kopierfehler f;
            atomarKopieren(quelle, ziel, programm, größe, &f);
            return f;
        },
        Freigabezugriff::kopierfrist(m_frist, größe));
    // A missing answer is reported as number 75 with the no-answer text, so callers see one form
    // for every failure.
    const Kopierfehler f = ergebnis.value_or(Kopierfehler{75, keineAntwort});
    if (nummer) *nummer = f.nummer;
    if (text) *text = f.text;
    // True only when the worker answered and reported number 0.
    return ergebnis && f.nummer == 0;
}

QStringList Selbstupdate::startwerteArgumente() const {
    // Hands the current run's start date and time to the process that takes over, so its run
    // continues with them.
    return {QStringLiteral("-StartDatum=") + m_p.start.startdatumText,
            QStringLiteral("-StartZeit=") + zeitText(m_p, m_p.start.startzeit)};
}

// Polls every 50 ms until no instance of `name` runs or `ms` milliseconds pass; only a timeout on
// the updater is logged.
void Selbstupdate::warteBisBeendet(const QString& name, int ms) {
    auto& uhr = m_p.plattform.uhr;
    const qint64 anfang = uhr.GetTickCount();
    while (m_p.plattform.system.instanzLäuft(name)) {
        if (uhr.GetTickCount() - anfang > ms) {
            if (name == updatername())
                m_p.FehlerLog(0, {}, QStringLiteral("Update, 10s TimeOut beim WexaBeta löschen"));
            return;
        }
        m_p.Warten(50);
    }
}

bool Selbstupdate::prüfen() {
    // False means this process carries on.
    const auto fertig = [this] {
        m_lade.setLadeText(QStringLiteral("fast Fertig..."));
        m_p.DoEvents();
        return false;
    };
    // At start the check reads what it needs of Wexa.ini itself; a running
    // program holds those values already (and may have changed them).
    if (!imLauf()) {
        // A missing Wexa.ini is created empty and logged, then read like any other.
        if (!QFile::exists(m_p.wexaIni())) {
            textdatei::leerAnlegen(m_p.wexaIni());
            m_p.FehlerLog(0, {}, QStringLiteral("Updatestart, Wexa.ini gibts nich, wurde jetzt erstellt"));
            m_p.Warten(100);
        }
        if (!iniLesen()) return fertig();
        m_p.menü.UpdateMeldungAnzAktiv = m_p.updateMeldungAn;
    }
    m_lade.setLadeText(QStringLiteral("Versions-Check"));
    // At start-up, true ends the process before the form exists; a running program is ended
    // through `m_beenden` instead.
    if (!hauptpfadSicherstellen()) {
        if (!imLauf()) return true;
        m_beenden();
        return false;
    }
    if (istInstalliert() || m_p.hauptPfad == m_p.programmordner) return fertig();

    const QString eigene = m_p.plattform.system.Programmdatei();
    const auto master = dateiAnsehen(m_p.hauptPfad + QLatin1Char('/') + programmname());
    // Unreachable, or no master there; or the program was ended while it waited.
    if (!master || !master->geändert.isValid() || m_f.programmEndet()) return fertig();
    const QFileInfo lokal(eigene);
    // A local file of the same second or newer means no update; e.g. master 10:00:05.8 and local
    // 10:00:05.1 are equal seconds.
    if (lokal.exists() && sekunden(lokal.lastModified()) >= sekunden(master->geändert)) return fertig();

    m_p.protokoll.schreiben({m_p.protokoll.updateGestartet()});
    m_lade.setLadeText(QStringLiteral("Update starten..."));
    m_p.Warten(100);
    const QString beta = m_p.programmordner + QLatin1Char('/') + updatername();
    int nummer = 0;
    QString text;
    // A folder that cannot take the copy keeps the program as it is: the
    // next start tries again.
    if (!kopieren(eigene, beta, true, -1, &nummer, &text)) {
        m_p.FehlerLog(nummer, text, QStringLiteral("Update (kopieren Wexa -> WexaBeta)"));
        return fertig();
    }
    if (m_f.programmEndet()) return fertig();
    // The running program's settings go to disk before it ends; its run goes
    // on in the new version (the start values travel along), so the totals
    // are not folded here.
    if (imLauf()) einstellungenSchreiben();
    QStringList argumente{QStringLiteral("-update")};
    argumente += startwerteArgumente();
    // A WexaBeta that could not be started is removed, so no later start mistakes it for a
    // finished update.
    if (!m_p.plattform.starter.Shell(beta, argumente)) {
        m_p.FehlerLog(0, beta, QStringLiteral("Update (WexaBeta starten)"));
        QFile::remove(beta);
        return fertig();
    }
    // Returning true makes the caller end this process, so the tray icon goes first.
    m_f.trayIconEntfernen();
    m_p.Warten(500);
    return true;
}

// Logs the step and shows a blocking box, so in the updater each failed attempt waits for the user
// before the loop tries again.
void Selbstupdate::fehlerbericht(const QString& schritt, int nummer, const QString& text) {
    m_p.FehlerLog(nummer, text, QStringLiteral("Update (") + schritt + QLatin1Char(')'));
    m_p.plattform.dialoge.MsgBox(
        QStringLiteral("Parameter: ") + m_p.befehlszeile + QStringLiteral("\rHauptPfad: ") + m_p.hauptPfad +
            QStringLiteral("\rFehlercode: ") + QString::number(nummer) + QStringLiteral("; ") + text,
        vbCritical, QStringLiteral("WexaBeta - Fatal Error bei: ") + schritt);
}

bool Selbstupdate::aktualisieren() {
    m_lade.setLadeText(QStringLiteral("Update läuft..."));
    const QString ziel = m_p.programmordner + QLatin1Char('/') + programmname();
    const QString master = m_p.hauptPfad + QLatin1Char('/') + programmname();
    // The start values of the run that started the update, passed on as read.
    QStringList weiter{QStringLiteral("-noQuote")};
    // Read from this process's own command line against today's date; without them the new Wexa
    // gets only -noQuote.
    if (const auto werte =
            befehlszeile::startwerte(m_p.befehlszeile, m_p.gebietsschema, m_p.plattform.uhr.Now().date()))
        weiter << QStringLiteral("-StartDatum=") + werte->datum
               << QStringLiteral("-StartZeit=") + zeitText(m_p, werte->zeit);
    // The loop ends only when the new Wexa has been started; every failure reports itself and
    // starts over from the wait.
    for (;;) {
        m_p.Warten(500);
        // The old program must have let go of its lock, or the new one
        // would take it for a second start.
        warteBisBeendet(programmname(), 10000);
        m_p.Warten(100);
        const QString schritt = QStringLiteral("Neue Daten kopieren");
        const auto quelle = dateiAnsehen(master);
        if (!quelle) {
            fehlerbericht(schritt, 75, keineAntwort);
            continue;
        }
        // Number 53 marks a master that the share does not have.
        if (!quelle->geändert.isValid()) {
            fehlerbericht(schritt, 53, master + QStringLiteral(" nicht gefunden"));
            continue;
        }
        int nummer = 0;
        QString text;
        // The old Wexa stays in place until the new one is complete and
        // checked: a failure here leaves a program that still starts.
        if (!kopieren(master, ziel, true, quelle->größe, &nummer, &text)) {
            fehlerbericht(schritt, nummer, text);
            continue;
        }
        m_lade.setLadeText(QStringLiteral("DateiUpdate"));
        // Support files are synced before the start, and their failures do not stop it.
        DateiUpdate();
        m_lade.setLadeText(QStringLiteral("Update läuft..."));
        m_p.Warten(200);
        if (!m_p.plattform.starter.Shell(ziel, weiter)) {
            fehlerbericht(QStringLiteral("Starten und Parameter übergeben"), 75, ziel);
            continue;
        }
        m_p.Warten(50);
        return true;
    }
}

// Compares each share folder with its local folder in one worker call, copies newer files down and
// newer, larger ones up, and writes one protocol entry naming what moved.
void Selbstupdate::DateiUpdate() {
    struct Paar {
        QString freigabe, lokal, fehlt, erstellt;
    };
    QList<Paar> paare;
    // Without a usable system folder only WexaDateien is synced.
    if (m_systemordner.isEmpty() || !QDir().mkpath(m_systemordner))
        m_p.FehlerLog(0, {},
                      QStringLiteral("DateiUpdate findet Systemordner [") + m_systemordner +
                          QStringLiteral("] nicht"));
    else
        paare.append({m_p.hauptPfad + QStringLiteral("/SystemDateien"), m_systemordner,
                      QStringLiteral("DateiUpdate findet SystemDateiUpdateordner nicht"),
                      QStringLiteral("SystemDateien-Ordner wurde erstellt")});
    paare.append({m_p.hauptPfad + QStringLiteral("/WexaDateien"), m_p.programmordner,
                  QStringLiteral("DateiUpdate findet WexaDateiUpdateordner nicht"),
                  QStringLiteral("WexaDateien-Ordner wurde erstellt")});

    QStringList runter, hoch;
    for (const Paar& paar : paare) {
        const auto abgleich = m_zugriff.ausführen<Abgleich>(
            [paar, seam = vorFreigabezugriff] {
                if (seam) seam(paar.freigabe);
                Abgleich a;
                const QDir ordner(paar.freigabe);
                a.ordnerDa = ordner.exists();
                if (!a.ordnerDa) return a;
                // Regular files only: no folders, and no links, which would
                // carry a copy to or from wherever they point.
                const QFileInfoList dateien =
                    ordner.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
                for (const QFileInfo& f : dateien) {
                    const QString name = f.fileName();
                    if (eigeneDatei(name)) continue;
                    const QFileInfo lokal(paar.lokal + QLatin1Char('/') + name);
                    if (lokal.isSymLink() || (lokal.exists() && !lokal.isFile())) continue;
                    // Down when the local file is missing or older; up only when the local one is
                    // newer and also larger. E.g. local 12:00:10 with 20 KB against share 12:00:05
                    // with 25 KB moves nothing.
                    if (!lokal.exists() || sekunden(f.lastModified()) > sekunden(lokal.lastModified()))
                        a.runter.append({name, f.size(), f.lastModified()});
                    else if (sekunden(lokal.lastModified()) > sekunden(f.lastModified()) &&
                             lokal.size() > f.size())
                        a.hoch.append({name, lokal.size(), lokal.lastModified()});
                }
                return a;
            },
            m_frist);
        // Stops the remaining pairs too; files already copied are still written to the protocol
        // below.
        if (!abgleich) break; // the share does not answer: the next start tries again
        if (!abgleich->ordnerDa) {
            m_p.FehlerLog(0, {}, paar.fehlt);
            // A missing share folder is created only where the program folder is itself the main
            // path.
            if (m_p.programmordner == m_p.hauptPfad && QDir().mkpath(paar.freigabe))
                m_p.FehlerLog(0, {}, paar.erstellt);
            continue;
        }
        // Each file is a separate deadlined copy; failed files are skipped and left out of the
        // protocol.
        for (const Datei& d : abgleich->runter) {
            if (kopieren(paar.freigabe + QLatin1Char('/') + d.name, paar.lokal + QLatin1Char('/') + d.name,
                         false, d.größe, nullptr, nullptr))
                runter << d.name;
            m_p.DoEvents();
        }
        for (const Datei& d : abgleich->hoch) {
            if (kopieren(paar.lokal + QLatin1Char('/') + d.name, paar.freigabe + QLatin1Char('/') + d.name,
                         false, d.größe, nullptr, nullptr))
                hoch << d.name;
            m_p.DoEvents();
        }
    }
    QStringList zeilen;
    // A protocol entry is written only when something was copied.
    if (!runter.isEmpty()) zeilen << m_p.protokoll.dateienRuntergeladen(runter);
    if (!hoch.isEmpty()) zeilen << m_p.protokoll.dateienHochgeladen(hoch);
    if (!zeilen.isEmpty()) m_p.protokoll.schreiben(zeilen);
}

void Selbstupdate::updateAufräumen() {
    // Only the first start of a new version, as the updater starts it: a
    // WexaBeta left by an update that broke off is no update to report.
    if (istUpdater() || !befehlszeile::ohneStartzeilen(m_p.befehlszeile)) return;
    const QString beta = m_p.programmordner + QLatin1Char('/') + updatername();
    if (!QFileInfo(beta).isFile()) return;
    // WexaBeta may still be ending, so this waits up to ten seconds before removing it; if removal
    // fails, nothing is reported.
    warteBisBeendet(updatername(), 10000);
    if (!QFile::remove(beta)) {
        m_lade.entladen();
        return;
    }
    m_lade.entladen();
    m_f.MeldungAnzeigen(QStringLiteral("Update ausführen"), QStringLiteral("abgeschlossen"), 2000);
    // The success note is appended to Wexa.ini as is, after a line break.
    textdatei::anhängenRoh(m_p.wexaIni(), QStringLiteral("\r\nUpdate erfolgreich am ") + m_p.datum() +
                                              QStringLiteral(" um ") + m_p.zeit());
    const QString zeile = m_p.plattform.system.ComputerName() + QStringLiteral(" (") + m_p.windowsBenutzer +
                          QStringLiteral(") auf Version ") + Version::text() + QStringLiteral(" am ") +
                          m_p.datum() + QStringLiteral(" um ") + m_p.zeit() + QStringLiteral(" Uhr.");
    const QString geloggt = m_p.geloggtOrdner();
    // The outcome is not used; a share that does not answer only costs this log line.
    m_zugriff.ausführen<bool>(
        [geloggt, zeile, seam = vorFreigabezugriff] {
            if (seam) seam(geloggt);
            return QDir().mkpath(geloggt) &&
                   textdatei::anhängen(geloggt + QStringLiteral("/Up-Data.txt"), {zeile});
        },
        m_frist);
    // Shows the notes on this version when update messages are on.
    if (m_p.updateMeldungAn) UpdateMeldungAnz_Click();
    m_p.protokoll.schreiben({m_p.protokoll.updateAufVersion(Version::text())});
    m_lade.entladen();
}

void Selbstupdate::UpdateStarten_Click() {
    // Ignored while the program is busy.
    if (m_p.beschäftigt) return;
    auto& dialoge = m_p.plattform.dialoge;
    if (istInstalliert()) {
        dialoge.MsgBox(
            QStringLiteral("Diese Wexa ist als Paket installiert.\rSie wird über die Paketverwaltung "
                           "aktualisiert."),
            vbInformation, QStringLiteral("Nix Update!"));
        return;
    }
    const QString frage =
        QStringLiteral("Update ausführen?\rAktuelle Version: %1.%2  Rev. %3\rUpdateversuche "
                       "bisher: %4")
            .arg(Version::major())
            .arg(Version::minor())
            .arg(Version::revision())
            .arg(m_p.updateVersuche);
    if (dialoge.MsgBox(frage, vbYesNo | vbQuestion, QStringLiteral("Fragen kostet ja nix...")) != vbYes)
        return;
    m_f.IconFarbe(QStringLiteral("Rot"));
    m_f.MeldungAnzeigen(QStringLiteral("Neuere Version wird gesucht..."), QStringLiteral("UPDATE"), 1000);
    // True means the updater took over and this program must end.
    if (updatePrüfen()) {
        m_f.programmBeenden();
        return;
    }
    // No message when the program is ending anyway.
    if (m_f.programmEndet()) return;
    dialoge.MsgBox(QStringLiteral("Leider keine aktuellere Version vorhanden.\rSpäter vielleicht..."),
                   vbInformation, QStringLiteral("Nix Update!"));
    m_lade.entladen();
    // The count appears in the question the next time.
    ++m_p.updateVersuche;
    m_f.IconFarbe(QStringLiteral("Blau"));
}

void Selbstupdate::UpdateMeldungAnz_Click() {
    m_p.plattform.dialoge.MsgBox(m_p.neuInDieserAusgabe, vbInformation,
                                 QStringLiteral("Neu in dieser Version"));
}

// Asks until the path is valid or the answer is empty; a valid path is saved at once with all
// settings.
void Selbstupdate::HPändern_Click() {
    auto& dialoge = m_p.plattform.dialoge;
    for (;;) {
        const QString antwort = dialoge.InputBox(
            QStringLiteral(
                "Bitte neuen Hostpfad (Quelle für neue Version) eingeben.\rMomentan eingestellter Pfad:"),
            QStringLiteral("Updateeinstellungskasten"), m_p.hauptPfad);
        if (antwort.isEmpty()) return;
        const QString pfad = hauptpfad::bereinigt(antwort);
        if (!hauptpfad::gültig(pfad)) {
            dialoge.MsgBox(
                QStringLiteral("Pfad entspricht nicht dem gültigen Format (z.B. C:\\Update)!\rEingegeben: ") +
                    antwort,
                vbExclamation, QStringLiteral("Fatal Error"));
            continue;
        }
        m_p.hauptPfad = pfad;
        einstellungenSchreiben();
        m_f.MeldungAnzeigen(QStringLiteral("Updatepfad"), QStringLiteral("geändert"), 2000);
        return;
    }
}

void Selbstupdate::UpdateOrdner_Click() {
    // Opens the master executable's location in the file manager.
    m_p.plattform.starter.starteRolle(Rolle::Dateimanager,
                                      {m_p.hauptPfad + QLatin1Char('/') + programmname()});
}

} // namespace wexa::update
