#pragma once
#include "Freigabezugriff.h"
#include "core/Aktionen.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace wexa {
class Hauptform;
class Ladeanzeige;
class Programm;
} // namespace wexa

namespace wexa::update {

// The self-update from the master copy in the main path, in the three roles
// one executable plays:
//
// - a normal start and the hourly check compare program folder/Wexa with
//   main path/Wexa; when the master is newer the program copies itself to
//   WexaBeta, starts it with -update and ends;
// - WexaBeta -update replaces Wexa from the master, synchronises the support
//   files and starts the new Wexa with -noQuote and the old start values;
// - that first start removes WexaBeta and reports the update.
//
// Every access to the share runs through `Freigabezugriff` (off the UI
// thread, with a deadline), every replaced file through `atomarKopieren`.
// A copy installed by a package (its files apart from the executable) is
// updated by the package manager and never replaces itself.
class Selbstupdate {
public:
    // `systemordner` is the per-user folder the share's SystemDateien go to;
    // `beenden` ends a running program in order (the main-path prompt,
    // cancelled).
    Selbstupdate(Programm& p, Hauptform& f, Ladeanzeige& lade, QString systemordner,
                 std::function<void()> beenden);
    Selbstupdate(const Selbstupdate&) = delete;
    Selbstupdate& operator=(const Selbstupdate&) = delete;

    // The check, or in the updater copy the replacement. True: this process
    // must end now (the updater or the new version took over, or the user
    // cancelled the main-path prompt at start-up).
    bool updatePrüfen();
    // Synchronises main path/SystemDateien and main path/WexaDateien.
    void DateiUpdate();
    // The new version's first start: WexaBeta goes, the update is reported.
    void updateAufräumen();

    void UpdateStarten_Click();
    void UpdateMeldungAnz_Click();
    void HPändern_Click();
    void UpdateOrdner_Click();

    // The program was installed by a package.
    bool istInstalliert() const;

    // Deadline for share access; copies get more by their size.
    void setFrist(int ms) { m_frist = ms; }
    // Test seam: runs on the worker before each access to a path of the share.
    std::function<void(const QString& pfad)> vorFreigabezugriff;
    const Freigabezugriff& zugriff() const { return m_zugriff; }

    static QString programmname() { return QStringLiteral("Wexa"); }
    static QString updatername() { return QStringLiteral("WexaBeta"); }

private:
    struct Datei {
        QString name;
        qint64 größe = -1;
        QDateTime geändert; // invalid: there is none
    };
    struct Abgleich;

    bool istUpdater() const;
    bool imLauf() const;
    bool prüfen();
    bool aktualisieren();
    // Reads Wexa.ini for the check; false when it cannot be read.
    bool iniLesen();
    // Asks for a usable main path; false when the program must end.
    bool hauptpfadSicherstellen();
    void hauptpfadzeileSchreiben();
    void einstellungenSchreiben();
    void fehlerbericht(const QString& schritt, int nummer, const QString& text);
    std::optional<Datei> dateiAnsehen(const QString& pfad);
    bool kopieren(const QString& quelle, const QString& ziel, bool programm, qint64 größe, int* nummer,
                  QString* text);
    QStringList startwerteArgumente() const;
    void warteBisBeendet(const QString& name, int ms);

    Programm& m_p;
    Hauptform& m_f;
    Ladeanzeige& m_lade;
    QString m_systemordner;
    std::function<void()> m_beenden;
    Freigabezugriff m_zugriff;
    int m_frist = 3000;
    bool m_läuft = false; // a check runs (the menu and the hour may meet)
    Aktionsanmeldung m_aktionen;
};

} // namespace wexa::update
