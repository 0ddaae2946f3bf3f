#include "TrayFixture.h"

#include <QAction>
#include <QMenu>
#include <QSet>

namespace wexa::test {
namespace {

using shell::Menübaum;

QStringList kinder(const QMenu* menü) {
    QStringList namen;
    for (const QAction* a : menü->actions())
        namen << a->objectName();
    return namen;
}

QSet<QString> verborgene(const Menübaum& baum) {
    QSet<QString> namen;
    for (const QString& n : baum.namen())
        if (!baum.punkt(n)->isVisible()) namen.insert(n);
    return namen;
}

TEST_F(TrayTest, MenübaumHatDieEntworfeneOrdnung) {
    EXPECT_EQ(baum().mnBar()->objectName(), QStringLiteral("mnBar"));
    EXPECT_EQ(baum().mnBar()->title(), QStringLiteral("Menu"));
    EXPECT_EQ(kinder(baum().mnBar()),
              (QStringList{"Zeitfunktionen", "Umrechner", "UnterSonder", "UnterProgrammier", "UnterWindows",
                           "Strich1", "BenutzersteuerungAnz", "Einstellungen", "Strich4", "WersBraucht",
                           "UnterZeit", "UnterEnergie", "Strich3", "mnSchließen", "Exit", "openExplorer"}));
    EXPECT_EQ(kinder(baum().untermenü("Wecker")),
              (QStringList{"WeckDeaktivieren", "WeckEinstell", "VorQMT", "WeckZeiten"}));
    EXPECT_EQ(kinder(baum().untermenü("UnterWindows")),
              (QStringList{"Screensvr", "Rechner", "Taskman", "User", "Ausschalt"}));
    EXPECT_EQ(kinder(baum().untermenü("Einstellungen")),
              (QStringList{"AlleMenüpunkte", "Watt", "PreisH", "Autostart", "QuoteAn", "WexaTaskman",
                           "MeldungenAnz", "LPT_an", "mnAnimiertesIcon", "ResSparen", "UnterUpdate",
                           "OpenIni", "OpenLogger"}));
    EXPECT_EQ(kinder(baum().untermenü("UnterUpdate")),
              (QStringList{"VerInfo", "UpdateStarten", "UpdateOrdner", "UpdateMeldungAnz", "HPändern"}));
    EXPECT_EQ(kinder(baum().untermenü("WersBraucht")),
              (QStringList{"TastenzahlAnz", "LetzteTasten", "WexazahlAnz", "mnCPU_Durchschnitt",
                           "mnInternetVerbindung"}));
    EXPECT_EQ(baum().untermenü("Umrechner")->actions().size(), 12);
    EXPECT_EQ(baum().untermenü("UnterSonder")->actions().size(), 11);
    EXPECT_EQ(baum().untermenü("UnterZeit")->actions().size(), 7);
    EXPECT_EQ(baum().untermenü("UnterEnergie")->actions().size(), 4);
    EXPECT_EQ(baum().namen().size(), 90);
    for (const char* strich : {"Strich1", "Strich3", "Strich4", "Strich5"})
        EXPECT_TRUE(baum().punkt(strich)->isSeparator()) << strich;
    EXPECT_EQ(baum().mnBar()->defaultAction(), baum().punkt("mnSchließen"));
}

TEST_F(TrayTest, BeschriftungenUndHäkchenWieEntworfen) {
    const std::pair<const char*, const char*> texte[] = {
        {"User", "Aktuellen Benutzer (unbek.)  abmelden"},
        {"IntelliWexa", "Intelli-Wexa®"},
        {"netsend", "Chatten über 'net send'"},
        {"mnCPU_Durchschnitt", "Durchschittliche CPU-Last: unbek."},
        {"Sek2Min", "Sekunden -> h:min:s"},
        {"HPändern", "Hostpfad für Update ändern"},
        {"mnSchließen", "Dieses Menü schließen"},
        {"Exit", "Wexa Beenden"},
        {"openExplorer", "Arbeitsplatz öffnen"},
        {"Datum3", "Tag"},
        {"UnterWindows", "Windowsfunktionen"},
    };
    for (const auto& [name, text] : texte)
        EXPECT_EQ(baum().text(name), QString::fromUtf8(text)) << name;

    QSet<QString> gesetzt;
    for (const QString& n : baum().namen())
        if (baum().punkt(n)->isChecked()) gesetzt.insert(n);
    EXPECT_EQ(gesetzt, (QSet<QString>{"WeckDeaktivieren", "AlleMenüpunkte", "WexaTaskman", "MeldungenAnz",
                                      "ResSparen", "LetzteTasten"}));
    EXPECT_TRUE(verborgene(baum()).isEmpty());
}

TEST_F(TrayTest, ReduziertesMenüVerbirgtGenauDieZwölfPunkte) {
    befehle().AlleMenüpunkte_Click();
    EXPECT_FALSE(programm->menü.AlleMenüpunkte);
    EXPECT_EQ(verborgene(baum()),
              (QSet<QString>{"Watt", "PreisH", "WexaTaskman", "Autostart", "UpdateOrdner", "HPändern",
                             "OpenIni", "UnterProgrammier", "CPU_Daten", "Taskman", "LPT_an", "DazaraAkt"}));
    // The whole submenu goes with its entry.
    EXPECT_FALSE(baum().untermenü("UnterProgrammier")->menuAction()->isVisible());

    befehle().AlleMenüpunkte_Click();
    EXPECT_TRUE(programm->menü.AlleMenüpunkte);
    EXPECT_TRUE(verborgene(baum()).isEmpty());
}

TEST_F(TrayTest, MenüZeigtDenProgrammzustand) {
    // As the settings load leaves it: the reduced menu and a few check marks off.
    programm->menü.AlleMenüpunkte = false;
    programm->menü.ResSparen = false;
    programm->menü.Autostart = true;
    programm->einstellungen.cpuLastAn = true;
    programm->menü.UpdateMeldungAnzAktiv = false;
    programm->menü.User = QStringLiteral("Aktuellen Windows-Benutzer (anna) abmelden");
    programm->menü.texte.insert(QStringLiteral("TastenzahlAnz"),
                                QStringLiteral("Bis jetzt gedrückte Tasten: 7"));
    programm->menü.texte.insert(QStringLiteral("Kosten"), QStringLiteral("Strom & Kosten"));
    tray->abgleichen();

    EXPECT_EQ(verborgene(baum()).size(), 12);
    EXPECT_FALSE(baum().häkchen("ResSparen"));
    EXPECT_TRUE(baum().häkchen("Autostart"));
    EXPECT_TRUE(baum().häkchen("CPU_Last_Anz"));
    EXPECT_FALSE(baum().punkt("UpdateMeldungAnz")->isEnabled());
    EXPECT_EQ(baum().text("User"), QStringLiteral("Aktuellen Windows-Benutzer (anna) abmelden"));
    EXPECT_EQ(baum().text("TastenzahlAnz"), QStringLiteral("Bis jetzt gedrückte Tasten: 7"));
    // An ampersand is text, not a shortcut marker.
    EXPECT_EQ(baum().punkt("Kosten")->text(), QStringLiteral("Strom && Kosten"));
    EXPECT_EQ(baum().text("Kosten"), QStringLiteral("Strom & Kosten"));
}

TEST_F(TrayTest, EinKlickSchaltetEinHäkchenGenauEinmalUm) {
    baum().punkt("MeldungenAnz")->trigger();
    EXPECT_FALSE(programm->menü.MeldungenAnz);
    EXPECT_FALSE(programm->meldungenAn);
    EXPECT_FALSE(baum().häkchen("MeldungenAnz"));

    baum().punkt("MeldungenAnz")->trigger();
    EXPECT_TRUE(programm->menü.MeldungenAnz);
    EXPECT_TRUE(programm->meldungenAn);
    EXPECT_TRUE(baum().häkchen("MeldungenAnz"));

    baum().punkt("Haleluja")->trigger();
    EXPECT_TRUE(baum().häkchen("Haleluja"));
    baum().punkt("Haleluja")->trigger();
    EXPECT_FALSE(baum().häkchen("Haleluja"));
}

TEST_F(TrayTest, UmschalterOhneRückfrage) {
    struct Fall {
        const char* punkt;
        bool Menüzustand::*feld;
        QStringList meldungenAn, meldungenAus;
    };
    const Fall fälle[] = {
        {"ResSparen", &Menüzustand::ResSparen, {}, {}},
        {"QuoteAn",
         &Menüzustand::QuoteAn,
         {"Quotes wurden/aktiviert/1000"},
         {"Quotes wurden/deaktiviert/1000"}},
        {"mnAnimiertesIcon", &Menüzustand::mnAnimiertesIcon, {}, {}},
    };
    int quotes = 0;
    programm->aktionen.registrieren(QStringLiteral("QuoteZeigen"), [&] { ++quotes; });
    for (const Fall& f : fälle) {
        const bool vorher = programm->menü.*f.feld;
        for (int i = 0; i < 2; ++i) {
            form.meldungen.clear();
            baum().punkt(f.punkt)->trigger();
            const bool jetzt = programm->menü.*f.feld;
            EXPECT_EQ(jetzt, i == 0 ? !vorher : vorher) << f.punkt;
            EXPECT_EQ(baum().häkchen(f.punkt), jetzt) << f.punkt;
            EXPECT_EQ(form.meldungen, jetzt ? f.meldungenAn : f.meldungenAus) << f.punkt;
        }
    }
    EXPECT_EQ(quotes, 1); // the quote shows only when switched on
}

TEST_F(TrayTest, AnimiertesIconAusSetztBlau) {
    baum().punkt("mnAnimiertesIcon")->trigger();
    EXPECT_TRUE(form.farben.isEmpty());
    baum().punkt("mnAnimiertesIcon")->trigger();
    EXPECT_EQ(form.farben, QStringList{"Blau"});
}

TEST_F(TrayTest, WexaImTaskmanager) {
    QList<bool> taskleiste;
    tray->anbindung().Taskleiste = [&](bool z) { taskleiste << z; };
    baum().punkt("WexaTaskman")->trigger();
    EXPECT_FALSE(programm->menü.WexaTaskman);
    EXPECT_TRUE(programm->menü.formTitel.isEmpty());
    baum().punkt("WexaTaskman")->trigger();
    EXPECT_EQ(programm->menü.formTitel, QStringLiteral("Wexa ") + QString::number(Version::revision()));
    EXPECT_EQ(taskleiste, (QList<bool>{false, true}));
}

TEST_F(TrayTest, LetzteTastenBeschriftung) {
    befehle().LetzteTasten_Click();
    EXPECT_FALSE(programm->menü.LetzteTasten);
    EXPECT_EQ(baum().text("LetzteTasten"), QStringLiteral("Zuletzt gedrückte Tasten: [DEAKTIVIERT]"));
    befehle().LetzteTasten_Click();
    EXPECT_EQ(baum().text("LetzteTasten"), QStringLiteral("Zuletzt gedrückte Tasten: (keine)"));
    EXPECT_EQ(programm->menü.texte.value("LetzteTasten"),
              QStringLiteral("Zuletzt gedrückte Tasten: (keine)"));
}

TEST_F(TrayTest, WerkzeugeAndererTeileWerdenAufgerufen) {
    form.stellvertreten({"BenutzersteuerungAnz", "MultiKopieren", "VeraZuzoAkt", "DazaraAkt"});
    for (const char* name :
         {"BenutzersteuerungAnz", "MultiKopieren", "VeraZuzoAkt", "IntelliWexa", "DazaraAkt"})
        baum().punkt(name)->trigger();
    EXPECT_EQ(form.ausgeführt, (QStringList{"BenutzersteuerungAnz", "MultiKopieren", "VeraZuzoAkt",
                                            "IntelliWexa", "DazaraAkt"}));
    EXPECT_TRUE(baum().häkchen("DazaraAkt"));
    baum().punkt("DazaraAkt")->trigger();
    EXPECT_FALSE(baum().häkchen("DazaraAkt"));
}

// The menu reaches a feature registered after it was built, and an item
// whose action has a check state shows that state, not Qt's own toggle.
TEST_F(TrayTest, späterRegistrierteAktionWirdErreichtUndZeigtIhrHäkchen) {
    bool an = false;
    int läufe = 0;
    programm->aktionen.registrieren(
        QStringLiteral("EUmrechner"),
        [&] {
            ++läufe;
            an = läufe == 2; // stays unchecked at the first run
        },
        [&] { return an; });
    baum().punkt("EUmrechner")->trigger();
    EXPECT_EQ(läufe, 1);
    EXPECT_FALSE(baum().häkchen("EUmrechner"));
    baum().punkt("EUmrechner")->trigger();
    EXPECT_EQ(läufe, 2);
    EXPECT_TRUE(baum().häkchen("EUmrechner"));
}

TEST_F(TrayTest, PunkteOhneAnbindungTunNichts) {
    for (const char* name :
         {"BenutzersteuerungAnz", "MultiKopieren", "VeraZuzoAkt", "DazaraAkt", "mnSchließen"})
        baum().punkt(name)->trigger();
    EXPECT_TRUE(form.meldungen.isEmpty());
    EXPECT_TRUE(sim.starter.starts.isEmpty());
}

} // namespace
} // namespace wexa::test
