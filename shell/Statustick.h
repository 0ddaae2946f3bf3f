#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

namespace wexa {
struct Einstellungen;
class Hauptform;
class Programm;
class Startablauf;
} // namespace wexa

namespace wexa::shell {

// The week number the status tick shows: the plain one (kalenderwoche),
// one less on Sundays (so a Sunday 1 January is week 0).
int statusKalenderwoche(const QDate& datum);

// The colour show: one channel moves by 5 per tick around the colour circle.
struct Farbe {
    int rot = 255, grün = 0, blau = 0;
    void weiter();
};

// The periodic work of the main form: the 500 ms status tick with the
// statistics captions, the minute housekeeping, the 10 s tick and the colour
// walk. No widgets: captions go to the form by menu item name, and each
// handler returns the interval its timer should wait next.
class Statustick {
public:
    // Hands the program its run share for saves (Programm::laufanteil) while it lives.
    Statustick(Programm& programm, Hauptform& form, std::function<qint16()> cpuLast);
    ~Statustick();
    Statustick(const Statustick&) = delete;
    Statustick& operator=(const Statustick&) = delete;
    void setStartablauf(Startablauf* ablauf) { m_ablauf = ablauf; }

    // `intervall` is Timer1's current interval (it tells normal from saving mode).
    int Timer1_Timer(int intervall);
    int Timer2_Timer();
    // An extra run outside the minute grid (entering the saving mode): it
    // refreshes and may save, but does not count as a minute.
    void Timer2_AußerTakt();
    // Returns -1 when the interval is to stay as it is.
    int Timer5_Timer();
    // False when the walk has stopped for good.
    bool Timer3_Timer();

    // Run time of this run in seconds, from the start values.
    double laufSekunden() const;
    // Folds this run into the totals in memory, once: later saves add nothing more.
    void laufzeitInGesamt();
    void laufzeitNeuStarten();

    int minutenZähler() const { return m_minuten; }
    const Farbe& farbe() const { return m_farbe; }

private:
    // The steps of the status tick, in order.
    void standbyAusgleichen(const QDateTime& jetzt);
    void lastPrüfen(int intervall);
    void laufzeitenBeschriften(double laufSekunden);
    void uhrUndKalenderBeschriften(const QDateTime& jetzt);
    void energieBeschriften(double laufSekunden);
    void zählerBeschriften();
    // Adds this run so far to the totals in `e`.
    void falten(Einstellungen& e) const;

    void beschriften(const char* name, const QString& text);
    QString geld(double wert) const;

    Programm& m_p;
    Hauptform& m_f;
    std::function<qint16()> m_cpuLast;
    Startablauf* m_ablauf = nullptr;

    float m_energieRate = 0;
    qint64 m_laufStunden = 0, m_laufMinuten = 0;
    qint64 m_kombiMinuten = 0;
    int m_hochlastTicks = 0;
    int m_minuten = 0, m_stunden = 0;
    bool m_gefaltet = false;
    Farbe m_farbe;
    bool m_farbFehler = false;
    // The start date as last parsed, with the text it came from.
    mutable QString m_startdatumText;
    mutable QDate m_startdatum;
};

} // namespace wexa::shell
