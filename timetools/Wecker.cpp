/*
 * Runs the alarm clock and the preset break reminders on top of the program state. OKButton_Click
 * checks the hour, minute and shut-down delay boxes, stores them and starts the 500 ms Timer2.
 * Each tick then compares the clock with a one-minute window from the stored time and rings once
 * per window. WeckDeaktivieren_Click and VorQMT_Click stop the timer, and the former also clears
 * the boxes. erinnerungenPrüfen is called from the status tick and uses three once-flags so that
 * each preset reminder appears once in its window.
 */
#include "Wecker.h"

#include "core/Formate.h"
#include "core/Hauptform.h"
#include "core/Konvertierung.h"
#include "core/Programm.h"
#include "platform/Signalton.h"

#include <QRegularExpression>

namespace wexa::zeit {

using namespace plattform;

namespace {

// A whole number from a box, or -1 when the text is none (or negative).
int ganzeZahl(const QString& text, const QLocale& g) {
    // Any text the conversion rejects throws LaufzeitFehler and is reported as -1, the same as a
    // negative value, so callers only test for < 0.
    try {
        const qint16 n = CInt(CDbl(text, g));
        return n < 0 ? -1 : n;
    } catch (const LaufzeitFehler&) {
        return -1;
    }
}

// Everything from the first line break on: a pasted text may carry one.
void ersteZeile(QString& text) {
    const qsizetype ende = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (ende >= 0) text.truncate(ende);
}

// Seconds since midnight, the unit that Timer() is compared in; for example sekunden(8, 30) =
// 30600.
constexpr float sekunden(int h, int m, int s = 0) {
    return float(h * 3600 + m * 60 + s);
}

} // namespace

Wecker::Wecker(Programm& p, Hauptform& f, Signalton& ton, std::function<void(float)> runterfahren)
    : m_p(p), m_f(f), m_ton(ton), m_runterfahren(std::move(runterfahren)) {
    Timer2.setInterval(500);
    QObject::connect(&Timer2, &QTimer::timeout, &Timer2, [this] { Timer2_Timer(); });
}

Wecker::Ergebnis Wecker::OKButton_Click() {
    auto& e = m_p.einstellungen;
    auto& dialoge = m_p.plattform.dialoge;
    // Nothing is taken over before both numbers are good, so an armed alarm
    // keeps its whole time when a correction is refused.
    const int stunde = ganzeZahl(e.weckStdBox, m_p.gebietsschema);
    if (stunde < 0 || stunde >= 24) {
        dialoge.MsgBox(QStringLiteral("Stundenangabe überprüfen!\r") + e.weckStdBox +
                           QStringLiteral(" zählt nicht!"),
                       vbCritical, QStringLiteral("Fatal Error"));
        return Ergebnis::StundenFalsch;
    }
    const int minute = ganzeZahl(e.weckMinBox, m_p.gebietsschema);
    if (minute < 0 || minute >= 60) {
        dialoge.MsgBox(QStringLiteral("Minutenangabe überprüfen!\r") + e.weckMinBox +
                           QStringLiteral(" zählt nicht!"),
                       vbCritical, QStringLiteral("Fatal Error"));
        return Ergebnis::MinutenFalsch;
    }
    e.weckStd = static_cast<qint16>(stunde);
    e.weckMin = static_cast<qint16>(minute);
    ersteZeile(e.weckMeldung);
    ersteZeile(e.weckTitel);

    // The delay is checked even when the shut-down box is off. A bad value is reset to "1" and
    // reported; the hour, minute and texts taken above stay stored, but the alarm is not armed.
    const int verzögerung = ganzeZahl(RMinEinstell, m_p.gebietsschema);
    if (verzögerung < 0) {
        RMinEinstell = QStringLiteral("1");
        return Ergebnis::VerzögerungFalsch;
    }
    // The delay is written back in the form in which it was read and turned into seconds: a delay
    // of 5 gives 300.
    RMinEinstell = QString::number(verzögerung);
    m_verzögerung = static_cast<float>(verzögerung * 60);

    // Cleared so that a fresh arm can ring even inside the current minute.
    m_ausgelöst = false;
    Timer2.start();
    m_p.menü.weckmodusSetzen(Menüzustand::Weckmodus::Benutzerdefiniert);
    return Ergebnis::Scharf;
}

void Wecker::WeckDeaktivieren_Click() {
    Timer2.stop();
    auto& e = m_p.einstellungen;
    e.weckStdBox.clear();
    e.weckMinBox.clear();
    e.weckTitel = Einstellungen().weckTitel;
    e.weckMeldung = Einstellungen().weckMeldung;
    WeckRunterfahrenCheck = false;
    RMinEinstell = QStringLiteral("1");
    m_ausgelöst = false;
    m_frühstück = m_mittag = m_feierabend = false;
}

void Wecker::VorQMT_Click() {
    Timer2.stop();
}

void Wecker::WeckZeiten_Click() {
    m_p.plattform.dialoge.MsgBox(
        QStringLiteral("'7. Wecker 'Feierabendscan'\rQMT:         8:30-8:45;  12:00-12:30;  16:00-20:00 Uhr\r"
                       "               Freitags ist 14:45-20:00 Uhr Feierabend."),
        vbInformation, QStringLiteral("Wecker Voreinstellung"));
}

void Wecker::Timer2_Timer() {
    // A busy program skips the tick, and a later tick within the same minute still rings.
    if (m_p.beschäftigt) return;
    const auto& e = m_p.einstellungen;
    const float anfang = sekunden(e.weckStd, e.weckMin);
    const float ende = anfang + 60; // 23:59 ends with the day
    const float t = m_p.plattform.uhr.Timer();
    // Outside the minute the once-flag is cleared, so the same time rings again the next day. For
    // 7:05 the window is 25500 to 25560.
    if (t < anfang || t > ende) {
        m_ausgelöst = false;
        return;
    }
    if (m_ausgelöst) return;
    // Set before anything is shown: ticks that come while the box is open
    // must not raise the alarm again.
    m_ausgelöst = true;
    m_ton.Beep();
    m_ton.Beep();
    // Runs only when the shut-down box is checked; the callback gets the delay in seconds that was
    // taken at OK.
    if (WeckRunterfahrenCheck && m_runterfahren) m_runterfahren(m_verzögerung);
    const QString uhrzeit = langeZeit(m_p.plattform.uhr.Now().time(), m_p.gebietsschema).chopped(3);
    m_p.plattform.dialoge.MsgBox(e.weckMeldung + QLatin1Char('\r') + uhrzeit + QStringLiteral(" Uhr!"),
                                 vbOKOnly | vbSystemModal, e.weckTitel);
}

void Wecker::erinnern(const char* titel, const char* text) {
    m_p.plattform.dialoge.MsgBox(QString::fromUtf8(text), vbOKOnly, QString::fromUtf8(titel));
    m_ton.Beep();
}

void Wecker::erinnerungenPrüfen() {
    const auto& m = m_p.menü;
    // In Off or User mode all flags are cleared, so the reminders start fresh when Preset is
    // chosen again.
    if (m.WeckDeaktivieren || m.WeckEinstell) {
        m_frühstück = m_mittag = m_feierabend = false;
        return;
    }
    if (!m.VorQMT) return;
    const float t = m_p.plattform.uhr.Timer();
    // Each flag is set (and the previous one cleared) before the box opens,
    // so the ticks that arrive while it is open stay quiet.
    if (!m_frühstück && t >= sekunden(8, 30) && t <= sekunden(8, 45)) {
        m_frühstück = true;
        m_feierabend = false;
        erinnern("PAUSE!!", "Frühstücken gehen!");
        return;
    }
    if (!m_mittag && t >= sekunden(12, 0) && t <= sekunden(12, 30)) {
        m_mittag = true;
        m_frühstück = false;
        erinnern("PAUSE!!", "Mittag essen gehen!");
        return;
    }
    // Each flag is cleared by the next window of the day: Frühstück by Mittag, Mittag by
    // Feierabend and Feierabend by Frühstück. That way every reminder comes once a day.
    if (m_feierabend) return;
    const bool freitag = m_p.plattform.uhr.Now().date().dayOfWeek() == Qt::Friday;
    if (freitag && t >= sekunden(14, 45) && t <= sekunden(20, 0)) {
        m_feierabend = true;
        m_mittag = false;
        erinnern("FREITAG-FEIERABEND!!", "Los, Feierabend, und das zum Freitag!");
    } else if (!freitag && t >= sekunden(16, 0) && t <= sekunden(20, 0)) {
        m_feierabend = true;
        m_mittag = false;
        erinnern("FEIERABEND!!", "Los, Feierabend!");
    }
}

} // namespace wexa::zeit
