/*
 * Tests the chat window against a fixture that connects Chatfunktionen to the sim message service,
 * a scripted file chooser, a sim directory and a peer list kept in the fixture. Each test starts
 * with the window opened by running the "netsend" action. The tests then call click and timer
 * handlers directly. Outcomes are read back from the window's widgets and from what the sim
 * services recorded: messages sent, dialogs expected and shown, and form messages. The last test
 * checks the Senderate rule without any window.
 */
#include "support/Testform.h"
#include "support/Testumgebung.h"

#include "chat/Chatfunktionen.h"
#include "chat/Chatregeln.h"
#include "chat/NetsendFenster.h"
#include "chat/PcsFenster.h"
#include "chat/Popups.h"
#include "platform/sim/SimNachrichtendienst.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace wexa;
using namespace wexa::chat;
using namespace wexa::plattform;
using wexa::plattform::sim::inputBox;
using wexa::plattform::sim::msgBox;

namespace {

// Builds a received message from `von` to PC1 with a fixed timestamp, so the pop-up text the tests
// compare against is always the same.
Nachricht nachricht(const QString& von, const QString& text) {
    return {von, QStringLiteral("PC1"), text, QDateTime(QDate(2004, 3, 12), QTime(10, 11, 12))};
}

// Fixture for the chat tests. dienst, dateiwahl, verzeichnis and nachbarn are declared before form
// and chat, so they are constructed before chat's constructor receives them. The peer lambda reads
// nachbarn each time it is called, so a test can change nachbarn after setup and the next search
// will see the change.
class Chatumgebung : public test::Testumgebung {
protected:
    Chatumgebung()
        : form(*programm),
          chat(*programm, form, {dienst, dateiwahl, verzeichnis, [this] { return nachbarn; }}) {
        sim.uhr.setzen(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        // Cleared before the window opens because pop-ups are not caught while the program is
        // busy; popupsWerdenGefangen sets it back to true to show exactly that.
        programm->beschäftigt = false;
        programm->aktionen.ausführen(QStringLiteral("netsend"));
        // The pointer is kept for the whole test; schliessenVersteckt checks that hiding the
        // window keeps it and that a real close nulls it.
        f = chat.fenster();
    }
    void TearDown() override {
        // Entries the scripted file chooser added to its fehler list become test failures here,
        // before the base teardown runs.
        for (const QString& fehler : dateiwahl.fehler)
            ADD_FAILURE() << fehler.toStdString();
        test::Testumgebung::TearDown();
    }
    void tippen(const QString& ziel, const QString& text) {
        // Sets the combo's edit text rather than its index, so targets like " PC7 " reach the
        // window untrimmed and the window must trim them itself.
        f->PcListe->setEditText(ziel);
        f->SendeText->setPlainText(text);
    }
    void taste(int key, Qt::KeyboardModifiers mod) {
        // Sends a real key press to SendeText, so the window's own key handling decides between a
        // line break and sending, instead of Senden_Click being called.
        QKeyEvent k(QEvent::KeyPress, key, mod);
        QApplication::sendEvent(f->SendeText, &k);
    }

    sim::SimNachrichtendienst dienst;
    sim::SkriptDateiwahl dateiwahl;
    sim::SimVerzeichnis verzeichnis;
    QStringList nachbarn;
    test::Testform form;
    Chatfunktionen chat;
    netsendFenster* f = nullptr;
};

} // namespace

TEST_F(Chatumgebung, ladenZeigtFesteEintraegeUndDienst) {
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "net send - Steuerung (Chatter)");
    ASSERT_EQ(f->PcListe->count(), 3);
    // Index 2 is the separator line, which the window selects after loading its three fixed
    // entries.
    EXPECT_EQ(f->PcListe->itemText(2), "     ------------");
    EXPECT_EQ(f->PcListe->currentIndex(), 2);
    EXPECT_EQ(f->NdMeldung->text(), "Nachrichtendienst ist deaktiviert");
    EXPECT_TRUE(f->Timer1.isActive() && f->Timer2.isActive());
    EXPECT_FALSE(f->EmpfangsText->isEnabled());
    f->Abfangen->click();
    EXPECT_TRUE(f->EmpfangsText->isEnabled() && f->ListeSpeichern->isEnabled() &&
                f->ListeLöschen->isEnabled());
    // A status the window does not know is shown with its number, so 7 appears in the label text.
    dienst.status = 7;
    f->Timer2_Timer();
    EXPECT_EQ(f->NdMeldung->text(), "Nachrichtendienst ist zur Zeit seltsam... (Status: 7)");
}

TEST_F(Chatumgebung, sendenNurMitZielUndText) {
    // A fixed entry, or no text: nothing goes out.
    f->PcListe->setCurrentIndex(0);
    f->SendeText->setPlainText(QStringLiteral("hallo"));
    f->Senden_Click();
    f->PcListe->setCurrentIndex(2);
    f->Senden_Click();
    tippen(QStringLiteral("PC7"), QString());
    f->Senden_Click();
    EXPECT_TRUE(dienst.gesendet.isEmpty());
    sim.dialoge.erwarte(msgBox(QStringLiteral("Fatal Error"),
                               QStringLiteral("Erst Computer auswählen bzw. eintragen!"), vbOKOnly, vbOK));
    tippen(QString(), QStringLiteral("hallo"));
    f->Senden_Click();
    EXPECT_TRUE(dienst.gesendet.isEmpty());

    // Enter is a line break, Ctrl+Enter sends; the text stays selected.
    tippen(QStringLiteral(" PC7 "), QStringLiteral("x\"; rm -rf ~ #"));
    taste(Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(dienst.gesendet.isEmpty());
    tippen(QStringLiteral(" PC7 "), QStringLiteral("x\"; rm -rf ~ #"));
    taste(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(dienst.gesendet.size(), 1);
    EXPECT_EQ(dienst.gesendet[0].ziel, "PC7");
    EXPECT_EQ(dienst.gesendet[0].text, "x\"; rm -rf ~ #");
    EXPECT_TRUE(sim.starter.starts.isEmpty());
    EXPECT_EQ(f->SendeText->textCursor().selectedText(), "x\"; rm -rf ~ #");
    EXPECT_TRUE(form.meldungen.isEmpty());

    // Not delivered: said so, and the text is still there.
    dienst.zustellen = false;
    f->Senden_Click();
    EXPECT_EQ(form.meldungen, QStringList{"Nachricht an PC7|nicht zugestellt|4000"});
    EXPECT_EQ(f->SendeText->toPlainText(), "x\"; rm -rf ~ #");

    // A third message within five seconds is refused, later ones go.
    sim.dialoge.erwarte(
        msgBox(QStringLiteral("Spammer!"), QStringLiteral("Nicht so schnell!!!"), vbExclamation, vbOK));
    // All three sends happen at the same clock time: the first and the undelivered one count, so
    // the third falls within five seconds and is refused. After advancing the clock by 5000 ms the
    // next one goes out.
    f->Senden_Click();
    EXPECT_EQ(dienst.gesendet.size(), 2);
    sim.uhr.vorstellen(5000);
    f->Senden_Click();
    EXPECT_EQ(dienst.gesendet.size(), 3);
}

TEST_F(Chatumgebung, zielListe) {
    sim.dialoge.erwarte(inputBox(QStringLiteral("Opfer ausmachen"),
                                 QStringLiteral("Neuen Ziel-Computernamen, IP oder Netzwerk eingeben."),
                                 QString()));
    // Entry 1 asks for a new target; an empty answer adds nothing and leaves the three fixed
    // entries.
    f->PcListe_Click(1);
    EXPECT_EQ(f->PcListe->count(), 3);
    sim.dialoge.erwarte(inputBox(QStringLiteral("Opfer ausmachen"),
                                 QStringLiteral("Neuen Ziel-Computernamen, IP oder Netzwerk eingeben."),
                                 QStringLiteral("192.168.1.7")));
    f->PcListe_Click(1);
    ASSERT_EQ(f->PcListe->count(), 4);
    EXPECT_EQ(f->PcListe->currentText(), "192.168.1.7");

    const auto frage = [](int antwort) {
        return msgBox(QStringLiteral("Unklarheit aufgetreten"),
                      QStringLiteral("Soll die Liste der PC's gelöscht werden?"), vbYesNo | vbQuestion,
                      antwort);
    };
    sim.dialoge.erwarte(frage(vbNo));
    // Clicking the separator offers to clear the list. "No" keeps the added address; "yes" returns
    // to the fixed entries with the separator selected.
    f->PcListe_Click(2);
    EXPECT_EQ(f->PcListe->count(), 4);
    sim.dialoge.erwarte(frage(vbYes));
    f->PcListe_Click(2);
    EXPECT_EQ(f->PcListe->count(), 3);
    EXPECT_EQ(f->PcListe->currentIndex(), 2);
}

TEST_F(Chatumgebung, dienstSchalten) {
    f->NdMeldung_Click();
    EXPECT_EQ(f->NdMeldung->text(), "Nachrichtendienst ist aktiv");
    f->NdMeldung_Click();
    EXPECT_EQ(f->NdMeldung->text(), "Nachrichtendienst ist deaktiviert");
    // The failed start shows the error number and text from the service. dienst.starts then counts
    // two starts: the first successful one and this failed one.
    dienst.startFehlschlagen = true;
    sim.dialoge.erwarte(msgBox(QStringLiteral("Fehler beim Fuschen"),
                               QStringLiteral("Dienste-an/abschalt-Fehler: 98\r\nAddress already in use"),
                               vbCritical, vbOK));
    f->NdMeldung_Click();
    EXPECT_EQ(f->NdMeldung->text(), "Nachrichtendienst ist deaktiviert");
    EXPECT_EQ(dienst.starts, 2);
}

TEST_F(Chatumgebung, popupsWerdenGefangen) {
    dienst.empfangen(nachricht(QStringLiteral("PC7"), QStringLiteral("Hallo")));
    auto& popups = chat.popups();
    ASSERT_EQ(popups.offen(), 1);
    NachrichtPopup* p = popups.fenster().front();
    EXPECT_EQ(p->windowTitle(), "Nachrichtendienst ");
    EXPECT_EQ(p->textfeld()->textFormat(), Qt::PlainText);
    EXPECT_EQ(popupText(p->nachricht(), programm->gebietsschema),
              "Nachricht von PC7 an PC1 am 12.03.2004 10:11:12\r\n\r\nHallo");

    // Not catching: the pop-up stays.
    f->Timer1_Timer();
    EXPECT_EQ(popups.offen(), 1);
    // Nor while the program starts or ends.
    f->Abfangen->click();
    programm->beschäftigt = true;
    f->Timer1_Timer();
    EXPECT_EQ(popups.offen(), 1);
    programm->beschäftigt = false;
    f->Timer1_Timer();
    EXPECT_EQ(popups.offen(), 0);
    // Caught messages are stored as "sender:  text" and joined by a blank CRLF line; EmpfangsText
    // shows the same with LF only.
    EXPECT_EQ(f->empfangen(), "PC7:  Hallo");
    dienst.empfangen(nachricht(QStringLiteral("fe80::1"), QStringLiteral("<b>hi</b>")));
    f->Timer1_Timer();
    EXPECT_EQ(f->empfangen(), "PC7:  Hallo\r\n\r\nfe80::1:  <b>hi</b>");
    EXPECT_EQ(f->EmpfangsText->toPlainText(), "PC7:  Hallo\n\nfe80::1:  <b>hi</b>");

    // Ten at most are open; the rest wait their turn.
    f->Abfangen->click();
    // With catching off, twelve arrivals open ten windows and queue two. Closing one moves a
    // waiting message into a window, so ten stay open.
    for (int i = 0; i < 12; ++i)
        dienst.empfangen(nachricht(QStringLiteral("PC%1").arg(i), QStringLiteral("n")));
    EXPECT_EQ(popups.offen(), 10);
    EXPECT_EQ(popups.wartend(), 2);
    popups.fenster().front()->close();
    EXPECT_EQ(popups.offen(), 10);
    EXPECT_EQ(popups.wartend(), 1);
    f->Abfangen->click();
    for (int i = 0; i < 11; ++i)
        f->Timer1_Timer();
    EXPECT_EQ(popups.offen() + popups.wartend(), 0);
    EXPECT_TRUE(f->empfangen().endsWith("PC11:  n"));
    f->ListeLöschen->click();
    EXPECT_TRUE(f->empfangen().isEmpty());
}

TEST_F(Chatumgebung, listeSpeichern) {
    f->Abfangen->click();
    dienst.empfangen(nachricht(QStringLiteral("PC7"), QStringLiteral("Grüße")));
    f->Timer1_Timer();
    const QString filter = QStringLiteral("Textdateien (*.txt)");
    // One chooser answer per save attempt, in order: cancel, a new file, the same file again, and
    // a path in a folder that does not exist.
    dateiwahl.antworten = {QString(), datei(QStringLiteral("neu.txt")), datei(QStringLiteral("neu.txt")),
                           datei(QStringLiteral("fehlt/x.txt"))};
    f->ListeSpeichern_Click(); // cancelled
    EXPECT_FALSE(QFile::exists(datei(QStringLiteral("neu.txt"))));
    f->ListeSpeichern_Click();
    // The expected block is a separator, a blank line, the save time from the fixture clock, then
    // the list.
    const QByteArray block = "--------------------------\r\n\r\nvom 06.05.2024 07:08:09:\r\nPC7:  Gr\xfc\xdf"
                             "e\r\n";
    EXPECT_EQ(lies(QStringLiteral("neu.txt")), block);
    // Saving to an existing file announces that the list is appended, and the file then holds the
    // block twice.
    sim.dialoge.erwarte(msgBox(QStringLiteral("Wexa"),
                               QStringLiteral("Die Liste wird ans Ende der bestehenden Datei angehängt."),
                               vbOKOnly, vbOK));
    f->ListeSpeichern_Click();
    EXPECT_EQ(lies(QStringLiteral("neu.txt")), block + block);
    EXPECT_EQ(dateiwahl.fragen.front(), "Liste speichern unter...|" + ordner() + "|" + filter);

    // A folder that is not there: told so, and the list stays.
    auto fehler = msgBox(QStringLiteral("Wexa - Chatter - Liste speichern"), {}, vbCritical, vbOK);
    // Only the title is checked up front; the text is checked after the call by its prefix,
    // because the rest comes from the file error.
    fehler.textPrüfen = false;
    sim.dialoge.erwarte(fehler);
    f->ListeSpeichern_Click();
    EXPECT_TRUE(sim.dialoge.gezeigt().back().text.startsWith("x.txt kann nicht geschrieben werden."));
    // The list is not cleared by saving, whether the save worked or failed.
    EXPECT_EQ(f->empfangen(), "PC7:  Grüße");
}

TEST_F(Chatumgebung, schliessenVersteckt) {
    // An added target must survive hiding, shown by the count of four after reopening.
    f->PcListe->addItem(QStringLiteral("PC9"));
    f->close();
    EXPECT_EQ(chat.fenster(), f);
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->Timer1.isActive() || f->Timer2.isActive());
    programm->aktionen.ausführen(QStringLiteral("netsend"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Timer1.isActive() && f->Timer2.isActive());
    EXPECT_EQ(f->PcListe->count(), 4);

    // Under another name the window closes for good.
    sim.system.name = QStringLiteral("WexaBeta");
    f->close();
    // The window is deleted by a deferred delete, so the posted events must be processed before
    // chat.fenster() can be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(chat.fenster(), nullptr);
}

TEST_F(Chatumgebung, computerliste) {
    sim.system.computer = QStringLiteral("PC1");
    // Entry 0 opens the PCs window instead of acting as a target.
    f->PcListe_Click(0);
    netsendPCsFenster* pcs = chat.pcsFenster();
    ASSERT_NE(pcs, nullptr);
    EXPECT_EQ(pcs->windowTitle(), "PCs online:");

    // The local computer first, then the directory's names in its order,
    // then the chat peers on the LAN; the window waits meanwhile, and an
    // error keeps what was found.
    nachbarn = {QStringLiteral("pc9.local:5300")};
    // Two batches followed by an error. The results show the local computer first, then each batch
    // in order with duplicates kept, then the peers, and the error box after all of them.
    verzeichnis.stapel = {{QStringLiteral("ZETA"), QStringLiteral("ALPHA")}, {QStringLiteral("PC1")}};
    verzeichnis.fehler = Verzeichnisfehler{-1, QStringLiteral("Can't contact LDAP server")};
    pcs->PCsuche->click();
    // verzeichnis.antworten() delivers the queued answers, so until then the search counts as
    // running and the window stays disabled.
    EXPECT_TRUE(verzeichnis.läuft());
    EXPECT_FALSE(pcs->isEnabled());
    sim.dialoge.erwarte(msgBox(QStringLiteral("Fatal Error"),
                               QStringLiteral("Fehler beim Suchvorgang!\r-1 = Can't contact LDAP server"),
                               vbCritical, vbOK));
    verzeichnis.antworten();
    EXPECT_TRUE(pcs->isEnabled());
    QStringList liste;
    for (int i = 0; i < pcs->List1->count(); ++i)
        liste << pcs->List1->item(i)->text();
    EXPECT_EQ(liste, (QStringList{"PC1", "ZETA", "ALPHA", "PC1", "pc9.local:5300"}));

    // An empty directory: the local computer alone, no box.
    verzeichnis.stapel = {};
    verzeichnis.fehler.reset();
    nachbarn.clear();
    pcs->PCsuche_Click();
    verzeichnis.antworten();
    ASSERT_EQ(pcs->List1->count(), 1);

    // No selection: nothing. The local computer goes in like any name, and
    // a second time it may go out again.
    pcs->PCdazu_Click();
    EXPECT_EQ(f->PcListe->count(), 3);
    pcs->List1->setCurrentRow(0);
    pcs->PCdazu->click();
    ASSERT_EQ(f->PcListe->count(), 4);
    EXPECT_EQ(f->PcListe->currentText(), "PC1");
    const auto frage = [](int antwort) {
        return msgBox(QStringLiteral("Unklarheit aufgetreten"),
                      QStringLiteral("PC1 steht schon in der Liste. Soll es wieder entfernt werden?"),
                      vbYesNo | vbQuestion, antwort);
    };
    // Adding a name already in the target list asks whether to remove it; "no" keeps four entries,
    // "yes" removes it.
    sim.dialoge.erwarte(frage(vbNo));
    pcs->PCdazu_Click();
    EXPECT_EQ(f->PcListe->count(), 4);
    sim.dialoge.erwarte(frage(vbYes));
    pcs->PCdazu_Click();
    EXPECT_EQ(f->PcListe->count(), 3);

    // Closed while a search runs: the late answer goes nowhere.
    pcs->PCsuche_Click();
    // The window closes while the search still waits. The later antworten() call must not reach
    // the deleted window; the test passes only if it does not crash.
    pcs->Abbrechen_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(chat.pcsFenster(), nullptr);
    verzeichnis.antworten();
}

// A send is refused if it comes within 5000 ms of the allowed send two before it, and refused
// sends do not count. At 4999 the send two back was at 0, so it is refused. At 5999 the two before
// it are 1000 and 5000, and 5999 − 1000 = 4999, so it is refused. At 6000 the difference is 5000,
// so it is allowed.
TEST(Chatregeln, senderate) {
    Senderate r;
    EXPECT_TRUE(r.erlaubt(0));
    EXPECT_TRUE(r.erlaubt(1000));
    EXPECT_FALSE(r.erlaubt(4999));
    EXPECT_TRUE(r.erlaubt(5000));
    EXPECT_FALSE(r.erlaubt(5999));
    EXPECT_TRUE(r.erlaubt(6000));
}
