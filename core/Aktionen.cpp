#include "Aktionen.h"

#include <QLoggingCategory>

namespace wexa {

namespace {
Q_LOGGING_CATEGORY(lcAktionen, "wexa.aktionen", QtInfoMsg)
}

void Aktionen::registrieren(const QString& name, Handler ausführen, Zustand häkchen) {
    m_einträge.insert(name, Eintrag{std::move(ausführen), std::move(häkchen)});
}

void Aktionen::entfernen(const QString& name) {
    m_einträge.remove(name);
}

QStringList Aktionen::namen() const {
    QStringList n = m_einträge.keys();
    n.sort();
    return n;
}

bool Aktionen::unbekannt(const QString& name) const {
    if (m_einträge.contains(name)) return false;
    if (!m_gemeldet.contains(name)) {
        m_gemeldet.insert(name);
        qCDebug(lcAktionen, "Aktion %s ist nicht vorhanden", qUtf8Printable(name));
    }
    return true;
}

bool Aktionen::ausführen(const QString& name) {
    if (unbekannt(name)) return false;
    // A copy: the handler may register or remove actions, which would
    // invalidate a reference into the table.
    const Handler handler = m_einträge.value(name).ausführen;
    if (handler) handler();
    if (m_nachAusführen) m_nachAusführen(name);
    return true;
}

std::optional<bool> Aktionen::häkchen(const QString& name) const {
    const auto it = m_einträge.constFind(name);
    if (it == m_einträge.constEnd() || !it->häkchen) return std::nullopt;
    return it->häkchen();
}

bool Aktionen::setzen(const QString& name, bool an) {
    if (unbekannt(name)) return false;
    const std::optional<bool> vorher = häkchen(name);
    if (!vorher) return false;
    if (*vorher != an) ausführen(name);
    return häkchen(name) == an;
}

} // namespace wexa
