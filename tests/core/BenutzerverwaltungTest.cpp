/*
 * Tests the user management: listing, adding, renaming, deleting and switching users. It drives
 * each flow through simulated boxes queued with sim.dialoge.erwarte, in the order the code is
 * expected to show them, each with the answer it returns. The fixture starts with a list holding
 * maria (password "abc") and otto, with maria as current user. Results are read from the list
 * file, the settings files under Geloggt, Letzter.ini, the event log and the menu state.
 * Protokollform stands in for the main form, counting tooltip refreshes and relabelling the
 * key-display menu entry.
 */
#include "core/Benutzerverwaltung.h"
#include "core/Benutzer.h"
#include "core/Hauptform.h"
#include "core/Programm.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QRegularExpression>

using namespace wexa;
using namespace wexa::plattform;
using wexa::plattform::sim::inputBox;
using wexa::plattform::sim::msgBox;
using wexa::test::Testumgebung;

namespace {

// A main form for tests that records the side effects the management code causes on the form.
class Protokollform : public Hauptform {
public:
    using Hauptform::Hauptform;
    // Lets tests check that a rename or switch refreshes the tooltip exactly once.
    void toolTipAktualisieren() override { ++toolTips; }
    // Like the tray's handler: the caption follows the display's state.
    void LetzteTasten_Click() override {
        // The base handler runs first, so menü.LetzteTasten already holds the new state when the
        // caption is chosen.
        Hauptform::LetzteTasten_Click();
        menüBeschriften(QStringLiteral("LetzteTasten"),
                        programm().menü.LetzteTasten
                            ? QStringLiteral("Zuletzt gedrückte Tasten: (keine)")
                            : QStringLiteral("Zuletzt gedrückte Tasten: [DEAKTIVIERT]"));
    }
    int toolTips = 0;
};

// The suffix that every logged event line here ends with.
const QString amUm = QStringLiteral(" am 02.03.2026 um 09:00:00 Uhr.");

} // namespace

// A main path with a user list: maria (password "abc"), otto (none), and the
// default user ARBEITSPLATZ. maria is the current user.
class Benutzerverwaltung_ : public Testumgebung {
protected:
    // v is built with form, which is declared before it and so constructed first.
    Benutzerverwaltung_() : form(*programm), v(*programm, form) {
        QDir().mkpath(datei(QStringLiteral("Geloggt")));
        liste("maria|9E629C\r\notto\r\n");
        programm->aktuellerBenutzer = QStringLiteral("maria");
        // Set as if the start-up had read maria's settings file.
        programm->benutzerdateiGelesen = QStringLiteral("maria"); // as the start left it
        programm->windowsBenutzer = QStringLiteral("anna");
    }
    void liste(const QByteArray& inhalt) { schreibe(QStringLiteral("Geloggt/BenutzerListe.ini"), inhalt); }
    QByteArray liste() const { return lies(QStringLiteral("Geloggt/BenutzerListe.ini")); }
    QStringList log() const { return zeilen(QStringLiteral("WexaLogger.txt")); }

    // The boxes of adding a user up to its password dialog.
    void hinzufügenName(const QString& eingabe) {
        sim.dialoge.erwarte(inputBox(
            QStringLiteral("Wexa - Benutzer hinzufügen"),
            QStringLiteral("Bitte den neuen Benutzernamen eingeben.\rKeine Sonderzeichen verwenden!"),
            eingabe));
    }
    // Queues the password boxes in the order adding or renaming shows them. The repeat box comes
    // only after a non-empty first entry. An empty entry in either box leads to the "no password"
    // notice.
    void passwortAnlegen(const QString& name, const QString& erste, const QString& zweite) {
        const QString titel = QStringLiteral("Wexa - Passwort anlegen");
        sim.dialoge.erwarte(inputBox(
            titel, QStringLiteral("Bitte evtl. ein Passwort für ") + name + QStringLiteral(" festlegen."),
            erste, true));
        if (!erste.isEmpty())
            sim.dialoge.erwarte(inputBox(titel,
                                         QStringLiteral("Nun das Passwort für ") + name +
                                             QStringLiteral(" sicherheitshalber wiederholen."),
                                         zweite, true));
        if (erste.isEmpty() || zweite.isEmpty())
            sim.dialoge.erwarte(msgBox(QStringLiteral("Wexa - Kein Passwort"),
                                       QStringLiteral("Es wurde kein Passwort vergeben!"), vbInformation,
                                       vbOK));
    }
    void passwortEingeben(const QString& name, const QString& eingabe) {
        sim.dialoge.erwarte(inputBox(
            QStringLiteral("Wexa - Benutzerpasswort eingeben"),
            QStringLiteral("Bitte das Passwort für ") + name + QStringLiteral(" eingeben."), eingabe, true));
    }
    // antwort chooses between trying again (vbYes) and giving up (vbNo).
    void passwortFalsch(int antwort) {
        sim.dialoge.erwarte(
            msgBox(QStringLiteral("Wexa - Passwortproblem"),
                   QStringLiteral("Das eingegebene Passwort ist nicht korrekt!\r\rDie Eingabe wiederholen?"),
                   vbYesNo, antwort));
    }

    Protokollform form;
    Benutzerverwaltung v;
};

TEST_F(Benutzerverwaltung_, listeZeigtDieBenutzerUndZuletztDenStandardbenutzer) {
    // Blank lines are dropped and names trimmed. The default user's own line and the invalid
    // "../weg" are left out, and the computer name is added last.
    liste("maria|9E629C\r\n\r\n otto \r\nARBEITSPLATZ\r\n../weg\r\n");
    const auto l = v.BenutzerlisteLaden();
    EXPECT_EQ(l.namen,
              (QStringList{QStringLiteral("maria"), QStringLiteral("otto"), QStringLiteral("ARBEITSPLATZ")}));
    // The selection points at the current user, here maria at index 0.
    EXPECT_EQ(l.auswahl, 0);
}

TEST_F(Benutzerverwaltung_, fehlendeListeEnthältNurDenBenannten) {
    // A missing list is created holding just the current user.
    QFile::remove(datei(QStringLiteral("Geloggt/BenutzerListe.ini")));
    auto l = v.BenutzerlisteLaden();
    EXPECT_EQ(l.namen, (QStringList{QStringLiteral("maria"), QStringLiteral("ARBEITSPLATZ")}));
    EXPECT_EQ(l.auswahl, 0);
    EXPECT_EQ(liste(), QByteArray("maria\r\n"));

    // The default user is never written into the shared list.
    QFile::remove(datei(QStringLiteral("Geloggt/BenutzerListe.ini")));
    // With the default user as current, the new list is created but stays empty.
    programm->aktuellerBenutzer = sim.system.computer;
    l = v.BenutzerlisteLaden();
    EXPECT_EQ(l.namen, QStringList{QStringLiteral("ARBEITSPLATZ")});
    EXPECT_EQ(l.auswahl, 0);
    EXPECT_TRUE(QFile::exists(datei(QStringLiteral("Geloggt/BenutzerListe.ini"))));
    EXPECT_TRUE(liste().isEmpty());
}

// --- adding ---------------------------------------------------------------

TEST_F(Benutzerverwaltung_, hinzufügenMitPasswortSpeichertDenVerschlüsseltenText) {
    // The input is trimmed, and the ö is written as its Windows-1252 byte.
    hinzufügenName(QStringLiteral("  Jörg "));
    passwortAnlegen(QStringLiteral("Jörg"), QStringLiteral("abc"), QStringLiteral("abc"));
    EXPECT_TRUE(v.hinzufügen());
    EXPECT_EQ(liste(), QByteArray("maria|9E629C\r\notto\r\nJ\xf6rg|9E629C\r\n"));
    // The log line names the current user as the one who created the account.
    EXPECT_EQ(log(), QStringList{QStringLiteral("maria erstellte den Benutzer Jörg") + amUm});
}

TEST_F(Benutzerverwaltung_, hinzufügenOhnePasswortSchreibtKeinenStrich) {
    // Both ways of ending without a password: an empty first entry, or an empty repeat.
    for (const bool ersteLeer : {true, false}) {
        SCOPED_TRACE(ersteLeer);
        // Reset each round, so each run appends to the same starting list.
        liste("otto\r\n");
        hinzufügenName(QStringLiteral("paul"));
        passwortAnlegen(QStringLiteral("paul"), ersteLeer ? QString() : QStringLiteral("x"), QString());
        EXPECT_TRUE(v.hinzufügen());
        EXPECT_EQ(liste(), QByteArray("otto\r\npaul\r\n"));
    }
}

TEST_F(Benutzerverwaltung_, abweichendeWiederholungFragtNach) {
    const QString frage = QStringLiteral(
        "Die zweite Eingabe stimmt nicht mit der ersten überein!\r\rDie komplette Eingabe wiederholen?");
    hinzufügenName(QStringLiteral("paul"));
    // The entries differ only in letter case, which counts as a mismatch.
    passwortAnlegen(QStringLiteral("paul"), QStringLiteral("geheim"), QStringLiteral("geHeim"));
    sim.dialoge.erwarte(msgBox(QStringLiteral("Wexa - Passwortproblem"), frage, vbYesNo, vbYes));
    // Answering Yes restarts the whole password entry, both boxes.
    passwortAnlegen(QStringLiteral("paul"), QStringLiteral("abc"), QStringLiteral("abc"));
    EXPECT_TRUE(v.hinzufügen());
    EXPECT_TRUE(liste().endsWith("paul|9E629C\r\n"));

    // No: the user is added without a password.
    hinzufügenName(QStringLiteral("rita"));
    passwortAnlegen(QStringLiteral("rita"), QStringLiteral("a"), QStringLiteral("b"));
    sim.dialoge.erwarte(msgBox(QStringLiteral("Wexa - Passwortproblem"), frage, vbYesNo, vbNo));
    EXPECT_TRUE(v.hinzufügen());
    EXPECT_TRUE(liste().endsWith("paul|9E629C\r\nrita\r\n"));
}

// ł has no Windows-1252 code, so the password is refused and the entry starts again.
TEST_F(Benutzerverwaltung_, passwortMitZeichenOhneCodeWirdNichtGespeichert) {
    hinzufügenName(QStringLiteral("paul"));
    passwortAnlegen(QStringLiteral("paul"), QStringLiteral("łódź"), QStringLiteral("łódź"));
    sim.dialoge.erwarte(
        msgBox(QStringLiteral("Wexa - Passwortproblem"),
               QStringLiteral("Das Passwort enthält Zeichen, die nicht gespeichert werden können.\r"
                              "Bitte nur Buchstaben, Ziffern und die Sonderzeichen der Tastatur verwenden."),
               vbExclamation, vbOK));
    passwortAnlegen(QStringLiteral("paul"), QStringLiteral("lodz"), QStringLiteral("lodz"));
    EXPECT_TRUE(v.hinzufügen());
    // The stored scramble is checked against the plaintext, not compared to a fixed hex text.
    EXPECT_TRUE(passwortPasst(
        QStringLiteral("lodz"),
        Benutzerliste::zerlegen(zeilen(QStringLiteral("Geloggt/BenutzerListe.ini")).last()).passwort));
}

// Each kind of bad name has its own title, text and box style; a duplicate includes the computer
// name.
TEST_F(Benutzerverwaltung_, ungültigeNamenWerdenAbgewiesen) {
    const QString schonDa = QStringLiteral("Diesen Benutzernamen gibt es schon.");
    const QString sonder = QStringLiteral("Der Name enthält ungültige Zeichen. * und | sind verboten.");
    const QString pfad = QStringLiteral("Der Name enthält ungültige Zeichen. / und \\ sind verboten.");
    const struct {
        const char* name;
        const QString* text; // nullptr: "Dieser Name ist verboten!"
    } fälle[] = {
        {"otto", &schonDa},
        {"ARBEITSPLATZ", &schonDa},
        {"ma*x", &sonder},
        {"a|b", &sonder},
        {"../x", &pfad},
        {"a\\b", &pfad},
        {"benutzerliste", nullptr},
        {"BenutzerListe", nullptr},
        {"BENUTZERLISTE", nullptr},
    };
    // Taken before the loop, so the file can be shown to be unchanged by all the rejections.
    const QByteArray vorher = liste();
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        hinzufügenName(QString::fromUtf8(f.name));
        if (f.text == &schonDa)
            sim.dialoge.erwarte(msgBox(QStringLiteral("Wexa - Fatal Error"), schonDa, vbExclamation, vbOK));
        else if (f.text)
            sim.dialoge.erwarte(msgBox(QStringLiteral("Wexa - Name ungültig"), *f.text, vbOKOnly, vbOK));
        else
            sim.dialoge.erwarte(msgBox(QStringLiteral("Wexa - Benutzerfehler"),
                                       QStringLiteral("Dieser Name ist verboten!"), vbCritical, vbOK));
        EXPECT_FALSE(v.hinzufügen());
        // No queued box is left over, and none beyond them was shown: the rejection ended the flow
        // before any password box.
        EXPECT_EQ(sim.dialoge.offen(), 0);
    }
    // Letter case makes a different name; empty input ends quietly.
    hinzufügenName(QStringLiteral("Otto"));
    passwortAnlegen(QStringLiteral("Otto"), {}, {});
    EXPECT_TRUE(v.hinzufügen());
    // Input of spaces only trims to empty and ends without any box.
    hinzufügenName(QStringLiteral("   "));
    EXPECT_FALSE(v.hinzufügen());
    EXPECT_EQ(liste(), vorher + "Otto\r\n");
}

TEST_F(Benutzerverwaltung_, nichtSchreibbareListeWirdGemeldet) {
    // A folder in the list's place cannot be replaced, not even by root.
    liste("x");
    QFile::remove(datei(QStringLiteral("Geloggt/BenutzerListe.ini")));
    ASSERT_TRUE(QDir().mkpath(datei(QStringLiteral("Geloggt/BenutzerListe.ini"))));
    hinzufügenName(QStringLiteral("paul"));
    passwortAnlegen(QStringLiteral("paul"), {}, {});
    sim.dialoge.erwarte(
        msgBox(QStringLiteral("Wexa - Fatal Error"),
               QStringLiteral("BenutzerListe.ini kann nicht geschrieben werden.\rEvtl. Schreibschutz, "
                              "keine Zugriffsrechte oder Datenträger voll."),
               vbCritical, vbOK));
    EXPECT_FALSE(v.hinzufügen());
    // The failed write is logged, and no creation is logged.
    ASSERT_EQ(log().size(), 1); // the error, no "erstellte den Benutzer"
    EXPECT_TRUE(log()[0].startsWith(QStringLiteral("Fehler: BenutzerListe.ini schreiben, Nr. 75, ")))
        << log()[0].toStdString();
}

// --- renaming --------------------------------------------------------------

class Umbenennen : public Benutzerverwaltung_ {
protected:
    // Queues the rename box, whose answer is the new name.
    void neuerName(const QString& eingabe) {
        sim.dialoge.erwarte(inputBox(QStringLiteral("Wexa - Benutzer ändern"),
                                     QStringLiteral("Bitte den gewünschten Benutzernamen eingeben."),
                                     eingabe));
    }
};

TEST_F(Umbenennen, ohneNeuesPasswortEntfälltEsUndDieEinstellungenZiehenUm) {
    // An unknown name, a blank line and otto's line are there to show that rename rewrites only
    // maria's line.
    liste("J\xf6rg\r\nmaria|9E629C\r\n\r\notto|62\r\n");
    schreibe(QStringLiteral("Geloggt/maria.ini"), "WeckTitel= Kaffee\r\nZuneigung= 9\r\n");
    programm->einstellungen.zuneigung = 9;
    schreibe(QStringLiteral("Geloggt/maria.txt"), "Hallo\r\n");
    neuerName(QStringLiteral(" marie "));
    passwortAnlegen(QStringLiteral("marie"), {}, {});
    EXPECT_TRUE(v.ändern());

    // Every other line exactly as it was, the renamed one without a password.
    EXPECT_EQ(liste(), QByteArray("J\xf6rg\r\nmarie\r\n\r\notto|62\r\n"));
    // The old settings file is removed, but other files of the user such as the .txt are not.
    EXPECT_FALSE(QFile::exists(datei(QStringLiteral("Geloggt/maria.ini"))));
    EXPECT_TRUE(QFile::exists(datei(QStringLiteral("Geloggt/maria.txt"))));
    EXPECT_EQ(programm->aktuellerBenutzer, QStringLiteral("marie"));
    // The settings in force were written under the new name and loaded again.
    EXPECT_EQ(programm->einstellungen.zuneigung, 9);
    // The current settings were saved under the new name, including the Benutzer key.
    EXPECT_TRUE(zeilen(QStringLiteral("Geloggt/marie.ini")).contains(QStringLiteral("Zuneigung= 9")));
    EXPECT_TRUE(zeilen(QStringLiteral("Geloggt/marie.ini")).contains(QStringLiteral("Benutzer= marie")));
    // Unlike a switch, a rename updates Letzter.ini at once.
    EXPECT_EQ(lies(QStringLiteral("Letzter.ini")), QByteArray("marie\r\n"));
    EXPECT_EQ(log(), QStringList{QStringLiteral("maria änderte den Benutzernamen in marie") + amUm});
    // The switch entry's caption is set both in its field and in the text map the menu shows.
    EXPECT_EQ(programm->menü.BenutzersteuerungAnz, QStringLiteral("Benutzer 'marie' wechseln"));
    EXPECT_EQ(programm->menü.texte.value(QStringLiteral("BenutzersteuerungAnz")),
              QStringLiteral("Benutzer 'marie' wechseln"));
    EXPECT_EQ(form.toolTips, 1);
}

TEST_F(Umbenennen, gleicherNameNeuesPasswort) {
    neuerName(QStringLiteral("maria"));
    passwortAnlegen(QStringLiteral("maria"), QStringLiteral("öö"), QStringLiteral("öö"));
    EXPECT_TRUE(v.ändern());
    // Only the password part changes: "öö" scrambles to 09F6, as in the code table.
    EXPECT_EQ(liste(), QByteArray("maria|09F6\r\notto\r\n"));
    EXPECT_EQ(log(), QStringList{QStringLiteral("maria änderte sein Passwort") + amUm});
    // The name is unchanged, so the settings file stays where it is.
    EXPECT_TRUE(QFile::exists(datei(QStringLiteral("Geloggt/maria.ini"))));
}

TEST_F(Umbenennen, vergebenerNameÄndertNichts) {
    for (const char* name : {"otto", "ARBEITSPLATZ"}) {
        neuerName(QString::fromLatin1(name));
        // The password boxes come before the check that the name is already taken.
        passwortAnlegen(QString::fromLatin1(name), {}, {});
        sim.dialoge.erwarte(msgBox(QStringLiteral("Wexa - Benutzer ändern"),
                                   QStringLiteral("Dieser Benutzername ist schon vergeben!"), vbExclamation,
                                   vbOK));
        EXPECT_FALSE(v.ändern());
    }
    EXPECT_EQ(liste(), QByteArray("maria|9E629C\r\notto\r\n"));
    EXPECT_EQ(programm->aktuellerBenutzer, QStringLiteral("maria"));
    // A refused rename leaves the list, the current user and the log untouched.
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(Umbenennen, auchHierGeltenDieNamensregeln) {
    // The name rules are checked before any password box, so none is queued here.
    neuerName(QStringLiteral("BenutzerListe"));
    sim.dialoge.erwarte(msgBox(QStringLiteral("Wexa - Benutzerfehler"),
                               QStringLiteral("Dieser Name ist verboten!"), vbCritical, vbOK));
    EXPECT_FALSE(v.ändern());
    neuerName(QStringLiteral("x|y"));
    sim.dialoge.erwarte(msgBox(QStringLiteral("Wexa - Name ungültig"),
                               QStringLiteral("Der Name enthält ungültige Zeichen. * und | sind verboten."),
                               vbOKOnly, vbOK));
    EXPECT_FALSE(v.ändern());
    // Empty input ends the rename with no box.
    neuerName(QString());
    EXPECT_FALSE(v.ändern());
    EXPECT_EQ(liste(), QByteArray("maria|9E629C\r\notto\r\n"));
}

TEST_F(Umbenennen, standardbenutzerLässtSichNichtUmbenennen) {
    // The computer name cannot be renamed; the refusal comes before the name box.
    programm->aktuellerBenutzer = sim.system.computer;
    sim.dialoge.erwarte(msgBox(QStringLiteral("Wexa - Benutzer ändern"),
                               QStringLiteral("Dies ist der Computername. Er kann nicht geändert werden."),
                               vbExclamation, vbOK));
    EXPECT_FALSE(v.ändern());
    // The rename button is off for the default user, too.
    EXPECT_FALSE(v.knöpfe(sim.system.computer).ändern);
}

TEST_F(Umbenennen, andernortsEntfernterBenutzerKommtWiederInDieListe) {
    // maria's line is gone, so the rename appends her new name instead of replacing a line.
    liste("otto\r\n");
    neuerName(QStringLiteral("marie"));
    passwortAnlegen(QStringLiteral("marie"), {}, {});
    EXPECT_TRUE(v.ändern());
    EXPECT_EQ(liste(), QByteArray("otto\r\nmarie\r\n"));
}

// --- deleting --------------------------------------------------------------

TEST_F(Benutzerverwaltung_, aktiverUndStandardbenutzerWerdenNichtGelöscht) {
    // Deleting is refused for the active user and the default user, before any password box.
    sim.dialoge.erwarte(msgBox(QStringLiteral("Wexa - Fatal Error"),
                               QStringLiteral("Der momentan aktive Benutzer kann nicht gelöscht werden!"),
                               vbExclamation, vbOK));
    EXPECT_FALSE(v.löschen(QStringLiteral("maria")));
    sim.dialoge.erwarte(msgBox(QStringLiteral("Wexa - Fatal Error"),
                               QStringLiteral("Dies ist der Computername. Er kann nicht gelöscht werden."),
                               vbExclamation, vbOK));
    EXPECT_FALSE(v.löschen(QStringLiteral("ARBEITSPLATZ")));
    EXPECT_EQ(liste(), QByteArray("maria|9E629C\r\notto\r\n"));
}

TEST_F(Benutzerverwaltung_, löschenMitPasswortUndBestätigung) {
    // otto is made the current user so that maria becomes deletable.
    programm->aktuellerBenutzer = QStringLiteral("otto");
    schreibe(QStringLiteral("Geloggt/maria.ini"), "Zuneigung= 9\r\n");
    schreibe(QStringLiteral("Geloggt/maria.txt"), "Hallo\r\n");
    const QString frage = QStringLiteral("Soll maria wirklich gelöscht werden?");

    // A wrong password, then giving up.
    passwortEingeben(QStringLiteral("maria"), QStringLiteral("abd"));
    passwortFalsch(vbNo);
    EXPECT_FALSE(v.löschen(QStringLiteral("maria")));
    // The right one, but not confirmed.
    passwortEingeben(QStringLiteral("maria"), QStringLiteral("abc"));
    sim.dialoge.erwarte(msgBox(QStringLiteral("Wexa - Benutzer entfernen"), frage, vbYesNo, vbNo));
    EXPECT_FALSE(v.löschen(QStringLiteral("maria")));
    EXPECT_EQ(liste(), QByteArray("maria|9E629C\r\notto\r\n"));
    EXPECT_TRUE(log().isEmpty());

    // Cancelled once, repeated, right, confirmed.
    passwortEingeben(QStringLiteral("maria"), QString());
    passwortFalsch(vbYes);
    passwortEingeben(QStringLiteral("maria"), QStringLiteral("abc"));
    sim.dialoge.erwarte(msgBox(QStringLiteral("Wexa - Benutzer entfernen"), frage, vbYesNo, vbYes));
    EXPECT_TRUE(v.löschen(QStringLiteral("maria")));
    EXPECT_EQ(liste(), QByteArray("otto\r\n"));
    // Deleting removes the list line and the settings file but leaves the .txt.
    EXPECT_FALSE(QFile::exists(datei(QStringLiteral("Geloggt/maria.ini"))));
    EXPECT_TRUE(QFile::exists(datei(QStringLiteral("Geloggt/maria.txt"))));
    // The log names the current user as the one who deleted.
    EXPECT_EQ(log(), QStringList{QStringLiteral("otto entfernte den Benutzer maria") + amUm});
}

TEST_F(Benutzerverwaltung_, löschenOhnePasswortFragtNurNach) {
    // otto has no password, so only the confirmation is asked.
    sim.dialoge.erwarte(msgBox(QStringLiteral("Wexa - Benutzer entfernen"),
                               QStringLiteral("Soll otto wirklich gelöscht werden?"), vbYesNo, vbYes));
    EXPECT_TRUE(v.löschen(QStringLiteral("otto")));
    EXPECT_EQ(liste(), QByteArray("maria|9E629C\r\n"));
}

// --- switching -------------------------------------------------------------

TEST_F(Benutzerverwaltung_, zumStandardbenutzerOhneFrage) {
    programm->einstellungen.zuneigung = 8;
    programm->tastenDiesesBenutzers = 42;
    programm->tastenDiesenLauf = 100;
    programm->letzteTasten = QStringLiteral("HALLO");

    // No box is queued: switching to the default user asks for nothing.
    ASSERT_TRUE(v.wechselnErlaubt(QStringLiteral("ARBEITSPLATZ")));
    v.wechseln(QStringLiteral("ARBEITSPLATZ"));

    EXPECT_EQ(programm->aktuellerBenutzer, QStringLiteral("ARBEITSPLATZ"));
    const QStringList l = log();
    ASSERT_EQ(l.size(), 2);
    // The key-count line has no time suffix; the switch line that follows does.
    EXPECT_EQ(l[0], QStringLiteral("maria drückte bis zum Wechsel 42 Tasten."));
    EXPECT_EQ(l[1], QStringLiteral("Benutzerwechsel von maria auf ARBEITSPLATZ") + amUm);
    // The previous user's settings were saved under its name; Letzter.ini
    // follows only at the next save.
    EXPECT_TRUE(zeilen(QStringLiteral("Geloggt/maria.ini")).contains(QStringLiteral("Zuneigung= 8")));
    EXPECT_EQ(lies(QStringLiteral("Letzter.ini")), QByteArray("maria\r\n"));
    // The per-user key display starts again; the run's count goes on.
    EXPECT_EQ(programm->tastenDiesesBenutzers, 0);
    EXPECT_EQ(programm->tastenDiesenLauf, 100);
    EXPECT_TRUE(programm->letzteTasten.isEmpty());
    EXPECT_EQ(programm->menü.texte.value(QStringLiteral("LetzteTasten")),
              QStringLiteral("Zuletzt gedrückte Tasten: (keine)"));
    EXPECT_EQ(programm->menü.BenutzersteuerungAnz, QStringLiteral("Benutzer 'ARBEITSPLATZ' wechseln"));
    // The tooltip is refreshed once per switch.
    EXPECT_EQ(form.toolTips, 1);
}

TEST_F(Benutzerverwaltung_, derNeueBenutzerBekommtSeineEinstellungen) {
    programm->aktuellerBenutzer = sim.system.computer;
    programm->einstellungen.zuneigung = 8;
    schreibe(QStringLiteral("Geloggt/otto.ini"), "Zuneigung= 3\r\nWeckTitel= Tee\r\n");
    ASSERT_TRUE(v.wechselnErlaubt(QStringLiteral("otto")));
    v.wechseln(QStringLiteral("otto"));
    // Coming from the default user, its settings are saved to Wexa.ini and otto's are loaded.
    EXPECT_EQ(programm->einstellungen.zuneigung, 3);
    EXPECT_TRUE(zeilen(QStringLiteral("Wexa.ini")).contains(QStringLiteral("Zuneigung= 8")));
    EXPECT_EQ(log().last(), QStringLiteral("Benutzerwechsel von ARBEITSPLATZ auf otto") + amUm);

    // A user without a settings file gets one from the defaults.
    programm->aktuellerBenutzer = QStringLiteral("maria");
    QFile::remove(datei(QStringLiteral("Geloggt/otto.ini")));
    // With no otto.ini, the switch writes a new one from the defaults, with the Benutzer key set.
    v.wechseln(QStringLiteral("otto"));
    EXPECT_TRUE(zeilen(QStringLiteral("Geloggt/otto.ini")).contains(QStringLiteral("Benutzer= otto")));
}

// Every price stays in the file it was set for: Wexa.ini keeps the default
// user's, a named user's own price stays in their file, and a user without
// one gets none written.
TEST_F(Benutzerverwaltung_, preiseBleibenBeiIhremBenutzer) {
    const QString standard = sim.system.computer;
    programm->aktuellerBenutzer = standard;
    schreibe(QStringLiteral("Wexa.ini"), "Preis= 27\r\n");
    // Loads Wexa.ini first, so the default user starts at price 27.
    ASSERT_TRUE(v.speicher().laden());
    schreibe(QStringLiteral("Geloggt/otto.ini"), "Preis= 35\r\nZuneigung= 3\r\n");
    schreibe(QStringLiteral("Geloggt/maria.ini"), "Zuneigung= 4\r\n");
    // Returns the value after "Preis= " (7 characters), or "-" when the file has no price line.
    const auto preisIn = [this](const QString& datei) {
        const QStringList z = zeilen(datei).filter(QRegularExpression(QStringLiteral("^Preis= ")));
        return z.isEmpty() ? QStringLiteral("-") : z.first().mid(7);
    };
    const auto prüfen = [&](const char* wer, float preis, const char* wexa, const char* otto,
                            const char* maria) {
        SCOPED_TRACE(wer);
        EXPECT_EQ(programm->aktuellerBenutzer, QString::fromUtf8(wer));
        EXPECT_FLOAT_EQ(programm->einstellungen.preis, preis);
        v.speicher().WriteIni(); // the ten-minute save, the menu's, the end's
        EXPECT_EQ(preisIn(QStringLiteral("Wexa.ini")), QString::fromUtf8(wexa));
        EXPECT_EQ(preisIn(QStringLiteral("Geloggt/otto.ini")), QString::fromUtf8(otto));
        EXPECT_EQ(preisIn(QStringLiteral("Geloggt/maria.ini")), QString::fromUtf8(maria));
    };

    v.wechseln(QStringLiteral("otto"));
    prüfen("otto", 35, "27", "35", "-");
    v.wechseln(QStringLiteral("maria"));
    // maria's file has no price, so she gets 20, and nothing is written to her file.
    prüfen("maria", 20, "27", "35", "-");
    v.wechseln(standard);
    prüfen("ARBEITSPLATZ", 27, "27", "35", "-");

    // A price maria sets in the menu becomes hers.
    v.wechseln(QStringLiteral("maria"));
    programm->einstellungen.preis = 22;
    // The flag marks the price as maria's own, and only then is it written to her file.
    programm->einstellungen.preisVomBenutzer = true;
    prüfen("maria", 22, "27", "35", "22");
    v.wechseln(standard);
    prüfen("ARBEITSPLATZ", 27, "27", "35", "22");
    // Changed while the default user is current, it reaches Wexa.ini on the next switch away.
    programm->einstellungen.preis = 29; // the default user changes its own
    v.wechseln(QStringLiteral("maria"));
    prüfen("maria", 22, "29", "35", "22");
    v.wechseln(QStringLiteral("otto"));
    prüfen("otto", 35, "29", "35", "22");
}

// After a switch the menu shows the new user's settings, whatever the
// previous user had.
TEST_F(Benutzerverwaltung_, nachDemWechselGeltenNurDieEinstellungenDesNeuen) {
    const struct {
        const char* datei;
        bool meldungen;
        bool letzteTasten;
        const char* beschriftung;
    } fälle[] = {
        {"Meldungen_an= Wahr\r\n", true, true, "Zuletzt gedrückte Tasten: (keine)"},
        {"Meldungen_an= Falsch\r\n", false, true, "Zuletzt gedrückte Tasten: (keine)"},
        {"Letzte_Tasten= Falsch\r\n", true, false, "Zuletzt gedrückte Tasten: [DEAKTIVIERT]"},
    };
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.datei);
        // maria had notifications off and her key display on, showing keys.
        programm->aktuellerBenutzer = QStringLiteral("maria");
        programm->meldungenAn = false;
        programm->menü.MeldungenAnz = false;
        programm->menü.LetzteTasten = true;
        // A leftover caption that the switch must replace in every case.
        form.menüBeschriften(QStringLiteral("LetzteTasten"),
                             QStringLiteral("Zuletzt gedrückte Tasten: GEHEIM"));
        schreibe(QStringLiteral("Geloggt/otto.ini"), f.datei);
        v.wechseln(QStringLiteral("otto"));
        EXPECT_EQ(programm->meldungenAn, f.meldungen);
        EXPECT_EQ(programm->menü.MeldungenAnz, f.meldungen);
        EXPECT_EQ(programm->menü.LetzteTasten, f.letzteTasten);
        EXPECT_EQ(programm->menü.texte.value(QStringLiteral("LetzteTasten")),
                  QString::fromUtf8(f.beschriftung));
    }
}

TEST_F(Benutzerverwaltung_, mitPasswortErstNachRichtigerEingabe) {
    programm->aktuellerBenutzer = QStringLiteral("otto");
    // Letter case counts, so "ABC" is wrong, and No refuses the switch.
    passwortEingeben(QStringLiteral("maria"), QStringLiteral("ABC"));
    passwortFalsch(vbNo);
    EXPECT_FALSE(v.wechselnErlaubt(QStringLiteral("maria")));
    // Yes after a wrong entry asks again, and the right one then allows the switch.
    passwortEingeben(QStringLiteral("maria"), QStringLiteral("x"));
    passwortFalsch(vbYes);
    passwortEingeben(QStringLiteral("maria"), QStringLiteral("abc"));
    EXPECT_TRUE(v.wechselnErlaubt(QStringLiteral("maria")));
    // A user without a password and nothing to do: no question at all.
    EXPECT_TRUE(v.wechselnErlaubt(QStringLiteral("ARBEITSPLATZ")));
    // The current user and an empty selection are refused without a box.
    EXPECT_FALSE(v.wechselnErlaubt(QStringLiteral("otto")));
    EXPECT_FALSE(v.wechselnErlaubt(QString()));
    programm->aktuellerBenutzer = QStringLiteral("maria");
    EXPECT_TRUE(v.wechselnErlaubt(QStringLiteral("otto")));
}

TEST_F(Benutzerverwaltung_, andernortsGelöschterBenutzerWirdNichtOhnePasswortBetreten) {
    // otto has been removed from the list, so he cannot be entered, even though he had no
    // password.
    liste("maria|9E629C\r\n");
    sim.dialoge.erwarte(msgBox(QStringLiteral("Wexa - Benutzer wechseln"),
                               QStringLiteral("Diesen Benutzer gibt es nicht mehr."), vbExclamation, vbOK));
    EXPECT_FALSE(v.wechselnErlaubt(QStringLiteral("otto")));
}

TEST_F(Benutzerverwaltung_, knöpfeNachAuswahl) {
    // Gets the switch, delete and rename buttons for a selection as one comparable tuple.
    const auto k = [&](const char* name) {
        const auto b = v.knöpfe(QString::fromLatin1(name));
        return std::tuple(b.wechseln, b.löschen, b.ändern);
    };
    // The current user may only be renamed; any other user may be switched to or deleted; an empty
    // selection enables nothing.
    EXPECT_EQ(k("maria"), std::tuple(false, false, true));
    EXPECT_EQ(k("otto"), std::tuple(true, true, false));
    EXPECT_EQ(k("ARBEITSPLATZ"), std::tuple(true, true, false));
    EXPECT_EQ(k(""), std::tuple(false, false, false));
}
