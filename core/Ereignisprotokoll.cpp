/*
 * Builds the German lines of the event log and appends them to the file at m_pfad. Each line-shape
 * method joins fixed phrases, locale-formatted numbers from zahlText and the timestamp tail from
 * amUm, and returns the text without writing it. Callers hand the result to schreiben, and
 * FehlerLog does both steps for error lines. The time comes from the Uhr passed in, and the date
 * and time formats come from the locale passed in.
 */
#include "Ereignisprotokoll.h"

#include "Formate.h"
#include "Textdatei.h"
#include "platform/Uhr.h"

#include <utility>

namespace wexa {

// Maps 0 to 5 to the reason phrases in the order of Schließmodus. Any other value gives an empty
// string, so beendet's last line then ends in "Uhr ." with a space before the full stop.
QString grundText(int modus) {
    switch (modus) {
    case 0:
        return QStringLiteral("durch einen Schließen-Button");
    case 1:
        return QStringLiteral("durch sich selbst");
    case 2:
        return QStringLiteral("weil der PC heruntergefahren wurde");
    case 3:
        return QStringLiteral("durch den Taskmanager...");
    case 4:
        return QStringLiteral("durch ein übergeordnetes MDI-Formular");
    case 5:
        return QStringLiteral("durch eine übergeordnete Komponente");
    default:
        return {};
    }
}

// Only a reference to the Uhr is kept, so the clock must outlive this log.
Ereignisprotokoll::Ereignisprotokoll(QString pfad, const plattform::Uhr& uhr, QLocale gebietsschema)
    : m_pfad(std::move(pfad)), m_uhr(uhr), m_gebietsschema(std::move(gebietsschema)) {}

void Ereignisprotokoll::schreiben(const QStringList& zeilen) const {
    textdatei::anhängen(m_pfad, zeilen); // a log that cannot be written is not worth stopping for
}

void Ereignisprotokoll::FehlerLog(qint32 nummer, const QString& beschreibung, const QString& kontext) const {
    schreiben({fehlerZeile(nummer, beschreibung, kontext)});
}

QString Ereignisprotokoll::datum() const {
    return kurzesDatum(m_uhr.Now().date(), m_gebietsschema);
}
QString Ereignisprotokoll::zeit() const {
    return langeZeit(m_uhr.Now().time(), m_gebietsschema);
}
// Reads Now once so that date and time come from the same instant. Calling datum() and then zeit()
// reads the clock twice, and the two reads can fall on either side of midnight.
QString Ereignisprotokoll::amUm() const {
    const QDateTime jetzt = m_uhr.Now();
    return QStringLiteral(" am ") + kurzesDatum(jetzt.date(), m_gebietsschema) + QStringLiteral(" um ") +
           langeZeit(jetzt.time(), m_gebietsschema) + QStringLiteral(" Uhr");
}

QString Ereignisprotokoll::trennlinie() {
    // Twenty-four hyphens.
    return QString(24, QLatin1Char('-'));
}

QString Ereignisprotokoll::gestartet(const QString& windowsBenutzer) const {
    return QStringLiteral("Gestartet von ") + windowsBenutzer + amUm() + QLatin1Char('.');
}

// Three lines: the key count, the CPU average and the end line. With a German locale, 12345 keys
// gives "12345" with no grouping, and 12.5 gives "12,5%".
QStringList Ereignisprotokoll::beendet(qint64 tasten, float cpuDurchschnitt, int modus) const {
    return {QStringLiteral("Insgesamt gedrückte Tasten: ") + zahlText(tasten, m_gebietsschema),
            QStringLiteral("Durchschnittliche CPU-Auslastung: ") +
                zahlText(cpuDurchschnitt, m_gebietsschema) + QLatin1Char('%'),
            QStringLiteral("Beendet") + amUm() + QLatin1Char(' ') + grundText(modus) + QLatin1Char('.')};
}

QString Ereignisprotokoll::unglücklichBeendet() const {
    return QStringLiteral("Unglücklich beendet") + amUm() + QStringLiteral(" mittels Taskmanager.");
}

// Two shapes. With an empty kontext, number 53 and "Datei fehlt" give "Fehler Nr. 53, Datei fehlt,
// am <date> um <time> Uhr." A kontext is placed before the number: "Fehler: <kontext>, Nr. 53, …".
QString Ereignisprotokoll::fehlerZeile(qint32 nummer, const QString& beschreibung,
                                       const QString& kontext) const {
    const QString rest = QString::number(nummer) + QStringLiteral(", ") + beschreibung + QLatin1Char(',') +
                         amUm() + QLatin1Char('.');
    if (kontext.isEmpty()) return QStringLiteral("Fehler Nr. ") + rest;
    return QStringLiteral("Fehler: ") + kontext + QStringLiteral(", Nr. ") + rest;
}

QString Ereignisprotokoll::updateGestartet() const {
    return QStringLiteral("Update gestartet") + amUm() + QLatin1Char('.');
}

QString Ereignisprotokoll::updateAufVersion(const QString& version) const {
    return QStringLiteral("Update") + amUm() + QStringLiteral(" auf Version ") + version + QLatin1Char('.');
}

// An empty list leaves just the prefix ending in ": ".
QString Ereignisprotokoll::dateienRuntergeladen(const QStringList& dateien) const {
    return QStringLiteral("Neue Dateien runtergeladen: ") + dateien.join(QStringLiteral(", "));
}

QString Ereignisprotokoll::dateienHochgeladen(const QStringList& dateien) const {
    return QStringLiteral("Neuere lokale Dateien hochgeladen: ") + dateien.join(QStringLiteral(", "));
}

QString Ereignisprotokoll::benutzernameGeändert(const QString& benutzer, const QString& neu) const {
    return benutzer + QStringLiteral(" änderte den Benutzernamen in ") + neu + amUm() + QLatin1Char('.');
}

QString Ereignisprotokoll::passwortGeändert(const QString& benutzer) const {
    return benutzer + QStringLiteral(" änderte sein Passwort") + amUm() + QLatin1Char('.');
}

QString Ereignisprotokoll::benutzerErstellt(const QString& benutzer, const QString& neu) const {
    return benutzer + QStringLiteral(" erstellte den Benutzer ") + neu + amUm() + QLatin1Char('.');
}

QString Ereignisprotokoll::benutzerEntfernt(const QString& benutzer, const QString& name) const {
    return benutzer + QStringLiteral(" entfernte den Benutzer ") + name + amUm() + QLatin1Char('.');
}

// The key count is credited to the previous user in a line of its own, before the line that
// records the switch.
QStringList Ereignisprotokoll::benutzerwechsel(const QString& vorher, qint64 tasten,
                                               const QString& neu) const {
    return {vorher + QStringLiteral(" drückte bis zum Wechsel ") + zahlText(tasten, m_gebietsschema) +
                QStringLiteral(" Tasten."),
            QStringLiteral("Benutzerwechsel von ") + vorher + QStringLiteral(" auf ") + neu + amUm() +
                QLatin1Char('.')};
}

} // namespace wexa
