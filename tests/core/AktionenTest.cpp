/*
 * Checks the name-keyed action table: a handler registered under a name runs through ausführen,
 * and the after-run callback then gets that name. An action registered with a state getter counts
 * as checked, and setzen toggles it only when its state differs from the target. A handler may
 * change the table while it runs. An Aktionsanmeldung removes its entries when it goes out of
 * scope, except names that another registration has taken over since.
 */
#include "core/Aktionen.h"

#include <gtest/gtest.h>

using wexa::Aktionen;
using wexa::Aktionsanmeldung;

namespace {

// A toggle the way a checked tray item behaves.
struct Schalter {
    // Toggle state that the getter reports, so tests can preset it before registering.
    bool an = false;
    // Counts handler calls, so a test can tell "already right" from "toggled twice".
    int läufe = 0;
    // Registers a handler that flips the state and a getter that reads it, which makes the action
    // checkable.
    void registrieren(Aktionen& a, const QString& name) {
        a.registrieren(
            name,
            [this] {
                an = !an;
                ++läufe;
            },
            [this] { return an; });
    }
};

TEST(Aktionen, unbekannterNameTutNichts) {
    Aktionen a;
    EXPECT_FALSE(a.ausführen(QStringLiteral("EUmrechner")));
    // A second failed call shows that the first lookup left no entry behind.
    EXPECT_FALSE(a.ausführen(QStringLiteral("EUmrechner")));
    EXPECT_FALSE(a.häkchen(QStringLiteral("EUmrechner")).has_value());
    EXPECT_FALSE(a.setzen(QStringLiteral("EUmrechner"), true));
}

TEST(Aktionen, ausführenMeldetDenNamenDanach) {
    Aktionen a;
    QStringList ablauf;
    a.registrieren(QStringLiteral("Stoppuhr"), [&] { ablauf << QStringLiteral("Handler"); });
    // The callback gets the action's name, so one callback can serve every action.
    a.setNachAusführen([&](const QString& n) { ablauf << QStringLiteral("danach ") + n; });
    EXPECT_TRUE(a.ausführen(QStringLiteral("Stoppuhr")));
    // The handler runs first and the after-run callback second, with the name appended.
    EXPECT_EQ(ablauf, (QStringList{QStringLiteral("Handler"), QStringLiteral("danach Stoppuhr")}));
    // Registered without a getter, the action has no check state, even after it has run.
    EXPECT_FALSE(a.häkchen(QStringLiteral("Stoppuhr")).has_value());
}

// Whatever the state before, setzen leaves the stored value, running the
// toggle only when it must.
TEST(Aktionen, setzenBringtDenZustandAufDenWertOhneDoppeltesUmschalten) {
    struct Fall {
        bool vorher, soll;
        int läufe;
    };
    // All four start/target pairs: a toggle runs once only when the start state differs from the
    // target.
    for (const Fall f :
         {Fall{false, false, 0}, Fall{false, true, 1}, Fall{true, false, 1}, Fall{true, true, 0}}) {
        Aktionen a;
        Schalter s;
        s.an = f.vorher;
        s.registrieren(a, QStringLiteral("LetzteTasten"));
        // setzen returns true whether or not it had to toggle.
        EXPECT_TRUE(a.setzen(QStringLiteral("LetzteTasten"), f.soll));
        EXPECT_EQ(s.an, f.soll);
        EXPECT_EQ(s.läufe, f.läufe);
    }
}

TEST(Aktionen, setzenOhneHäkchenLässtDieAktionInRuhe) {
    Aktionen a;
    int läufe = 0;
    a.registrieren(QStringLiteral("Rechner"), [&] { ++läufe; });
    // Without a getter, setzen fails and must not run the handler blindly.
    EXPECT_FALSE(a.setzen(QStringLiteral("Rechner"), true));
    EXPECT_EQ(läufe, 0);
}

TEST(Aktionen, einHandlerDarfDieTabelleÄndern) {
    Aktionen a;
    Schalter s;
    // The handler removes its own entry and adds another while it is being executed.
    a.registrieren(QStringLiteral("A"), [&] {
        a.entfernen(QStringLiteral("A"));
        s.registrieren(a, QStringLiteral("B"));
    });
    EXPECT_TRUE(a.ausführen(QStringLiteral("A")));
    EXPECT_FALSE(a.vorhanden(QStringLiteral("A")));
    // Only B is left after the call, and it works as a normal checkable action.
    EXPECT_EQ(a.namen(), QStringList{QStringLiteral("B")});
    EXPECT_TRUE(a.ausführen(QStringLiteral("B")));
    EXPECT_TRUE(s.an);
}

// A family's actions go with it; one that another family took over since stays.
TEST(Aktionen, anmeldungEntferntNurWasIhrNochGehört) {
    // Trace: alt adds Eigen and Geteilt, then a direct registration replaces Geteilt. übernahme
    // adds Übernommen, and alt takes it back. At scope end, übernahme is destroyed first and
    // leaves Übernommen, which alt now owns. alt then removes Eigen and Übernommen, and Geteilt
    // stays with the direct handler.
    Aktionen a;
    int neu = 0;
    {
        Aktionsanmeldung alt(a);
        alt.registrieren(QStringLiteral("Eigen"), [] {});
        alt.registrieren(QStringLiteral("Geteilt"), [] {});
        a.registrieren(QStringLiteral("Geteilt"), [&neu] { ++neu; });
        Aktionsanmeldung übernahme(a);
        übernahme.registrieren(QStringLiteral("Übernommen"), [] {});
        alt.registrieren(QStringLiteral("Übernommen"), [] {});
    }
    EXPECT_EQ(a.namen(), QStringList{QStringLiteral("Geteilt")});
    EXPECT_TRUE(a.ausführen(QStringLiteral("Geteilt")));
    // Exactly one call proves that the surviving Geteilt is the direct registration, not alt's
    // empty one.
    EXPECT_EQ(neu, 1);
}

} // namespace
