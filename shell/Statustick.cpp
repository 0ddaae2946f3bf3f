/*
 * Runs the main form's timer handlers and keeps the run-time, energy and load statistics they
 * show. Timer1_Timer takes its steps in a fixed order: it offsets standby, checks the load and
 * switches the saving mode, then writes the run-time, clock, energy and counter captions.
 * Timer2_Timer counts minutes for the hourly sync and the ten-minute save, Timer5_Timer samples
 * load and connection, and Timer3_Timer steps the colour. State is shared through Programm (start
 * values, load sums, hochlast, intervals), and captions reach the form by menu item name. Each
 * handler returns its next interval reduced by its own run time, and falten adds the run to the
 * stored totals.
 */
#include "Statustick.h"

#include "core/Formate.h"
#include "core/Hauptform.h"
#include "core/Konvertierung.h"
#include "core/Programm.h"
#include "core/Start.h"

#include <cmath>

namespace wexa::shell {

using namespace plattform;

int statusKalenderwoche(const QDate& datum) {
    // dayOfWeek numbers Monday 1 to Sunday 7, so only day 7 lowers the week.
    return kalenderwoche(datum) - (datum.dayOfWeek() == Qt::Sunday ? 1 : 0);
}

void Farbe::weiter() {
    // Each branch is one edge of the hue circle, where one channel is 0, one is 255 and the third
    // moves. From 255,0,0, green rises over 51 ticks to 255,255,0, then red falls, and so on: 306
    // ticks per round. Steps of 5 land exactly on 0 and 255. A triple on no edge matches no branch
    // and stays frozen.
    if (rot == 255 && grün < 255 && blau == 0)
        grün += 5;
    else if (rot > 0 && grün == 255 && blau == 0)
        rot -= 5;
    else if (rot == 0 && grün == 255 && blau < 255)
        blau += 5;
    else if (rot == 0 && grün > 0 && blau == 255)
        grün -= 5;
    else if (rot < 255 && grün == 0 && blau == 255)
        rot += 5;
    else if (rot == 255 && grün == 0 && blau > 0)
        blau -= 5;
}

Statustick::Statustick(Programm& programm, Hauptform& form, std::function<qint16()> cpuLast)
    : m_p(programm), m_f(form), m_cpuLast(std::move(cpuLast)) {
    // Unlike laufzeitInGesamt this does not set m_gefaltet, so it adds the run to whichever
    // settings the caller passes until the final fold has happened.
    m_p.laufanteil = [this](Einstellungen& e) {
        if (!m_gefaltet) falten(e);
    };
}

Statustick::~Statustick() {
    // The callback captures this, so it must be gone before the object is.
    m_p.laufanteil = nullptr;
}

void Statustick::beschriften(const char* name, const QString& text) {
    m_f.menüBeschriften(QString::fromLatin1(name), text);
}

// Values are shown as currency: four decimals at most, the locale's separator.
QString Statustick::geld(double wert) const {
    return zahlText(Währung::aus(wert), m_p.gebietsschema);
}

// Seconds of the day now minus startzeit, plus whole days since the start date. Start 23:00
// (82800) and now 01:00 next day: (3600 − 82800) + 86400 = 7200.
double Statustick::laufSekunden() const {
    const auto& s = m_p.start;
    // Parsing the date is most of a tick's work; the text changes only at a restart.
    if (s.startdatumText != m_startdatumText) {
        m_startdatumText = s.startdatumText;
        // The fixed pattern is what standbyAusgleichen writes. Text in another format falls back
        // to the locale's short format.
        m_startdatum = QDate::fromString(s.startdatumText, QStringLiteral("dd.MM.yyyy"));
        if (!m_startdatum.isValid())
            m_startdatum = m_p.gebietsschema.toDate(s.startdatumText, QLocale::ShortFormat);
    }
    // A text neither format parses leaves the date invalid; it is cached with its text, so it is
    // not parsed again.
    const QDate startDatum = m_startdatum.isValid() ? m_startdatum : s.startMoment.date();
    const QDateTime jetzt = m_p.plattform.uhr.Now();
    const double tageszeit = jetzt.time().msecsSinceStartOfDay() / 1000.0;
    return (tageszeit - static_cast<double>(s.startzeit)) +
           static_cast<double>(startDatum.daysTo(jetzt.date())) * 86400.0;
}

int Statustick::Timer1_Timer(int intervall) {
    // Nothing runs while busy, and the timer keeps the interval it was given.
    if (m_p.beschäftigt) return intervall;
    auto& uhr = m_p.plattform.uhr;
    // Start of the handler's own duration, which the returned interval is shortened by.
    const qint64 anfang = uhr.GetTickCount();
    const QDateTime jetzt = uhr.Now();
    try {
        // Standby goes first so the run time read after it already excludes the gap.
        standbyAusgleichen(jetzt);
        lastPrüfen(intervall);
        const double laufSek = laufSekunden();
        laufzeitenBeschriften(laufSek);
        uhrUndKalenderBeschriften(jetzt);
        energieBeschriften(laufSek);
        m_p.aktionen.ausführen(QStringLiteral("Erinnerungen"));
        zählerBeschriften();
    } catch (const LaufzeitFehler&) {
        // A value out of range ends this tick; the next one starts afresh.
    }
    // The moment the tick ends: a reminder box it held open meanwhile is run
    // time, not a standby for the next tick to subtract.
    m_p.letzterTick = uhr.Now();
    // Slot 1 holds the pace of the mode in force now, also when this tick
    // switched the resource-saving mode on or off.
    return kompensiertesIntervall(m_p.intervalle[Timer1Platz], uhr.GetTickCount() - anfang);
}

// Time spent in standby is not run time: a gap since the last tick moves the
// start on by as much.
void Statustick::standbyAusgleichen(const QDateTime& jetzt) {
    // The first tick has nothing to compare with.
    if (!m_p.letzterTick.isValid()) return;
    const qint64 lücke = m_p.letzterTick.secsTo(jetzt);
    // Gaps up to 30 s count as a slow tick; only longer ones count as standby.
    if (lücke <= 30) return;
    // Last tick 10:00:00, now 10:05:00: the start moves 300 s later, so those 5 minutes drop out
    // of the run time. The date text follows the move across midnight and is reparsed on the next
    // read.
    m_p.start.startMoment = m_p.start.startMoment.addSecs(lücke);
    // Integer division keeps whole seconds here, unlike laufzeitNeuStarten.
    m_p.start.startzeit = static_cast<float>(m_p.start.startMoment.time().msecsSinceStartOfDay() / 1000);
    m_p.start.startdatumText = m_p.start.startMoment.date().toString(QStringLiteral("dd.MM.yyyy"));
}

// The load, and the resource-saving mode it switches: five seconds at 95 % or
// more start it (when the setting allows), 80 % or less in it end it. In the
// mode the load also feeds the average.
void Statustick::lastPrüfen(int intervall) {
    // Without a probe the load reads as 0.
    const qint16 last = m_cpuLast ? m_cpuLast() : 0;
    m_p.cpuLast = last;
    // Intervals below 1000 ms mean normal mode; longer ones mean the saving mode.
    if (intervall < 1000) {
        if (last >= 95) {
            ++m_hochlastTicks;
            // At 500 ms, ten ticks in a row at 95 % or more are needed. The wide product cannot
            // overflow.
            if (static_cast<qint64>(m_hochlastTicks) * intervall >= 5000) {
                // hochlast is set even when the setting keeps the mode off. The count restarts, so
                // the next switch needs another five seconds.
                m_p.hochlast = true;
                if (m_p.menü.ResSparen) m_f.ResSparenAkt(true);
                m_hochlastTicks = 0;
            }
        } else {
            // Any lower tick restarts the count.
            m_hochlastTicks = 0;
            m_p.hochlast = false;
        }
        return;
    }
    m_p.cpuSumme += last;
    m_p.cpuAnzahl += 1;
    // Whole percent here; Timer5_Timer keeps two decimals.
    m_p.cpuDurchschnitt = static_cast<float>(rundeGerade(m_p.cpuSumme / m_p.cpuAnzahl));
    if (last <= 80 && m_p.hochlast) {
        m_p.hochlast = false;
        m_hochlastTicks = 0;
        m_f.ResSparenAkt(false);
    }
}

// The system's, this run's and the total run time.
void Statustick::laufzeitenBeschriften(double laufSek) {
    const auto& e = m_p.einstellungen;
    beschriften("GlobLaufzeit", QStringLiteral("Windows Laufzeit: ") +
                                    Laufzeit::aus(m_p.plattform.uhr.GetTickCount() / 1000.0).text());
    const Laufzeit lauf = Laufzeit::aus(laufSek);
    // Days fold into hours, as the stored total counts hours without days.
    m_laufStunden = lauf.tage * 24 + lauf.stunden;
    m_laufMinuten = lauf.minuten;
    beschriften("ProgLaufzeit", QStringLiteral("Programm Laufzeit: ") + lauf.text());
    qint64 h = m_laufStunden + static_cast<qint64>(rundeGerade(e.stdGesamt));
    Laufzeit gesamt;
    gesamt.tage = h / 24;
    h -= gesamt.tage * 24;
    m_kombiMinuten = m_laufMinuten + e.minGesamt;
    // One carry suffices while both parts stay below 60, as falten keeps minGesamt. A run of 1h
    // 45min on totals of 10h 30min gives h = 11 and 75 minutes, shown as 12h 15min.
    const bool übertrag = m_kombiMinuten >= 60;
    beschriften("GesGlobLaufzeit", QStringLiteral("Programm Laufzeit Gesamt: ") + gesamt.tagText() +
                                       QString::number(übertrag ? h + 1 : h) + QStringLiteral("h ") +
                                       QString::number(übertrag ? m_kombiMinuten - 60 : m_kombiMinuten) +
                                       QStringLiteral("min"));
}

// System time (also on the alarm window), date with week, internet time and
// the day of the year.
void Statustick::uhrUndKalenderBeschriften(const QDateTime& jetzt) {
    const QLocale& g = m_p.gebietsschema;
    beschriften("Zeit", QStringLiteral("Systemzeit: ") + langeZeit(jetzt.time(), g));
    m_p.aktionen.ausführen(QStringLiteral("WeckfensterUhrzeit"));
    beschriften("Datum", QStringLiteral("Datum: ") + kurzesDatum(jetzt.date(), g) +
                             QStringLiteral(",  KW: ") + QString::number(statusKalenderwoche(jetzt.date())));
    beschriften("Datum2", QStringLiteral("Internetzeit (Swatchtime): @") +
                              QString::number(beats(jetzt.time().msecsSinceStartOfDay() / 1000)) +
                              QStringLiteral(" .Beats"));
    beschriften("Datum3", g.dayName(jetzt.date().dayOfWeek(), QLocale::LongFormat) +
                              QStringLiteral(", der ") + QString::number(jetzt.date().dayOfYear()) +
                              QStringLiteral(". Tag in ") + QString::number(jetzt.date().year()));
}

// Energy used and its cost, this run and in total.
void Statustick::energieBeschriften(double laufSek) {
    const auto& e = m_p.einstellungen;
    const QLocale& g = m_p.gebietsschema;
    // Watts over 3600 gives Wh per second: 120 W is 1/30 Wh/s, or 120 Wh after an hour.
    m_energieRate = e.leistung / 3600.0f;
    const double wh = static_cast<double>(m_energieRate) * laufSek;
    beschriften("StromKWh",
                wh < 1000 ? QStringLiteral("Stromverbrauch: ") + geld(wh) + QStringLiteral(" Wh")
                          : QStringLiteral("Stromverbrauch: ") + geld(wh / 1000) + QStringLiteral(" kWh"));
    beschriften("Watt", QStringLiteral("Eingestellte Leistung: ") + geld(e.leistung) + QStringLiteral(" W"));
    beschriften("GesStromKWh", QStringLiteral("Gesamter Stromverbrauch: ") +
                                   zahlText(e.kwhGesamt + Währung::aus(wh / 1000), g) +
                                   QStringLiteral(" kWh"));
    const double preis = static_cast<double>(e.preis);
    beschriften("Kosten",
                QStringLiteral("Stromkosten: ") + geld(wh * (preis / 1000) / 100) + QStringLiteral(" €"));
    beschriften("PreisH",
                QStringLiteral("Eingestellter Preis/kWh: ") + geld(preis) + QStringLiteral(" Cent"));
    // Past cost is computed from the stored hours at today's power and price, not from the stored
    // kWh.
    const double früher = e.stdGesamt * 3600 + e.minGesamt * 60.0;
    beschriften("GesKosten",
                QStringLiteral("Gesamte Stromkosten: ") +
                    geld((früher + laufSek) * static_cast<double>(m_energieRate) * (preis / 1000) / 100) +
                    QStringLiteral(" €"));
}

// Keys pressed, uses today and the average load.
void Statustick::zählerBeschriften() {
    beschriften("TastenzahlAnz",
                QStringLiteral("Bis jetzt gedrückte Tasten: ") + QString::number(m_p.tastenDiesenLauf));
    beschriften("WexazahlAnz",
                QStringLiteral("Benutzungen von Wexa Heute: ") + QString::number(m_p.benutzungenHeute));
    beschriften("mnCPU_Durchschnitt", QStringLiteral("Durchschnittliche CPU-Last: ") +
                                          zahlText(m_p.cpuDurchschnitt, m_p.gebietsschema) +
                                          QLatin1Char('%'));
}

int Statustick::Timer2_Timer() {
    auto& uhr = m_p.plattform.uhr;
    // A busy call is not counted as a minute.
    if (m_p.beschäftigt) return m_p.intervalle[Timer2Platz];
    const qint64 anfang = uhr.GetTickCount();
    QString name = m_p.plattform.system.GetUserName();
    if (name.isEmpty()) name = QStringLiteral("Nobody");
    m_p.menü.User = QStringLiteral("Aktuellen Benutzer (") + name + QStringLiteral(") abmelden");
    m_f.menüBeschriften(QStringLiteral("User"), m_p.menü.User);

    // Every 60th counted call is the hourly sync.
    if (++m_minuten >= 60) {
        m_minuten = 0;
        ++m_stunden;
        if (m_ablauf) m_ablauf->stündlicherAbgleich();
    }
    // Saves when the count is a multiple of 10, the reset to 0 included: calls 10, 20, … 60.
    if (m_minuten % 10 == 0 && m_ablauf) m_ablauf->einstellungen().WriteIni();
    return kompensiertesIntervall(m_p.intervalle[Timer2Platz], uhr.GetTickCount() - anfang);
}

void Statustick::Timer2_AußerTakt() {
    // Offsets the increment in Timer2_Timer so the count ends unchanged. A count already at a
    // multiple of 10 saves again.
    --m_minuten;
    Timer2_Timer();
}

int Statustick::Timer5_Timer() {
    // -1 keeps the interval unchanged.
    if (m_p.beschäftigt) return -1;
    auto& uhr = m_p.plattform.uhr;
    const qint64 anfang = uhr.GetTickCount();
    const qint16 last = m_cpuLast ? m_cpuLast() : 0;
    m_p.cpuLast = last;
    m_p.cpuSumme += last;
    m_p.cpuAnzahl += 1;
    // Sum 250 over 3 samples: 83.333… × 100 rounds to 8333, giving 83.33.
    m_p.cpuDurchschnitt = static_cast<float>(rundeGerade(m_p.cpuSumme / m_p.cpuAnzahl * 100) / 100);
    // Under high load only the sample is taken; the connection query and the animation wait.
    if (m_p.hochlast) return -1;
    const QString art = m_f.Verbindungsart();
    m_p.menü.mnInternetVerbindung = verbindungsText(art);
    m_f.menüBeschriften(QStringLiteral("mnInternetVerbindung"), m_p.menü.mnInternetVerbindung);
    if (m_p.menü.mnAnimiertesIcon) m_p.aktionen.ausführen(QStringLiteral("AnimationStarten"));
    return kompensiertesIntervall(m_p.intervalle[Timer5Platz], uhr.GetTickCount() - anfang);
}

bool Statustick::Timer3_Timer() {
    // After a failed colour change the walk stays stopped.
    if (m_farbFehler) return false;
    // While busy the step is skipped but the walk goes on.
    if (m_p.beschäftigt) return true;
    m_farbe.weiter();
    if (!m_f.halelujaFarbe(m_farbe.rot, m_farbe.grün, m_farbe.blau)) {
        m_farbFehler = true;
        // The flag above makes this message appear only once.
        m_p.plattform.dialoge.MsgBox(QStringLiteral("FarbFehler!"));
        return false;
    }
    return true;
}

void Statustick::laufzeitInGesamt() {
    if (m_gefaltet) return;
    falten(m_p.einstellungen);
    // The flag is set after folding, so later saves through laufanteil add nothing more.
    m_gefaltet = true;
}

void Statustick::falten(Einstellungen& e) const {
    const double laufSek = laufSekunden();
    const float rate = e.leistung / 3600.0f;
    const Laufzeit lauf = Laufzeit::aus(laufSek);
    try {
        const Währung kwh = e.kwhGesamt + Währung::aus(static_cast<double>(rate) * laufSek / 1000);
        qint64 minuten = lauf.minuten + e.minGesamt;
        double stunden = e.stdGesamt;
        // The loop carries any number of hours. A run of 2h 50min on totals of 5h 20min gives 70
        // minutes, so 6h 10min, and the run's 2 hours make 8h 10min. Seconds below a minute are
        // dropped.
        while (minuten >= 60) {
            stunden += 1;
            minuten -= 60;
        }
        e.kwhGesamt = kwh;
        e.minGesamt = static_cast<qint16>(minuten);
        e.stdGesamt = stunden + static_cast<double>(lauf.tage * 24 + lauf.stunden);
    } catch (const LaufzeitFehler&) {
        // The totals stay as they were rather than half-updated.
    }
}

void Statustick::laufzeitNeuStarten() {
    auto& s = m_p.start;
    const QDateTime jetzt = m_p.plattform.uhr.Now();
    s.startMoment = jetzt;
    // Keeps milliseconds. The locale date text is read back by laufSekunden through its locale
    // fallback.
    s.startzeit = static_cast<float>(jetzt.time().msecsSinceStartOfDay()) / 1000.0f;
    s.startdatumText = kurzesDatum(jetzt.date(), m_p.gebietsschema);
    s.zeitAufteilen();
}

} // namespace wexa::shell
