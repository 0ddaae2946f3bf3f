/*
 * Test doubles for messaging, computer search and save dialogs log each call and answer from
 * fields the test sets. Sends answer at once, a search stays open until antworten, and the file
 * chooser replays queued names.
 */
#include "SimNachrichtendienst.h"

namespace wexa::plattform::sim {

bool SimNachrichtendienst::Start(Dienstfehler* fehler) {
    // Counted before the check, so failed starts count too; a failed start leaves status
    // unchanged.
    ++starts;
    if (startFehlschlagen) {
        if (fehler) *fehler = startFehler;
        return false;
    }
    status = Aktiv;
    return true;
}

bool SimNachrichtendienst::Stop(Dienstfehler*) {
    ++stopps;
    status = Gestoppt;
    return true;
}

void SimNachrichtendienst::senden(const QString& ziel, const QString& text,
                                  std::function<void(bool, const QString&)> fertig) {
    gesendet.append({ziel, text});
    // Called synchronously; on success the reason is an empty string.
    fertig(zustellen, zustellen ? QString() : grund);
}

void SimVerzeichnis::computerSuchen(Namen namen, Fertig fertig) {
    ++suchen;
    m_namen = std::move(namen);
    m_fertig = std::move(fertig);
}

void SimVerzeichnis::antworten() {
    // Moved out and cleared before any callback runs, so a callback may start a new search without
    // it being wiped.
    auto namen = std::move(m_namen);
    auto fertig = std::move(m_fertig);
    m_namen = {};
    m_fertig = {};
    for (const QStringList& s : stapel)
        if (namen) namen(s);
    if (fertig) fertig(fehler);
}

QString SkriptDateiwahl::speichernUnter(const QString& titel, const QString& ordner, const QString& filter) {
    fragen << titel + QLatin1Char('|') + ordner + QLatin1Char('|') + filter;
    if (antworten.empty()) {
        fehler << QStringLiteral("unerwartete Dateiwahl: ") + titel;
        return {};
    }
    QString a = antworten.front();
    antworten.pop_front();
    return a;
}

} // namespace wexa::plattform::sim
