/*
 * Drives the remote-control logic through the simulated receiver and port. Codes are learned into
 * slots, then pressed and held, and the tests check the slot codes and colours, the status
 * message, the keys sent and the saved settings. Most cases start with laden(), which builds a new
 * Fernbedienung and runs Form_Load. They then fill slots with belegen() or lernen() and switch
 * reception on. Timer1 is stopped after each call that starts it, so ticks come from ticks() or
 * allesEmpfangen() on the simulated clock.
 */
#include "Fernumgebung.h"

#include <QTimer>

using namespace wexa;
using namespace wexa::test;
using fern::Farbe;

namespace {

// Adds helpers that start a learn or switch reception on and then stop Timer1 at once, so only the
// test decides when ticks run.
class Empfang : public Fernumgebung {
protected:
    // Learns a code into a slot from the receiver.
    void lernen(int platz, quint16 c) {
        // The 50 ms press is queued before Command1_Click, so the learning wait finds a transfer
        // ready.
        empfänger.drücken(c, 50);
        // Command1_Click returns only after its wait for data ends, as the stop test shows; the
        // received code then goes into the slot.
        fb->Command1_Click(platz);
        fb->Timer1.stop();
    }
    void einschalten() {
        fb->RemoteAn_Click(true);
        fb->Timer1.stop();
    }
    // Splits the saved code list at '|' so its fields can be counted and compared; saving is
    // expected to write exactly 23 fields.
    QStringList codeFelder() const {
        return programm->einstellungen.fernbedienungCodes.split(QLatin1Char('|'));
    }
};

TEST_F(Empfang, GelernterCodeWirdGespeichertUndLoestBeimDrueckenSeineTasteAus) {
    laden();
    lernen(7, 0x0AF3);
    // The 16-bit code is stored as four hex digits with the leading zero kept: 0x0AF3 becomes
    // "0AF3".
    EXPECT_EQ(fb->code[7], QStringLiteral("0AF3"));
    EXPECT_EQ(fb->farbe[7], Farbe::Standard);
    EXPECT_TRUE(fb->aufzeichnenAktiv[7]);
    // Learning saves at once: all 23 fields are written, and slots never filled hold "leer".
    ASSERT_EQ(codeFelder().size(), 23);
    EXPECT_EQ(codeFelder()[7], QStringLiteral("0AF3"));
    EXPECT_EQ(codeFelder()[0], QStringLiteral("leer"));

    einschalten();
    EXPECT_TRUE(programm->einstellungen.fernbedienungAn);
    EXPECT_EQ(form.farben.last(), QStringLiteral("Blau"));
    // Held for a second: a key that runs once per press runs once.
    empfänger.drücken(0x0AF3, 1000);
    // One tick reads the whole transfer: the code is shown, slot 7 turns green and the status says
    // the data are being evaluated.
    ticks(1);
    EXPECT_EQ(fb->letzterCode, QStringLiteral("0AF3"));
    EXPECT_EQ(fb->farbe[7], Farbe::Grün);
    EXPECT_EQ(fb->message, QStringLiteral("Daten auswerten..."));
    EXPECT_TRUE(form.farben.contains(QStringLiteral("Grün")));
    // Held for 1000 ms, slot 7 still sends {Enter} once; after the quiet ticks the last slot goes
    // back to -1 and the message clears.
    allesEmpfangen();
    EXPECT_EQ(tasten.folgen, QStringList{QStringLiteral("{Enter}")});
    EXPECT_EQ(fb->letzterPlatz(), -1);
    EXPECT_EQ(fb->message, QString());
    // A new press runs it again.
    empfänger.drücken(0x0AF3, 50);
    allesEmpfangen();
    EXPECT_EQ(tasten.folgen.size(), 2);
}

// At the interval of 200 ms, a held step sends {Left} on the first tick and then on every second
// tick, so six ticks give the counts 1, 1, 2, 2, 3, 3.
TEST_F(Empfang, GehaltenerWiederholschrittLaeuftJedenZweitenTickBeiT200) {
    laden();
    belegen({{9, "4B4C"}});
    einschalten();
    empfänger.drücken(0x4B4C, 60000);
    QList<qsizetype> nachTick;
    for (int i = 0; i < 6; ++i) {
        ticks(1);
        nachTick << tasten.folgen.size();
    }
    EXPECT_EQ(nachTick, (QList<qsizetype>{1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(tasten.folgen.constFirst(), QStringLiteral("{Left}"));
}

TEST_F(Empfang, BeiT300WiederholtEinGehaltenerSchrittJedenTick) {
    laden();
    belegen({{8, "0808"}});
    einschalten();
    // At 300 ms each tick repeats the held step, so four ticks send four keys.
    fb->intervallSetzen(300);
    empfänger.drücken(0x0808, 60000);
    ticks(4);
    EXPECT_EQ(tasten.folgen.size(), 4);
}

TEST_F(Empfang, TestmodusZeigtDenCodeUndFaerbtDieBoxOhneAktion) {
    laden();
    belegen({{7, "0AF3"}, {21, "2121"}});
    einschalten();
    // FunktionenAkt_Click(false) turns test mode on: codes are shown and coloured but run nothing;
    // true turns it off and clears the message.
    fb->FunktionenAkt_Click(false);
    EXPECT_EQ(fb->message, QStringLiteral("Testmodus aktiviert"));
    empfänger.drücken(0x0AF3, 50);
    ticks(1);
    EXPECT_EQ(fb->letzterCode, QStringLiteral("0AF3"));
    EXPECT_EQ(fb->farbe[7], Farbe::Grün);
    // The third argument is a 500 ms pause before this press. Slot 21 changes the volume in the
    // action tests, so the empty volume record shows that nothing ran.
    empfänger.drücken(0x2121, 50, 500);
    allesEmpfangen();
    EXPECT_TRUE(tasten.folgen.isEmpty());
    EXPECT_TRUE(lautstärke.gesetzt.empty());
    EXPECT_EQ(spieler.suchen, 0);
    fb->FunktionenAkt_Click(true);
    EXPECT_EQ(fb->message, QString());
}

TEST_F(Empfang, DoppelteBelegungNenntDenErstenPlatzUndFaerbtBeideRot) {
    laden();
    belegen({{9, "1234"}});
    erwarteBox(QStringLiteral("Wexa - FernbedienBar - doppelte Belegung"),
               QStringLiteral("Der Code 1234 wird bereits bei Pfeil Links verwendet! (9)\r"
                              "Bitte eine andere Taste verwenden."),
               plattform::vbOKOnly | plattform::vbExclamation);
    // Learning 1234 into slot 3 is refused after the box: slot 3 keeps "leer", slot 9 keeps the
    // code, and both turn red.
    lernen(3, 0x1234);
    EXPECT_EQ(fb->code[3], QStringLiteral("leer"));
    EXPECT_EQ(fb->code[9], QStringLiteral("1234"));
    EXPECT_EQ(fb->farbe[3], Farbe::Rot);
    EXPECT_EQ(fb->farbe[9], Farbe::Rot);
}

TEST_F(Empfang, AktionStoppenBeendetDasWartenAufEinenCode) {
    laden();
    belegen({{3, "ABCD"}});
    // The zero-delay shot is queued before Command1_Click, so it can only run from the event
    // processing inside that wait, and the stop arrives mid-wait.
    QTimer::singleShot(0, &fb->Timer1, [this] { fb->StoppKnopf_Click(); });
    fb->Command1_Click(3);
    EXPECT_TRUE(verlauf.contains(QStringLiteral("Warte auf Daten...")));
    EXPECT_TRUE(verlauf.contains(QStringLiteral("Abbruch")));
    EXPECT_EQ(fb->message, QString());
    // An aborted learn leaves the slot's code, colour and recording flag as they were.
    EXPECT_EQ(fb->code[3], QStringLiteral("ABCD"));
    EXPECT_EQ(fb->farbe[3], Farbe::Standard);
    EXPECT_TRUE(fb->aufzeichnenAktiv[3]);
}

// Faults of the receiver: the transfer is dropped and nothing runs.
TEST_F(Empfang, GestoerteUebertragungMeldetVerbindungsproblem) {
    // Each case switches on exactly one receiver fault.
    struct Fall {
        const char* name;
        bool klemmt, daten, einByte;
    };
    for (const Fall& f : {Fall{"Bereit klemmt", true, false, false},
                          Fall{"Datenleitungen", false, true, false}, Fall{"ein Byte", false, false, true}}) {
        SCOPED_TRACE(f.name);
        laden();
        belegen({{7, "0AF3"}, {13, "0A00"}, {8, "0AFF"}});
        einschalten();
        empfänger.bereitKlemmt = f.klemmt;
        empfänger.datenKlemmen = f.daten;
        empfänger.nurEinByte = f.einByte;
        // Clearing the port record first lets datenGeschrieben() show only what this press wrote,
        // expected to be a single 0.
        simPort().aufzeichnungLeeren();
        empfänger.drücken(0x0AF3, 50);
        ticks(1);
        // In every fault case no code is taken, the message reports the connection problem and the
        // form stays blue.
        EXPECT_EQ(fb->message, QStringLiteral("Verbindungsproblem!"));
        EXPECT_EQ(fb->letzterCode, QString());
        EXPECT_EQ(datenGeschrieben(), std::vector<int>{0});
        EXPECT_EQ(form.farben.last(), QStringLiteral("Blau"));
        ticks(3);
        EXPECT_TRUE(tasten.folgen.isEmpty());
        // The faults are reset and the logic is dropped, so the next case starts from a new
        // object.
        empfänger.bereitKlemmt = empfänger.datenKlemmen = empfänger.nurEinByte = false;
        fb.reset();
    }
}

// Holding "Herunterfahren" powers off after 1950 ms of its code coming
// without a break; taps never add up, whatever the interval.
TEST_F(Empfang, HaltenDerHerunterfahrtasteSchaltetNurNachDurchgehendemEmpfangAus) {
    struct Fall {
        const char* name;
        int intervall;
        int tastenzahl, haltenMs, pauseMs;
        bool testmodus;
        int erwartet;
    };
    // Fields: interval, number of presses, hold per press, pause between presses, test mode,
    // expected power-offs. Holds of 2100, 2500 and 4500 ms pass the 1950 ms mark, 1500 does not.
    // Seven 100 ms taps with 700 ms pauses never add up, and test mode blocks even a 3 s hold.
    const Fall fälle[] = {
        {"T=300, 2,1 s gehalten", 300, 1, 2100, 0, false, 1},
        {"T=200, 2,5 s gehalten", 200, 1, 2500, 0, false, 1},
        {"T=2000, 4,5 s gehalten", 2000, 1, 4500, 0, false, 1},
        {"T=300, 1,5 s gehalten", 300, 1, 1500, 0, false, 0},
        {"T=300, 7x getippt", 300, 7, 100, 700, false, 0},
        {"T=200, 7x getippt", 200, 7, 100, 700, false, 0},
        {"T=2000, einmal getippt", 2000, 1, 100, 0, false, 0},
        {"T=2000, zweimal getippt", 2000, 2, 100, 1900, false, 0},
        {"Testmodus, 3 s gehalten", 300, 1, 3000, 0, true, 0},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        ausschaltungen = 0;
        laden();
        belegen({{0, "0F0F"}});
        einschalten();
        fb->intervallSetzen(f.intervall);
        if (f.testmodus) fb->FunktionenAkt_Click(false);
        for (int i = 0; i < f.tastenzahl; ++i)
            empfänger.drücken(0x0F0F, f.haltenMs, i == 0 ? 0 : f.pauseMs);
        allesEmpfangen();
        EXPECT_EQ(ausschaltungen, f.erwartet);
        // Slot 0 never sends a key, so the power-off count is its only effect.
        EXPECT_TRUE(tasten.folgen.isEmpty());
        fb.reset();
    }
}

TEST_F(Empfang, EinschaltenBringtDenEmpfaengerAusDemResetUndSchaltetDieDatenleitungenAufEingang) {
    laden();
    einschalten();
    const int steuerung = simPort().steuerung();
    EXPECT_EQ(steuerung & 0x25, 0x25);
    EXPECT_EQ(empfänger.rücksetzungen(), 1);
    EXPECT_TRUE(fb->resetAktiv);
    // "Reset" holds the decoder in reset once more and leaves it running.
    fb->ResetKnopf_Click();
    EXPECT_EQ(empfänger.rücksetzungen(), 2);
    EXPECT_EQ(simPort().steuerung() & 0x05, 0x05);
    EXPECT_EQ(fb->portText, QStringLiteral("Port: 888"));
    // Switching off stops the timer, clears the reset flag and saves reception as off.
    fb->RemoteAn_Click(false);
    EXPECT_FALSE(fb->Timer1.isActive());
    EXPECT_FALSE(fb->resetAktiv);
    EXPECT_FALSE(programm->einstellungen.fernbedienungAn);
}

// Port access is refused before loading, and the yes/no box is answered No. Only its title,
// buttons and answer are checked, not its text.
TEST_F(Empfang, VerweigerteFreigabeBeimEinschaltenBleibtAusGespeichert) {
    programm->menü.LPT_an = false;
    laden();
    auto box = plattform::sim::msgBox(QStringLiteral("Unklarheit aufgetreten bei FernbedienBar(RemoteAn)"),
                                      {}, plattform::vbYesNo | plattform::vbInformation, plattform::vbNo);
    box.textPrüfen = false;
    sim.dialoge.erwarte(box);
    // Answering No leaves reception off in the logic, the timer and the saved settings.
    fb->RemoteAn_Click(true);
    EXPECT_FALSE(fb->remoteAn);
    EXPECT_FALSE(fb->Timer1.isActive());
    EXPECT_FALSE(programm->einstellungen.fernbedienungAn);
}

// Here access is refused only after reception runs, so the question comes from a tick with the
// Timer title; No switches reception off.
TEST_F(Empfang, VerweigerteFreigabeImTickSchaltetDenEmpfangMitEinerFrageAus) {
    laden();
    einschalten();
    programm->menü.LPT_an = false;
    auto box = plattform::sim::msgBox(QStringLiteral("Unklarheit aufgetreten bei FernbedienBar(Timer)"), {},
                                      plattform::vbYesNo | plattform::vbInformation, plattform::vbNo);
    box.textPrüfen = false;
    sim.dialoge.erwarte(box);
    ticks(3);
    EXPECT_FALSE(fb->remoteAn);
    EXPECT_FALSE(fb->Timer1.isActive());
    EXPECT_FALSE(programm->einstellungen.fernbedienungAn);
}

// A tick never runs inside another, and a slot's recording waits for the
// transfer to end instead of writing into it.
TEST_F(Empfang, WaehrendEinerUebertragungWartenTickUndAufzeichnen) {
    laden();
    belegen({{7, "0101"}});
    einschalten();
    empfänger.drücken(0x0101, 50);
    // The second code follows 600 ms later, so a transfer is still pending while the nested calls
    // run.
    empfänger.drücken(0x0202, 50, 600);
    bool nebenbei = false;
    // The shot runs inside the first tick's transfer, as nebenbei records. The nested Timer1_Timer
    // must not read again, and Command1_Click(5) waits for that transfer to end before learning
    // the next code.
    QTimer::singleShot(0, &fb->Timer1, [&] {
        nebenbei = fb->transaktionLäuft();
        fb->Timer1_Timer();
        fb->Command1_Click(5);
    });
    ticks(1);
    fb->Timer1.stop();
    EXPECT_TRUE(nebenbei);
    // Only slot 7's {Enter} went out, and slot 5 learned the following 0x0202.
    EXPECT_EQ(tasten.folgen, QStringList{QStringLiteral("{Enter}")});
    EXPECT_EQ(fb->code[5], QStringLiteral("0202"));
}

TEST_F(Empfang, GespeicherteListenWerdenFeldweiseGelesenUndGenau23FelderGeschrieben) {
    struct Fall {
        QString codes, pfade, tasten;
        QList<std::pair<int, QString>> erwartet;
        QString pfad17, tasten19, tasten20;
    };
    // Thirty zero-padded fields, "0000" to "0029", show that fields past the 23rd are dropped on
    // load and on save.
    QStringList dreissig;
    for (int i = 0; i < 30; ++i)
        dreissig << QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
    // Empty settings give "leer" everywhere. Five codes fill slots 0 to 4 only. With thirty codes,
    // slot 22 is "0022", paths may hold spaces and quotes, and "+{|}" stays one key field because
    // its pipe is braced. In the last case a present but empty field loads as "".
    const Fall fälle[] = {
        {{}, {}, {}, {{0, "leer"}, {22, "leer"}}, {}, {}, {}},
        {"1111|2222|3333|4444|5555",
         "/usr/bin/xterm",
         "^a",
         {{4, "5555"}, {5, "leer"}},
         "/usr/bin/xterm",
         "^a",
         {}},
        {dreissig.join(QLatin1Char('|')),
         "a b|\"q\"|c",
         "+{|}|%{F4}|x",
         {{22, "0022"}},
         "a b",
         "+{|}",
         "%{F4}"},
        {QString::fromLatin1("\x01\xff|\x7f|"),
         "-rf|",
         "|",
         {{0, QString::fromLatin1("\x01\xff")}, {2, ""}},
         "-rf",
         "",
         ""},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.codes.toStdString());
        programm->einstellungen.fernbedienungCodes = f.codes;
        programm->einstellungen.fernbedienungCustomPfad = f.pfade;
        programm->einstellungen.fernbedienungCustomTaste = f.tasten;
        laden();
        for (const auto& [platz, c] : f.erwartet)
            EXPECT_EQ(fb->code[static_cast<std::size_t>(platz)], c) << platz;
        // pfad[0] and tasten[0] and tasten[1] are compared against the expected slot 17 path and
        // slot 19 and 20 key fields.
        EXPECT_EQ(fb->pfad[0], f.pfad17);
        EXPECT_EQ(fb->tasten[0], f.tasten19);
        EXPECT_EQ(fb->tasten[1], f.tasten20);
        // After saving, the code list has 23 fields, and the key list reads back as the two loaded
        // fields unchanged.
        fb->Fernbedienung_Save();
        EXPECT_EQ(codeFelder().size(), 23);
        EXPECT_EQ(fern::felderLesen(programm->einstellungen.fernbedienungCustomTaste, 2),
                  (QStringList{f.tasten19, f.tasten20}));
        fb.reset();
    }
}

TEST_F(Empfang, EinPipeInDenTastenWirdAlsTasteGespeichertImPfadAbgelehnt) {
    laden();
    // A pipe typed into keys is kept and saved braced as {|}, so it does not split the field.
    fb->tastenBearbeitet(0, QStringLiteral("a|b"));
    erwarteBox(QStringLiteral("Wexa - FernbedienBar - Ausführen"),
               QStringLiteral("Ein Pfad darf das Zeichen \"|\" nicht enthalten."),
               plattform::vbOKOnly | plattform::vbExclamation);
    // A pipe in a path is refused with the box and dropped, so "/tmp/a|b" is saved as "/tmp/ab".
    fb->pfadBearbeitet(1, QStringLiteral("/tmp/a|b"));
    fb->Fernbedienung_Save();
    EXPECT_EQ(programm->einstellungen.fernbedienungCustomTaste, QStringLiteral("a{|}b|"));
    EXPECT_EQ(programm->einstellungen.fernbedienungCustomPfad, QStringLiteral("|/tmp/ab"));
    laden();
    EXPECT_EQ(fb->tasten[0], QStringLiteral("a{|}b"));
}

TEST_F(Empfang, OeffnenMitGespeichertemEinschaltenUeberschreibtDieGeladenenCodesNicht) {
    programm->einstellungen.fernbedienungCodes = QStringLiteral("AAAA|BBBB");
    // laden(true) loads with reception saved as on, so Form_Load also switches it on.
    laden(true);
    fb->Timer1.stop();
    EXPECT_TRUE(fb->remoteAn);
    EXPECT_EQ(fb->code[1], QStringLiteral("BBBB"));
    EXPECT_TRUE(programm->einstellungen.fernbedienungAn);
    // Switching on while opening saves the full list from the loaded codes: "AAAA|BBBB" becomes
    // "AAAA|BBBB|leer…".
    EXPECT_TRUE(programm->einstellungen.fernbedienungCodes.startsWith(QStringLiteral("AAAA|BBBB|leer")));
    // A second user's list is loaded over the first.
    programm->einstellungen.fernbedienungCodes = QStringLiteral("CCCC");
    // Running Form_Load again on the same object replaces every slot, so slot 1 falls back to
    // "leer".
    fb->Form_Load();
    fb->Timer1.stop();
    EXPECT_EQ(fb->code[0], QStringLiteral("CCCC"));
    EXPECT_EQ(fb->code[1], QStringLiteral("leer"));
}

} // namespace
