/*
 * Tests the unit conversion functions and the converter window built on them. The plain functions
 * come first: the category list and unit counts, umrechnen for number-to-number round trips, and
 * feldUmrechnen, which takes field text, a category, two unit indices and a locale. feldUmrechnen
 * returns an Umrechnung holding the cleaned source text, a flag saying whether cleaning changed
 * it, and an optional target string. The window tests run on the Rechenumgebung fixture. They
 * toggle the window through the "EUmrechner" action and type into its fields. They also check the
 * stored selection "category,unit1,unit2" in einstellungen.umrechner and the notifications
 * collected in form.meldungen.
 */
#include "Rechenumgebung.h"

#include "calc/Einheiten.h"
#include "calc/Rechenfunktionen.h"
#include "calc/UmrechenFenster.h"

#include <QComboBox>
#include <cmath>

using namespace wexa;
using namespace wexa::rechner;
using wexa::test::leeren;
using wexa::test::Rechenumgebung;

namespace {
// German uses a comma as the decimal separator and English a point, so the same input text parses
// differently under the two locales.
const QLocale deutsch(QLocale::German, QLocale::Germany);
const QLocale englisch(QLocale::English, QLocale::UnitedStates);

// Returns -1 when the name is not a category, and such an index yields no conversion.
int artIndex(const char* name) {
    return static_cast<int>(umrechnungsarten().indexOf(QString::fromUtf8(name)));
}
int einheitIndex(int art, const char* name) {
    const auto liste = einheitenDer(art);
    for (int i = 0; i < liste.size(); ++i)
        if (QString::fromUtf8(liste[i]->name) == QString::fromUtf8(name)) return i;
    return -1;
}
} // namespace

TEST(Einheiten, neunArtenInListenfolge) {
    EXPECT_EQ(umrechnungsarten(), QStringList({"Länge", "Fläche", "Volumen", "Masse", "Druck", "Energie",
                                               "Leistung", "Geschwindigkeit", "Zeit"}));
    // Unit counts per category, in the order checked above; indices 9 and -1 lie outside the nine
    // categories and count 0, so loops bounded by einheitenAnzahl stay in range.
    const int anzahl[] = {9, 11, 15, 9, 6, 8, 3, 5, 7};
    for (int a = 0; a < 9; ++a)
        EXPECT_EQ(einheitenAnzahl(a), anzahl[a]) << a;
    EXPECT_EQ(einheitenAnzahl(9), 0);
    EXPECT_EQ(einheitenAnzahl(-1), 0);
}

TEST(Einheiten, hinUndZurückFürJedesPaar) {
    for (int a = 0; a < 9; ++a)
        for (int von = 0; von < einheitenAnzahl(a); ++von)
            for (int nach = 0; nach < einheitenAnzahl(a); ++nach)
                for (const double wert : {1.0, 123.456, -0.001, 7e9}) {
                    const auto hin = umrechnen(a, von, nach, wert);
                    ASSERT_TRUE(hin.has_value());
                    const auto zurück = umrechnen(a, nach, von, *hin);
                    ASSERT_TRUE(zurück.has_value());
                    // Relative tolerance: for 7e9 the round trip may drift by at most 7e-3, and
                    // for -0.001 by at most 1e-15.
                    EXPECT_LE(std::fabs(*zurück - wert), 1e-12 * std::fabs(wert))
                        << a << ' ' << von << ' ' << nach << ' ' << wert;
                }
}

TEST(Einheiten, bekannteWerteJeArt) {
    struct Fall {
        const char *art, *von, *nach, *eingabe, *ergebnis;
    };
    // Results are compared as German-formatted strings, so formatting is checked too; inexact
    // results such as 1 km/h = 0,277777777777778 m/s appear with 15 significant digits.
    const Fall fälle[] = {
        {"Länge", "Meter", "Zentimeter", "1", "100"},
        {"Länge", "Zentimeter", "Meter", "250", "2,5"},
        {"Länge", "Zoll", "Millimeter", "1", "25,4"},
        {"Länge", "Meilen", "Meter", "1", "1609,343979"},
        {"Fläche", "Hektar", "Ar", "1", "100"},
        {"Fläche", "Quadratzoll", "mm²", "1", "645"},
        {"Volumen", "Liter", "Milliliter", "1,5", "1500"},
        {"Volumen", "Pint (UK)", "Liter", "1", "0,568"},
        {"Masse", "Pfund", "Gramm", "1", "500"},
        {"Masse", "Zentner", "Kilogramm", "1", "50"},
        // A millimetre of mercury is 133.3224 Pa.
        {"Druck", "mm Hg", "Pascal", "1", "133,3224"},
        {"Druck", "Atü", "Hektopascal", "1", "1013,25"},
        {"Energie", "Kilokalorien", "Joule", "1", "4186,80042925538"},
        {"Energie", "kWatt/Stunde", "Watt/Stunde", "1", "1000"},
        {"Leistung", "PS", "Watt", "1", "745,7"},
        {"Geschwindigkeit", "km/h", "m/s", "1", "0,277777777777778"},
        // Feet per hour: 3600 of them make 0.3048 m/s.
        {"Geschwindigkeit", "Fuß/h", "m/s", "3600", "0,3048"},
        {"Zeit", "Jahre (365 Tage)", "Tage", "1", "365"},
        {"Zeit", "Wochen", "Stunden", "2", "336"},
    };
    for (const Fall& f : fälle) {
        const int a = artIndex(f.art);
        const Umrechnung u = feldUmrechnen(QString::fromUtf8(f.eingabe), a, einheitIndex(a, f.von),
                                           einheitIndex(a, f.nach), deutsch);
        // A misspelled unit name gives index -1 and no target, so this assertion catches typos in
        // the table.
        ASSERT_TRUE(u.ziel.has_value()) << f.von;
        EXPECT_EQ(*u.ziel, QString::fromUtf8(f.ergebnis)) << f.von << " -> " << f.nach;
    }
}

TEST(Einheiten, eingabeRegelnNachGebietsschema) {
    // Indices within category 0 (Länge), the same ones the window test selects.
    const int meter = 3, zentimeter = 1;
    struct Fall {
        const QLocale* g;
        const char* eingabe;
        const char* quelle;   // the source text afterwards
        const char* ergebnis; // nullptr: target left alone
    };
    // 1E300 m is 1E302 cm, shown in exponent form; 1E307 m would be 1E309 cm, above the double
    // maximum of about 1.8E308, so the target is emptied.
    const Fall fälle[] = {
        // A point is cut where the comma is the decimal separator ...
        {&deutsch, "1.5", "1", "100"},
        {&deutsch, "1,5", "1,5", "150"},
        {&deutsch, "", "", nullptr},
        {&deutsch, "-", "-", nullptr},
        {&deutsch, "abc", "abc", nullptr},
        {&deutsch, "1\n5", "1\n5", nullptr},
        {&deutsch, "-2", "-2", "-200"},
        {&deutsch, "1E300", "1E300", "1E+302"},
        // ... a result beyond double range empties the target; a number too large to read is no number.
        {&deutsch, "1E307", "1E307", ""},
        {&deutsch, "1E400", "1E400", nullptr},
        // ... but kept where it is the decimal separator.
        {&englisch, "1.5", "1.5", "150"},
        {&englisch, "1,5", "1,5", nullptr},
    };
    for (const Fall& f : fälle) {
        const Umrechnung u = feldUmrechnen(QString::fromUtf8(f.eingabe), 0, meter, zentimeter, *f.g);
        EXPECT_EQ(u.quelltext, QString::fromUtf8(f.quelle)) << f.eingabe;
        // The flag must be set exactly when cleaning changed the text; here only German "1.5" cut
        // to "1" does that.
        EXPECT_EQ(u.quelleGeändert, u.quelltext != QString::fromUtf8(f.eingabe)) << f.eingabe;
        if (f.ergebnis) {
            ASSERT_TRUE(u.ziel.has_value()) << f.eingabe;
            EXPECT_EQ(*u.ziel, QString::fromUtf8(f.ergebnis)) << f.eingabe;
        } else {
            EXPECT_FALSE(u.ziel.has_value()) << f.eingabe;
        }
    }
    // Units that are not there (nothing selected): nothing to do.
    EXPECT_FALSE(feldUmrechnen(QStringLiteral("1"), 0, -1, 0, deutsch).ziel.has_value());
    // Category 9 is one past the last of the nine.
    EXPECT_FALSE(feldUmrechnen(QStringLiteral("1"), 9, 0, 0, deutsch).ziel.has_value());
}

// Adds a Rechenfunktionen to the environment; öffnen fires the menu action and returns the window
// that rechner then holds, which may be null.
class UmrechnerFensterTest : public Rechenumgebung {
protected:
    UmrechenFenster* öffnen() {
        programm->aktionen.ausführen(QStringLiteral("EUmrechner"));
        return rechner.umrechenFenster();
    }
    // Members are built after the base class, so programm and form already exist when rechner
    // takes them.
    Rechenfunktionen rechner{*programm, form};
};

TEST_F(UmrechnerFensterTest, beideRichtungenUndGespeicherteAuswahl) {
    UmrechenFenster* f = öffnen();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), "Einheiten-Umrechner 0.9");
    // Opening posts exactly one notification.
    EXPECT_EQ(form.meldungen, QStringList{"Umrechner|gestartet|1000"});
    EXPECT_EQ(programm->aktionen.häkchen(QStringLiteral("EUmrechner")), true);
    // The stored default: Länge, Zoll to Millimeter.
    EXPECT_EQ(f->Art()->currentText(), "Länge");
    EXPECT_EQ(f->Einheit1()->currentText(), "Zoll");
    EXPECT_EQ(f->Einheit2()->currentText(), "Millimeter");
    EXPECT_EQ(f->Text1()->text(), "0");
    EXPECT_EQ(f->Text2()->text(), "0");

    // Every typed character converts at once into the other field: 1 Zoll gives 25,4 mm.
    leeren(f->Text1());
    test::tippen(f->Text1(), QStringLiteral("1"));
    EXPECT_EQ(f->Text2()->text(), "25,4");

    f->Einheit1()->setCurrentIndex(3); // Meter
    f->Einheit2()->setCurrentIndex(1); // Zentimeter
    EXPECT_EQ(f->Text2()->text(), "100");
    // Each combo change stores the selection: category 0 (Länge), Meter at 3, Zentimeter at 1.
    EXPECT_EQ(programm->einstellungen.umrechner, "0,3,1");

    leeren(f->Text2());
    // Typing into the second field converts backwards: 250 cm gives 2,5 m.
    test::tippen(f->Text2(), QStringLiteral("250"));
    EXPECT_EQ(f->Text1()->text(), "2,5");

    // A pasted point is cut off with what follows; what is left converts.
    leeren(f->Text1());
    test::einfügen(f->Text1(), QStringLiteral("1.5"));
    EXPECT_EQ(f->Text1()->text(), "1");
    EXPECT_EQ(f->Text2()->text(), "100");
    // ",5" is appended to the remaining "1", making "1,5" m = 150 cm.
    test::tippen(f->Text1(), QStringLiteral(",5"));
    EXPECT_EQ(f->Text2()->text(), "150");

    // An empty field leaves the last result standing.
    leeren(f->Text1());
    EXPECT_EQ(f->Text2()->text(), "150");

    // Changing the category resets both unit boxes to their first entry, stored as "8,0,0".
    f->Art()->setCurrentIndex(8); // Zeit
    EXPECT_EQ(f->Einheit1()->currentText(), "Millisekunden");
    EXPECT_EQ(programm->einstellungen.umrechner, "8,0,0");

    // No category at all: both lists empty, the one error box, nothing stored.
    erwarteBox(QStringLiteral("Wexa"), QStringLiteral("Fehler beim Itemcheck."), plattform::vbOKOnly);
    // The expected box is registered before the change that raises it; with no category, typing
    // converts nothing and the setting keeps its last value.
    f->Art()->setCurrentIndex(-1);
    EXPECT_EQ(f->Einheit1()->count(), 0);
    EXPECT_EQ(f->Einheit2()->count(), 0);
    test::tippen(f->Text1(), QStringLiteral("5"));
    EXPECT_EQ(f->Text2()->text(), "150");
    EXPECT_EQ(programm->einstellungen.umrechner, "8,0,0");
}

TEST_F(UmrechnerFensterTest, schließenVerbirgtNurUndHaktAus) {
    UmrechenFenster* f = öffnen();
    // Index 3 is Meter; with the default Zoll, 2 Zoll gives 0,0508 m.
    f->Einheit2()->setCurrentIndex(3);
    leeren(f->Text1());
    test::tippen(f->Text1(), QStringLiteral("2"));
    EXPECT_EQ(f->Text2()->text(), "0,0508");

    // From the menu: its own notification, then the window's.
    programm->aktionen.ausführen(QStringLiteral("EUmrechner"));
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(programm->aktionen.häkchen(QStringLiteral("EUmrechner")), false);
    EXPECT_EQ(form.meldungen,
              QStringList({"Umrechner|gestartet|1000", "Umrechner|beendet|1000", "Umrechner|beendet|500"}));
    // The stored "0,5,3" shows that Zoll sits at index 5 in Länge.
    EXPECT_EQ(programm->einstellungen.umrechner, "0,5,3");

    // Reopened in the same run: the same window with its values.
    EXPECT_EQ(öffnen(), f);
    EXPECT_EQ(f->Text1()->text(), "2");
    EXPECT_EQ(f->Text2()->text(), "0,0508");

    // The window's own close button.
    form.meldungen.clear();
    // The close button also only hides; rechner keeps the pointer, and only the window's own
    // notification is posted.
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(rechner.umrechenFenster(), f);
    EXPECT_EQ(programm->aktionen.häkchen(QStringLiteral("EUmrechner")), false);
    EXPECT_EQ(form.meldungen, QStringList{"Umrechner|beendet|500"});

    // Settings load and chatbot: bringing it to a state does not toggle twice.
    EXPECT_TRUE(programm->aktionen.setzen(QStringLiteral("EUmrechner"), true));
    EXPECT_TRUE(f->isVisible());
    // Setting an already shown window to true leaves it visible instead of toggling it back off.
    EXPECT_TRUE(programm->aktionen.setzen(QStringLiteral("EUmrechner"), true));
    EXPECT_TRUE(f->isVisible());
    // Hides the window directly, without going through the action.
    rechner.umrechnerZeigen(false);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(UmrechnerFensterTest, gespeicherteAuswahlWiederherstellen) {
    struct Fall {
        const char* gespeichert;
        const char *art, *e1, *e2;
    };
    // Restoring reads the fields in order and stops at the first bad one; earlier fields stay
    // applied and the rest remain at index 0. For example, "1,99,2" sets Fläche, rejects 99 and
    // leaves both units on mm².
    const Fall fälle[] = {
        {"0,3,4", "Länge", "Meter", "Kilometer"},
        {"4,4,2", "Druck", "mm Hg", "Pascal"},
        {"7,3", "Geschwindigkeit", "Fuß/h", "m/s"},
        // Damaged values stop where they fail, without a box.
        {"9,0,0", "Länge", "Millimeter", "Millimeter"},
        {"-1,0,0", "Länge", "Millimeter", "Millimeter"},
        {"1,99,2", "Fläche", "mm²", "mm²"},
        {"x,y,z", "Länge", "Millimeter", "Millimeter"},
        {"", "Länge", "Millimeter", "Millimeter"},
    };
    for (const Fall& fall : fälle) {
        programm->einstellungen.umrechner = QString::fromUtf8(fall.gespeichert);
        // A new window per case; building it reads the stored selection without any menu action.
        UmrechenFenster f(*programm, {});
        EXPECT_EQ(f.Art()->currentText(), QString::fromUtf8(fall.art)) << fall.gespeichert;
        EXPECT_EQ(f.Einheit1()->currentText(), QString::fromUtf8(fall.e1)) << fall.gespeichert;
        EXPECT_EQ(f.Einheit2()->currentText(), QString::fromUtf8(fall.e2)) << fall.gespeichert;
        // What is shown is what will be stored.
        EXPECT_EQ(programm->einstellungen.umrechner, f.auswahl()) << fall.gespeichert;
    }
}
