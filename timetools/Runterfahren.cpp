/*
 * Splits the delay into minutes and seconds, then ticks once a second. At zero it stops the timer,
 * beeps and calls herunterfahren; the window callbacks show the time and close the window.
 */
#include "Runterfahren.h"

#include "Herunterfahren.h"

#include "core/Formate.h"
#include "core/Hauptform.h"
#include "core/Konvertierung.h"
#include "core/Programm.h"

#include <algorithm>
#include <cmath>

namespace wexa::zeit {

Runterfahrzähler::Runterfahrzähler(Programm& p, Hauptform& f, plattform::Zeitdienste dienste,
                                   float verzögerung, std::function<void()> programmSchließen)
    : m_p(p), m_f(f), m_dienste(dienste), m_programmSchließen(std::move(programmSchließen)) {
    // Whole seconds; a negative or absurd delay must not count forever.
    const double sekunden =
        std::isfinite(verzögerung) ? std::clamp(std::round(double(verzögerung)), 0.0, 32767.0 * 60) : 0;
    // Example: a delay of 90.4 rounds to 90, giving 1 min and 30 s. The 32767-minute cap keeps the
    // minutes within qint16.
    m_minuten = static_cast<qint16>(sekunden / 60);
    m_sekunden = static_cast<qint16>(sekunden - m_minuten * 60.0);
    Timer1.setInterval(1000);
    QObject::connect(&Timer1, &QTimer::timeout, &Timer1, [this] { Timer1_Timer(); });
    Timer1.start();
}

QString Runterfahrzähler::zeit() const {
    return QString::number(m_minuten) + QLatin1Char(':') + zweistellig(m_sekunden);
}

QString Runterfahrzähler::titel() const {
    return QStringLiteral("Noch: ") + QString::number(m_minuten) + QStringLiteral("min, ") +
           QString::number(m_sekunden) + QStringLiteral("sek");
}

void Runterfahrzähler::Timer1_Timer() {
    // While the program is busy a tick neither shows nor counts, so the shut-down moves later by
    // that time.
    if (m_p.beschäftigt) return;
    if (anzeigen) anzeigen();
    if (m_sekunden > 0) {
        --m_sekunden;
        return;
    }
    if (m_minuten > 0) {
        --m_minuten;
        m_sekunden = 59;
        return;
    }
    ausschalten();
}

void Runterfahrzähler::Abbruch_Click() {
    // Once the request is out, cancelling is ignored.
    if (m_fährtHerunter) return;
    Timer1.stop();
    if (schließen) schließen();
}

void Runterfahrzähler::ausschalten() {
    Timer1.stop();
    m_dienste.signalton.Beep();
    // The flag lasts through the whole call, error box included, so closeEvent refuses the close
    // meanwhile.
    m_fährtHerunter = true;
    const bool angenommen = herunterfahren(m_p, m_f, m_dienste.sitzung, QStringLiteral("RunterfahrFenster"));
    m_fährtHerunter = false;
    // Refused: nothing is left to count, so the window goes as well. Closing
    // may end this object, so what comes after is taken first.
    const auto programmSchließen = m_programmSchließen;
    if (schließen) schließen();
    if (angenommen && programmSchließen) programmSchließen();
}

} // namespace wexa::zeit
