#include "Statustick.h"

#include "core/Formate.h"
#include "core/Hauptform.h"
#include "core/Konvertierung.h"
#include "core/Programm.h"
#include "core/Start.h"

#include <cmath>

namespace wexa::shell {

using namespace plattform;

Laufzeit Laufzeit::aus(double sekunden) {
    Laufzeit l;
    double s = std::max(sekunden, 0.0);
    l.stunden = static_cast<qint64>(std::floor(s / 3600));
    s -= static_cast<double>(l.stunden) * 3600;
    l.minuten = static_cast<qint64>(std::floor(s / 60));
    l.sekunden = static_cast<qint64>(std::floor(s - static_cast<double>(l.minuten) * 60));
    l.tage = l.stunden / 24;
    l.stunden -= l.tage * 24;
    return l;
}

QString Laufzeit::tagText() const {
    return tage == 1 ? QStringLiteral("1 Tag, ") : QString::number(tage) + QStringLiteral(" Tage, ");
}

namespace {
QString zweistellig(qint64 n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
} // namespace

QString Laufzeit::text() const {
    return tagText() + QString::number(stunden) + QLatin1Char(':') + zweistellig(minuten) + QLatin1Char(':') +
           zweistellig(sekunden);
}

int kalenderwoche(const QDate& datum) {
    const int ersterWochentag = QDate(datum.year(), 1, 1).dayOfWeek() % 7; // Sunday = 0
    int woche = (datum.dayOfYear() - 1 + ersterWochentag) / 7 + 1;
    if (datum.dayOfWeek() == Qt::Sunday) woche -= 1;
    return woche;
}

int beats(int sekunden) {
    return static_cast<int>(rundeGerade(sekunden / 86400.0 * 1000.0));
}

void Farbe::weiter() {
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
    : m_p(programm), m_f(form), m_cpuLast(std::move(cpuLast)) {}

void Statustick::beschriften(const char* name, const QString& text) {
    m_f.menüBeschriften(QString::fromLatin1(name), text);
}

// Values are shown as currency: four decimals at most, the locale's separator.
QString Statustick::geld(double wert) const {
    return zahlText(Währung::aus(wert), m_p.gebietsschema);
}

double Statustick::laufSekunden() const {
    const auto& s = m_p.start;
    // Parsing the date is most of a tick's work; the text changes only at a restart.
    if (s.startdatumText != m_startdatumText) {
        m_startdatumText = s.startdatumText;
        m_startdatum = QDate::fromString(s.startdatumText, QStringLiteral("dd.MM.yyyy"));
        if (!m_startdatum.isValid())
            m_startdatum = m_p.gebietsschema.toDate(s.startdatumText, QLocale::ShortFormat);
    }
    const QDate startDatum = m_startdatum.isValid() ? m_startdatum : s.startMoment.date();
    const QDateTime jetzt = m_p.plattform.uhr.Now();
    const double tageszeit = jetzt.time().msecsSinceStartOfDay() / 1000.0;
    return (tageszeit - static_cast<double>(s.startzeit)) +
           static_cast<double>(startDatum.daysTo(jetzt.date())) * 86400.0;
}

int Statustick::Timer1_Timer(int intervall) {
    if (m_p.beschäftigt) return intervall;
    auto& uhr = m_p.plattform.uhr;
    const qint64 anfang = uhr.GetTickCount();
    const QDateTime jetzt = uhr.Now();
    const QLocale& g = m_p.gebietsschema;
    auto& e = m_p.einstellungen;
    try {
        // 2: time spent in standby is not run time.
        if (m_p.letzterTick.isValid()) {
            const qint64 lücke = m_p.letzterTick.secsTo(jetzt);
            if (lücke > 30) {
                m_p.start.startMoment = m_p.start.startMoment.addSecs(lücke);
                m_p.start.startzeit =
                    static_cast<float>(m_p.start.startMoment.time().msecsSinceStartOfDay() / 1000);
                m_p.start.startdatumText =
                    m_p.start.startMoment.date().toString(QStringLiteral("dd.MM.yyyy"));
            }
        }

        // 3, 4: load and the resource-saving decision.
        const qint16 last = m_cpuLast ? m_cpuLast() : 0;
        m_p.cpuLast = last;
        if (intervall < 1000) {
            if (last >= 95) {
                ++m_hochlastTicks;
                if (static_cast<qint64>(m_hochlastTicks) * intervall >= 5000) {
                    m_p.hochlast = true;
                    if (m_p.menü.ResSparen) m_f.ResSparenAkt(true);
                    m_hochlastTicks = 0;
                }
            } else {
                m_hochlastTicks = 0;
                m_p.hochlast = false;
            }
        } else {
            m_p.cpuSumme += last;
            m_p.cpuAnzahl += 1;
            m_p.cpuDurchschnitt = static_cast<float>(rundeGerade(m_p.cpuSumme / m_p.cpuAnzahl));
            if (last <= 80 && m_p.hochlast) {
                m_p.hochlast = false;
                m_hochlastTicks = 0;
                m_f.ResSparenAkt(false);
            }
        }

        // 5 – 7: run times.
        beschriften("GlobLaufzeit",
                    QStringLiteral("Windows Laufzeit: ") + Laufzeit::aus(uhr.GetTickCount() / 1000.0).text());
        const double laufSek = laufSekunden();
        const Laufzeit lauf = Laufzeit::aus(laufSek);
        m_laufStunden = lauf.tage * 24 + lauf.stunden;
        m_laufMinuten = lauf.minuten;
        beschriften("ProgLaufzeit", QStringLiteral("Programm Laufzeit: ") + lauf.text());
        qint64 h = m_laufStunden + static_cast<qint64>(rundeGerade(e.stdGesamt));
        const qint64 tage = h / 24;
        h -= tage * 24;
        m_kombiMinuten = m_laufMinuten + e.minGesamt;
        const QString tagText =
            tage == 1 ? QStringLiteral("1 Tag, ") : QString::number(tage) + QStringLiteral(" Tage, ");
        const bool übertrag = m_kombiMinuten >= 60;
        beschriften("GesGlobLaufzeit", QStringLiteral("Programm Laufzeit Gesamt: ") + tagText +
                                           QString::number(übertrag ? h + 1 : h) + QStringLiteral("h ") +
                                           QString::number(übertrag ? m_kombiMinuten - 60 : m_kombiMinuten) +
                                           QStringLiteral("min"));

        // 8 – 11: clock and calendar.
        const QString uhrzeit = langeZeit(jetzt.time(), g);
        beschriften("Zeit", QStringLiteral("Systemzeit: ") + uhrzeit);
        m_f.weckfensterUhrzeit(uhrzeit);
        beschriften("Datum", QStringLiteral("Datum: ") + kurzesDatum(jetzt.date(), g) +
                                 QStringLiteral(",  KW: ") + QString::number(kalenderwoche(jetzt.date())));
        beschriften("Datum2", QStringLiteral("Internetzeit (Swatchtime): @") +
                                  QString::number(beats(jetzt.time().msecsSinceStartOfDay() / 1000)) +
                                  QStringLiteral(" .Beats"));
        beschriften("Datum3", g.dayName(jetzt.date().dayOfWeek(), QLocale::LongFormat) +
                                  QStringLiteral(", der ") + QString::number(jetzt.date().dayOfYear()) +
                                  QStringLiteral(". Tag in ") + QString::number(jetzt.date().year()));

        // 12 – 17: energy and cost.
        m_energieRate = e.leistung / 3600.0f;
        const double wh = static_cast<double>(m_energieRate) * laufSek;
        beschriften("StromKWh",
                    wh < 1000
                        ? QStringLiteral("Stromverbrauch: ") + geld(wh) + QStringLiteral(" Wh")
                        : QStringLiteral("Stromverbrauch: ") + geld(wh / 1000) + QStringLiteral(" kWh"));
        beschriften("Watt",
                    QStringLiteral("Eingestellte Leistung: ") + geld(e.leistung) + QStringLiteral(" W"));
        beschriften("GesStromKWh", QStringLiteral("Gesamter Stromverbrauch: ") +
                                       zahlText(e.kwhGesamt + Währung::aus(wh / 1000), g) +
                                       QStringLiteral(" kWh"));
        const double preis = static_cast<double>(e.preis);
        beschriften("Kosten",
                    QStringLiteral("Stromkosten: ") + geld(wh * (preis / 1000) / 100) + QStringLiteral(" €"));
        beschriften("PreisH",
                    QStringLiteral("Eingestellter Preis/kWh: ") + geld(preis) + QStringLiteral(" Cent"));
        const double früher = e.stdGesamt * 3600 + e.minGesamt * 60.0;
        beschriften("GesKosten",
                    QStringLiteral("Gesamte Stromkosten: ") +
                        geld((früher + laufSek) * static_cast<double>(m_energieRate) * (preis / 1000) / 100) +
                        QStringLiteral(" €"));

        // 18 – 21
        m_f.erinnerungenPrüfen();
        beschriften("TastenzahlAnz",
                    QStringLiteral("Bis jetzt gedrückte Tasten: ") + QString::number(m_p.tastenDiesenLauf));
        beschriften("WexazahlAnz",
                    QStringLiteral("Benutzungen von Wexa Heute: ") + QString::number(m_p.benutzungenHeute));
        beschriften("mnCPU_Durchschnitt", QStringLiteral("Durchschnittliche CPU-Last: ") +
                                              zahlText(m_p.cpuDurchschnitt, g) + QLatin1Char('%'));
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

int Statustick::Timer2_Timer() {
    auto& uhr = m_p.plattform.uhr;
    if (m_p.beschäftigt) return m_p.intervalle[Timer2Platz];
    const qint64 anfang = uhr.GetTickCount();
    QString name = m_p.plattform.system.GetUserName();
    if (name.isEmpty()) name = QStringLiteral("Nobody");
    m_p.menü.User = QStringLiteral("Aktuellen Benutzer (") + name + QStringLiteral(") abmelden");
    m_f.menüBeschriften(QStringLiteral("User"), m_p.menü.User);

    if (++m_minuten >= 60) {
        m_minuten = 0;
        ++m_stunden;
        if (m_ablauf) m_ablauf->stündlicherAbgleich();
    }
    if (m_minuten % 10 == 0 && m_ablauf) m_ablauf->einstellungen().WriteIni();
    return kompensiertesIntervall(m_p.intervalle[Timer2Platz], uhr.GetTickCount() - anfang);
}

void Statustick::Timer2_AußerTakt() {
    --m_minuten;
    Timer2_Timer();
}

int Statustick::Timer5_Timer() {
    if (m_p.beschäftigt) return -1;
    auto& uhr = m_p.plattform.uhr;
    const qint64 anfang = uhr.GetTickCount();
    const qint16 last = m_cpuLast ? m_cpuLast() : 0;
    m_p.cpuLast = last;
    m_p.cpuSumme += last;
    m_p.cpuAnzahl += 1;
    m_p.cpuDurchschnitt = static_cast<float>(rundeGerade(m_p.cpuSumme / m_p.cpuAnzahl * 100) / 100);
    if (m_p.hochlast) return -1;
    const QString art = m_f.Verbindungsart();
    m_p.menü.mnInternetVerbindung = art.isEmpty() ? QStringLiteral("Keine Verbindung zum Internet!")
                                                  : QStringLiteral("Internetverbindung über ") + art;
    m_f.menüBeschriften(QStringLiteral("mnInternetVerbindung"), m_p.menü.mnInternetVerbindung);
    if (m_p.menü.mnAnimiertesIcon) m_f.animationStarten(QString());
    return kompensiertesIntervall(m_p.intervalle[Timer5Platz], uhr.GetTickCount() - anfang);
}

bool Statustick::Timer3_Timer() {
    if (m_farbFehler) return false;
    if (m_p.beschäftigt) return true;
    m_farbe.weiter();
    if (!m_f.halelujaFarbe(m_farbe.rot, m_farbe.grün, m_farbe.blau)) {
        m_farbFehler = true;
        m_p.plattform.dialoge.MsgBox(QStringLiteral("FarbFehler!"));
        return false;
    }
    return true;
}

void Statustick::laufzeitInGesamt() {
    auto& e = m_p.einstellungen;
    const double laufSek = laufSekunden();
    const float rate = e.leistung / 3600.0f;
    const Laufzeit lauf = Laufzeit::aus(laufSek);
    try {
        e.kwhGesamt = e.kwhGesamt + Währung::aus(static_cast<double>(rate) * laufSek / 1000);
        qint64 minuten = lauf.minuten + e.minGesamt;
        while (minuten >= 60) {
            e.stdGesamt += 1;
            minuten -= 60;
        }
        e.minGesamt = static_cast<qint16>(minuten);
        e.stdGesamt += static_cast<double>(lauf.tage * 24 + lauf.stunden);
    } catch (const LaufzeitFehler&) {
        // The totals stay as they were rather than half-updated.
    }
}

void Statustick::laufzeitNeuStarten() {
    auto& s = m_p.start;
    const QDateTime jetzt = m_p.plattform.uhr.Now();
    s.startMoment = jetzt;
    s.startzeit = static_cast<float>(jetzt.time().msecsSinceStartOfDay()) / 1000.0f;
    s.startdatumText = kurzesDatum(jetzt.date(), m_p.gebietsschema);
    s.zeitAufteilen();
}

} // namespace wexa::shell
