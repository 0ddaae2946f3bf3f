/*
 * Runs a countdown window that asks for a target, either a time of day or a number of minutes, and
 * then ticks about once a second until it ends. Each tick compares the target with the seconds
 * since midnight from the platform clock, so a target earlier than now means the next day. The
 * result is stored as plain or binary text and the window is redrawn. While a `Frage` guard is
 * alive, an end that comes in is only marked, and the last guard to close runs it. The
 * screen-saver state from before the first start is restored by `beimSchließen`, which also stores
 * the window position.
 */
#include "Countdown.h"

#include "core/Formate.h"
#include "core/Hauptform.h"
#include "core/Konvertierung.h"
#include "core/Programm.h"
#include "core/Zeitgeber.h"

#include <algorithm>
#include <cmath>

namespace wexa::zeit {

using namespace plattform;

namespace {

constexpr int grundintervall = 1000;
constexpr double tag = 86400;
// A tick this late after the target (a suspended machine) counts towards the
// same time on the next day rather than ending.
constexpr qint64 nachlauf = -20;

// The string must be non-empty and hold ASCII digits only, so signs, spaces and other digit
// scripts are rejected.
bool nurZiffern(QStringView t) {
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

// An end that came while the box was open runs once it is answered, with
// what was answered there: a shut-down delay typed meanwhile is used, and
// the window can close.
class Countdown::Frage {
public:
    explicit Frage(Countdown& c) : m_c(c) { ++m_c.m_fragen; }
    // The flag is cleared before `ende` runs, so the guard that `ende` itself opens does not start
    // a second end when it closes.
    ~Frage() {
        if (--m_c.m_fragen == 0 && m_c.m_endeOffen) {
            m_c.m_endeOffen = false;
            m_c.ende();
        }
    }
    Frage(const Frage&) = delete;
    Frage& operator=(const Frage&) = delete;

private:
    Countdown& m_c;
};

// A default-constructed result is the rejection, and `starten` asks again when it gets one.
// Negative numbers give minutes. Bare hours "0" to "23" give a whole hour; "00" and "123" are
// rejected.
Zielantwort zielAuswerten(const QString& antwort) {
    Zielantwort z;
    if (!antwort.contains(QLatin1Char(':'))) {
        double wert = 0;
        try {
            wert = Val(antwort);
        } catch (const LaufzeitFehler&) {
            return z;
        }
        if (wert < 0) {
            // A day or more would never come round: the target is a time of day.
            if (-wert >= 1440) return z;
            z.art = Zielantwort::Art::Minuten;
            z.minuten = -wert;
            return z;
        }
        // At this point only one or two digits are accepted as an hour, so "7.5" or "+7" fail here
        // even though `Val` read them.
        if (antwort.size() > 2 || !nurZiffern(antwort)) return z;
        const int stunde = antwort.toInt();
        if (stunde > 23 || (stunde == 0 && antwort != QLatin1String("0"))) return z;
        z.art = Zielantwort::Art::Uhrzeit;
        z.stunde = stunde;
        z.text = antwort + QStringLiteral(":00");
        return z;
    }
    if (antwort.size() != 4 && antwort.size() != 5) return z;
    // h:mm or hh:mm: the hour from the first two characters, the minute from the last two.
    QStringView vorn = QStringView(antwort).left(2);
    if (vorn.endsWith(u':')) vorn.chop(1);
    const QStringView hinten = QStringView(antwort).right(2);
    // The colon must sit third from the end. "9:30" has it at index 1 and "16:00" at index 2;
    // "1:2:3" fails because ":3" is not digits.
    if (!nurZiffern(vorn) || !nurZiffern(hinten) || antwort.indexOf(QLatin1Char(':')) != antwort.size() - 3)
        return z;
    z.stunde = vorn.toInt();
    z.minute = hinten.toInt();
    // A target beyond the day would never be reached.
    if (z.stunde > 23 || z.minute > 59) return z;
    z.art = Zielantwort::Art::Uhrzeit;
    z.text = antwort;
    return z;
}

// Finds an exact match on seconds since midnight, so a minutes target that happens to land on one
// of these values also gets the fixed text. An empty result keeps the label built by `starten`.
QString festerZieltext(double ziel) {
    struct Ziel {
        double sekunden;
        const char* text;
    };
    static const Ziel ziele[] = {
        {57600, "Zeit bis zum Feierabend (16 Uhr):"},  {50400, "Zeit bis zum freien Nachmittag (14 Uhr):"},
        {79200, "Zeit bis zum Heimfahren (22 Uhr):"},  {21600, "Zeit bis zum Schlafengehen (6 Uhr):"},
        {30600, "Zeit bis zum Frühstück (8:30 Uhr):"}, {43200, "Zeit bis zum Mittag (12 Uhr):"},
        {64800, "Zeit bis zum Abendbrot (18 Uhr):"},
    };
    for (const Ziel& z : ziele)
        if (z.sekunden == ziel) return QString::fromUtf8(z.text);
    return {};
}

// For example, 3725 splits into 1 hour, 2 minutes and 5 seconds.
Restzeit restZerlegen(qint64 sekunden) {
    // What is left after the end (a late last tick) is shown as nothing left.
    const qint64 s = std::max<qint64>(sekunden, 0);
    return {s / 3600, s % 3600 / 60, s % 60};
}

QString normalAnzeige(qint64 rest) {
    const Restzeit r = restZerlegen(rest);
    const QString ms = zweistellig(r.minuten) + QLatin1Char(':') + zweistellig(r.sekunden);
    // Hours appear only when at least one is left, so short countdowns show minutes and seconds
    // alone.
    return r.stunden == 0 ? ms : QString::number(r.stunden) + QLatin1Char(':') + ms;
}

// Writes 17 marks from bit 16 down to bit 0, with '|' for a set bit. That is enough for 131071
// seconds, more than one day. A value of 5 ends in "|.|" after fourteen dots, and a value at or
// below zero is all dots.
QString binärAnzeige(qint64 rest) {
    const qint64 s = std::max<qint64>(rest, 0);
    QString marken;
    for (int bit = 16; bit >= 0; --bit)
        marken += (s >> bit) & 1 ? QLatin1Char('|') : QLatin1Char('.');
    return marken;
}

// When not in the normal state, the title repeats the window's clock text. In the normal state,
// 3725 reads "1h, 2min, 5sek".
QString fensterTitel(qint64 rest, bool binär, bool normalerZustand) {
    if (binär) return QString::number(std::max<qint64>(rest, 0)) + QLatin1Char('s');
    if (!normalerZustand) return normalAnzeige(rest);
    const Restzeit r = restZerlegen(rest);
    const QString ms = QString::number(r.minuten) + QStringLiteral("min, ") + QString::number(r.sekunden) +
                       QStringLiteral("sek");
    return r.stunden == 0 ? ms : QString::number(r.stunden) + QStringLiteral("h, ") + ms;
}

// The wanted family is tried first, then any fallback for it, each matched against the installed
// names without regard to case. If none is installed, "Sans Serif" is used.
QString schriftfamilie(const QString& gewünscht, const QStringList& vorhanden) {
    QStringList kette{gewünscht};
    if (gewünscht == QLatin1String("Comic Sans MS")) kette << QStringLiteral("Comic Neue");
    for (const QString& familie : kette)
        if (vorhanden.contains(familie, Qt::CaseInsensitive)) return familie;
    return QStringLiteral("Sans Serif");
}

// Reads the "x,y" text written by `beimSchließen`, with signs dropped. It gives nothing when there
// are not exactly two parts, a part does not parse, or the window would reach past the right or
// bottom edge of the screen.
std::optional<QPoint> gespeichertePosition(const QString& text, QSize bildschirm, QSize fenster) {
    const QStringList teile = text.split(QLatin1Char(','));
    if (teile.size() != 2) return std::nullopt;
    double links = 0, oben = 0;
    try {
        links = std::abs(Val(teile[0]));
        oben = std::abs(Val(teile[1]));
    } catch (const LaufzeitFehler&) {
        return std::nullopt;
    }
    if (links > bildschirm.width() - fenster.width() || oben > bildschirm.height() - fenster.height())
        return std::nullopt;
    return QPoint(static_cast<int>(links), static_cast<int>(oben));
}

// Centres the panel on the mouse, keeps it at or right of and below zero, then pulls it back so
// panel plus margin fits. Mouse (500,300), panel 200x100, window 600x800, no frame: left 400, and
// 400+200+80 > 600 moves it to 320; top stays 250.
QPoint einstellungenPlatz(QPoint maus, QSize tafel, QSize fenster, bool mitRahmen) {
    int links = std::max(0, maus.x() - tafel.width() / 2);
    if (links + tafel.width() + 80 > fenster.width()) links = fenster.width() - tafel.width() - 80;
    int oben = std::max(0, maus.y() - tafel.height() / 2);
    const int rand = mitRahmen ? 440 : 0;
    if (oben + tafel.height() + rand > fenster.height()) oben = fenster.height() - tafel.height() - rand;
    return {links, oben};
}

Countdown::Countdown(Programm& p, Hauptform& f, Zeitdienste dienste, Countdownansicht& ansicht,
                     std::function<void(float)> runterfahren)
    : m_p(p), m_f(f), m_dienste(dienste), m_ansicht(ansicht), m_runterfahrFenster(std::move(runterfahren)) {
    Timer1.setInterval(grundintervall);
    // The timer is the context object, so the connection lives exactly as long as the timer.
    QObject::connect(&Timer1, &QTimer::timeout, &Timer1, [this] { Timer1_Timer(); });
}

QString Countdown::titel(bool normalerZustand) const {
    // This placeholder shows until the first tick has drawn a time.
    if (!m_gezeichnet) return QStringLiteral("CountdownFenster        [klick mich]");
    return fensterTitel(m_rest, m_binär, normalerZustand);
}

QString Countdown::schrift() const {
    return m_binär ? QStringLiteral("Arial") : QStringLiteral("Comic Sans MS");
}

// On failure the user gets a box, an entry is logged, and `false` comes back. Callers then keep
// their previous values.
bool Countdown::schonerAbfragen(bool& aktiv) {
    if (m_dienste.bildschirmschoner.GetScreenSaveActive(aktiv)) return true;
    m_p.plattform.dialoge.MsgBox(QStringLiteral("Fehler beim Abfragen vom Bildschirmschonerstatus!"),
                                 vbExclamation, QStringLiteral("Wexa - Countdown - Fehler"));
    m_p.FehlerLog(0, {}, QStringLiteral("Fehler beim Abfragen vom Bildschirmschonerstatus"));
    return false;
}

bool Countdown::schonerSetzen(bool aktiv) {
    if (m_dienste.bildschirmschoner.SetScreenSaveActive(aktiv)) return true;
    m_p.plattform.dialoge.MsgBox(
        aktiv ? QStringLiteral("Der Bildschirmschoner konnte nicht aktiviert werden !")
              : QStringLiteral("Der Bildschirmschoner konnte nicht deaktiviert werden !"),
        vbExclamation, QStringLiteral("Wexa - Countdown - Fehler"));
    m_p.FehlerLog(0, {}, QStringLiteral("Fehler beim Setzen des Bildschirmschonerstatus"));
    return false;
}

bool Countdown::starten() {
    // The guard covers the whole start. If an earlier run ended during the input box and the user
    // cancels, it ends as soon as this returns; a new target drops it instead.
    const Frage frage(*this);
    m_p.intervalle[CountdownPlatz] = grundintervall;
    m_ansicht.einstellungenVerbergen();
    // What the screen saver was before this window touched it is learnt once;
    // a new target must not make the window's own setting the one to restore.
    bool aktiv = true;
    // If this first query fails, nothing is saved and closing leaves the screen saver as it is.
    if (schonerAbfragen(aktiv)) {
        if (!m_geladen) m_gespeicherterSchoner = aktiv;
        m_schonerAkt = aktiv;
    }
    m_geladen = true;
    m_ansicht.neuZeichnen();

    Zielantwort z;
    QString antwort;
    for (;;) {
        antwort = m_p.plattform.dialoge.InputBox(
            QStringLiteral(
                "Zielzeit in folgendem Format eingeben:\r[hh:mm]     z.B. 16:00\r\rOder verbleibende Zeit in "
                "Minuten eingeben:\r[-min]      z.B. -23"),
            QStringLiteral("Countdown initialisieren"), QStringLiteral("16:00"));
        // An empty answer (cancel) returns without changing the running state or the label.
        if (antwort.isEmpty()) return false;
        z = zielAuswerten(antwort);
        if (z.art != Zielantwort::Art::Fehler) break;
        m_p.plattform.dialoge.MsgBox(
            QStringLiteral("Eingabe überprüfen!! [hh:mm] und nicht ") + antwort + QLatin1Char('!'), vbOKOnly);
    }

    // A new target replaces one that ran out while it was asked for.
    m_endeOffen = false;
    m_p.countdownLäuft = true;
    m_minutenModus = false;
    m_ansicht.zeigen();

    auto& uhr = m_p.plattform.uhr;
    m_startzeit = uhr.Now().time();
    if (z.art == Zielantwort::Art::Minuten) {
        m_label1 = QStringLiteral("Von den ") + zahlText(z.minuten, m_p.gebietsschema) +
                   QStringLiteral("min noch übrig:");
        // Restarts in `ende` reuse this value, which `CLng` has made a whole number.
        m_minuten = CLng(z.minuten);
        m_ziel = z.minuten * 60 + double(uhr.Timer());
        // A target past midnight wraps. At 23:50 (85800), 30 minutes give 87600, which becomes
        // 1200.
        if (m_ziel > tag) m_ziel -= tag;
        m_minutenModus = true;
    } else {
        m_label1 = QStringLiteral("Zeit bis ") + z.text + QStringLiteral(" Uhr:");
        m_ziel = z.stunde * 3600.0 + z.minute * 60.0;
    }
    if (const QString fest = festerZieltext(m_ziel); !fest.isEmpty()) m_label1 = fest;

    melden(true);
    // The state is read again after `melden` so the checkbox shows what the system reports now.
    if (schonerAbfragen(aktiv)) m_schonerAkt = aktiv;
    sofortTicken();
    m_ansicht.neuZeichnen();
    m_f.MeldungAnzeigen(QStringLiteral("Countdown"), QStringLiteral("gestartet"), 1000);
    return true;
}

// The first tick comes as soon as the event loop is free, so the time is on
// screen at once and a one-minute countdown still sees its last full minute;
// each tick then sets the interval that keeps the next ones on the second.
void Countdown::sofortTicken() {
    Timer1.setInterval(0);
    Timer1.start();
}

void Countdown::Timer1_Timer() {
    // While the program is busy, the tick is skipped and the interval stays as it was.
    if (m_p.beschäftigt) return;
    auto& uhr = m_p.plattform.uhr;
    const qint64 anfang = uhr.GetTickCount();
    const double t = double(uhr.Timer());
    qint64 rest = static_cast<qint64>(rundeGerade(m_ziel - t));
    if (rest <= nachlauf) rest += static_cast<qint64>(tag);
    m_rest = rest;

    // Both messages need an exact hit, so a second that is skipped or rounded past misses them.
    if (rest == 60)
        m_f.MeldungAnzeigen(QStringLiteral("Countdown:"), QStringLiteral("Noch 1 Minute!"), 500);
    else if (rest == 10)
        m_f.MeldungAnzeigen(QStringLiteral("Countdown:"), QStringLiteral("Noch 10 Sekunden!"), 100);

    m_zeitText = m_binär ? binärAnzeige(rest) : normalAnzeige(rest);
    m_gezeichnet = true;
    m_ansicht.neuZeichnen();

    if (rest > nachlauf && rest <= 0) {
        Timer1.stop();
        // With a box open, the end is only marked; the closing `Frage` then runs `ende` with
        // whatever that box changed.
        if (fragtGerade())
            m_endeOffen = true;
        else
            ende();
        return;
    }
    // The time the tick itself took is passed along, so the next interval can be shortened by it.
    Timer1.setInterval(kompensiertesIntervall(m_p.intervalle[CountdownPlatz], uhr.GetTickCount() - anfang));
}

void Countdown::ende() {
    Timer1.stop();
    auto& ton = m_dienste.signalton;
    auto& dialoge = m_p.plattform.dialoge;
    ton.Beep();
    const QDateTime jetzt = m_p.plattform.uhr.Now();
    const QString uhrzeit = langeZeit(jetzt.time(), m_p.gebietsschema);
    m_p.protokoll.schreiben({QStringLiteral("Countdown am ") + kurzesDatum(jetzt.date(), m_p.gebietsschema) +
                             QStringLiteral(" von ") + langeZeit(m_startzeit, m_p.gebietsschema) +
                             QStringLiteral(" bis ") + uhrzeit + QStringLiteral(" Uhr ist abgelaufen.")});
    m_f.MeldungAnzeigen(QStringLiteral("Countdown"), QStringLiteral("beendet!"), 1000);
    ton.Beep();

    // A shutdown delay skips every box. The callback gets whole seconds, because `m_verzögerung`
    // holds minutes times 60.
    if (m_runterfahren) {
        if (m_runterfahrFenster) m_runterfahrFenster(std::floor(m_verzögerung));
        m_ansicht.schließen();
        return;
    }
    const QString abgelaufen =
        QStringLiteral("Deine Zeit ist abgelaufen!!!\rUm genau ") + uhrzeit + QLatin1Char('.');
    if (m_minutenModus) {
        int antwort = vbNo;
        {
            const Frage frage(*this);
            antwort = dialoge.MsgBox(abgelaufen + QStringLiteral("\rSoll der ") + QString::number(m_minuten) +
                                         QStringLiteral("min-Countdown nochmal gestartet werden?"),
                                     vbYesNo | vbSystemModal, QStringLiteral("Countdown beendet"));
        }
        // A restart keeps the label and the minute count and measures from now. The new start time
        // is what the next log line reports.
        if (antwort == vbYes) {
            auto& uhr = m_p.plattform.uhr;
            m_ziel = double(uhr.Timer()) + m_minuten * 60.0;
            if (m_ziel > tag) m_ziel -= tag;
            m_startzeit = uhr.Now().time();
            sofortTicken();
            return;
        }
        m_ansicht.schließen();
        return;
    }
    {
        const Frage frage(*this);
        dialoge.MsgBox(abgelaufen, vbOKOnly | vbSystemModal, QStringLiteral("Countdown beendet"));
    }
    m_ansicht.schließen();
}

void Countdown::RunterfahrenAkt_Click(bool an) {
    const Frage frage(*this);
    // The flag is cleared first, so cancelling, an empty answer or a non-number all leave shutdown
    // off.
    m_runterfahren = false;
    if (an) {
        const QString antwort = m_p.plattform.dialoge.InputBox(
            QStringLiteral(
                "Bitte eine Verzögerungs-Zeit in Minuten eingeben, nach welcher der PC nach Ablauf des "
                "Countdowns heruntergefahren werden soll.\rAuf 0 lassen, damit sofort nach Countdownende "
                "Heruntergefahren wird.\r[min]"),
            QStringLiteral("Wexa - RunterfahrVerzögerung"), QStringLiteral("0"));
        try {
            if (!antwort.isEmpty()) {
                // The sign is dropped and the minutes are turned into seconds, so "2" gives 120.
                // The number is parsed with the program's locale.
                m_verzögerung = CSng(std::abs(CDbl(antwort, m_p.gebietsschema)) * 60);
                m_runterfahren = true;
            }
        } catch (const LaufzeitFehler&) {
            // Not a number: the box stays unchecked.
        }
    }
    m_ansicht.neuZeichnen();
}

void Countdown::Cd_SSaverAkt_Click(bool an) {
    const Frage frage(*this);
    schonerSetzen(an);
    // The state is read back only after both pauses. If the read fails, `m_schonerAkt` keeps its
    // old value.
    m_p.plattform.uhr.Sleep(100);
    m_p.Warten(200);
    bool aktiv = an;
    if (schonerAbfragen(aktiv)) m_schonerAkt = aktiv;
    m_ansicht.neuZeichnen();
}

void Countdown::ZeitBinär_Click() {
    m_binär = true;
    // Until the first tick there is no remaining time to show, so the placeholder stays.
    if (m_gezeichnet) m_zeitText = binärAnzeige(m_rest);
    m_ansicht.neuZeichnen();
}

void Countdown::ZeitNormal_Click() {
    m_binär = false;
    if (m_gezeichnet) m_zeitText = normalAnzeige(m_rest);
    m_ansicht.neuZeichnen();
}

void Countdown::HintergrundFarbe_Click(const Farbwahl& wahl) {
    const Frage frage(*this);
    auto& e = m_p.einstellungen;
    // An empty or negative choice leaves the colour unchanged.
    if (const auto farbe = wahl(e.cdHintergrund, QStringLiteral("Hintergrundfarbe")); farbe && *farbe >= 0) {
        e.cdHintergrund = *farbe;
        m_ansicht.farbenAnwenden();
    }
}

void Countdown::SchriftFarbe_Click(const Farbwahl& wahl) {
    const Frage frage(*this);
    auto& e = m_p.einstellungen;
    const auto schrift = wahl(e.cdSchrift, QStringLiteral("Schriftfarbe"));
    // Without a text colour, no shadow is asked for either.
    if (!schrift || *schrift < 0) return;
    e.cdSchrift = *schrift;
    m_ansicht.farbenAnwenden();
    m_p.plattform.dialoge.MsgBox(
        QStringLiteral("Jetzt die Schattenfarbe auswählen.\rZum wegmachen dann einfach OK anklicken."),
        vbOKOnly, QStringLiteral("Dein Schatten"));
    // Starting at the background colour: taking it as it is hides the shadow.
    if (const auto schatten = wahl(e.cdHintergrund, QStringLiteral("Schattenfarbe"));
        schatten && *schatten >= 0) {
        e.cdSchatten = *schatten;
        m_ansicht.farbenAnwenden();
    }
}

void Countdown::beimSchließen(std::optional<QPoint> position) {
    Timer1.stop();
    // This restores the state from before the first start, not the one the checkbox last set.
    if (m_gespeicherterSchoner) schonerSetzen(*m_gespeicherterSchoner);
    melden(false);
    m_p.countdownLäuft = false;
    // Stored as "x,y" so that `gespeichertePosition` can read it back on the next opening.
    if (position)
        m_p.einstellungen.cdPosition = zahlText(float(position->x()), m_p.gebietsschema) + QLatin1Char(',') +
                                       zahlText(float(position->y()), m_p.gebietsschema);
}

} // namespace wexa::zeit
