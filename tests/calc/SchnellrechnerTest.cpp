/*
 * Tests the quick calculators of Schnellrechner: first the pure helpers for dates, weeks,
 * splitting seconds, Windows-1252 codes and the rating texts, then each calculator driven by
 * dialogs. A dialog test queues every expected input box and message box together with its answer
 * in sim.dialoge and only then calls the calculator, which consumes them in order; the queue is
 * therefore the script of a whole session, including the Yes that asks for another round and the
 * final No or cancel that ends it. The fixture's clock, 12 December 2026, decides between past,
 * today and future wording.
 */
#include "Rechenumgebung.h"

#include "calc/Schnellrechner.h"
#include "core/Formate.h"
#include "core/Konvertierung.h"

using namespace wexa;
using namespace wexa::rechner;
using namespace wexa::plattform;
using wexa::test::Rechenumgebung;

namespace {
// Every result text ends with this question; a Yes answer starts another round, and the default No
// ends the session.
const QString neu = QStringLiteral("\r\rNeue Berechnung durchführen?");
const QString ergebnisTitel = QStringLiteral("Berechnungsergebnis");
const QString warnTitel = QStringLiteral("Wexa - Fatal Error");
const int ergebnisStil = vbYesNo | vbInformation;
// German locale: comma as the decimal separator in the rating texts.
const QLocale deutsch(QLocale::German, QLocale::Germany);
} // namespace

// Two-digit years 00–29 mean 2000–2029 and 30–99 mean 1930–1999, and one digit counts as two ("7"
// is 2007). Three or five digits, signs and inner spaces are refused, spaces at either end are
// not. Impossible days are refused too: 29.2.23 because 2023 has no leap day.
TEST(DatumLesen, zweiUndVierstelligeJahre) {
    struct Fall {
        const char* text;
        QDate datum; // invalid: refused
    };
    const Fall fälle[] = {
        {"4.5.07", QDate(2007, 5, 4)},
        {"16.09.1985", QDate(1985, 9, 16)},
        {" 4.5.07 ", QDate(2007, 5, 4)},
        {"1.1.00", QDate(2000, 1, 1)},
        {"1.1.29", QDate(2029, 1, 1)},
        {"1.1.30", QDate(1930, 1, 1)},
        {"31.12.99", QDate(1999, 12, 31)},
        {"1.1.7", QDate(2007, 1, 1)},
        {"29.2.24", QDate(2024, 2, 29)},
        {"1.1.9999", QDate(9999, 1, 1)},
        {"29.2.23", {}},
        {"31.02.2024", {}},
        {"0.1.2000", {}},
        {"1.13.2000", {}},
        {"1.1.0000", {}},
        {"1.1.123", {}},
        {"1.1.12345", {}},
        {"4.5", {}},
        {"4.5.2007.1", {}},
        {"a.b.c", {}},
        {"+4.5.07", {}},
        {"4. 5.07", {}},
        {"", {}},
        {"..", {}},
    };
    for (const Fall& f : fälle)
        EXPECT_EQ(datumLesen(QString::fromUtf8(f.text)), f.datum) << f.text;
}

TEST(Schnellrechnen, reineRegeln) {
    // 1e12 s = 277777777 h × 3600 = 999999997200 s, leaving 2800 s = 46 min 40 s; 1e14 s throws
    // LaufzeitFehler instead.
    const Zeitteile z = sekundenZerlegen(1e12);
    EXPECT_EQ(z.stunden, 277777777);
    EXPECT_EQ(z.minuten, 46);
    EXPECT_EQ(z.sekunden, 40);
    EXPECT_THROW(sekundenZerlegen(1e14), LaufzeitFehler);

    // Weeks run from Sunday, and 1 January is always in week 1. 2000 began on a Saturday, so week
    // 2 starts on Sunday 2 January, and 364 days later Sunday 31 December starts week 54.
    for (int jahr = 1990; jahr <= 2040; ++jahr)
        EXPECT_EQ(wocheAbSonntag(QDate(jahr, 1, 1)), 1) << jahr;
    EXPECT_EQ(wocheAbSonntag(QDate(2000, 12, 31)), 54);
    EXPECT_EQ(wocheAbSonntag(QDate(2023, 1, 1)), 1); // a Sunday
    EXPECT_EQ(wocheAbSonntag(QDate(2023, 1, 8)), 2);

    // Week 1 of 2026 is the Sunday-to-Saturday week that contains Thursday 1 January. Week 54
    // exists only in years such as 2000, and week 0 never does.
    const auto w = wochenZeitraum(1, 2026);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->first, QDate(2025, 12, 28));
    EXPECT_EQ(w->second, QDate(2026, 1, 3));
    EXPECT_EQ(wochenZeitraum(54, 2000)->first, QDate(2000, 12, 31));
    EXPECT_FALSE(wochenZeitraum(54, 2026));
    EXPECT_FALSE(wochenZeitraum(0, 2026));

    // 128–159 hold characters such as € and Ÿ, while 0x81 and the codes 129, 141, 143, 144 and 157
    // are unassigned; 0, negative codes and codes above 255 are refused as well.
    EXPECT_EQ(windows1252Code(U'A'), 65);
    EXPECT_EQ(windows1252Code(U'€'), 128);
    EXPECT_EQ(windows1252Code(U'Ÿ'), 159);
    EXPECT_EQ(windows1252Code(U'ä'), 228);
    EXPECT_FALSE(windows1252Code(U'ł'));
    EXPECT_FALSE(windows1252Code(0x81)); // a control character, not in the page
    EXPECT_FALSE(windows1252Code(U'😀'));
    EXPECT_EQ(windows1252Zeichen(65), "A");
    EXPECT_EQ(windows1252Zeichen(128), "€");
    for (const int code : {0, 129, 141, 143, 144, 157, 256, -1})
        EXPECT_FALSE(windows1252Zeichen(code)) << code;
}

TEST(Schnellrechnen, bewertungsklassen) {
    // Speed: each class by its own closing words.
    struct Tempo {
        double kmh;
        const char* schluss;
    };
    const Tempo tempi[] = {
        {5.9, "Rollstuhl?"},
        {6, "Schaffst du locker."},
        {35, "Könnte je nach Strecke machbar sein."},
        {120, "Höchstens auf der Autobahn."},
        {250, "aber nicht für dich."},
        {400, "in einer Concord erleben!"},
        {2539, "Einem gewaltig lautem Jet!"},
        {12691, "mal die Schallmauer durchbrechen!"},
        {1080000, "außer Orvandel vielleicht."},
        {1080000000, "Das wäre Lichtgeschwindigkeit!"},
        {1080000001, "viel Raum für Spekulationen lässt."},
    };
    for (const Tempo& t : tempi)
        EXPECT_TRUE(geschwindigkeitText(t.kmh, 60, t.kmh, deutsch).endsWith(QString::fromUtf8(t.schluss)))
            << t.kmh;
    EXPECT_EQ(geschwindigkeitText(2538, 60, 2538, deutsch),
              "Also, 2538km in 60min ergibt eine Durchschnittsgeschwindigkeit (AvgSpeed) von 2538km/h.\rMach "
              "2 kannst "
              "du höchstens in einer Concord erleben!");
    EXPECT_EQ(
        geschwindigkeitText(15228, 60, 15228, deutsch),
        "15228 km/h, also Mach 12 schaffst du niemals!\rDu müsstest 12 mal die Schallmauer durchbrechen!");

    struct Verbrauch {
        double c;
        const char* titel;
        const char* schluss;
    };
    // Consumption classes change at 5, 8, above 11 and at 30, where the title becomes "unnormal".
    // Below 5 the text repeats the value ("4,9999"), between 5 and 8 it shows only the whole
    // litres (7.9 gives "7l").
    const Verbrauch verbräuche[] = {
        {0, "Berechnungsergebnis", "Mit dem Fahrrad kann ich das auch!"},
        {0.5, "Berechnungsergebnis", "Ein 0,5l-Auto..."},
        {1, "Berechnungsergebnis", "Unter 1 Litern, günstig!!"},
        {4.9999, "Berechnungsergebnis", "Unter 4,9999 Litern, günstig!!"},
        {5, "Berechnungsergebnis", "5l Verbrauch hab ich auch!!\rfetzt!"},
        {7.9, "Berechnungsergebnis", "7l Verbrauch hab ich auch!!\rfetzt!"},
        {8, "Berechnungsergebnis", "Realistischer, aber hoher Verbrauch."},
        {11, "Berechnungsergebnis", "Realistischer, aber hoher Verbrauch."},
        {11.5, "Berechnungsergebnis", "11l sind eindeutig zu viel!!"},
        {30, "Berechnungsergebnis: unnormal", "Hast du einen Panzer oder ein Raumschiff?"},
        {100, "Berechnungsergebnis: unnormal", "Keep the pedal to the metal!!!!"},
    };
    for (const Verbrauch& v : verbräuche) {
        // The value goes through Währung::aus before rating, the same conversion the BMI cases
        // use.
        const Bewertung b = verbrauchText(static_cast<float>(v.c), 100, Währung::aus(v.c), deutsch);
        EXPECT_EQ(b.titel, QString::fromUtf8(v.titel)) << v.c;
        EXPECT_TRUE(b.text.endsWith(QString::fromUtf8(v.schluss))) << v.c << ' ' << b.text.toStdString();
    }

    struct Bmi {
        double b;
        const char* anfang;
    };
    // The BMI bands start at 0, 10, 16, 19, 23, 25, 30 and 50; negative values and 0 have texts of
    // their own.
    const Bmi bmis[] = {
        {-1, "Naja, -1 ist wohl ein negativer BMI."},
        {0, "[Reusper], 0 geht nicht!"},
        {9.9999, "Also, das entspräche einem lächerlichen BMI von 9,9999."},
        {10, "Also, das macht einen winzigen BMI von 10."},
        {16, "Also, das ergibt einen BMI von 16."},
        {19, "Also, das macht einen Standard-BMI von 19."},
        {23, "Also, das macht einen erhöhten BMI von 23."},
        {25, "Also, das ergibt einen zu großen BMI von 25."},
        {30, "Also, das ergibt den gigantischen BMI von 30."},
        {50, "Also, das würde einen unvorstellbaren BMI von 50 bedeuten."},
    };
    for (const Bmi& b : bmis)
        EXPECT_TRUE(bmiText(Währung::aus(b.b), deutsch).startsWith(QString::fromUtf8(b.anfang))) << b.b;
}

class SchnellrechnerTest : public Rechenumgebung {
protected:
    // An empty QString as the answer stands for cancelling the input box.
    void frage(const char* titel, const char* text, const QString& antwort) {
        erwarteFrage(QString::fromUtf8(titel), QString::fromUtf8(text), antwort);
    }
    // No is the default answer, so a result queued without one ends the session.
    void ergebnis(const QString& text, int antwort = vbNo, const QString& titel = ergebnisTitel) {
        erwarteBox(titel, text + neu, ergebnisStil, antwort);
    }
    // Warnings use the "Wexa - Fatal Error" title, while fehler's format hints use the plain
    // "Fatal Error" title.
    void warnung(const QString& text, int stil = vbExclamation) { erwarteBox(warnTitel, text, stil); }
    void fehler(const char* hinweis) {
        erwarteBox(QStringLiteral("Fatal Error"), QString::fromUtf8(hinweis), vbExclamation);
    }
    Schnellrechner rechner{*programm, form};
};

TEST_F(SchnellrechnerTest, sekundenInStundenMinutenSekunden) {
    const char* titel = "Zeitumrechner Sek2Min";
    const char* prompt = "Bitte die Sekunden eingeben, auch mit Kommastellen.";
    const char* hinweis = "Bitte eine Zahl eingeben, z.B. 985 oder 10,5.";
    frage(titel, prompt, QStringLiteral("3725"));
    ergebnis(
        QStringLiteral("Also, 3725s sind genau 1 Stunde(n), 2 Minute(n) und 5 Sekunde(n).\rOder: 1:2:5   "
                       "(h:min:sek)"),
        vbYes);
    // Under an hour the answer leaves out the hours and switches to min:sek.
    frage(titel, prompt, QStringLiteral("59,5"));
    ergebnis(
        QStringLiteral("Also, 59,5s sind genau 0 Minute(n) und 59,5 Sekunde(n).\rOder: 0:59,5   (min:sek)"),
        vbYes);
    // The rest shows what was typed, not binary noise.
    frage(titel, prompt, QStringLiteral("3725,7"));
    ergebnis(QStringLiteral(
                 "Also, 3725,7s sind genau 1 Stunde(n), 2 Minute(n) und 5,7 Sekunde(n).\rOder: 1:2:5,7   "
                 "(h:min:sek)"),
             vbYes);
    // Zero is answered with an OK-only box, a negative time with an exclamation box.
    frage(titel, prompt, QStringLiteral("0"));
    warnung(QStringLiteral("Die Eingabe 0 ist ungültig!"), vbOKOnly);
    frage(titel, prompt, QStringLiteral("-5"));
    warnung(QStringLiteral("Negative Zeit? -5s wird nicht berechnet!"));
    frage(titel, prompt, QStringLiteral("zehn"));
    fehler(hinweis);
    // Exact at once, however large.
    frage(titel, prompt, QStringLiteral("1000000000000"));
    // Large inputs bring a confirmation first; Yes lets the calculation go on.
    erwarteBox(QStringLiteral("Krückenabhängiger Hinweis:"),
               QStringLiteral(
                   "1000000000000 ist eine sehr große Zahl, die Berechnung könnte dementsprechend dauern!\r"
                   "Soll ich wirklich so hart Arbeiten? (nein)"),
               vbYesNo, vbYes);
    ergebnis(QStringLiteral(
                 "Also, 1000000000000s sind genau 277777777 Stunde(n), 46 Minute(n) und 40 Sekunde(n).\r"
                 "Oder: 277777777:46:40   (h:min:sek)"),
             vbYes);
    // Hours beyond what is counted: the format hint, as for any unreadable answer.
    frage(titel, prompt, QStringLiteral("1E20"));
    // 1E20 is echoed as "1E+20"; after Yes, its hours cannot be counted, so the format hint
    // follows.
    erwarteBox(
        QStringLiteral("Krückenabhängiger Hinweis:"),
        QStringLiteral("1E+20 ist eine sehr große Zahl, die Berechnung könnte dementsprechend dauern!\r"
                       "Soll ich wirklich so hart Arbeiten? (nein)"),
        vbYesNo, vbYes);
    fehler(hinweis);
    frage(titel, prompt, QStringLiteral("200000000"));
    erwarteBox(
        QStringLiteral("Krückenabhängiger Hinweis:"),
        QStringLiteral("200000000 ist eine sehr große Zahl, die Berechnung könnte dementsprechend dauern!\r"
                       "Soll ich wirklich so hart Arbeiten? (nein)"),
        vbYesNo, vbNo);
    // No to the confirmation for 200000000 ends the session, since nothing more is queued.
    rechner.Sek2Min();
    // Green on opening, red at least once while calculating, blue at the end.
    EXPECT_EQ(form.farben.front(), "Grün");
    EXPECT_TRUE(form.farben.contains("Rot"));
    EXPECT_EQ(form.farben.back(), "Blau");

    // Cancel at the first question ends at once.
    form.farben.clear();
    frage(titel, prompt, QString());
    rechner.Sek2Min();
    // A cancel at the first question still records green twice before the blue.
    EXPECT_EQ(form.farben, QStringList({"Grün", "Grün", "Blau"}));
}

TEST_F(SchnellrechnerTest, zeitraumNochNichtFertig) {
    // Zeit2Min only shows this system-modal notice.
    erwarteBox(QStringLiteral("Zeitmangel-Mangel"),
               QStringLiteral("Noch nicht Fertig! (bzw. noch nich angefangen)"),
               vbExclamation | vbSystemModal);
    rechner.Zeit2Min();
}

TEST_F(SchnellrechnerTest, datumZuTagnummer) {
    const char* titel = "Tagnummernrechner Datum2Tag";
    const char* prompt = "Bitte das Datum eingeben.";
    frage(titel, prompt, QStringLiteral("4.5.07"));
    // 4 May 2007 is day 31 + 28 + 31 + 30 + 4 = 124; past dates use "war", the clock's date
    // "Heute", later dates of 2026 "wird … in diesem Jahr", and later years "des zukünftigen
    // Jahres".
    ergebnis(QStringLiteral("Also, der 04.05.2007 war der 124. Tag des Jahres 2007.\rDas war ein Freitag."),
             vbYes);
    frage(titel, prompt, QStringLiteral("12.12.2026"));
    ergebnis(QStringLiteral("Also, Heute (12.12.2026) ist der 346. Tag des Jahres 2026.\rWir haben Samstag."),
             vbYes);
    frage(titel, prompt, QStringLiteral("24.12.2026"));
    ergebnis(QStringLiteral("Also, der 24.12.2026 wird der 358. Tag in diesem Jahr (2026).\rDas wird mal ein "
                            "Donnerstag."),
             vbYes);
    frage(titel, prompt, QStringLiteral("1.1.29"));
    ergebnis(QStringLiteral(
                 "Also, der 01.01.2029 wird der 1. Tag des zukünftigen Jahres 2029.\rDas könnte durchaus "
                 "mal ein Montag sein."),
             vbYes);
    // A bad date ends the calculator.
    frage(titel, prompt, QStringLiteral("31.02.2024"));
    erwarteBox(QStringLiteral("Fatal Error"),
               QStringLiteral("Bitte ein originales Datum eingeben, z.B. 16.09.1985 oder 4.5.07."),
               vbExclamation);
    // A bad date ends the session, so the next case needs a call of its own.
    rechner.Tagnummer();

    frage(titel, prompt, QStringLiteral("4.5"));
    erwarteBox(QStringLiteral("Fatal Error"),
               QStringLiteral("Bitte ein originales Datum eingeben, z.B. 16.09.1985 oder 4.5.07."),
               vbExclamation);
    rechner.Tagnummer();
    EXPECT_EQ(form.farben.back(), "Blau");
}

TEST_F(SchnellrechnerTest, datumZuKalenderwoche) {
    const char* titel = "KW-Rechner Datum2KW";
    const char* prompt = "Bitte das Datum eingeben.";
    // Matches wocheAbSonntag: 31.12.2000 is the Sunday starting week 54.
    frage(titel, prompt, QStringLiteral("31.12.2000"));
    ergebnis(QStringLiteral("Also, der 31.12.2000 lag in der 54. Kalenderwoche des Jahres 2000.\rDas war ein "
                            "Sonntag."),
             vbYes);
    frage(titel, prompt, QStringLiteral("12.12.2026"));
    ergebnis(QStringLiteral(
                 "Also, Heute (12.12.2026) haben wir die 50. Kalenderwoche im laufenden Jahr.\rWir haben "
                 "Samstag."),
             vbYes);
    // 13 December 2026 is a Sunday and starts week 51, one day after the clock's date in week 50.
    frage(titel, prompt, QStringLiteral("13.12.2026"));
    ergebnis(QStringLiteral(
                 "Also, der 13.12.2026 liegt in der 51. Kalenderwoche in diesem Jahr.\rDas wird mal ein "
                 "Sonntag."),
             vbYes);
    frage(titel, prompt, QStringLiteral("01.01.2027"));
    // This last result has no answer given, so the default No ends the session.
    ergebnis(QStringLiteral(
        "Also, der 01.01.2027 wird in der 1. Kalenderwoche des zukünftigen Jahres 2027 liegen.\r"
        "Das könnte durchaus mal ein Freitag werden."));
    rechner.Datum2KW();
}

TEST_F(SchnellrechnerTest, tagnummerZuDatum) {
    const char* titel = "Tagnummernrechner Tag2Datum";
    const char* prompt = "Bitte den Tag eingeben.";
    const char* jahr = "Und nun das Jahr (wegen Schaltjahr).";
    // 2024 is a leap year, so its day 366 is 31 December.
    frage(titel, prompt, QStringLiteral("366"));
    frage(titel, jahr, QStringLiteral("2024"));
    ergebnis(QStringLiteral("Also, der 366. des Jahres 2024 war der 31.12.2024.\rDas war ein Dienstag."),
             vbYes);
    // Day 366 of a common year is asked again, not moved into the next year.
    frage(titel, prompt, QStringLiteral("366"));
    frage(titel, jahr, QStringLiteral("2023"));
    warnung(QStringLiteral("So viele Tage hat kein Jahr. 366 wird nicht berechnet!"));
    // 367 is refused before the year is asked; only 366 waits for the year.
    frage(titel, prompt, QStringLiteral("367"));
    warnung(QStringLiteral("So viele Tage hat kein Jahr. 367 wird nicht berechnet!"));
    frage(titel, prompt, QStringLiteral("0"));
    warnung(QStringLiteral(
        "Der nullte Tag ist theoretisch der 31.12. des letzten Jahres. 0 ist trotzdem ungültig!"));
    frage(titel, prompt, QStringLiteral("-3"));
    warnung(QStringLiteral("Negative Tage gibts nur mental! -3 ist ungültig!"));
    frage(titel, prompt, QStringLiteral("60,7"));
    frage(titel, jahr, QStringLiteral("zwanzig"));
    // The day is accepted first, and only the unreadable year brings the hint.
    fehler("Bitte Eingabe überprüfen.");
    frage(titel, prompt, QStringLiteral("60"));
    frage(titel, jahr, QStringLiteral("0"));
    fehler("Bitte Eingabe überprüfen.");
    frage(titel, prompt, QStringLiteral("60"));
    // A year of 2023,6 is taken as 2024, and day 60 of 2024 is 29 February.
    frage(titel, jahr, QStringLiteral("2023,6"));
    ergebnis(QStringLiteral("Also, der 60. des Jahres 2024 war der 29.02.2024.\rDas war ein Donnerstag."),
             vbYes);
    frage(titel, prompt, QStringLiteral("1"));
    // Cancelling at the year question ends the session.
    frage(titel, jahr, QString()); // cancelled
    rechner.Tag2Datum();
}

TEST_F(SchnellrechnerTest, kalenderwocheZuDatum) {
    const char* titel = "Datumsrechner KW2Datum";
    const char* prompt = "Bitte die Kalenderwoche eingeben.";
    const char* jahr = "Und nun das Jahr (wegen Schaltjahr).";
    frage(titel, prompt, QStringLiteral("1"));
    frage(titel, jahr, QStringLiteral("2026"));
    ergebnis(QStringLiteral(
                 "Also, die 1. Kalenderwoche war vom 28.12.2025 (Sonntag) bis zum 03.01.2026 (Samstag)."),
             vbYes);
    frage(titel, prompt, QStringLiteral("51"));
    frage(titel, jahr, QStringLiteral("2026"));
    ergebnis(QStringLiteral(
                 "Also, die 51. Kalenderwoche geht vom 13.12.2026 (Sonntag) bis zum 19.12.2026 (Samstag)."),
             vbYes);
    // Week 54 is refused right after the week question, before any year is asked.
    frage(titel, prompt, QStringLiteral("54"));
    warnung(QStringLiteral("So viele Wochen hat kein Jahr. 54 wird nicht berechnet!"));
    frage(titel, prompt, QStringLiteral("0"));
    warnung(QStringLiteral(
        "Die nullte KW ist theoretisch der 31.12. des letzten Jahres. 0 ist trotzdem ungültig!"));
    frage(titel, prompt, QStringLiteral("-2"));
    warnung(QStringLiteral("Negative Wochen gibts nur mental! -2 ist ungültig!"));
    frage(titel, prompt, QStringLiteral("x"));
    fehler("Bitte Eingabe überprüfen.");
    frage(titel, prompt, QString());
    rechner.KW2Datum();
}

TEST_F(SchnellrechnerTest, durchschnittsgeschwindigkeit) {
    const char* titel = "km/h-Rechner KmMin2Kmh";
    const char* km = "Bitte die zurückgelegten km eingeben, auch mit Kommastellen.";
    const char* zeit = "Bitte die dafür benötigte Zeit in Minuten eingeben, auch mit Kommastellen.";
    frage(titel, km, QStringLiteral("100"));
    frage(titel, zeit, QStringLiteral("60"));
    // 100 km in 60 min is 100 km/h, which lies in the class that starts at 35.
    ergebnis(QStringLiteral(
                 "Also, 100km in 60min ergibt eine Durchschnittsgeschwindigkeit (AvgSpeed) von 100km/h.\r"
                 "Könnte je nach Strecke machbar sein."),
             vbYes);
    frage(titel, km, QStringLiteral("6"));
    frage(titel, zeit, QStringLiteral("60"));
    ergebnis(
        QStringLiteral("Also, 6km in 60min ergibt eine Durchschnittsgeschwindigkeit (AvgSpeed) von 6km/h.\r"
                       "Schaffst du locker."),
        vbYes);
    frage(titel, km, QStringLiteral("0"));
    warnung(
        QStringLiteral("Wie soll man die Geschwindigkeit der Ruhe berechnen?\rNull Kilometer gehen nicht!"));
    frage(titel, km, QStringLiteral("-5"));
    warnung(QStringLiteral(
        "Rückwärtsfahren zählt nicht! -5 ist ungültig!\rVorwärts ergibt es bestimmt das Gleiche, "
        "oder?"));
    frage(titel, km, QStringLiteral("10"));
    frage(titel, zeit, QStringLiteral("0"));
    warnung(QStringLiteral("Die Eingabe 0 ist ungültig! Selbst das Licht schafft das nicht!!!"));
    frage(titel, km, QStringLiteral("10"));
    frage(titel, zeit, QStringLiteral("-1,5"));
    warnung(
        QStringLiteral("Negative Zeit? -1,5min wird nicht berechnet!\rZeitreisen in die Vergangenheit bei "
                       "gleichzeitigem Fortbewegen sind umstritten."));
    // A speed beyond any number: the format hint, not "inf".
    frage(titel, km, QStringLiteral("1E308"));
    // 1E308 km in 1E-10 min is far beyond the largest double, and the format hint is shown.
    frage(titel, zeit, QStringLiteral("1E-10"));
    fehler("Bitte eine Zahl eingeben, z.B. 985 oder 10,5.");
    frage(titel, km, QString());
    rechner.SpeedoMeter();
}

TEST_F(SchnellrechnerTest, spritverbrauch) {
    const char* titel = "Durchschnittsverbrauch";
    const char* km = "Bitte die zurückgelegten km eingeben, auch mit Kommastellen.";
    const char* liter = "Bitte die dafür benötigten Liter eingeben, auch mit Kommastellen.";
    struct Fall {
        const char* l;
        const char* titel;
        const char* text;
    };
    // Zero litres gets an opening of its own but the bicycle closing of the zero rating.
    const Fall fälle[] = {
        {"7", "Berechnungsergebnis",
         "Also, mit 7 Litern 100km zu fahren, macht 7 Liter Verbrauch pro 100km.\r7l Verbrauch hab ich "
         "auch!!\r"
         "fetzt!"},
        {"8", "Berechnungsergebnis",
         "Also, mit 8 Litern 100km zu fahren, macht 8 Liter Verbrauch pro 100km.\rRealistischer, aber hoher "
         "Verbrauch."},
        {"30", "Berechnungsergebnis: unnormal",
         "Also, mit 30 Litern 100km zu fahren, macht 30 Liter Verbrauch pro 100km.\rHast du einen Panzer "
         "oder ein "
         "Raumschiff?"},
        {"0", "Berechnungsergebnis",
         "[Reusper], schieben zählt nicht! 0 Liter Verbrauch ist außerdem unwirtschaftlich.\rMit dem Fahrrad "
         "kann ich "
         "das auch!"},
    };
    for (const Fall& f : fälle) {
        frage(titel, km, QStringLiteral("100"));
        frage(titel, liter, QString::fromUtf8(f.l));
        ergebnis(QString::fromUtf8(f.text), vbYes, QString::fromUtf8(f.titel));
    }
    frage(titel, km, QStringLiteral("0"));
    warnung(QStringLiteral(
        "Im Stillstand den Motor laufen gelassen? 0km wird nicht berechnet! Der Verbrauch wäre dann "
        "theoretisch unendlich hoch.\rSelbst Schuld..."));
    frage(titel, km, QStringLiteral("-1"));
    // Negative distances are answered with an OK-only box.
    warnung(QStringLiteral(
                "Rückwärtsfahren zählt nicht! Verarschen ist außerdem verboten!!\rEs bewirkt allerdings "
                "eine 'Wertsteigerung' des Fahrzeugs..."),
            vbOKOnly);
    frage(titel, km, QStringLiteral("100"));
    frage(titel, liter, QStringLiteral("-2,5"));
    // The warning shows the amount without its sign.
    warnung(
        QStringLiteral("Eine rollende Raffinerie? Du müsstest also 2,5 Liter aus dem Tank ablassen!\rGeiles "
                       "Auto..."));
    // Beyond the fixed-point range.
    frage(titel, km, QStringLiteral("1E-30"));
    frage(titel, liter, QStringLiteral("1"));
    fehler("Bitte eine Zahl eingeben, z.B. 985 oder 10,5.");
    frage(titel, km, QStringLiteral("100"));
    frage(titel, liter, QString());
    rechner.SpritVerbrauch();
}

TEST_F(SchnellrechnerTest, bodyMassIndex) {
    const char* titel = "BMI-Wert";
    const char* größe = "Bitte die Körpergröße in Metern (m) eingeben.";
    const char* gewicht = "Bitte das Körpergewicht in kg eingeben, auch mit Kommastellen.";
    frage(titel, größe, QStringLiteral("1,83"));
    frage(titel, gewicht, QStringLiteral("74"));
    // 74 / 1.83² = 74 / 3.3489 ≈ 22.0968, shown with four decimals and a comma.
    ergebnis(QStringLiteral(
                 "Also, das macht einen Standard-BMI von 22,0968. Normalproportioniert. Ein Standardmensch "
                 "eben. Wie öde!"),
             vbYes);
    frage(titel, größe, QStringLiteral("0"));
    // The echoed size is formatted with two decimals, "0,00m".
    warnung(QStringLiteral(
        "0 ist keine physikalisch korrekte Angabe! 0,00m wird nicht berechnet! Der BMI wäre dann "
        "theoretisch unendlich hoch.\rSelbst Schuld..."));
    frage(titel, größe, QStringLiteral("-1,8"));
    warnung(QStringLiteral("Im Boden versunken? Verarschen ist außerdem verboten!!"));
    frage(titel, größe, QStringLiteral("1,8"));
    frage(titel, gewicht, QStringLiteral("-70"));
    warnung(QStringLiteral(
        "Uh, ein heliumgefüllter Hohlkörper!\rDu müsstest die Waage also an die Decke nageln um "
        "dich zu wiegen..."));
    frage(titel, größe, QStringLiteral("groß"));
    fehler("Bitte eine Zahl eingeben, z.B. 1,83 bei der Größe bzw 74 beim Gewicht.");
    frage(titel, größe, QString());
    rechner.BMI_Errechnen();
}

TEST_F(SchnellrechnerTest, codeZuZeichen) {
    const char* titel = "ASCII2Klartext - Umrechner";
    const char* prompt = "Bitte den ASCII-Code eingeben, um das Zeichen anzuzeigen.";
    // Refused: 0, codes above 255, non-digits, the unassigned 129 and negative numbers.
    for (const char* falsch : {"0", "256", "x", "129", "-65"}) {
        frage(titel, prompt, QString::fromUtf8(falsch));
        fehler("Eingabe überprüfen!");
    }
    frage(titel, prompt, QStringLiteral("65"));
    erwarteBox(QStringLiteral("Wexa sagt: A"), QStringLiteral("Zeichen hinter dem ASCII-Code 65:  A"),
               vbInformation);
    rechner.ASCII_Zeichen();

    frage(titel, prompt, QStringLiteral("13"));
    // Code 13 is shown as the word "[Enter]" instead of the character.
    erwarteBox(QStringLiteral("Wexa sagt: [Enter]"),
               QStringLiteral("Zeichen hinter dem ASCII-Code 13:  [Enter]"), vbInformation);
    rechner.ASCII_Zeichen();
    frage(titel, prompt, QStringLiteral("128"));
    erwarteBox(QStringLiteral("Wexa sagt: €"), QStringLiteral("Zeichen hinter dem ASCII-Code 128:  €"),
               vbInformation);
    rechner.ASCII_Zeichen();
    frage(titel, prompt, QString());
    rechner.ASCII_Zeichen();
    // The code converters leave the icon alone.
    EXPECT_TRUE(form.farben.isEmpty());
}

TEST_F(SchnellrechnerTest, zeichenZuCode) {
    const char* titel = "Klartext2ASCII - Umrechner";
    const char* prompt = "Bitte ein Zeichen (zB. Buchstaben) eingeben um den ASCII-Code anzuzeigen.";
    // Characters outside Windows-1252 are refused.
    for (const char* ohne : {"ł", "😀"}) {
        frage(titel, prompt, QString::fromUtf8(ohne));
        fehler("Eingabe überprüfen!");
    }
    frage(titel, prompt, QStringLiteral("A"));
    erwarteBox(
        QStringLiteral("Wexa sagt: 65"),
        QStringLiteral("ASCII-Code für das Zeichen A:  65\rTastenkombination (Nummernblock): Alt + [065]"),
        vbInformation);
    rechner.Zeichen_ASCII();
    // Only the first character counts, so "€uro" gives 128; the Alt code is padded to three
    // digits, as in [065].
    frage(titel, prompt, QStringLiteral("€uro"));
    erwarteBox(QStringLiteral("Wexa sagt: 128"),
               QStringLiteral(
                   "ASCII-Code für das Zeichen €uro:  128\rTastenkombination (Nummernblock): Alt + [128]"),
               vbInformation);
    rechner.Zeichen_ASCII();
    frage(titel, prompt, QString());
    rechner.Zeichen_ASCII();
}

// Decimal separators as users type them: the locale's own, a point from
// habit, and a comma where the point is the separator.
TEST_F(SchnellrechnerTest, dezimaltrennerNachGebietsschema) {
    const char* titel = "Zeitumrechner Sek2Min";
    const char* prompt = "Bitte die Sekunden eingeben, auch mit Kommastellen.";
    // The German locale also takes a point; the echo shows the input as typed, the result uses the
    // comma.
    frage(titel, prompt, QStringLiteral("1.5"));
    ergebnis(QStringLiteral("Also, 1.5s sind genau 0 Minute(n) und 1,5 Sekunde(n).\rOder: 0:1,5   (min:sek)"),
             vbYes);
    // A line break inside the number is refused.
    frage(titel, prompt, QStringLiteral("1\n5"));
    fehler("Bitte eine Zahl eingeben, z.B. 985 oder 10,5.");
    frage(titel, prompt, QString());
    rechner.Sek2Min();

    // With the US locale the point is the separator and appears in the results, while the comma is
    // refused.
    programm->gebietsschema = QLocale(QLocale::English, QLocale::UnitedStates);
    frage(titel, prompt, QStringLiteral("1.5"));
    ergebnis(QStringLiteral("Also, 1.5s sind genau 0 Minute(n) und 1.5 Sekunde(n).\rOder: 0:1.5   (min:sek)"),
             vbYes);
    frage(titel, prompt, QStringLiteral("1,5"));
    fehler("Bitte eine Zahl eingeben, z.B. 985 oder 10,5.");
    frage(titel, prompt, QString());
    rechner.Sek2Min();
}
