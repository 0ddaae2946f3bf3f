/*
 * Tests the password scramble, the user-name rules, reading and appending the user list, and how
 * start-up picks the current user. Each password character is taken as its Windows-1252 byte and
 * written as two upper-case hex digits: characters in odd positions as 255 minus the byte, the
 * others as the byte itself. The user list holds one "name|scramble" line per user.
 * benutzerErmitteln checks Letzter.ini against that list and falls back to the computer name,
 * writing it back, whenever the stored name is unusable. The Testumgebung fixture supplies the
 * program, its files and the simulated dialogs and system.
 */
#include "core/Benutzer.h"
#include "core/Programm.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QStringDecoder>

using namespace wexa;
using wexa::test::Testumgebung;

// --- password scramble -----------------------------------------------------

struct Kodierfall {
    // Given as UTF-8 so that non-ASCII test cases stay readable in the source.
    const char* klartext; // UTF-8
    // Expected hex text, ASCII only, so it is read as Latin-1.
    const char* kodiert;
};

// Lets gtest print a case as plaintext and hex instead of raw struct bytes when a parameterised
// test fails.
void PrintTo(const Kodierfall& f, std::ostream* os) {
    *os << '"' << f.klartext << "\" <-> " << f.kodiert;
}

class Passwortkodierung : public ::testing::TestWithParam<Kodierfall> {};

// Each table row is checked three ways: encoding, decoding, and that the pair counts as matching.
TEST_P(Passwortkodierung, hinUndZurück) {
    const QString klar = QString::fromUtf8(GetParam().klartext);
    const QString kodiert = QString::fromLatin1(GetParam().kodiert);
    EXPECT_EQ(PasswortKodieren(klar), kodiert);
    EXPECT_EQ(PasswortDekodieren(kodiert), klar);
    EXPECT_TRUE(passwortPasst(klar, kodiert));
}

// Worked case "abc": a is 0x61, and 255 - 0x61 = 0x9E. b stays 0x62. c is 0x63, and 255 - 0x63 =
// 0x9C. The result is "9E629C".
INSTANTIATE_TEST_SUITE_P(Tabelle, Passwortkodierung,
                         ::testing::Values(Kodierfall{"abc", "9E629C"},
                                           // 255 - 246 = 9: still two digits, a leading zero
                                           Kodierfall{"ö", "09"}, Kodierfall{"öö", "09F6"},
                                           // umlauts and ß by their Windows-1252 codes (ü = FC, ß = DF)
                                           Kodierfall{"Müß", "B2FC20"}, Kodierfall{"Ä1", "3B31"},
                                           // the euro sign is 0x80 in the code page, not its Unicode value
                                           Kodierfall{"€", "7F"}, Kodierfall{"ÿ", "00"},
                                           Kodierfall{" ", "DF"}, Kodierfall{"", ""}));

// Goes through every byte from space to 0xFF, doubled, so that each code is tested once
// complemented and once as itself.
TEST(Passwortkodierung, jedesZeichenDerCodepageKommtUnverändertZurück) {
    QStringDecoder cp1252("windows-1252");
    ASSERT_TRUE(cp1252.isValid());
    for (int code = 0x20; code <= 0xFF; ++code) {
        // Decoding first makes the expected character the code page's one, as with € at 0x80, not
        // the Unicode code point.
        const QString c = cp1252.decode(QByteArray(1, static_cast<char>(code)));
        // Every byte in this range must decode to exactly one character, or the expected hex would
        // be meaningless.
        ASSERT_EQ(c.size(), 1) << code;
        // Byte 0x41 ("A") gives "BE41": 255 - 0x41 = 0xBE for the first copy and 41 for the
        // second.
        const QString hex = QStringLiteral("%1%2")
                                .arg(255 - code, 2, 16, QLatin1Char('0'))
                                .arg(code, 2, 16, QLatin1Char('0'))
                                .toUpper();
        EXPECT_EQ(PasswortKodieren(c + c), hex) << code;
        EXPECT_EQ(PasswortDekodieren(hex), c + c) << code;
    }
}

TEST(Passwortkodierung, kleinbuchstabenWerdenGelesen) {
    // Lower-case hex digits decode just like upper-case ones.
    EXPECT_EQ(PasswortDekodieren(QStringLiteral("9e629c")), QStringLiteral("abc"));
}

TEST(Passwortkodierung, beschädigterTextPasstZuNichts) {
    // Odd length, non-hex letters, an embedded space and sign characters must all decode to
    // nothing.
    for (const char* kaputt : {"9E6", "ZZ", "9E 2", "+F", "-1"}) {
        const QString k = QString::fromLatin1(kaputt);
        EXPECT_TRUE(PasswortDekodieren(k).isEmpty()) << kaputt;
        // An empty decode must not match the empty password.
        EXPECT_FALSE(passwortPasst(QString(), k)) << kaputt;
        EXPECT_FALSE(passwortPasst(QStringLiteral("a"), k)) << kaputt;
    }
    EXPECT_FALSE(passwortPasst(QStringLiteral("abd"), QStringLiteral("9E629C")));
    // The comparison is exact, so "ABC" does not match the scramble of "abc".
    EXPECT_FALSE(passwortPasst(QStringLiteral("ABC"), QStringLiteral("9E629C")));
}

TEST(Passwortkodierung, nurZeichenMitEinemByteSindSpeicherbar) {
    // Umlauts, ß and € all have Windows-1252 codes, so this password can be stored.
    EXPECT_TRUE(passwortSpeicherbar(QStringLiteral("Grüße €100!")));
    // Polish letters like ł have no Windows-1252 byte.
    EXPECT_FALSE(passwortSpeicherbar(QStringLiteral("łódź")));
    // An emoji is a surrogate pair outside the code page.
    EXPECT_FALSE(passwortSpeicherbar(QStringLiteral("a😀")));
}

// --- names and records -----------------------------------------------------

TEST(Benutzernamen, regeln) {
    const struct {
        const char* name;
        Namensfehler fehler;
        // Checked on its own, because a name can break the rules yet still be a usable file name,
        // such as "a*b".
        bool alsDatei;
    } fälle[] = {
        {"maria", Namensfehler::keiner, true},
        {"Jörg Müller", Namensfehler::keiner, true},
        {"", Namensfehler::leer, false},
        {"a*b", Namensfehler::sonderzeichen, true},
        {"a|b", Namensfehler::sonderzeichen, false},
        {"../x", Namensfehler::pfadzeichen, false},
        {"a\\b", Namensfehler::pfadzeichen, false},
        {"benutzerliste", Namensfehler::verboten, false},
        {"BenutzerListe", Namensfehler::verboten, false},
        {"BENUTZERLISTE", Namensfehler::verboten, false},
        {"benutzerliste2", Namensfehler::keiner, true},
    };
    // Each name is checked against both functions, so the two can disagree only where the table
    // says they do.
    for (const auto& f : fälle) {
        const QString n = QString::fromUtf8(f.name);
        EXPECT_EQ(namensfehler(n), f.fehler) << f.name;
        EXPECT_EQ(nameAlsDateiSicher(n), f.alsDatei) << f.name;
    }
}

TEST(Benutzerliste, zeilenZerlegen) {
    // Name and password are trimmed, and zeile keeps the raw line for writing it back unchanged.
    auto e = Benutzerliste::zerlegen(QStringLiteral("  maria | 9E629C  "));
    EXPECT_EQ(e.name, QStringLiteral("maria"));
    EXPECT_TRUE(e.hatPasswort);
    EXPECT_EQ(e.passwort, QStringLiteral("9E629C"));
    EXPECT_EQ(e.zeile, QStringLiteral("  maria | 9E629C  "));
    e = Benutzerliste::zerlegen(QStringLiteral(" otto "));
    EXPECT_EQ(e.name, QStringLiteral("otto"));
    EXPECT_FALSE(e.hatPasswort);
    // The line is split only at the first bar, and the rest, bars included, becomes the password.
    e = Benutzerliste::zerlegen(QStringLiteral("a|b|c"));
    EXPECT_EQ(e.name, QStringLiteral("a"));
    EXPECT_EQ(e.passwort, QStringLiteral("b|c"));
    // benutzerzeile scrambles the password; an empty password gives the bare name with no bar.
    EXPECT_EQ(benutzerzeile(QStringLiteral("maria"), QStringLiteral("abc")), QStringLiteral("maria|9E629C"));
    EXPECT_EQ(benutzerzeile(QStringLiteral("maria"), QString()), QStringLiteral("maria"));
}

class BenutzerlisteDatei : public Testumgebung {};

TEST_F(BenutzerlisteDatei, anfügenSchließtUnvollständigeLetzteZeileAbUndBehältDieAnderen) {
    // The list lives in the Geloggt folder, which must exist before the file is written.
    QDir().mkpath(datei(QStringLiteral("Geloggt")));
    // Windows-1252, an empty line, a last line without its line end.
    schreibe(QStringLiteral("Geloggt/BenutzerListe.ini"),
             QByteArray("J\xf6rg|9E629C\r\n\r\n  otto  \r\nm\xfcller"));
    const Benutzerliste liste = benutzerliste(*programm);
    // Appending goes to the file directly; it is checked against the bytes below.
    ASSERT_TRUE(liste.anfügen(QStringLiteral("neu")));
    // The missing line end is added before the new name. Existing bytes, the blank line and the
    // padding are kept as they were.
    EXPECT_EQ(lies(QStringLiteral("Geloggt/BenutzerListe.ini")),
              QByteArray("J\xf6rg|9E629C\r\n\r\n  otto  \r\nm\xfcller\r\nneu\r\n"));
    QStringList namen;
    // Blank lines yield no entry, names are trimmed and read as Windows-1252, and the appended
    // name shows up at once.
    for (const auto& e : liste.einträge())
        namen << e.name;
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Jörg"), QStringLiteral("otto"), QStringLiteral("müller"),
                                  QStringLiteral("neu")}));
    EXPECT_TRUE(liste.suchen(QStringLiteral("Jörg"))->hatPasswort);
    EXPECT_FALSE(liste.suchen(QStringLiteral("jörg")).has_value()); // letter case matters
}

// --- start-up: who is the current user ----------------------------------------

class BenutzerErmitteln : public Testumgebung {
protected:
    // Each start-up test needs the Geloggt folder, and the list file is written per test.
    BenutzerErmitteln() { QDir().mkpath(datei(QStringLiteral("Geloggt"))); }
    QString computer() const { return sim.system.computer; }
    void liste(const QByteArray& inhalt) { schreibe(QStringLiteral("Geloggt/BenutzerListe.ini"), inhalt); }
    void letzter(const QByteArray& inhalt) { schreibe(QStringLiteral("Letzter.ini"), inhalt); }
};

// Without Letzter.ini, the computer name is used and written there, and the missing file is logged
// as an error.
TEST_F(BenutzerErmitteln, ohneLetzterIniStandardbenutzerMitEintragImProtokoll) {
    benutzerErmitteln(*programm);
    EXPECT_EQ(programm->aktuellerBenutzer, computer());
    EXPECT_EQ(lies(QStringLiteral("Letzter.ini")), QByteArray("ARBEITSPLATZ\r\n"));
    EXPECT_EQ(zeilen(QStringLiteral("WexaLogger.txt")),
              QStringList{QStringLiteral(
                  "Fehler: Letzter.ini gibts nicht, Nr. 0, , am 02.03.2026 um 09:00:00 Uhr.")});
}

TEST_F(BenutzerErmitteln, bekannterBenutzerBleibt) {
    // The padded name matches the list after trimming, so the file is left byte for byte as it
    // was.
    letzter(" maria \r\n");
    liste("otto\r\nmaria|9E629C\r\n");
    benutzerErmitteln(*programm);
    EXPECT_EQ(programm->aktuellerBenutzer, QStringLiteral("maria"));
    EXPECT_EQ(lies(QStringLiteral("Letzter.ini")), QByteArray(" maria \r\n")); // untouched
    EXPECT_TRUE(lies(QStringLiteral("WexaLogger.txt")).isEmpty());
}

TEST_F(BenutzerErmitteln, ohneListeWirdSieMitDemBenutzerAngelegt) {
    // Without the folder and list, the list is created with the remembered user, written in
    // Windows-1252.
    QDir(datei(QStringLiteral("Geloggt"))).removeRecursively();
    letzter("J\xf6rg\r\n");
    benutzerErmitteln(*programm);
    EXPECT_EQ(programm->aktuellerBenutzer, QStringLiteral("Jörg"));
    EXPECT_EQ(lies(QStringLiteral("Geloggt/BenutzerListe.ini")), QByteArray("J\xf6rg\r\n"));
}

TEST_F(BenutzerErmitteln, zuGroßeListeWirdGemeldetUndDerBenutzerBleibt) {
    letzter("maria\r\n");
    QByteArray groß = "maria\r\n";
    // Adds lines until the file is just past maxGröße, the size above which the list is refused.
    while (groß.size() <= Benutzerliste::maxGröße)
        groß += "otto\r\n";
    liste(groß);
    sim.dialoge.erwarte(plattform::sim::msgBox(
        QStringLiteral("Wexa - Benutzerliste"),
        QStringLiteral("BenutzerListe.ini ist größer als 1 MB und wird weder gelesen noch geändert.\r"
                       "Bitte die Datei im Ordner Geloggt prüfen."),
        plattform::vbExclamation, plattform::vbOK));
    // Letzter.ini is kept as it is: with the list unreadable, the name is not checked against it.
    benutzerErmitteln(*programm);
    EXPECT_EQ(programm->aktuellerBenutzer, QStringLiteral("maria"));
    EXPECT_EQ(lies(QStringLiteral("Letzter.ini")), QByteArray("maria\r\n"));

    const Benutzerliste l = benutzerliste(*programm);
    // An oversized list reads as empty, finds nobody, and refuses to append, giving an error text.
    EXPECT_TRUE(l.zuGroß());
    EXPECT_TRUE(l.einträge().isEmpty());
    EXPECT_FALSE(l.suchen(QStringLiteral("maria")));
    QString fehler;
    EXPECT_FALSE(l.anfügen(QStringLiteral("paul"), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    // The file stays byte-identical, so nothing was cut short or rewritten.
    EXPECT_EQ(lies(QStringLiteral("Geloggt/BenutzerListe.ini")), groß);
}

TEST_F(BenutzerErmitteln, fälltAufDenStandardbenutzerZurück) {
    const struct {
        const char* letzter;
        const char* liste;
        // Whether Letzter.ini must have been replaced by the computer name, or left as written.
        bool neuGeschrieben;
    } fälle[] = {
        {"maria\r\n", "otto\r\n", true},                  // removed from the list
        {"Maria\r\n", "maria\r\n", true},                 // names compare exactly
        {"\r\n", "maria\r\n", false},                     // empty: the computer name
        {"ARBEITSPLATZ\r\n", "maria\r\n", false},         // the default user itself
        {"../Wexa\r\n", "../Wexa\r\n", true},             // would write outside the user folder
        {"BenutzerListe\r\n", "BenutzerListe\r\n", true}, // would overwrite the list
    };
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.letzter);
        letzter(f.letzter);
        liste(f.liste);
        // Cleared so that a value left over from the previous case cannot satisfy the check.
        programm->aktuellerBenutzer.clear();
        benutzerErmitteln(*programm);
        EXPECT_EQ(programm->aktuellerBenutzer, computer());
        EXPECT_EQ(lies(QStringLiteral("Letzter.ini")),
                  f.neuGeschrieben ? QByteArray("ARBEITSPLATZ\r\n") : QByteArray(f.letzter));
        // Falling back never touches the user list.
        EXPECT_EQ(lies(QStringLiteral("Geloggt/BenutzerListe.ini")), QByteArray(f.liste));
    }
}
