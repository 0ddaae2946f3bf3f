/*
 * Tests the guard that asks before port access while LPT output is switched off in the settings,
 * and the parsing of port addresses typed into dialogs. Each test queues the expected message or
 * input box with its answer before the call that shows it, and the simulated dialogs compare
 * title, text, style and answer. A "yes" is kept in the shared program's menu flag, so later
 * checks from any Ansteuerung pass without a box.
 */
#include "Portumgebung.h"

#include "lpt/Freigabe.h"

using namespace wexa;
using namespace wexa::lpt;
using namespace wexa::plattform;
using wexa::test::Portumgebung;

namespace {
const QString ausgabeZeile1 =
    QStringLiteral("Die Ausgabe wurde unter 'Einstellungen' -> 'LPT-Ausgabe aktivieren' deaktiviert.");
// The port number is the data port from the settings: 888 by default, 632 once the first test
// changes it.
QString zeile2(int port) {
    return QStringLiteral("Soll die Ausgabe, bzw. die Ansteuerung des Port %1 aktiviert werden?").arg(port);
}
} // namespace

using Freigabe = Portumgebung;

// Answering no leaves LPT_an false and denies; answering yes sets it, and every later check, even
// from a second Ansteuerung with another name, passes without asking.
TEST_F(Freigabe, fragtNurOhneHäkchenUndMerktSichDasJa) {
    Ansteuerung a(*programm, QStringLiteral("LPT-Steuerung"));
    // The title joins the Ansteuerung's name with the purpose in parentheses; 68 in the later
    // boxes is this same style, vbYesNo (4) plus vbInformation (64).
    erwarteBox(QStringLiteral("Unklarheit aufgetreten bei LPT-Steuerung(Ausgabe)"),
               ausgabeZeile1 + QStringLiteral("\r\r") + zeile2(888), vbYesNo | vbInformation, vbNo);
    EXPECT_FALSE(a.AnsteuerungErlaubt(QStringLiteral("Ausgabe")));
    EXPECT_FALSE(programm->menü.LPT_an);

    programm->einstellungen.datenport = 632;
    erwarteBox(QStringLiteral("Unklarheit aufgetreten bei LPT-Steuerung(Einlesen)"),
               ausgabeZeile1 + QStringLiteral("\r\r") + zeile2(632), 68, vbYes);
    EXPECT_TRUE(a.AnsteuerungErlaubt(QStringLiteral("Einlesen")));
    EXPECT_TRUE(programm->menü.LPT_an);
    // Checked now: no further question anywhere.
    EXPECT_TRUE(a.AnsteuerungErlaubt(QStringLiteral("Timer2")));
    EXPECT_TRUE(
        Ansteuerung(*programm, QStringLiteral("FernbedienBar")).AnsteuerungErlaubt(QStringLiteral("Timer")));
}

// Timer2 says "Ansteuerung" instead of "Ausgabe" in its first line, and Generator asks a second
// line without a port number.
TEST_F(Freigabe, eigeneZeilenFürTimer2UndGenerator) {
    Ansteuerung a(*programm, QStringLiteral("LPT-Steuerung"));
    erwarteBox(QStringLiteral("Unklarheit aufgetreten bei LPT-Steuerung(Timer2)"),
               QStringLiteral("Die Ansteuerung wurde unter 'Einstellungen' -> 'LPT-Ausgabe aktivieren' "
                              "deaktiviert.\r\r") +
                   zeile2(888),
               68, vbNo);
    erwarteBox(QStringLiteral("Unklarheit aufgetreten bei LPT-Steuerung(Generator)"),
               ausgabeZeile1 +
                   QStringLiteral("\r\rSoll eine Ansteuerung durch den Signalgenerator erlaubt werden?"),
               68, vbNo);
    bool offenWährendFrage = false;
    // The hook runs while the box is up, so it sees frageOffen true only during the question.
    sim.dialoge.währendBox = [&] { offenWährendFrage = a.frageOffen(); };
    EXPECT_FALSE(a.AnsteuerungErlaubt(QStringLiteral("Timer2")));
    EXPECT_TRUE(offenWährendFrage);
    EXPECT_FALSE(a.frageOffen());
    EXPECT_FALSE(a.AnsteuerungErlaubt(QStringLiteral("Generator")));
}

// Leading digits count and the rest is ignored, text without digits gives 0 and empty gives
// nothing. &H reads hex, decimals round halves to even (888.5 to 888, 889.5 to 890), and a comma
// ends the number. Accepted values lie between -32768 and 32765, so 32767 is refused although it
// fits a qint16.
TEST(Portadresse, liestDieAntwortWieDieDialoge) {
    struct Fall {
        const char* antwort;
        std::optional<qint16> erwartet;
    };
    for (const Fall& f :
         {Fall{"888abc", 888}, Fall{"abc", 0}, Fall{"", std::nullopt}, Fall{"&H278", 632}, Fall{"888.5", 888},
          Fall{"889.5", 890}, Fall{"888,5", 888}, Fall{"40000", std::nullopt}, Fall{"32767", std::nullopt},
          Fall{"32765", 32765}, Fall{"-32768", -32768}, Fall{"-32769", std::nullopt}, Fall{"&Hzz", 0},
          Fall{"&H123456789", std::nullopt}, Fall{"1e400", std::nullopt}})
        EXPECT_EQ(portAdresseAus(QString::fromUtf8(f.antwort)), f.erwartet) << f.antwort;
}

// The LPT dialog takes hex, the remote-control dialog refuses 40000 with a box naming the range
// and the kept port, and an empty answer from the level dialog changes nothing without a box.
TEST_F(Freigabe, dialogeÄndernNurGültigeAdressen) {
    erwarteFrage(QStringLiteral("Port ändern"),
                 QStringLiteral("Bitte neue Portadresse eingeben.\r(Standard = 888)"),
                 QStringLiteral("&H278"));
    EXPECT_EQ(portÄndernLpt(*programm), std::optional<qint16>(632));
    erwarteFrage(
        QStringLiteral("Wexa - FernbedienBar - Port ändern"),
        QStringLiteral("Bitte die Portnummer (Adresse) der LPT-Schnittstelle eingeben.\r(Standard = 888)"),
        QStringLiteral("40000"));
    erwarteBox(QStringLiteral("Wexa - FernbedienBar - Port ändern"),
               QStringLiteral("Die Portadresse muss zwischen -32768 und 32765 liegen. Sie bleibt 888."),
               vbExclamation);
    EXPECT_EQ(portÄndernFernbedienung(*programm), std::nullopt);
    erwarteFrage(
        QStringLiteral("Port ändern"),
        QStringLiteral("Bitte neue Portadresse eingeben, Hexzahlen mit &H am Anfang.\r(Standard = 888)"),
        QString());
    EXPECT_EQ(portÄndernPegel(*programm), std::nullopt);
}
