#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace wexa {

// The one place where features plug in: a design name (the tray item's
// object name, e.g. "Countdown", "EUmrechner", "DazaraAkt") mapped to what
// the feature does, plus the item's check state where it has one.
//
// Each feature family registers its actions when it is built; the tray menu,
// the typed commands, the settings load, the remote control and the chatbot
// only ever call by name. A name nobody registered (a feature not built yet)
// does nothing and says so once on the debug log, so callers never check.
//
// Handlers run on the UI thread, may open modal boxes, and may register or
// run further actions; a name registered twice keeps the later handler (a
// family built again replaces its own).
class Aktionen {
public:
    using Handler = std::function<void()>;
    using Zustand = std::function<bool()>;

    // `häkchen` reports the check state the item shows; leave it empty for
    // items without one.
    void registrieren(const QString& name, Handler ausführen, Zustand häkchen = {});
    void entfernen(const QString& name);
    bool vorhanden(const QString& name) const { return m_einträge.contains(name); }
    QStringList namen() const;

    // Runs the action; true when there was one to run.
    bool ausführen(const QString& name);

    // The check state, or nothing when the action has none or is not there.
    std::optional<bool> häkchen(const QString& name) const;

    // Brings a checked action to `an`: runs it only when its state differs,
    // so loading a stored value never toggles a feature the wrong way,
    // whatever the state before. An action without a check state is left
    // alone. True when the state now equals `an`.
    bool setzen(const QString& name, bool an);

    // Called after every run, with the name; the tray menu brings its check
    // marks in line from here. One observer is enough for the program.
    void setNachAusführen(std::function<void(const QString&)> beobachter) {
        m_nachAusführen = std::move(beobachter);
    }

private:
    friend class Aktionsanmeldung;
    struct Eintrag {
        Handler ausführen;
        Zustand häkchen;
        const void* besitzer = nullptr;
    };
    bool unbekannt(const QString& name) const;

    QHash<QString, Eintrag> m_einträge;
    std::function<void(const QString&)> m_nachAusführen;
    mutable QSet<QString> m_gemeldet;
};

// One family's registrations, removed again when the family goes: its
// handlers capture the family and must not outlive it. A name that another
// family has registered anew since is left to that one. Keep it the last
// member, so it goes first.
class Aktionsanmeldung {
public:
    explicit Aktionsanmeldung(Aktionen& aktionen) : m_aktionen(aktionen) {}
    ~Aktionsanmeldung();
    Aktionsanmeldung(const Aktionsanmeldung&) = delete;
    Aktionsanmeldung& operator=(const Aktionsanmeldung&) = delete;

    void registrieren(const QString& name, Aktionen::Handler ausführen, Aktionen::Zustand häkchen = {});

private:
    Aktionen& m_aktionen;
    QStringList m_namen;
};

} // namespace wexa
