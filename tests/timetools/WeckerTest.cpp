/*
 * Tests the alarm clock: setting it through the hour and minute boxes and OKButton_Click, firing
 * on Timer2 ticks at chosen moments, rejecting bad input, the shutdown option, mode changes
 * through menu actions, the preset QMT reminders checked by erinnerungenPrüfen, and the WECK*
 * settings across a save and a fresh start. Each tick first sets the clock with amTag and then
 * calls the handler directly. A tick counts as an alarm when ton.töne rises. Every expected box
 * has to be queued with erwarteBox before the call that shows it. The shutdown callback only
 * records the requested delays.
 */
#include "Zeitumgebung.h"

#include "core/Einstellungen.h"
#include "timetools/Wecker.h"

using namespace wexa;
using namespace wexa::zeit;
using namespace wexa::plattform;
using wexa::test::Zeitumgebung;

namespace {
const QString fatal = QStringLiteral("Fatal Error");
}

class WeckerTest : public Zeitumgebung {
protected:
    // The shutdown callback appends each requested delay to runterfahren, so a test can check
    // whether shutdown was asked for and with which delay.
    WeckerTest() : wecker(*programm, form, ton, [this](float v) { runterfahren << v; }) {}

    // The texts go in as the user would type them, and OKButton_Click reads and checks them and
    // then reports the outcome.
    Wecker::Ergebnis stellen(const QString& stunden, const QString& minuten) {
        programm->einstellungen.weckStdBox = stunden;
        programm->einstellungen.weckMinBox = minuten;
        return wecker.OKButton_Click();
    }
    // One alarm tick at the given moment; true when it went off.
    bool tickUm(int tag, int h, int m, int s, int ms = 0) {
        const int vorher = ton.töne;
        amTag(tag, h, m, s, ms);
        wecker.Timer2_Timer();
        return ton.töne > vorher;
    }
    // The expected box is the message, a '\r', the time as HH:MM and " Uhr!", shown as OK-only and
    // system-modal.
    void erwarteAlarm(const QString& uhrzeit, const QString& titel = QStringLiteral("PAUSE!!"),
                      const QString& text = QStringLiteral("Guck mal auf die Uhr!")) {
        erwarteBox(titel, text + QLatin1Char('\r') + uhrzeit + QStringLiteral(" Uhr!"),
                   vbOKOnly | vbSystemModal);
    }
    // The menu state of a user-set alarm: WeckEinstell on, with both WeckDeaktivieren and VorQMT
    // off.
    bool modusUser() const {
        const auto& m = programm->menü;
        return m.WeckEinstell && !m.WeckDeaktivieren && !m.VorQMT;
    }

    Wecker wecker;
    QList<float> runterfahren;
};

// Armed for 8:05 with a 500 ms timer, the alarm stays quiet at 8:04:59.5, fires at 8:05:00 and
// then stays quiet for the rest of that minute.
TEST_F(WeckerTest, achtUhrFünfGehtEinmalInSeinerMinuteLosUndAmNächstenTagWieder) {
    ASSERT_EQ(stellen("8", "5"), Wecker::Ergebnis::Scharf);
    EXPECT_TRUE(wecker.scharf());
    EXPECT_EQ(wecker.Timer2.interval(), 500);
    EXPECT_TRUE(modusUser());
    EXPECT_EQ(programm->einstellungen.weckStd, 8);
    EXPECT_EQ(programm->einstellungen.weckMin, 5);

    EXPECT_FALSE(tickUm(2, 8, 4, 59, 500));
    erwarteAlarm("08:05");
    EXPECT_TRUE(tickUm(2, 8, 5, 0));
    // One alarm raises the tone count by two.
    EXPECT_EQ(ton.töne, 2);
    for (int s = 1; s < 60; s += 7)
        EXPECT_FALSE(tickUm(2, 8, 5, s));
    EXPECT_FALSE(tickUm(2, 8, 6, 0));
    EXPECT_FALSE(tickUm(2, 8, 6, 0, 500));
    // Once 8:05 has passed, the fired flag is cleared, so on the next day the alarm fires at any
    // second of 8:05, here :20.
    EXPECT_FALSE(wecker.ausgelöst());
    erwarteAlarm("08:05");
    EXPECT_TRUE(tickUm(3, 8, 5, 20));
    EXPECT_TRUE(runterfahren.isEmpty());
}

// A tick that jumps from 11:58:59.9 straight to 12:00:00 still fires, and the box shows the time
// it fired (12:00), not the set time. Setting 23:59 again while armed is accepted. The alarm fires
// on the last tick of the day and not at 0:00:00.5 the next day.
TEST_F(WeckerTest, minute59UndDasEndeDesTages) {
    ASSERT_EQ(stellen("11", "59"), Wecker::Ergebnis::Scharf);
    EXPECT_FALSE(tickUm(2, 11, 58, 59, 900));
    erwarteAlarm("12:00");
    EXPECT_TRUE(tickUm(2, 12, 0, 0));
    ASSERT_EQ(stellen("23", "59"), Wecker::Ergebnis::Scharf);
    erwarteAlarm("23:59");
    EXPECT_TRUE(tickUm(2, 23, 59, 59, 900));
    EXPECT_FALSE(tickUm(3, 0, 0, 0, 500));
}

// Out-of-range, non-numeric and empty hours, and out-of-range or non-numeric minutes, each show a
// critical box that quotes the rejected text after '\r' and return their own result.
TEST_F(WeckerTest, falscheStundenUndMinutenWerdenAbgewiesenUndDerAlteWeckerBleibt) {
    ASSERT_EQ(stellen("7", "30"), Wecker::Ergebnis::Scharf);
    struct Fall {
        const char* stunden;
        const char* minuten;
        Wecker::Ergebnis ergebnis;
        const char* text;
    };
    const Fall fälle[] = {
        {"24", "00", Wecker::Ergebnis::StundenFalsch, "Stundenangabe überprüfen!\r24 zählt nicht!"},
        {"x", "00", Wecker::Ergebnis::StundenFalsch, "Stundenangabe überprüfen!\rx zählt nicht!"},
        {"", "00", Wecker::Ergebnis::StundenFalsch, "Stundenangabe überprüfen!\r zählt nicht!"},
        {"-1", "00", Wecker::Ergebnis::StundenFalsch, "Stundenangabe überprüfen!\r-1 zählt nicht!"},
        {"9", "60", Wecker::Ergebnis::MinutenFalsch, "Minutenangabe überprüfen!\r60 zählt nicht!"},
        {"9", "ab", Wecker::Ergebnis::MinutenFalsch, "Minutenangabe überprüfen!\rab zählt nicht!"},
    };
    for (const Fall& f : fälle) {
        erwarteBox(fatal, QString::fromUtf8(f.text), vbCritical);
        EXPECT_EQ(stellen(QString::fromUtf8(f.stunden), QString::fromUtf8(f.minuten)), f.ergebnis) << f.text;
    }
    // A refused correction leaves the armed alarm whole.
    EXPECT_TRUE(wecker.scharf());
    // Rejected input never reaches weckStd and weckMin, so the 7:30 alarm still fires.
    EXPECT_EQ(programm->einstellungen.weckStd, 7);
    EXPECT_EQ(programm->einstellungen.weckMin, 30);
    erwarteAlarm("07:30");
    EXPECT_TRUE(tickUm(2, 7, 30, 10));
}

// An unreadable delay "x" is reset to "1", refuses to arm and sets WeckDeaktivieren. "05" is
// stored back as "5", and the delay in seconds is 5 × 60 = 300.
TEST_F(WeckerTest, verzögerungXSetztEinsUndSchärftNicht) {
    wecker.RMinEinstell = "x";
    EXPECT_EQ(stellen("8", "5"), Wecker::Ergebnis::VerzögerungFalsch);
    EXPECT_EQ(wecker.RMinEinstell, "1");
    EXPECT_FALSE(wecker.scharf());
    EXPECT_TRUE(programm->menü.WeckDeaktivieren);
    wecker.RMinEinstell = "05";
    EXPECT_EQ(wecker.OKButton_Click(), Wecker::Ergebnis::Scharf);
    EXPECT_EQ(wecker.RMinEinstell, "5");
    EXPECT_EQ(wecker.runterfahrVerzögerung(), 300.0f);
}

// Both a \r and a \n end the text, and the settings keep only what comes before the first line
// break.
TEST_F(WeckerTest, zeilenumbruchInTitelUndMeldungWirdAbgeschnitten) {
    programm->einstellungen.weckMeldung = "Kaffee!\rund noch mehr";
    programm->einstellungen.weckTitel = "Pause\nlang";
    ASSERT_EQ(stellen("10", "0"), Wecker::Ergebnis::Scharf);
    EXPECT_EQ(programm->einstellungen.weckMeldung, "Kaffee!");
    EXPECT_EQ(programm->einstellungen.weckTitel, "Pause");
    erwarteAlarm("10:00", "Pause", "Kaffee!");
    EXPECT_TRUE(tickUm(2, 10, 0, 30));
}

// With delay "0", the firing tick asks for shutdown before the alarm box blocks: währendBox runs
// while the box is open and already sees {0}.
TEST_F(WeckerTest, herunterfahrenNachDemWeckenMitNullMinuten) {
    wecker.WeckRunterfahrenCheck = true;
    wecker.RMinEinstell = "0";
    ASSERT_EQ(stellen("9", "1"), Wecker::Ergebnis::Scharf);
    // The shut-down window is open before the alarm box waits for its OK.
    sim.dialoge.währendBox = [this] { EXPECT_EQ(runterfahren, QList<float>{0.0f}); };
    erwarteAlarm("09:01");
    EXPECT_TRUE(tickUm(2, 9, 1, 0));
    EXPECT_EQ(runterfahren, QList<float>{0.0f});
}

// Switching to the VorQMT preset by both the action and its click handler disarms the user alarm
// but keeps a custom title. Deactivating then clears both boxes, restores the default title and
// message, unticks shutdown and resets the delay to "1", while weckStd and weckMin keep 8 and 5.
TEST_F(WeckerTest, einModusWechselHältDenWeckerAnUndDeaktivierenSetztDasFensterZurück) {
    auto& e = programm->einstellungen;
    e.weckTitel = "Eigen";
    wecker.WeckRunterfahrenCheck = true;
    wecker.RMinEinstell = "3";
    ASSERT_EQ(stellen("8", "5"), Wecker::Ergebnis::Scharf);
    programm->aktionen.ausführen(QStringLiteral("VorQMT"));
    wecker.VorQMT_Click();
    EXPECT_FALSE(wecker.scharf());
    EXPECT_EQ(e.weckTitel, "Eigen");
    programm->aktionen.ausführen(QStringLiteral("WeckDeaktivieren"));
    wecker.WeckDeaktivieren_Click();
    EXPECT_EQ(e.weckStdBox, "");
    EXPECT_EQ(e.weckMinBox, "");
    EXPECT_EQ(e.weckTitel, "PAUSE!!");
    EXPECT_EQ(e.weckMeldung, "Guck mal auf die Uhr!");
    EXPECT_FALSE(wecker.WeckRunterfahrenCheck);
    EXPECT_EQ(wecker.RMinEinstell, "1");
    EXPECT_EQ(e.weckStd, 8);
    EXPECT_EQ(e.weckMin, 5);
    EXPECT_TRUE(programm->menü.WeckDeaktivieren);
}

TEST_F(WeckerTest, weckZeitenZeigtDieVoreinstellung) {
    erwarteBox("Wecker Voreinstellung",
               "'7. Wecker 'Feierabendscan'\rQMT:         8:30-8:45;  12:00-12:30;  16:00-20:00 Uhr\r"
               "               Freitags ist 14:45-20:00 Uhr Feierabend.",
               vbInformation);
    wecker.WeckZeiten_Click();
}

// The preset schedule on the status tick.
class VoreinstellungTest : public WeckerTest {
protected:
    // Every test in this group starts in the preset mode.
    VoreinstellungTest() { programm->aktionen.ausführen(QStringLiteral("VorQMT")); }
    // One status tick; the title of the reminder it gave, or empty.
    QString tickUm(int tag, int h, int m, int s = 0) {
        amTag(tag, h, m, s);
        const auto vorher = sim.dialoge.gezeigt().size();
        wecker.erinnerungenPrüfen();
        if (sim.dialoge.gezeigt().size() == vorher) return {};
        return sim.dialoge.gezeigt().last().titel;
    }
    void erwarteErinnerung(const char* titel, const char* text) {
        erwarteBox(QString::fromUtf8(titel), QString::fromUtf8(text), vbOKOnly);
    }
};

// Day 5 is a Thursday (day 2 is a Monday). Each reminder comes once within its window: breakfast
// at 8:30, lunch at 12:10, closing time at 16:00. On Friday (day 6) all of them come again, and
// closing time is moved to 15:00.
TEST_F(VoreinstellungTest, einArbeitstagMitJederErinnerungEinmal) {
    EXPECT_EQ(tickUm(5, 8, 29, 59), "");
    erwarteErinnerung("PAUSE!!", "Frühstücken gehen!");
    EXPECT_EQ(tickUm(5, 8, 30, 0), "PAUSE!!");
    EXPECT_EQ(ton.töne, 1);
    EXPECT_EQ(tickUm(5, 8, 45, 0), "");
    erwarteErinnerung("PAUSE!!", "Mittag essen gehen!");
    EXPECT_EQ(tickUm(5, 12, 10, 0), "PAUSE!!");
    EXPECT_EQ(tickUm(5, 12, 30, 0), "");
    // Thursday: nothing at 15:00, closing time from 16:00.
    EXPECT_EQ(tickUm(5, 15, 0, 0), "");
    erwarteErinnerung("FEIERABEND!!", "Los, Feierabend!");
    EXPECT_EQ(tickUm(5, 16, 0, 0), "FEIERABEND!!");
    EXPECT_EQ(tickUm(5, 19, 0, 0), "");
    // Friday: the breakfast of the next day comes again, closing time early.
    erwarteErinnerung("PAUSE!!", "Frühstücken gehen!");
    EXPECT_EQ(tickUm(6, 8, 40, 0), "PAUSE!!");
    erwarteErinnerung("PAUSE!!", "Mittag essen gehen!");
    EXPECT_EQ(tickUm(6, 12, 0, 0), "PAUSE!!");
    erwarteErinnerung("FREITAG-FEIERABEND!!", "Los, Feierabend, und das zum Freitag!");
    EXPECT_EQ(tickUm(6, 15, 0, 0), "FREITAG-FEIERABEND!!");
    EXPECT_EQ(tickUm(6, 16, 0, 0), "");
}

// 20:00:00 is still closing time and 20:00:01 is not. Turning the preset off and on again, or
// arming a user alarm in between, clears the given reminders, so closing time repeats within the
// same minute.
TEST_F(VoreinstellungTest, nachZwanzigUhrKeinFeierabendUndAusUndWiederAnWiederholt) {
    EXPECT_EQ(tickUm(5, 20, 0, 1), "");
    erwarteErinnerung("FEIERABEND!!", "Los, Feierabend!");
    EXPECT_EQ(tickUm(5, 20, 0, 0), "FEIERABEND!!");
    programm->aktionen.ausführen(QStringLiteral("WeckDeaktivieren"));
    wecker.WeckDeaktivieren_Click();
    EXPECT_EQ(tickUm(5, 19, 59, 0), "");
    programm->aktionen.ausführen(QStringLiteral("VorQMT"));
    erwarteErinnerung("FEIERABEND!!", "Los, Feierabend!");
    EXPECT_EQ(tickUm(5, 19, 59, 1), "FEIERABEND!!");
    // A user alarm clears the reminders as well.
    programm->aktionen.ausführen(QStringLiteral("Wecker_an"));
    EXPECT_EQ(tickUm(5, 19, 59, 2), "");
    programm->aktionen.ausführen(QStringLiteral("VorQMT"));
    erwarteErinnerung("FEIERABEND!!", "Los, Feierabend!");
    EXPECT_EQ(tickUm(5, 19, 59, 3), "FEIERABEND!!");
}

TEST_F(VoreinstellungTest, flagGesetztBevorDieBoxWartet) {
    // A tick that arrives while the box is open must stay quiet.
    sim.dialoge.währendBox = [this] {
        sim.dialoge.währendBox = nullptr;
        wecker.erinnerungenPrüfen();
    };
    erwarteErinnerung("PAUSE!!", "Frühstücken gehen!");
    tickUm(2, 8, 31, 0);
    EXPECT_EQ(sim.dialoge.gezeigt().size(), 1);
}

// The WECK* keys through a save and a fresh start.
class WeckerNeustartTest : public Zeitumgebung {};

// WriteIni stores keys as "Key= value" with Wahr/Falsch for booleans. A new Programm on the same
// folder loads the boxes zero-padded ("08", "05"), with the alarm armed in the user menu state.
TEST_F(WeckerNeustartTest, gestellterWeckerÜberlebtDenNeustart) {
    programm->aktuellerBenutzer = sim.system.computer;
    {
        zeit::Zeitfunktionen zeit(*programm, form, dienste(), [] {});
        auto& e = programm->einstellungen;
        e.weckStdBox = "8";
        e.weckMinBox = "5";
        e.weckTitel = "Weck!";
        ASSERT_EQ(zeit.wecker().OKButton_Click(), Wecker::Ergebnis::Scharf);
        Einstellungsspeicher(*programm).WriteIni();
    }
    const QStringList ini = zeilen("Wexa.ini");
    for (const char* zeile :
         {"WeckStd= 8", "WeckMin= 5", "Wecker_an= Wahr", "WeckTitel= Weck!", "WeckerQMT= Falsch"})
        EXPECT_TRUE(ini.contains(QString::fromUtf8(zeile))) << zeile;

    Programm neu(sim.plattform(), ordner());
    neu.beschäftigt = false;
    test::Testform neueForm(neu);
    // The time functions exist before laden runs, and the loaded values arm their alarm.
    zeit::Zeitfunktionen zeit(neu, neueForm, dienste(), [] {});
    ASSERT_TRUE(Einstellungsspeicher(neu).laden());
    EXPECT_EQ(neu.einstellungen.weckStdBox, "08");
    EXPECT_EQ(neu.einstellungen.weckMinBox, "05");
    EXPECT_EQ(neu.einstellungen.weckTitel, "Weck!");
    EXPECT_TRUE(zeit.wecker().scharf());
    EXPECT_TRUE(neu.menü.WeckEinstell);
    EXPECT_FALSE(neu.menü.WeckDeaktivieren);
}

// A stored hour of 25 shows the same critical box during laden, keeps the alarm unarmed and leaves
// the menu deactivated.
TEST_F(WeckerNeustartTest, gespeicherteFalscheStundeMeldetSichBeimStartUndBleibtAus) {
    schreibe("Wexa.ini", "WeckStd= 25\r\nWeckMin= 0\r\nWecker_an= Wahr\r\nWeckerQMT= Falsch\r\n");
    zeit::Zeitfunktionen zeit(*programm, form, dienste(), [] {});
    erwarteBox(fatal, "Stundenangabe überprüfen!\r25 zählt nicht!", vbCritical);
    ASSERT_TRUE(Einstellungsspeicher(*programm).laden());
    EXPECT_FALSE(zeit.wecker().scharf());
    EXPECT_TRUE(programm->menü.WeckDeaktivieren);
    EXPECT_FALSE(programm->menü.WeckEinstell);
}

// "WeckerQMT= Wahr" alone turns on the preset, so on Friday at 15:00 the Friday closing reminder
// comes.
TEST_F(WeckerNeustartTest, voreinstellungAusDerDatei) {
    schreibe("Wexa.ini", "WeckerQMT= Wahr\r\n");
    zeit::Zeitfunktionen zeit(*programm, form, dienste(), [] {});
    ASSERT_TRUE(Einstellungsspeicher(*programm).laden());
    EXPECT_TRUE(programm->menü.VorQMT);
    amTag(6, 15, 0);
    erwarteBox("FREITAG-FEIERABEND!!", "Los, Feierabend, und das zum Freitag!", vbOKOnly);
    zeit.erinnerungenPrüfen();
}
