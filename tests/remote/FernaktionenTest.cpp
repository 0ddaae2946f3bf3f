/*
 * Calls Fernaktionen::ausführen for single slots against simulated keys, media player, volume and
 * program starter, and checks what each slot does. The fixture's ausführen() passes an empty path
 * and a callback that counts requests to switch reception off. The path test calls the action
 * directly, because slot 17 takes the path by reference and rewrites it. The last case goes
 * through a full Fernbedienung to run one code held by several slots.
 */
#include "Fernumgebung.h"

#include <QDir>
#include <QFile>

using namespace wexa;
using namespace wexa::test;
using Befehl = plattform::Medienspieler::Befehl;

namespace {

class Aktionen : public Fernumgebung {
protected:
    void ausführen(int platz) {
        QString pfad;
        aktionen.ausführen(platz, pfad, {}, [this] { ++empfangAus; });
    }
    // Counts calls of the switch-off callback; slot 14 triggers it.
    int empfangAus = 0;
};

TEST_F(Aktionen, MedienspielerBefehleUndMeldungen) {
    struct Fall {
        const char* name;
        bool läuft, spielt, beendbar, startGelingt;
        int platz;
        std::vector<Befehl> befehle;
        QString meldung;
        QString gestartet;
    };
    // Each case sets the player's state (running, playing, able to quit), whether a start succeeds
    // and the slot. It expects the player commands, the one status message and the program
    // started. Without a running player, only slot 4 starts one. A player that cannot quit gets a
    // stop instead.
    const Fall fälle[] = {
        {"kein Spieler, Play",
         false,
         false,
         true,
         true,
         1,
         {},
         "WinAmp muss erst gestartet werden!||1500",
         {}},
        {"kein Spieler, Weiter",
         false,
         false,
         true,
         true,
         2,
         {},
         "WinAmp muss erst gestartet werden!||1500",
         {}},
        {"kein Spieler, Zurück",
         false,
         false,
         true,
         true,
         3,
         {},
         "WinAmp muss erst gestartet werden!||1500",
         {}},
        {"kein Spieler, Starten",
         false,
         false,
         true,
         true,
         4,
         {},
         "WinAmp wird geladen...||3000",
         "<Medienspieler>"},
        {"keiner installiert",
         false,
         false,
         true,
         false,
         4,
         {},
         "WinAmp konnte nicht gestartet werden!||2000",
         "<Medienspieler>"},
        {"gestoppt, Play",
         true,
         false,
         true,
         true,
         1,
         {Befehl::Abspielen},
         "Lied - Titel|Wiedergabe|2000",
         {}},
        {"spielt, Play", true, true, true, true, 1, {Befehl::Pause}, "WinAmp|Pause|500", {}},
        {"Weiter", true, true, true, true, 2, {Befehl::Weiter}, "Lied - Titel|WinAmp >>||2000", {}},
        {"Zurück", true, true, true, true, 3, {Befehl::Zurück}, "Lied - Titel|WinAmp |<<|2000", {}},
        {"Schließen", true, true, true, true, 4, {Befehl::Beenden}, "WinAmp|beendet|500", {}},
        {"kann nicht beenden", true, true, false, true, 4, {Befehl::Stopp}, "WinAmp|gestoppt|500", {}},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        spieler.läuft = f.läuft;
        spieler.spielend = f.spielt;
        spieler.beendbar = f.beendbar;
        spieler.titelText = QStringLiteral("Lied - Titel");
        spieler.befehle.clear();
        sim.starter.gelingt = f.startGelingt;
        sim.starter.starts.clear();
        form.meldungen.clear();
        ausführen(f.platz);
        EXPECT_EQ(spieler.befehle, f.befehle);
        EXPECT_EQ(form.meldungen, QStringList{f.meldung});
        EXPECT_EQ(sim.starter.starts.isEmpty() ? QString() : sim.starter.starts.constFirst().programm,
                  f.gestartet);
    }
}

TEST_F(Aktionen, LautstaerkeInZweiProzentSchrittenOhneUeberlauf) {
    struct Fall {
        double vorher;
        int platz;
        std::vector<double> gesetzt;
    };
    // Slot 21 adds 2 percent and slot 22 subtracts 2. At 0 or 100 nothing is set. 1 goes to 0 and
    // 99 to 100. A value above 100, such as 120, is not changed.
    const Fall fälle[] = {
        {50, 21, {52}}, {50, 22, {48}},  {0, 22, {}},   {100, 21, {}},
        {1, 22, {0}},   {99, 21, {100}}, {120, 21, {}},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.vorher);
        lautstärke.prozent = f.vorher;
        lautstärke.gesetzt.clear();
        ausführen(f.platz);
        EXPECT_EQ(lautstärke.gesetzt, f.gesetzt);
    }
    // Without a sound server nothing happens, and nothing fails.
    lautstärke.erreichbar = false;
    ausführen(21);
    // With the server unreachable, the stored value stays at 120.
    EXPECT_EQ(lautstärke.prozent, 120);
}

TEST_F(Aktionen, TastenTrayBefehleUndAusschalten) {
    // Registers the two form actions that slots 5 and 6 are expected to run.
    form.stellvertreten({QStringLiteral("openExplorer"), QStringLiteral("Screensvr")});
    // Slots 7 to 13, 15 and 16 each send one key sequence, in this order, and no send is made
    // without waiting.
    for (int platz : {7, 8, 9, 10, 11, 12, 13, 15, 16})
        ausführen(platz);
    EXPECT_EQ(tasten.folgen, (QStringList{"{Enter}", "{BS}", "{Left}", "{Right}", "{Up}", "{Down}", "{ESC}",
                                          "%{TAB}", "%{F4}"}));
    EXPECT_TRUE(tasten.gewartet.indexOf(false) < 0);
    ausführen(5);
    ausführen(6);
    EXPECT_EQ(form.ausgeführt, (QStringList{"openExplorer", "Screensvr"}));
    // Slot 14 only calls the switch-off callback; slot 0 sends no key.
    ausführen(14);
    EXPECT_EQ(empfangAus, 1);
    ausführen(0);
    EXPECT_EQ(tasten.folgen.size(), 9);
}

TEST_F(Aktionen, EigenerPfadNachDemDateisystem) {
    QDir(ordner()).mkdir(QStringLiteral("ordner x"));
    QFile programmDatei(datei(QStringLiteral("werkzeug")));
    ASSERT_TRUE(programmDatei.open(QIODevice::WriteOnly));
    programmDatei.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    programmDatei.close();
    struct Fall {
        QString pfad;
        QString programm, argument; // Shell (program) or ShellExecute (argument)
        QString boxDanach;
    };
    const QString o = ordner();
    // An executable file is started as the program with no arguments. Folders, other files, URLs
    // and "/" go in as the single argument. "-rf" does not exist in the current directory and is
    // passed made absolute against it. The text left in pfad is the input without a trailing
    // slash.
    const Fall fälle[] = {
        {o + "/ordner x/", {}, o + "/ordner x", o + "/ordner x"},
        {o + "/werkzeug", o + "/werkzeug", {}, o + "/werkzeug"},
        {o + "/brief.txt", {}, o + "/brief.txt", o + "/brief.txt"},
        {"/", {}, "/", "/"},
        {"-rf", {}, QDir::current().absoluteFilePath("-rf"), "-rf"},
        {"https://example.org/a.html", {}, "https://example.org/a.html", "https://example.org/a.html"},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.pfad.toStdString());
        sim.starter.starts.clear();
        QString pfad = f.pfad;
        aktionen.ausführen(17, pfad, {}, {});
        ASSERT_EQ(sim.starter.starts.size(), 1);
        const auto& start = sim.starter.starts.constFirst();
        if (!f.programm.isEmpty()) {
            EXPECT_EQ(start.programm, f.programm);
            EXPECT_TRUE(start.argumente.isEmpty());
        } else {
            EXPECT_EQ(start.argumente, QStringList{f.argument});
        }
        EXPECT_EQ(pfad, f.boxDanach);
    }
}

TEST_F(Aktionen, GleicherCodeInZweiPlaetzenLaeuftInPlatzreihenfolgeUndFehlerhafteTastenHaltenNichtAuf) {
    laden();
    // The same code is put into slots 13, 7, 19 and 20, entered out of order.
    belegen({{13, "0D0D"}, {7, "0D0D"}, {19, "0D0D"}, {20, "0D0D"}});
    fb->tastenBearbeitet(0, QStringLiteral("^("));
    fb->tastenBearbeitet(1, QStringLiteral("ok"));
    // Slots run in ascending order: 7 sends {Enter} and 13 sends {ESC}. Slot 19's "^(" sends
    // nothing, yet slot 20 still sends "ok". The last slot is 20, and the form ends blue.
    fb->CodeAusfuehren(QStringLiteral("0D0D"));
    EXPECT_EQ(tasten.folgen, (QStringList{"{Enter}", "{ESC}", "ok"}));
    EXPECT_EQ(fb->letzterPlatz(), 20);
    EXPECT_EQ(form.farben.last(), QStringLiteral("Blau"));
}

} // namespace
