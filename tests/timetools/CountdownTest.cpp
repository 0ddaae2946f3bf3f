/*
 * Checks the countdown in two layers. The free helpers are tested directly: they read the target
 * answer, format remaining seconds, pick fixed target texts and fonts, and check stored or
 * computed places. The Countdown object is tested in CountdownTest, on the simulated clock with
 * scripted boxes. Ansicht counts the view hooks, lists record the shut-down and menu-check
 * callbacks, and laufen drives the ticks. Each expected box or question is scripted before the
 * call that shows it.
 */
#include "Zeitumgebung.h"

#include "timetools/Countdown.h"

using namespace wexa;
using namespace wexa::zeit;
using namespace wexa::plattform;
using wexa::test::Zeitumgebung;

namespace {

// The exact question that antworten scripts a reply for; its title is frageTitel below.
const QString frage = QStringLiteral("Zielzeit in folgendem Format eingeben:\r[hh:mm]     z.B. 16:00\r\rOder "
                                     "verbleibende Zeit in Minuten eingeben:\r"
                                     "[-min]      z.B. -23");
const QString frageTitel = QStringLiteral("Countdown initialisieren");

// Counts each view hook the countdown calls, so tests can check that the window was shown,
// recoloured or closed a given number of times; repaints are not counted.
class Ansicht : public Countdownansicht {
public:
    void einstellungenVerbergen() override { ++verborgen; }
    void zeigen() override { ++gezeigt; }
    void farbenAnwenden() override { ++farben; }
    void neuZeichnen() override {}
    void schließen() override { ++geschlossen; }
    int verborgen = 0, gezeigt = 0, farben = 0, geschlossen = 0;
};

} // namespace

TEST(Zielantwort, regelnDerAntwort) {
    using A = Zielantwort::Art;
    struct Fall {
        const char* antwort;
        A art;
        int stunde, minute;
        const char* text;
        double minuten;
    };
    // An hour alone means the full hour, so "8" gives 8:00 with text "8:00". A leading minus means
    // minutes from now and may carry a decimal point. "0" is accepted but "00" is not, and hours
    // past 23, minutes past 59, a single minute digit or extra characters are errors. So is -1440
    // minutes, a whole day.
    const Fall fälle[] = {
        {"16", A::Uhrzeit, 16, 0, "16:00", 0},
        {"8", A::Uhrzeit, 8, 0, "8:00", 0},
        {"0", A::Uhrzeit, 0, 0, "0:00", 0},
        {"8:30", A::Uhrzeit, 8, 30, "8:30", 0},
        {"23:59", A::Uhrzeit, 23, 59, "23:59", 0},
        {"-23", A::Minuten, 0, 0, "", 23},
        {"-1", A::Minuten, 0, 0, "", 1},
        {"-1.5", A::Minuten, 0, 0, "", 1.5},
        {"24", A::Fehler, 0, 0, "", 0},
        {"00", A::Fehler, 0, 0, "", 0},
        {"abc", A::Fehler, 0, 0, "", 0},
        {"123:45", A::Fehler, 0, 0, "", 0},
        {"12:3", A::Fehler, 0, 0, "", 0},
        {"1:2:3", A::Fehler, 0, 0, "", 0},
        {"ab:cd", A::Fehler, 0, 0, "", 0},
        {"1a", A::Fehler, 0, 0, "", 0},
        // Targets that could never be reached.
        {"24:00", A::Fehler, 0, 0, "", 0},
        {"12:60", A::Fehler, 0, 0, "", 0},
        {"-1440", A::Fehler, 0, 0, "", 0},
    };
    // Hour, minute and text are compared only for Uhrzeit cases and minuten only for Minuten
    // cases, so the other fields of a result stay unchecked.
    for (const Fall& f : fälle) {
        const Zielantwort z = zielAuswerten(QString::fromUtf8(f.antwort));
        EXPECT_EQ(z.art, f.art) << f.antwort;
        if (f.art == A::Uhrzeit) {
            EXPECT_EQ(z.stunde, f.stunde) << f.antwort;
            EXPECT_EQ(z.minute, f.minute) << f.antwort;
            EXPECT_EQ(z.text, QString::fromUtf8(f.text)) << f.antwort;
        }
        if (f.art == A::Minuten) {
            EXPECT_EQ(z.minuten, f.minuten) << f.antwort;
        }
    }
}

TEST(Countdownanzeige, normalBinärUndTitel) {
    // 5025 s is 1 h 23 min 45 s. The plain form shows hours without a leading zero, while under an
    // hour 65 s becomes two-digit "01:05". The long title leaves out the hour part under an hour,
    // so 245 s is "4min, 5sek".
    EXPECT_EQ(normalAnzeige(5025), "1:23:45");
    EXPECT_EQ(fensterTitel(5025, false, true), "1h, 23min, 45sek");
    EXPECT_EQ(fensterTitel(5025, false, false), "1:23:45");
    EXPECT_EQ(normalAnzeige(65), "01:05");
    EXPECT_EQ(fensterTitel(65, false, true), "1min, 5sek");
    EXPECT_EQ(fensterTitel(245, false, true), "4min, 5sek");
    EXPECT_EQ(normalAnzeige(79200), "22:00:00");
    // The binary form has 17 places, one per bit, with '|' for 1 and '.' for 0. 5 is 101, giving
    // 14 dots and "|.|"; 60 is 111100; 131071 is 2^17 - 1, so every place is a bar.
    EXPECT_EQ(binärAnzeige(5), QString(14, '.') + "|.|");
    EXPECT_EQ(fensterTitel(5, true, true), "5s");
    EXPECT_EQ(binärAnzeige(60), QString(11, '.') + "||||..");
    EXPECT_EQ(binärAnzeige(131071), QString(17, '|'));
    // A late last tick shows nothing left, not a negative time.
    EXPECT_EQ(normalAnzeige(-3), "00:00");
    EXPECT_EQ(fensterTitel(-3, false, true), "0min, 0sek");
}

TEST(Countdownanzeige, festeZieltexte) {
    // Targets are seconds after midnight: 57600 is 16:00 and 30600 is 8:30. Only these fixed times
    // have a text, so 57660 (16:01) gives an empty one.
    const std::pair<double, const char*> fälle[] = {
        {57600, "Zeit bis zum Feierabend (16 Uhr):"},  {50400, "Zeit bis zum freien Nachmittag (14 Uhr):"},
        {79200, "Zeit bis zum Heimfahren (22 Uhr):"},  {21600, "Zeit bis zum Schlafengehen (6 Uhr):"},
        {30600, "Zeit bis zum Frühstück (8:30 Uhr):"}, {43200, "Zeit bis zum Mittag (12 Uhr):"},
        {64800, "Zeit bis zum Abendbrot (18 Uhr):"},   {57660, ""},
    };
    for (const auto& [ziel, text] : fälle)
        EXPECT_EQ(festerZieltext(ziel), QString::fromUtf8(text)) << ziel;
}

// The wanted family is used if installed. Comic Sans MS falls back to Comic Neue first and then to
// "Sans Serif". Arial goes straight to "Sans Serif", even when Comic Neue is present.
TEST(Countdownanzeige, schriftMitErsatzkette) {
    const struct {
        const char* gewünscht;
        QStringList vorhanden;
        const char* familie;
    } fälle[] = {
        {"Comic Sans MS", {"DejaVu Sans", "Comic Sans MS", "Comic Neue"}, "Comic Sans MS"},
        {"Comic Sans MS", {"DejaVu Sans", "Comic Neue", "Z003"}, "Comic Neue"},
        {"Comic Sans MS", {"DejaVu Sans", "Z003"}, "Sans Serif"},
        {"Arial", {"Arial", "Comic Neue"}, "Arial"},
        {"Arial", {"DejaVu Sans", "Comic Neue"}, "Sans Serif"},
    };
    for (const auto& f : fälle)
        EXPECT_EQ(schriftfamilie(QString::fromUtf8(f.gewünscht), f.vorhanden), QString::fromUtf8(f.familie))
            << f.gewünscht << " " << f.vorhanden.join(',').toStdString();
}

TEST(Countdownplatz, gespeichertePositionPasstAufDenBildschirm) {
    // Sizes and stored positions are in fifteenths of a pixel, as the cdPosition check in
    // FensterTest shows. A place fits while place plus window size stays within the screen: 12600
    // + 6600 = 19200 = 1280 * 15 and 8100 + 3900 = 12000. So 12615 or 8115 is 15 units too far.
    const QSize bildschirm(1280 * 15, 800 * 15), fenster(440 * 15, 260 * 15);
    EXPECT_EQ(gespeichertePosition("1500,3000", bildschirm, fenster), QPoint(1500, 3000));
    // A minus sign and a space after the comma are accepted; "-1500" is read as 1500.
    EXPECT_EQ(gespeichertePosition("-1500, 300", bildschirm, fenster), QPoint(1500, 300));
    EXPECT_EQ(gespeichertePosition("12600,8100", bildschirm, fenster), QPoint(12600, 8100)); // exactly fits
    // Three parts, one part, an empty text or a place one unit off the screen all give no
    // position.
    for (const char* schlecht : {"1,2,3", "1500", "12615,0", "0,8115", ""})
        EXPECT_EQ(gespeichertePosition(QString::fromLatin1(schlecht), bildschirm, fenster), std::nullopt)
            << schlecht;
}

TEST(Countdownplatz, einstellungenBleibenImFenster) {
    // The panel is centred on the click and then clamped: (3000, 2000) minus half of 3000 gives
    // (1500, 500). At (6500, 3900) the right limit is 6600 - 80 - 3000 = 3520. The bottom limit is
    // 4000 - 440 - 3000 = 560 with a border, and 4000 - 3000 = 1000 without.
    const QSize tafel(3000, 3000), fenster(6600, 4000);
    // Centred on the click where there is room.
    EXPECT_EQ(einstellungenPlatz({3000, 2000}, tafel, fenster, true), QPoint(1500, 500));
    // Not beyond the top left corner.
    EXPECT_EQ(einstellungenPlatz({300, 300}, tafel, fenster, true), QPoint(0, 0));
    // Right margin 80; bottom margin 440 with a border, none without.
    EXPECT_EQ(einstellungenPlatz({6500, 3900}, tafel, fenster, true), QPoint(3520, 560));
    EXPECT_EQ(einstellungenPlatz({6500, 3900}, tafel, fenster, false), QPoint(3520, 1000));
}

class CountdownTest : public Zeitumgebung {
protected:
    // The shut-down callback records every delay the countdown shuts down with, and häkchen
    // records each change of the menu check; both start empty in every test.
    CountdownTest() : cd(*programm, form, dienste(), ansicht, [this](float v) { runterfahren << v; }) {
        cd.häkchen = [this](bool an) { häkchen << an; };
    }
    void antworten(const QString& antwort) { erwarteFrage(frageTitel, frage, antwort); }
    // Ticks once a second until the countdown stops or `sekunden` passed.
    void laufen(int sekunden) {
        // The first tick runs at the current time before any advance, so laufen(n) makes up to n +
        // 1 ticks over n seconds. The loop stops early once an end has stopped the timer.
        cd.Timer1_Timer();
        for (int i = 0; i < sekunden && cd.Timer1.isActive(); ++i) {
            sim.uhr.vorstellen(1000);
            cd.Timer1_Timer();
        }
    }

    Ansicht ansicht;
    Countdown cd;
    QList<float> runterfahren;
    QList<bool> häkchen;
};

// The start is 09:00, as the log lines in later tests show. The target 16:00 is 57600 s, so the
// first tick leaves 57600 - 32400 = 25200 s, shown as 7:00:00. Before any tick the title is still
// the placeholder.
TEST_F(CountdownTest, sechzehnZähltZumFeierabend) {
    antworten("16");
    ASSERT_TRUE(cd.starten());
    EXPECT_EQ(programm->intervalle[CountdownPlatz], 1000);
    EXPECT_EQ(cd.label1(), "Zeit bis zum Feierabend (16 Uhr):");
    EXPECT_EQ(cd.ziel(), 57600);
    EXPECT_TRUE(programm->countdownLäuft);
    EXPECT_TRUE(cd.Timer1.isActive());
    EXPECT_EQ(häkchen, QList<bool>{true});
    EXPECT_EQ(ansicht.gezeigt, 1);
    EXPECT_EQ(form.meldungen, QStringList{"Countdown|gestartet|1000"});
    EXPECT_EQ(cd.titel(true), "CountdownFenster        [klick mich]");
    cd.Timer1_Timer();
    EXPECT_EQ(cd.zeitText(), "7:00:00");
    EXPECT_EQ(cd.titel(true), "7h, 0min, 0sek");
    EXPECT_EQ(cd.Timer1.interval(), 1000);
}

TEST_F(CountdownTest, eingabefehlerFragenErneutUndAbbruchLässtAllesStehen) {
    // Each wrong answer brings an error box naming it and then the question again. Only the empty
    // answer ends the loop, and then nothing is started, shown or checked.
    for (const char* falsch : {"24", "00", "abc", "123:45"}) {
        antworten(QString::fromUtf8(falsch));
        erwarteBox(
            "Wexa",
            QStringLiteral("Eingabe überprüfen!! [hh:mm] und nicht %1!").arg(QString::fromUtf8(falsch)),
            vbOKOnly);
    }
    antworten("");
    EXPECT_FALSE(cd.starten());
    EXPECT_FALSE(programm->countdownLäuft);
    EXPECT_FALSE(cd.Timer1.isActive());
    EXPECT_EQ(ansicht.gezeigt, 0);
    EXPECT_TRUE(häkchen.isEmpty());
}

TEST_F(CountdownTest, frühereZielzeitZähltBisMorgen) {
    // 7:00 lies before the 09:00 start, so the target moves to tomorrow: 24 h - 2 h = 22 h.
    antworten("7:00");
    ASSERT_TRUE(cd.starten());
    EXPECT_EQ(cd.label1(), "Zeit bis 7:00 Uhr:");
    cd.Timer1_Timer();
    EXPECT_EQ(cd.rest(), 22 * 3600);
    EXPECT_EQ(cd.zeitText(), "22:00:00");
}

// One minute from 09:00: after 49 ticks 11 s remain and only the one-minute notice has come. The
// 10-second notice and the end follow within the next 11 s, with two tones in all.
TEST_F(CountdownTest, eineMinuteMitHinweisenLogzeileUndNeustartfrage) {
    antworten("-1");
    ASSERT_TRUE(cd.starten());
    EXPECT_EQ(cd.label1(), "Von den 1min noch übrig:");
    EXPECT_TRUE(cd.minutenModus());
    form.meldungen.clear();
    laufen(49);
    EXPECT_EQ(form.meldungen, QStringList{"Countdown:|Noch 1 Minute!|500"});
    EXPECT_EQ(cd.rest(), 11);
    // Answering yes restarts the same one-minute countdown from the end time with a zero interval,
    // so the next tick comes at once and the window stays open.
    erwarteBox(
        "Countdown beendet",
        "Deine Zeit ist abgelaufen!!!\rUm genau 09:01:00.\rSoll der 1min-Countdown nochmal gestartet werden?",
        vbYesNo | vbSystemModal, vbYes);
    laufen(11);
    EXPECT_EQ(form.meldungen, (QStringList{"Countdown:|Noch 1 Minute!|500",
                                           "Countdown:|Noch 10 Sekunden!|100", "Countdown|beendet!|1000"}));
    EXPECT_EQ(ton.töne, 2);
    EXPECT_EQ(log().last(), "Countdown am 02.03.2026 von 09:00:00 bis 09:01:00 Uhr ist abgelaufen.");
    // Yes: again one minute from now, at once.
    EXPECT_TRUE(cd.Timer1.isActive());
    EXPECT_EQ(cd.Timer1.interval(), 0);
    EXPECT_EQ(ansicht.geschlossen, 0);
    // Answering no at the second end closes the view and stops the timer. The log names the second
    // run's own start and end.
    erwarteBox(
        "Countdown beendet",
        "Deine Zeit ist abgelaufen!!!\rUm genau 09:02:00.\rSoll der 1min-Countdown nochmal gestartet werden?",
        vbYesNo | vbSystemModal, vbNo);
    laufen(60);
    EXPECT_EQ(log().last(), "Countdown am 02.03.2026 von 09:01:00 bis 09:02:00 Uhr ist abgelaufen.");
    EXPECT_EQ(ansicht.geschlossen, 1);
    EXPECT_FALSE(cd.Timer1.isActive());
}

TEST_F(CountdownTest, uhrzeitEndeMitMeldung) {
    // Two seconds before 16:00, a clock-time target ends within five ticks with an OK-only box and
    // closes the view without any shut-down.
    um(15, 59, 58);
    antworten("16:00");
    ASSERT_TRUE(cd.starten());
    erwarteBox("Countdown beendet", "Deine Zeit ist abgelaufen!!!\rUm genau 16:00:00.",
               vbOKOnly | vbSystemModal);
    laufen(5);
    EXPECT_EQ(ansicht.geschlossen, 1);
    EXPECT_TRUE(runterfahren.isEmpty());
}

// Both runs start at 8:59:00, so 58 ticks leave 2 s before 9:00.
TEST_F(CountdownTest, nachEinemSuspendZähltErZurSelbenZeitMorgen) {
    um(8, 59, 0);
    antworten("9:00");
    ASSERT_TRUE(cd.starten());
    laufen(58);
    EXPECT_EQ(cd.rest(), 2);
    // A tick 19 s late still ends it ...
    um(9, 0, 19);
    erwarteBox("Countdown beendet", "Deine Zeit ist abgelaufen!!!\rUm genau 09:00:19.",
               vbOKOnly | vbSystemModal);
    cd.Timer1_Timer();
    EXPECT_FALSE(cd.Timer1.isActive());

    // ... one 25 s late runs on to the same time tomorrow.
    um(8, 59, 0);
    antworten("9:00");
    ASSERT_TRUE(cd.starten());
    laufen(58);
    um(9, 0, 25);
    cd.Timer1_Timer();
    EXPECT_TRUE(cd.Timer1.isActive());
    // A tick 25 s past 9:00 counts to the next 9:00, which is 86400 - 25 s away.
    EXPECT_EQ(cd.rest(), 86400 - 25);
}

// The shut-down check asks for a delay. An empty or non-numeric reply leaves it unchecked, and
// "-2" is taken as 2 minutes, stored as 120. A final "0" makes the end call the shut-down callback
// once with 0.
TEST_F(CountdownTest, endeMitHerunterfahrenOhneVerzögerung) {
    um(11, 59, 58);
    antworten("12");
    ASSERT_TRUE(cd.starten());
    EXPECT_EQ(cd.label1(), "Zeit bis zum Mittag (12 Uhr):");
    const QString prompt = QStringLiteral(
        "Bitte eine Verzögerungs-Zeit in Minuten eingeben, nach welcher der PC nach Ablauf des Countdowns "
        "heruntergefahren werden soll.\rAuf 0 lassen, damit sofort nach Countdownende Heruntergefahren "
        "wird.\r[min]");
    for (const char* unbrauchbar : {"", "abc"}) {
        erwarteFrage("Wexa - RunterfahrVerzögerung", prompt, QString::fromUtf8(unbrauchbar));
        cd.RunterfahrenAkt_Click(true);
        EXPECT_FALSE(cd.RunterfahrenAkt()) << unbrauchbar;
    }
    erwarteFrage("Wexa - RunterfahrVerzögerung", prompt, "-2");
    cd.RunterfahrenAkt_Click(true);
    EXPECT_TRUE(cd.RunterfahrenAkt());
    EXPECT_EQ(cd.runterfahrVerzögerung(), 120.0f);
    erwarteFrage("Wexa - RunterfahrVerzögerung", prompt, "0");
    cd.RunterfahrenAkt_Click(true);
    laufen(5);
    EXPECT_EQ(runterfahren, QList<float>{0.0f});
    EXPECT_EQ(ansicht.geschlossen, 1);
    EXPECT_EQ(log().last(), "Countdown am 02.03.2026 von 11:59:58 bis 12:00:00 Uhr ist abgelaufen.");
}

// The target passes while one of the countdown's own boxes is open: the end
// waits for the answer and then uses it.
TEST_F(CountdownTest, endeWährendEinerEigenenBoxKommtDanach) {
    const QString prompt = QStringLiteral(
        "Bitte eine Verzögerungs-Zeit in Minuten eingeben, nach welcher der PC nach Ablauf des Countdowns "
        "heruntergefahren werden soll.\rAuf 0 lassen, damit sofort nach Countdownende Heruntergefahren "
        "wird.\r[min]");
    // The end box carries the late answer time 12:00:05, not the 12:00 target.
    const QString ende = QStringLiteral("Deine Zeit ist abgelaufen!!!\rUm genau 12:00:05.");
    // The ticks run on while the first box is open; it is answered at 12:00:05.
    bool gelaufen = true; // set free once the countdown runs
    // gelaufen starts true, so boxes shown during starten pass untouched. Each case sets it false
    // just before the box under test. The first showing of that box then runs ten ticks past 12:00
    // and sets the clock to 12:00:05 before the answer is given.
    sim.dialoge.währendBox = [this, &gelaufen] {
        if (gelaufen) return;
        gelaufen = true;
        laufen(10);
        um(12, 0, 5);
    };
    struct Fall {
        const char* box; // "verzögerung", "ziel abbrechen", "neues ziel"
        bool geschlossen;
        QList<float> runterfahren;
    };
    // A 3-minute delay shuts down with 180 after the late end. An empty new target cancels the
    // change; the old target has passed, so the end box follows and the view closes. A new target
    // of 13 keeps the countdown running towards 13:00.
    const Fall fälle[] = {
        {"verzögerung", true, {180.0f}},
        {"ziel abbrechen", true, {}},
        {"neues ziel", false, {}},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.box);
        um(11, 59, 58);
        antworten("12");
        ASSERT_TRUE(cd.starten());
        ansicht.geschlossen = 0;
        runterfahren.clear();
        const QString box = QString::fromUtf8(f.box);
        gelaufen = false;
        if (box == "verzögerung") {
            erwarteFrage("Wexa - RunterfahrVerzögerung", prompt, "3");
            cd.RunterfahrenAkt_Click(true);
        } else {
            if (box == "ziel abbrechen") {
                antworten("");
                erwarteBox("Countdown beendet", ende, vbOKOnly | vbSystemModal);
            } else {
                antworten("13");
            }
            cd.CountdownÄndern_Click();
        }
        // After each case no countdown question is pending and every scripted box was used.
        EXPECT_FALSE(cd.fragtGerade());
        EXPECT_EQ(ansicht.geschlossen, f.geschlossen ? 1 : 0);
        EXPECT_EQ(runterfahren, f.runterfahren);
        EXPECT_EQ(cd.Timer1.isActive(), !f.geschlossen);
        if (f.geschlossen)
            EXPECT_EQ(log().last(), "Countdown am 02.03.2026 von 11:59:58 bis 12:00:05 Uhr ist abgelaufen.");
        else
            EXPECT_EQ(cd.ziel(), 13 * 3600);
        EXPECT_EQ(sim.dialoge.offen(), 0);
        // Unchecks shut-down so that the next case starts without it.
        cd.RunterfahrenAkt_Click(false);
    }
    sim.dialoge.währendBox = nullptr;
}

// Unchecking switches the screen saver off. Closing sets it back to the state it had before the
// first start, so gesetzt holds only that off and the restoring on, and the given window place is
// stored.
TEST_F(CountdownTest, bildschirmschonerWirdZurückgesetzt) {
    antworten("16");
    ASSERT_TRUE(cd.starten());
    EXPECT_TRUE(cd.Cd_SSaverAkt());
    cd.Cd_SSaverAkt_Click(false);
    EXPECT_FALSE(schoner.aktiv);
    EXPECT_FALSE(cd.Cd_SSaverAkt());
    // A new target does not make "off" the state to come back to.
    antworten("17");
    ASSERT_TRUE(cd.starten());
    EXPECT_FALSE(cd.Cd_SSaverAkt());
    cd.beimSchließen(QPoint(1500, 3000));
    EXPECT_TRUE(schoner.aktiv);
    EXPECT_EQ(schoner.gesetzt, (QList<bool>{false, true}));
    EXPECT_FALSE(programm->countdownLäuft);
    EXPECT_EQ(häkchen.last(), false);
    EXPECT_EQ(programm->einstellungen.cdPosition, "1500,3000");
}

// A failing status query shows an error box and writes a log line, and starten returns false after
// the empty reply.
TEST_F(CountdownTest, bildschirmschonerFehlerWerdenGemeldet) {
    const QString titel = QStringLiteral("Wexa - Countdown - Fehler");
    schoner.abfragenGelingt = false;
    erwarteBox(titel, "Fehler beim Abfragen vom Bildschirmschonerstatus!", vbExclamation);
    antworten("");
    EXPECT_FALSE(cd.starten());
    EXPECT_TRUE(
        log().last().startsWith("Fehler: Fehler beim Abfragen vom Bildschirmschonerstatus, Nr. 0, ,"));

    schoner.abfragenGelingt = true;
    // When setting the saver fails, an error box names the direction and the check goes back to
    // its previous state.
    schoner.setzenGelingt = false;
    erwarteBox(titel, "Der Bildschirmschoner konnte nicht deaktiviert werden !", vbExclamation);
    cd.Cd_SSaverAkt_Click(false);
    EXPECT_TRUE(cd.Cd_SSaverAkt());
    erwarteBox(titel, "Der Bildschirmschoner konnte nicht aktiviert werden !", vbExclamation);
    cd.Cd_SSaverAkt_Click(true);
    EXPECT_TRUE(log().last().startsWith("Fehler: Fehler beim Setzen des Bildschirmschonerstatus, Nr. 0, ,"));
    // Never shown: the stored position stays.
    programm->einstellungen.cdPosition = "15,15";
    cd.beimSchließen(std::nullopt);
    EXPECT_EQ(programm->einstellungen.cdPosition, "15,15");
}

// The font colour is asked first, starting from 65280, then a box explains the shadow and the
// shadow is asked starting from 65535. Choosing the background colour as the shadow leaves no
// visible shadow.
TEST_F(CountdownTest, farbenFürSchriftSchattenUndHintergrund) {
    QStringList gefragt;
    QList<std::optional<qint32>> antworten{255, 65535};
    auto wahl = [&](qint32 anfang, const QString& titel) -> std::optional<qint32> {
        gefragt << titel + QLatin1Char('=') + QString::number(anfang);
        return antworten.takeFirst();
    };
    erwarteBox("Dein Schatten",
               "Jetzt die Schattenfarbe auswählen.\rZum wegmachen dann einfach OK anklicken.", vbOKOnly);
    cd.SchriftFarbe_Click(wahl);
    auto& e = programm->einstellungen;
    EXPECT_EQ(e.cdSchrift, 255);
    EXPECT_EQ(e.cdSchatten, 65535); // the background colour: no visible shadow
    EXPECT_EQ(gefragt, (QStringList{"Schriftfarbe=65280", "Schattenfarbe=65535"}));

    antworten = {std::nullopt, 0x804020};
    cd.SchriftFarbe_Click(wahl); // cancelled: nothing else is asked
    EXPECT_EQ(e.cdSchrift, 255);
    cd.HintergrundFarbe_Click(wahl);
    EXPECT_EQ(e.cdHintergrund, 0x804020);
    EXPECT_EQ(ansicht.farben, 3);
}

// Five seconds before 16:00, the binary view shows 5 as 101 in Arial; back in normal view it shows
// 00:05 in Comic Sans MS. While the program is busy, a tick after one second still leaves the rest
// at 5.
TEST_F(CountdownTest, binärAnzeigeUndBeschäftigt) {
    um(15, 59, 55);
    antworten("16");
    ASSERT_TRUE(cd.starten());
    cd.ZeitBinär_Click();
    EXPECT_EQ(cd.schrift(), "Arial");
    cd.Timer1_Timer();
    EXPECT_EQ(cd.zeitText(), QString(14, '.') + "|.|");
    EXPECT_EQ(cd.titel(true), "5s");
    cd.ZeitNormal_Click();
    EXPECT_EQ(cd.zeitText(), "00:05");
    EXPECT_EQ(cd.schrift(), "Comic Sans MS");
    programm->beschäftigt = true;
    sim.uhr.vorstellen(1000);
    cd.Timer1_Timer();
    EXPECT_EQ(cd.rest(), 5);
}
