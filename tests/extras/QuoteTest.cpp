/*
 * Checks the daily-quote window, which Extrafunktionen opens either at program start or from the
 * QuoteZeigen action. At start the number is read from Wexa.ini, holidays replace the entry with a
 * fixed greeting, and closing stores the number after the one shown. A window opened at start
 * hands over to the main form through a callback, and that callback runs only after the close has
 * been processed. The fixture drives a simulated clock and counts the callback runs.
 */
#include "support/Testform.h"
#include "support/Testumgebung.h"

#include "extras/Extrafunktionen.h"
#include "extras/QuoteFenster.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace wexa::test {
namespace {

using extras::quoteTexte;

class QuoteTest : public Testumgebung {
protected:
    // Every test starts on an ordinary day, with no holiday text.
    QuoteTest() { tag(2026, 12, 13); }
    void tag(int j, int m, int t) { sim.uhr.setzen(QDateTime(QDate(j, m, t), QTime(9, 0))); }
    extras::QuoteFenster* fenster() const { return familie.quoteFenster(); }
    QString text() const {
        // The label shows line breaks as \n while the entry table separates lines with \r;
        // converting them back lets expectations compare against raw entries.
        return fenster()->QuoteText()->text().replace(QLatin1Char('\n'), QLatin1Char('\r'));
    }
    void starten() {
        // Counts each hand-over to the main form, so a test can see when and how often it happens.
        familie.quoteBeimStart([this] { ++geladen; });
        ASSERT_NE(fenster(), nullptr);
    }

    // Number of hand-overs so far; the start test resets it for every case.
    int geladen = 0;
    // Declared before familie, which takes a reference to it, so it is constructed first.
    Testform form{*programm};
    extras::Extrafunktionen familie{*programm, form, {}, [] { return 0.0; }};
};

TEST_F(QuoteTest, StartShowsTheStoredEntryOrTheHolidayAndStoresTheNext) {
    struct Fall {
        QDate datum;
        std::optional<QByteArray> ini; // nothing: no Wexa.ini at all
        QString titel, text;
        qint16 danach; // the number in the settings after closing (7 = untouched)
    };
    const QString psst = QString::fromUtf8(quoteTexte[86]);
    // On a holiday the stored number is left as it was. On an ordinary day the number read is
    // shown and the next one stored: 41 shows 41 and stores 42. Keys match in any case, and only
    // the first duplicate counts. A missing key gives 1, while no file at all gives 53.
    // Out-of-table numbers show an empty text but still advance, and 32767 wraps to 1 instead of
    // overflowing. A value that does not parse as a 16-bit number reads as 0.
    const Fall fälle[] = {
        {QDate(2026, 12, 24), "QuoteNr= 5\r\n", QStringLiteral("Daily Quotes - Heiligabend!"),
         QStringLiteral("Frohe Weihnachten, Heute ist Heiligabend!"), 7},
        {QDate(2026, 12, 31), "QuoteNr= 5\r\n", QStringLiteral("Daily Quotes - Silvester!"),
         QStringLiteral("Guten Rutsch heute Abend ins Jahr 2027!"), 7},
        {QDate(2027, 1, 1), "QuoteNr= 5\r\n", QStringLiteral("Daily Quotes - Neujahr!"),
         QStringLiteral("Alles Gute im neuen Jahr 2027!"), 7},
        {QDate(2027, 5, 1),
         {},
         QStringLiteral("Daily Quotes - 1. Mai!"),
         QStringLiteral("Heute ist der Tag der Arbeit!\r(falls er nicht schon abgeschafft wurde)"),
         7},
        {QDate(2026, 12, 13),
         {},
         QStringLiteral("Daily Quotes - *Heute: Nr.53*"),
         QString::fromUtf8(quoteTexte[53]),
         54},
        {QDate(2026, 12, 13), "[Wexa]\r\nQuoteAn= Wahr\r\n", QStringLiteral("Daily Quotes - *Heute: Nr.1*"),
         QStringLiteral("Alt + F4 - Remember it when you're using Windows!"), 2},
        {QDate(2026, 12, 13), "QuoteAn= Wahr\r\nQuoteNr= 86\r\nQuoteNr= 3\r\n",
         QStringLiteral("Daily Quotes - *Heute: Nr.86*"), psst, 1},
        {QDate(2026, 12, 13), "QUOTENR= 0\r\n", QStringLiteral("Daily Quotes - *Heute: Nr.0*"),
         QStringLiteral("Quotenummer konnte nicht aus der Wexa.ini geladen werden."), 1},
        {QDate(2026, 12, 13), "QuoteNr= 41\r\n", QStringLiteral("Daily Quotes - *Heute: Nr.41*"),
         QStringLiteral("ACHTUNG:\rNur im Schritttempo denken!"), 42},
        {QDate(2026, 12, 13), "QuoteNr= 100\r\n", QStringLiteral("Daily Quotes - *Heute: Nr.100*"), QString(),
         101},
        {QDate(2026, 12, 13), "QuoteNr= -5\r\n", QStringLiteral("Daily Quotes - *Heute: Nr.-5*"), QString(),
         -4},
        {QDate(2026, 12, 13), "QuoteNr= 32767\r\n", QStringLiteral("Daily Quotes - *Heute: Nr.32767*"),
         QString(), 1},
        // Not a number: the entry written for exactly that.
        {QDate(2026, 12, 13), "quotenr= abc\r\n", QStringLiteral("Daily Quotes - *Heute: Nr.0*"),
         QString::fromUtf8(quoteTexte[0]), 1},
        {QDate(2026, 12, 13), "QuoteNr=\r\n", QStringLiteral("Daily Quotes - *Heute: Nr.0*"),
         QString::fromUtf8(quoteTexte[0]), 1},
        {QDate(2026, 12, 13), "QuoteNr= 99999\r\n", QStringLiteral("Daily Quotes - *Heute: Nr.0*"),
         QString::fromUtf8(quoteTexte[0]), 1},
    };
    // Each case starts with no ini file unless one is given, a fresh clock reading, and 7 in
    // memory, so an untouched number is visible.
    for (const Fall& f : fälle) {
        SCOPED_TRACE((f.titel + QLatin1Char(' ') + QString::fromLatin1(f.ini.value_or("-"))).toStdString());
        QFile::remove(programm->wexaIni());
        if (f.ini) schreibe(QStringLiteral("Wexa.ini"), *f.ini);
        sim.uhr.setzen(QDateTime(f.datum, QTime(8, 0)));
        programm->einstellungen.quoteNr = 7;
        geladen = 0;
        starten();
        EXPECT_EQ(fenster()->windowTitle(), f.titel);
        EXPECT_EQ(text(), f.text);
        EXPECT_TRUE(familie.startQuoteOffen());
        // OK closes the window. The hand-over is posted rather than called, so the counter is
        // still 0 right after the click.
        fenster()->OK()->click();
        // The main form loads after the close, not inside it.
        EXPECT_EQ(geladen, 0);
        // The posted hand-over runs first, then the deferred deletion, after which the family's
        // pointer reads null.
        QApplication::sendPostedEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(fenster(), nullptr);
        EXPECT_EQ(geladen, 1);
        EXPECT_FALSE(familie.startQuoteOffen());
        EXPECT_EQ(programm->einstellungen.quoteNr, f.danach);
    }
}

TEST_F(QuoteTest, TomorrowsQuoteAdvancesOnceMorePerClick) {
    // Starting from 85, the first click shows 86 and the next shows 1: the number wraps past the
    // last entry.
    schreibe(QStringLiteral("Wexa.ini"), "QuoteNr= 85\r\n");
    starten();
    fenster()->NextQuote()->click();
    EXPECT_EQ(fenster()->windowTitle(), QStringLiteral("Daily Quotes - *Heute: Nr.86*"));
    fenster()->NextQuote()->click();
    EXPECT_EQ(fenster()->windowTitle(), QStringLiteral("Daily Quotes - *Heute: Nr.1*"));
    EXPECT_EQ(fenster()->NextQuote()->text(), QStringLiteral("Psst, Quote von Morgen angucken??? [-klick-]"));
    EXPECT_EQ(fenster()->OK()->text(), QStringLiteral("Schließen"));
    // Any key closes, like the button.
    QKeyEvent taste(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(fenster(), &taste);
    QApplication::sendPostedEvents();
    EXPECT_EQ(geladen, 1);
    EXPECT_EQ(programm->einstellungen.quoteNr, 2);
}

TEST_F(QuoteTest, ShownLaterItUsesTheNumberInMemoryAndLoadsNothing) {
    schreibe(QStringLiteral("Wexa.ini"), "QuoteNr= 3\r\n");
    programm->einstellungen.quoteNr = 20;
    // Opened from the action rather than at start: the ini is not read, the number in memory is
    // shown, and no hand-over happens.
    programm->aktionen.ausführen(QStringLiteral("QuoteZeigen"));
    ASSERT_NE(fenster(), nullptr);
    auto* erstes = fenster();
    // A second run reuses the open window instead of creating another.
    programm->aktionen.ausführen(QStringLiteral("QuoteZeigen"));
    EXPECT_EQ(fenster(), erstes);
    EXPECT_EQ(fenster()->windowTitle(), QStringLiteral("Daily Quotes - *Heute: Nr.20*"));
    EXPECT_FALSE(familie.startQuoteOffen());
    // Closing still stores the next number, 21, but without a hand-over.
    fenster()->close();
    EXPECT_EQ(geladen, 0);
    EXPECT_EQ(programm->einstellungen.quoteNr, 21);
}

TEST_F(QuoteTest, EveryEntryIsThereWithOneToFourLines) {
    // Each entry below quoteAnzahl must have visible text and at most three \r separators, so the
    // label never needs more than four lines.
    for (int i = 0; i < extras::quoteAnzahl; ++i) {
        const QString eintrag = QString::fromUtf8(quoteTexte[i]);
        EXPECT_FALSE(eintrag.trimmed().isEmpty()) << i;
        EXPECT_LE(eintrag.count(QLatin1Char('\r')), 3) << i;
    }
    EXPECT_EQ(QString::fromUtf8(quoteTexte[14]), QStringLiteral("Keyboard not found. Press F1 to continue."));
    EXPECT_EQ(QString::fromUtf8(quoteTexte[54]), QStringLiteral("'Quote' ist englisch und bedeutet 'Zitat'"));
    EXPECT_EQ(QString::fromUtf8(quoteTexte[48]), QStringLiteral("Ran an die Arbeit!"));
    EXPECT_EQ(QString::fromUtf8(quoteTexte[2]), QStringLiteral("Nest: Sie haben keine Eier mehr!"));
}

} // namespace
} // namespace wexa::test
