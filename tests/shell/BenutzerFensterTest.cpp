/*
 * Drives the user-management window through its public widgets and slots, with the simulated
 * dialog queue answering each prompt in order, and checks the list, selection, button states,
 * label colour, user file and log after each step. The fixture writes a two-user list file, makes
 * maria current and builds the window on a test form; the form's tooltip hook records the label
 * colour at the moment the tray is told of a switch. The last fixture checks that the main form
 * settles on a user at start-up and keeps at most one user window alive at a time.
 */
#include "shell/BenutzerFenster.h"
#include "core/Benutzer.h"
#include "core/Programm.h"
#include "shell/Menuefeld.h"
#include "support/Testform.h"
#include "support/Testumgebung.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>

using namespace wexa;
using namespace wexa::plattform;
using wexa::plattform::sim::inputBox;
using wexa::plattform::sim::msgBox;
using wexa::shell::BenutzerFenster;
using wexa::test::Testform;
using wexa::test::Testumgebung;

class BenutzerFensterTest : public Testumgebung {
protected:
    BenutzerFensterTest() : form(*programm) {
        QDir().mkpath(datei(QStringLiteral("Geloggt")));
        // Lines end in CR LF; maria's entry carries a field after the bar, otto's has none.
        schreibe(QStringLiteral("Geloggt/BenutzerListe.ini"), "maria|9E629C\r\notto\r\n");
        programm->aktuellerBenutzer = QStringLiteral("maria");
        // Clearing beschäftigt lets the window's timer refresh run; the timer test sets it to show
        // that the refresh is skipped.
        programm->beschäftigt = false;
        // Built only after the user file and the current user are set, because construction loads
        // and selects at once.
        fenster = std::make_unique<BenutzerFenster>(*programm, form);
        // Notes the label's colour when the tray is told about the new user,
        // which happens in the middle of the switch.
        form.beiToolTip = [this] {
            // Reads through fenster, which is assigned just above; the value is taken mid-switch,
            // before the label colour is set back.
            farbeBeimWechsel = fenster->lblBenutzer->palette().color(QPalette::WindowText);
        };
    }
    // Texts of all rows in display order, so whole lists can be compared.
    QStringList einträge() const {
        QStringList n;
        for (int i = 0; i < fenster->lstBenutzer->count(); ++i)
            n << fenster->lstBenutzer->item(i)->text();
        return n;
    }
    QString auswahl() const {
        const auto* e = fenster->lstBenutzer->currentItem();
        // An empty string stands for no current row.
        return e ? e->text() : QString();
    }
    // Enabled state of Wechseln, Löschen, Ändern.
    std::tuple<bool, bool, bool> knöpfe() const {
        return {fenster->btnWechseln->isEnabled(), fenster->btnLöschen->isEnabled(),
                fenster->btnÄndern->isEnabled()};
    }
    // Sends the key straight to the list widget, so the current row and the button state change
    // the same way keyboard navigation would change them.
    void taste(Qt::Key k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(fenster->lstBenutzer, &e);
    }

    Testform form;
    std::unique_ptr<BenutzerFenster> fenster;
    QColor farbeBeimWechsel;
};

// With the current user selected, only Ändern is enabled.
TEST_F(BenutzerFensterTest, beimLadenIstDerAktuelleBenutzerGewählt) {
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("Wexa - Benutzersteuerung"));
    EXPECT_EQ(fenster->rahmenAktuell->title(), QStringLiteral("Aktueller Benutzer:"));
    EXPECT_EQ(fenster->rahmenListe->title(), QStringLiteral("Benutzerliste:"));
    EXPECT_EQ(fenster->btnHinzufügen->text(), QStringLiteral("Benutzer hinzufügen"));
    EXPECT_EQ(fenster->btnÄndern->text(), QStringLiteral("Namen/Passwort ändern"));
    EXPECT_EQ(fenster->btnLöschen->text(), QStringLiteral("Benutzer löschen"));
    EXPECT_EQ(fenster->btnWechseln->text(), QStringLiteral("Benutzer wechseln"));
    EXPECT_EQ(fenster->btnSchließen->text(), QStringLiteral("Schließen"));
    // The window refreshes itself every 30 s, and the timer is already running after construction.
    EXPECT_EQ(fenster->Timer1.interval(), 30000);
    EXPECT_TRUE(fenster->Timer1.isActive());

    EXPECT_EQ(fenster->lblBenutzer->text(), QStringLiteral("maria"));
    // The file's users appear in file order, then the ARBEITSPLATZ entry.
    EXPECT_EQ(einträge(),
              (QStringList{QStringLiteral("maria"), QStringLiteral("otto"), QStringLiteral("ARBEITSPLATZ")}));
    EXPECT_EQ(auswahl(), QStringLiteral("maria"));
    EXPECT_EQ(knöpfe(), std::tuple(false, false, true));
}

TEST_F(BenutzerFensterTest, tastenUndKlicksSchaltenDieKnöpfe) {
    // Moving to otto, who is not current, enables switching and deleting and disables Ändern;
    // moving back restores the start state.
    taste(Qt::Key_Down);
    EXPECT_EQ(auswahl(), QStringLiteral("otto"));
    EXPECT_EQ(knöpfe(), std::tuple(true, true, false));
    taste(Qt::Key_Up);
    EXPECT_EQ(knöpfe(), std::tuple(false, false, true));
    // ARBEITSPLATZ is treated like any other non-current user for the buttons.
    fenster->lstBenutzer->setCurrentRow(2);
    EXPECT_EQ(knöpfe(), std::tuple(true, true, false));
}

TEST_F(BenutzerFensterTest, doppelklickWechseltMitPasswort) {
    // Makes otto current and reloads, so maria becomes a switch target and the reload selects
    // otto.
    programm->aktuellerBenutzer = QStringLiteral("otto");
    fenster->BenutzerlisteLaden();
    // The prompt names the target user; the answer abc is accepted for maria's stored entry.
    sim.dialoge.erwarte(inputBox(QStringLiteral("Wexa - Benutzerpasswort eingeben"),
                                 QStringLiteral("Bitte das Passwort für maria eingeben."),
                                 QStringLiteral("abc"), true));
    // A double click selects with its first click.
    fenster->lstBenutzer->setCurrentRow(0);
    Q_EMIT fenster->lstBenutzer->itemDoubleClicked(fenster->lstBenutzer->item(0));

    EXPECT_EQ(programm->aktuellerBenutzer, QStringLiteral("maria"));
    EXPECT_EQ(fenster->lblBenutzer->text(), QStringLiteral("maria"));
    // The label is red while the switch is announced and black again once it has completed.
    EXPECT_EQ(farbeBeimWechsel, QColor(Qt::red));
    EXPECT_EQ(fenster->lblBenutzer->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(knöpfe(), std::tuple(false, false, true));
    // The switch appends a line naming the old and new user with the simulated clock's date and
    // time.
    EXPECT_TRUE(
        zeilen(QStringLiteral("WexaLogger.txt"))
            .contains(QStringLiteral("Benutzerwechsel von otto auf maria am 02.03.2026 um 09:00:00 Uhr.")));
}

TEST_F(BenutzerFensterTest, abgebrochenerWechselLässtAllesStehen) {
    programm->aktuellerBenutzer = QStringLiteral("otto");
    fenster->BenutzerlisteLaden();
    fenster->lstBenutzer->setCurrentRow(0);
    // The rejected input leads to a yes/no retry box; answering No gives up the switch.
    sim.dialoge.erwarte(inputBox(QStringLiteral("Wexa - Benutzerpasswort eingeben"),
                                 QStringLiteral("Bitte das Passwort für maria eingeben."),
                                 QStringLiteral("falsch"), true));
    sim.dialoge.erwarte(
        msgBox(QStringLiteral("Wexa - Passwortproblem"),
               QStringLiteral("Das eingegebene Passwort ist nicht korrekt!\r\rDie Eingabe wiederholen?"),
               vbYesNo, vbNo));
    fenster->btnWechseln->click();
    EXPECT_EQ(programm->aktuellerBenutzer, QStringLiteral("otto"));
    // A switch that is given up writes no log file at all.
    EXPECT_FALSE(QFile::exists(datei(QStringLiteral("WexaLogger.txt"))));
}

TEST_F(BenutzerFensterTest, hinzufügenUndLöschenErneuernDieListe) {
    // Adding asks for the name, then for an optional password; an empty password only brings an
    // information box, and the user is still added.
    sim.dialoge.erwarte(
        inputBox(QStringLiteral("Wexa - Benutzer hinzufügen"),
                 QStringLiteral("Bitte den neuen Benutzernamen eingeben.\rKeine Sonderzeichen verwenden!"),
                 QStringLiteral("paul")));
    sim.dialoge.erwarte(inputBox(QStringLiteral("Wexa - Passwort anlegen"),
                                 QStringLiteral("Bitte evtl. ein Passwort für paul festlegen."), QString(),
                                 true));
    sim.dialoge.erwarte(msgBox(QStringLiteral("Wexa - Kein Passwort"),
                               QStringLiteral("Es wurde kein Passwort vergeben!"), vbInformation, vbOK));
    fenster->btnHinzufügen->click();
    // The new name goes before ARBEITSPLATZ, which stays last.
    EXPECT_EQ(einträge(), (QStringList{QStringLiteral("maria"), QStringLiteral("otto"),
                                       QStringLiteral("paul"), QStringLiteral("ARBEITSPLATZ")}));

    fenster->lstBenutzer->setCurrentRow(1);
    // Deleting asks for confirmation by name, and Yes removes otto.
    sim.dialoge.erwarte(msgBox(QStringLiteral("Wexa - Benutzer entfernen"),
                               QStringLiteral("Soll otto wirklich gelöscht werden?"), vbYesNo, vbYes));
    fenster->btnLöschen->click();
    EXPECT_EQ(einträge(),
              (QStringList{QStringLiteral("maria"), QStringLiteral("paul"), QStringLiteral("ARBEITSPLATZ")}));
    // After the delete the selection returns to the current user rather than to a neighbouring
    // row.
    EXPECT_EQ(auswahl(), QStringLiteral("maria"));
}

TEST_F(BenutzerFensterTest, umbenennenZeigtDenNeuenNamen) {
    // Ändern renames the current user and asks for a new name, a password and its repetition;
    // matching inputs are taken.
    sim.dialoge.erwarte(inputBox(QStringLiteral("Wexa - Benutzer ändern"),
                                 QStringLiteral("Bitte den gewünschten Benutzernamen eingeben."),
                                 QStringLiteral("marie")));
    sim.dialoge.erwarte(inputBox(QStringLiteral("Wexa - Passwort anlegen"),
                                 QStringLiteral("Bitte evtl. ein Passwort für marie festlegen."),
                                 QStringLiteral("abc"), true));
    sim.dialoge.erwarte(inputBox(QStringLiteral("Wexa - Passwort anlegen"),
                                 QStringLiteral("Nun das Passwort für marie sicherheitshalber wiederholen."),
                                 QStringLiteral("abc"), true));
    fenster->btnÄndern->click();
    EXPECT_EQ(fenster->lblBenutzer->text(), QStringLiteral("marie"));
    EXPECT_EQ(einträge(),
              (QStringList{QStringLiteral("marie"), QStringLiteral("otto"), QStringLiteral("ARBEITSPLATZ")}));
    EXPECT_EQ(auswahl(), QStringLiteral("marie"));
    // Only maria's line changes, and entering abc yields the same field after the bar that maria
    // had, so the password the switch test accepts is kept.
    EXPECT_EQ(lies(QStringLiteral("Geloggt/BenutzerListe.ini")), QByteArray("marie|9E629C\r\notto\r\n"));
}

TEST_F(BenutzerFensterTest, timerLiestDieListeNeuUndBehältDieZeile) {
    // Selects otto in row 1 before the file gains a third user.
    fenster->lstBenutzer->setCurrentRow(1);
    schreibe(QStringLiteral("Geloggt/BenutzerListe.ini"), "maria|9E629C\r\notto\r\nrita\r\n");
    programm->beschäftigt = true;
    fenster->Timer1_Timer();
    EXPECT_EQ(einträge().size(), 3); // nothing while start-up or shut-down runs
    programm->beschäftigt = false;
    fenster->Timer1_Timer();
    EXPECT_EQ(einträge(), (QStringList{QStringLiteral("maria"), QStringLiteral("otto"),
                                       QStringLiteral("rita"), QStringLiteral("ARBEITSPLATZ")}));
    // After the refresh, row 1 is still current and the buttons match that selection.
    EXPECT_EQ(fenster->lstBenutzer->currentRow(), 1);
    EXPECT_EQ(knöpfe(), std::tuple(true, true, false));
}

TEST_F(BenutzerFensterTest, schließenSchließtDasFenster) {
    fenster->show();
    // Schließen hides the window.
    fenster->btnSchließen->click();
    EXPECT_FALSE(fenster->isVisible());
}

// The main form decides the user at start-up and opens one user window.
class MenüfeldBenutzer : public Testumgebung {};

TEST_F(MenüfeldBenutzer, ermittelnUndFensterZeigen) {
    QDir().mkpath(datei(QStringLiteral("Geloggt")));
    schreibe(QStringLiteral("Geloggt/BenutzerListe.ini"), "maria\r\n");
    // With maria in both the list and Letzter.ini, benutzerErmitteln settles on maria.
    schreibe(QStringLiteral("Letzter.ini"), "maria\r\n");
    wexa::shell::Menüfeld menüfeld(*programm);
    benutzerErmitteln(*programm);
    EXPECT_EQ(programm->aktuellerBenutzer, QStringLiteral("maria"));

    menüfeld.BenutzerFensterZeigen();
    // QPointer turns null once the window is deleted, and the second half of the test relies on
    // that.
    QPointer<BenutzerFenster> erstes = menüfeld.benutzerFenster();
    ASSERT_TRUE(erstes);
    EXPECT_TRUE(erstes->isVisible());
    EXPECT_EQ(erstes->lblBenutzer->text(), QStringLiteral("maria"));
    // A second call while the window exists reuses it instead of building another.
    menüfeld.BenutzerFensterZeigen();
    EXPECT_EQ(menüfeld.benutzerFenster(), erstes.data());

    // Closing unloads it; the next call builds a fresh one.
    erstes->btnSchließen->click();
    // Closing only schedules the deletion; delivering the deferred-delete events here destroys the
    // window, so the null check that follows can pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(erstes.isNull());
    menüfeld.BenutzerFensterZeigen();
    EXPECT_TRUE(menüfeld.benutzerFenster());
}
