#include "Testform.h"

#include "core/Konvertierung.h"

namespace wexa::test {

Testform::Testform(Programm& p, QString trenner)
    : Hauptform(p), m_trenner(std::move(trenner)), m_anmeldung(p.aktionen) {
    // Runs in the body, so `m_anmeldung`, the last member, is already built when the actions are
    // registered.
    zustandsaktionen();
}

Testform::~Testform() = default;

void Testform::stellvertreten(const QStringList& namen) {
    for (const QString& name : namen) {
        m_anmeldung.registrieren(
            name,
            [this, name] {
                ausgeführt << name;
                // `value` yields false for a name not yet seen, so the first run sets the check
                // state to true.
                schalter[name] = !schalter.value(name);
                if (beiAktion) beiAktion(name);
            },
            [this, name] { return schalter.value(name); });
    }
}

void Testform::zustandsaktionen() {
    Programm& p = programm();
    Menüzustand& m = p.menü;
    using Weckmodus = Menüzustand::Weckmodus;
    // Wraps each action so its name is recorded in `ausgeführt` before it runs.
    const auto registrieren = [&](const QString& name, std::function<void()> tun,
                                  std::function<bool()> zustand) {
        m_anmeldung.registrieren(
            name,
            [this, name, tun = std::move(tun)] {
                ausgeführt << name;
                tun();
            },
            std::move(zustand));
    };
    // Takes a pointer to a bool member of the menu state and registers an action that flips it,
    // with that field as its check state.
    const auto umschalter = [&](const char* name, bool Menüzustand::*feld) {
        registrieren(
            QString::fromUtf8(name), [&m, feld] { m.*feld = !(m.*feld); }, [&m, feld] { return m.*feld; });
    };
    // The three alarm items set their mode through `weckmodusSetzen`, while each check state reads
    // a separate flag.
    registrieren(
        QStringLiteral("WeckDeaktivieren"), [&m] { m.weckmodusSetzen(Weckmodus::Aus); },
        [&m] { return m.WeckDeaktivieren; });
    registrieren(
        QStringLiteral("VorQMT"), [&m] { m.weckmodusSetzen(Weckmodus::VorQMT); }, [&m] { return m.VorQMT; });
    registrieren(
        QStringLiteral("Wecker_an"), [&m] { m.weckmodusSetzen(Weckmodus::Benutzerdefiniert); },
        [&m] { return m.WeckEinstell; });
    umschalter("mnAnimiertesIcon", &Menüzustand::mnAnimiertesIcon);
    umschalter("ResSparen", &Menüzustand::ResSparen);
    umschalter("LetzteTasten", &Menüzustand::LetzteTasten);
    umschalter("AlleMenüpunkte", &Menüzustand::AlleMenüpunkte);
    // This action only ever switches the setting on; running it again changes nothing.
    registrieren(
        QStringLiteral("CPU_Last_an"), [&p] { p.einstellungen.cpuLastAn = true; },
        [&p] { return p.einstellungen.cpuLastAn; });
}

void Testform::ResSparenAkt(bool an) {
    sparen << an;
    if (beiSparen)
        beiSparen(an);
    else
        programm().intervalle[Timer1Platz] = an ? 2000 : timer1Grundintervall;
}

void Testform::IconFarbe(const QString& farbe) {
    // `farben` stores the colour the base class settled on, while `ereignisse` keeps the requested
    // word: if the hook maps Blau to Light, they record "Light" and "Farbe Blau".
    Hauptform::IconFarbe(farbeÜber ? farbeÜber(farbe) : farbe);
    farben << iconFarbe();
    ereignisse << QStringLiteral("Farbe ") + farbe;
}

void Testform::toolTipAktualisieren() {
    ++toolTips;
    if (beiToolTip) beiToolTip();
}

void Testform::menüBeschriften(const QString& name, const QString& text) {
    Hauptform::menüBeschriften(name, text);
    if (beschriftet) beschriftet(name, text);
}

void Testform::MeldungAnzeigen(const QString& zeile1, const QString& zeile2, int ms) {
    // Joined with the form's separator, while `ereignisse` always uses "|". For example, ("a",
    // "b", 3000) with separator ";" gives "a;b;3000" and "Meldung a|b|3000".
    meldungen << zeile1 + m_trenner + zeile2 + m_trenner + QString::number(ms);
    ereignisse << QStringLiteral("Meldung %1|%2|%3").arg(zeile1, zeile2).arg(ms);
}

QString Testform::Verbindungsart() {
    // Each failing call uses up one count: with 2, the first two calls throw error 5 and the third
    // returns `verbindung`.
    if (verbindungsFehler > 0) {
        --verbindungsFehler;
        throw LaufzeitFehler(5, QStringLiteral("Unzulässiger Prozeduraufruf"));
    }
    return verbindung;
}

} // namespace wexa::test
