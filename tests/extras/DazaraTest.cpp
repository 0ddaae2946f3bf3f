/*
 * Drives the Dazara chat module and its window through a simulated program. Each reply case sets
 * the affection value, builds a fresh DazaraModul, sends one line and then checks five things: the
 * reply, the new affection, the hide, shrink and clear flags, the actions it fired, and the chat
 * protocol. The fixture registers toggle actions for the tools Dazara switches, so that every call
 * lands in a log. The window test goes through Extrafunktionen, which owns both the window and its
 * checked menu action, and checks the greeting, the colours, hiding and closing.
 */
#include "support/Testform.h"
#include "support/Testumgebung.h"

#include "extras/DazaraFenster.h"
#include "extras/Extrafunktionen.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace wexa::test {
namespace {

using extras::DazaraModul;

class DazaraTest : public Testumgebung {
protected:
    // Runs before every test. Replies expect the current user's name. The second lambda of each
    // toggle reports its flag as the action's checked state, which the switch test depends on.
    DazaraTest() {
        programm->aktuellerBenutzer = QStringLiteral("Anna");
        // The tools Dazara switches, as the other families register them.
        for (const char* name : {"EUmrechner", "Countdown"})
            programm->aktionen.registrieren(
                QString::fromUtf8(name),
                [this, name] {
                    // A missing key reads as false, so the first call to a tool logs it as
                    // switched on.
                    an[name] = !an[name];
                    aufrufe << QString::fromUtf8(name) +
                                   (an[name] ? QStringLiteral(" an") : QStringLiteral(" aus"));
                },
                [this, name] { return an[name]; });
        // Registered with a call only and no checked state, so each request logs the bare name.
        programm->aktionen.registrieren(QStringLiteral("Screensvr"),
                                        [this] { aufrufe << QStringLiteral("Screensvr"); });
    }
    // Collects the program names the simulated starter recorded, in start order; used to count
    // editor launches.
    QStringList gestartet() const {
        QStringList s;
        for (const auto& start : sim.starter.starts)
            s << start.programm;
        return s;
    }

    // Toggle state per tool name, cleared between table cases.
    std::map<std::string, bool> an;
    // Every action call in order, logged as the name plus " an" or " aus", or as the bare
    // "Screensvr".
    QStringList aufrufe;
    // Built on the same program; the window test hands it to Extrafunktionen.
    Testform form{*programm};
};

TEST_F(DazaraTest, ReplyRoutineTable) {
    struct Fall {
        const char* eingabe;
        int zuneigung;
        const char* antwort;
        int danach;
        const char* folge = ""; // "verstecken", "verkleinern", "löschen", or an action call
    };
    // This is one character past the longest line Dazara still reads. The second loop shows that
    // the first 60 characters get a greeting instead of a scolding.
    const QString lang = QStringLiteral("hallo ") + QString(55, QLatin1Char('x')); // 61 characters
    // Affection moves by one and stays within 1 to 10. For example, "du sau" lowers 3 to 2 but
    // leaves 1 at 1, and "nicht gut" raises 5 to 6 while "gut" keeps 10 at 10. Matches are exact:
    // "dazara!" and "cls bitte" both get "?".
    const Fall fälle[] = {
        {"Hallo Dazara", 5, "Moin Anna!", 5},
        {"hi", 2, "Jaja, selber Moin...", 2},
        {"Guten Morgen", 8, "Oh, schönen guten Tag Anna!", 8},
        {"Moinsen", 5, "Moin Anna!", 5},
        {"Montag", 5, "?", 5},
        {"dazara", 4, "Selber Dazara!", 4},
        {"dazara", 5, "Ja, das ist mein Name.", 5},
        {"dazara!", 5, "?", 5},
        {"tschüss", 5, "", 5, "verstecken"},
        {"Auf Wiedersehen", 5, "", 5, "verstecken"},
        {"das ist böse", 5, "Warum denn?!", 5},
        {"nicht schlau", 5, "?", 5},
        {"nicht gut", 5, "Danke.", 6},
        {"schlau", 9, "Du bist die netteste Person überhaupt!", 10},
        {"gut", 10, "Du bist die netteste Person überhaupt!", 10},
        {"du sau", 3, "Reiß dich zusammen!", 2},
        {"du sau", 2, "Ich geh gleich Heim, du bist so böös!", 1, "verkleinern"},
        {"du sau", 1, "Ich geh gleich Heim, du bist so böös!", 1, "verkleinern"},
        {"sorry", 3, "Entschuldigung angenommen.", 4},
        {"sorry", 1, "Wird ja auch mal Zeit!", 2},
        {"sorry", 7, "Wofür entschuldigst du dich? :-)", 7},
        {"Schuldigung", 9, "Wofür entschuldigst du dich? :-)", 9},
        {"cls", 5, "Verlauf gelöscht.", 5, "löschen"},
        {"cls bitte", 5, "?", 5},
        {"Verlauf bitte löschen", 5, "Verlauf gelöscht.", 5, "löschen"},
        {"countdown starten", 5, "So, Countdown gestartet.", 5, "Countdown an"},
        {"umrechner auf", 5, "Hab den Umrechner angeschaltet.", 5, "EUmrechner an"},
        {"einheiten", 5, "", 5},
        {"bildschirmschoner zeigen", 5, "Hab den Bildschirmschoner falls vorhanden gestartet.", 5,
         "Screensvr"},
        {"screensaver?", 5, "Hab den Bildschirmschoner falls vorhanden gestartet.", 5},
        {"editor", 5, "Hab den Editor geöffnet.", 5},
        {"   ", 5, "?", 5},
    };
    // All state the module reads or writes is reset and a new module is built, so no case depends
    // on the one before it.
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.eingabe);
        programm->einstellungen.zuneigung = static_cast<quint8>(f.zuneigung);
        programm->chatbotProtokoll.clear();
        aufrufe.clear();
        an.clear();
        DazaraModul modul(*programm);
        const auto a = modul.antworten(QString::fromUtf8(f.eingabe));
        EXPECT_EQ(a.antwort, QString::fromUtf8(f.antwort));
        EXPECT_EQ(programm->einstellungen.zuneigung, f.danach);
        const QString folge = QString::fromUtf8(f.folge);
        EXPECT_EQ(a.verstecken, folge == QLatin1String("verstecken"));
        EXPECT_EQ(a.verkleinern, folge == QLatin1String("verkleinern"));
        EXPECT_EQ(a.verlaufLöschen, folge == QStringLiteral("löschen"));
        // An action call is recognised by a space in folge, as in "Countdown an", or by the bare
        // "Screensvr". A flag name or an empty folge expects no call at all.
        const bool aktion = folge.contains(QLatin1Char(' ')) || folge == QLatin1String("Screensvr");
        EXPECT_EQ(aufrufe, aktion ? QStringList{folge} : QStringList());
        // The protocol gains CR LF, the trimmed input, another CR LF, "> " and the reply. Because
        // it was cleared, it holds only this exchange; a blank input therefore logs an empty line.
        EXPECT_EQ(programm->chatbotProtokoll, QStringLiteral("\r\n") +
                                                  QString::fromUtf8(f.eingabe).trimmed() +
                                                  QStringLiteral("\r\n> ") + a.antwort);
    }

    // Long lines are only scolded, by affection, and leave it alone.
    const std::pair<int, const char*> schelte[] = {{1, "Dazara! Schwätz nicht so viel!\""},
                                                   {5, "Laber mich nicht zu!"},
                                                   {8, "Bitte nicht so viel Text."},
                                                   {9, "Fassen Sie sich bitte etwas kürzer. Danke."}};
    // Affection 1, 5, 8 and 9 each pick a different scolding, and none of them changes the stored
    // affection.
    for (const auto& [zuneigung, antwort] : schelte) {
        programm->einstellungen.zuneigung = static_cast<quint8>(zuneigung);
        DazaraModul modul(*programm);
        EXPECT_EQ(modul.antworten(lang).antwort, QString::fromUtf8(antwort));
        // One character less is read again: a greeting.
        const QString gruß = zuneigung < 3    ? QStringLiteral("Jaja")
                             : zuneigung <= 7 ? QStringLiteral("Moin")
                                              : QStringLiteral("Oh, ");
        EXPECT_EQ(modul.antworten(lang.left(60)).antwort.left(4), gruß) << zuneigung;
        EXPECT_EQ(programm->einstellungen.zuneigung, zuneigung);
    }
}

// Asking to switch a tool into the state it already has fires no call. So "Countdown an" followed
// by "countdown starten" logs a single "Countdown an".
TEST_F(DazaraTest, SwitchesToolsOnlyWhenAskedAndOnlyOnce) {
    DazaraModul modul(*programm);
    modul.antworten(QStringLiteral("countdown zu"));
    EXPECT_TRUE(aufrufe.isEmpty()); // already off
    modul.antworten(QStringLiteral("Countdown an"));
    modul.antworten(QStringLiteral("countdown starten"));
    EXPECT_EQ(modul.antworten(QStringLiteral("countdown zu")).antwort,
              QStringLiteral("Countdown weggemacht."));
    EXPECT_EQ(aufrufe, (QStringList{QStringLiteral("Countdown an"), QStringLiteral("Countdown aus")}));
    modul.antworten(QStringLiteral("Editor starten"));
    modul.antworten(QStringLiteral("mach den Editor"));
    // The two editor requests end in a single recorded start.
    EXPECT_EQ(gestartet().size(), 1);
}

// Even 100000 characters get the ordinary scolding, and control characters alone get "?". Neither
// changes the fixture's affection of 5.
TEST_F(DazaraTest, HugeOrControlInputIsScoldedOrAnswered) {
    DazaraModul modul(*programm);
    EXPECT_EQ(modul.antworten(QString(100000, QLatin1Char('a'))).antwort,
              QStringLiteral("Laber mich nicht zu!"));
    EXPECT_EQ(modul.antworten(QString::fromUtf8("\x01\x1b\t\n")).antwort, QStringLiteral("?"));
    EXPECT_EQ(programm->einstellungen.zuneigung, 5);
}

TEST_F(DazaraTest, WindowHidesUnchecksAndColours) {
    // Extrafunktionen owns the Dazara window and the DazaraAkt action; the last argument is a
    // random source fixed at 0.
    extras::Extrafunktionen familie(*programm, form, {}, [] { return 0.0; });
    // Affection 2 gives the curt "Taach!" greeting and a yellow history background when the window
    // opens.
    programm->einstellungen.zuneigung = 2;
    programm->aktionen.ausführen(QStringLiteral("DazaraAkt"));
    auto* f = familie.dazaraFenster();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(programm->aktionen.häkchen(QStringLiteral("DazaraAkt")), true);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Dazara"));
    EXPECT_EQ(f->VerlaufText()->toPlainText(), QStringLiteral("Taach!"));
    EXPECT_EQ(f->VerlaufText()->palette().color(QPalette::Base), QColor(255, 255, 0));

    // The input is trimmed before it is echoed, and afterwards it stays selected in the field.
    f->EingabeText()->setText(QStringLiteral("  Hallo  "));
    f->senden();
    EXPECT_EQ(f->VerlaufText()->toPlainText(), QStringLiteral("Taach!\nHallo\n> Jaja, selber Moin..."));
    EXPECT_EQ(f->EingabeText()->selectedText(), QStringLiteral("Hallo"));
    f->EingabeText()->setText(QStringLiteral("schwein"));
    // After the insult the background turns red, so the colour follows the changed affection.
    f->senden();
    EXPECT_EQ(f->VerlaufText()->palette().color(QPalette::Base), QColor(255, 0, 0));
    f->EingabeText()->setText(QStringLiteral("cls"));
    f->senden();
    // After cls the history holds only a line break and the reply; the cls input itself is not
    // kept.
    EXPECT_EQ(f->VerlaufText()->toPlainText(), QStringLiteral("\n> Verlauf gelöscht."));

    f->EingabeText()->setText(QStringLiteral("tschüss"));
    // A farewell hides the window and unchecks the action without appending the exchange. The
    // family keeps the same object.
    f->senden();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(programm->aktionen.häkchen(QStringLiteral("DazaraAkt")), false);
    EXPECT_EQ(familie.dazaraFenster(), f); // hidden, not gone
    EXPECT_FALSE(f->VerlaufText()->toPlainText().contains(QStringLiteral("tschüss\n>")));
    // Checking the action again shows the hidden window, and closing it by hand clears the check
    // as well.
    programm->aktionen.setzen(QStringLiteral("DazaraAkt"), true);
    EXPECT_TRUE(f->isVisible());
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(programm->aktionen.häkchen(QStringLiteral("DazaraAkt")), false);
    // farbe maps an affection value to a background colour; any value above 10 gives no colour.
    EXPECT_EQ(DazaraModul::farbe(7), QColor(192, 192, 255));
    EXPECT_EQ(DazaraModul::farbe(10), QColor(0, 255, 0));
    EXPECT_EQ(DazaraModul::farbe(11), std::nullopt);
}

} // namespace
} // namespace wexa::test
