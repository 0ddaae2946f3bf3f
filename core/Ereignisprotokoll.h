#pragma once
#include <QLocale>
#include <QString>
#include <QStringList>

namespace wexa {

namespace plattform {
class Uhr;
}

// How the main form was closed; the numbers are those the event log names.
enum class Schließmodus : int {
    Schließknopf = 0,
    Programmcode = 1,
    Sitzungsende = 2,
    Taskmanager = 3,
    MdiFormular = 4,
    Besitzer = 5,
};
QString grundText(int modus);

// The append-only, human-readable history WexaLogger.txt. Every write opens,
// appends and closes, so another process may write in between; a failing
// write never disturbs the caller.
class Ereignisprotokoll {
public:
    Ereignisprotokoll(QString pfad, const plattform::Uhr& uhr, QLocale gebietsschema);

    const QString& pfad() const { return m_pfad; }
    void schreiben(const QStringList& zeilen) const;
    void FehlerLog(qint32 nummer, const QString& beschreibung, const QString& kontext) const;

    // Current date and time in the log's formats.
    QString datum() const;
    QString zeit() const;
    // " am <date> um <time> Uhr" — the tail most lines share.
    QString amUm() const;

    // The line shapes, ready to be written.
    static QString trennlinie();
    QString gestartet(const QString& windowsBenutzer) const;
    QStringList beendet(qint64 tasten, float cpuDurchschnitt, int modus) const;
    QString unglücklichBeendet() const;
    QString fehlerZeile(qint32 nummer, const QString& beschreibung, const QString& kontext) const;
    QString updateGestartet() const;
    QString updateAufVersion(const QString& version) const;
    QString dateienRuntergeladen(const QStringList& dateien) const;
    QString dateienHochgeladen(const QStringList& dateien) const;
    QString benutzernameGeändert(const QString& benutzer, const QString& neu) const;
    QString passwortGeändert(const QString& benutzer) const;
    QString benutzerErstellt(const QString& benutzer, const QString& neu) const;
    QString benutzerEntfernt(const QString& benutzer, const QString& name) const;
    QStringList benutzerwechsel(const QString& vorher, qint64 tasten, const QString& neu) const;

private:
    QString m_pfad;
    const plattform::Uhr& m_uhr;
    QLocale m_gebietsschema;
};

} // namespace wexa
