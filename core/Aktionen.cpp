/*
 * Keeps a table from action names to a handler and an optional check-state query, so features are
 * reached only by name. ausführen runs the handler and then the single observer. setzen reads the
 * check state, runs the action only on a mismatch and reads the state again. Aktionsanmeldung
 * writes entries tagged with itself as owner, and its destructor removes only the entries that
 * still carry that tag.
 */
#include "Aktionen.h"

#include <QLoggingCategory>
#include <utility>

namespace wexa {

namespace {
Q_LOGGING_CATEGORY(lcAktionen, "wexa.aktionen", QtInfoMsg)
}

void Aktionen::registrieren(const QString& name, Handler ausführen, Zustand häkchen) {
    // No owner is recorded, so no Aktionsanmeldung destructor removes this entry; an earlier entry
    // of the same name is replaced, owner included.
    m_einträge.insert(name, Eintrag{std::move(ausführen), std::move(häkchen), nullptr});
}

void Aktionen::entfernen(const QString& name) {
    m_einträge.remove(name);
}

QStringList Aktionen::namen() const {
    QStringList n = m_einträge.keys();
    // QHash iteration order is arbitrary, so the names are sorted for a stable list.
    n.sort();
    return n;
}

bool Aktionen::unbekannt(const QString& name) const {
    if (m_einträge.contains(name)) return false;
    // m_gemeldet is mutable so this const check can remember reported names; each unknown name is
    // logged once per Aktionen object.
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
    // The observer runs even for an entry registered with an empty handler.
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
    // Example: stored true, currently false, so the action runs once; the state is read again, and
    // false is returned if the handler did not change it.
    if (*vorher != an) ausführen(name);
    return häkchen(name) == an;
}

void Aktionsanmeldung::registrieren(const QString& name, Aktionen::Handler ausführen,
                                    Aktionen::Zustand häkchen) {
    m_aktionen.m_einträge.insert(name, Aktionen::Eintrag{std::move(ausführen), std::move(häkchen), this});
    // A name registered twice is listed once, so the destructor looks it up only once.
    if (!m_namen.contains(name)) m_namen << name;
}

Aktionsanmeldung::~Aktionsanmeldung() {
    for (const QString& name : std::as_const(m_namen)) {
        const auto it = m_aktionen.m_einträge.constFind(name);
        // If another family has re-registered the name, besitzer differs and the entry stays; if
        // it was removed with entfernen, the lookup fails.
        if (it != m_aktionen.m_einträge.constEnd() && it->besitzer == this) m_aktionen.m_einträge.erase(it);
    }
}

} // namespace wexa
