/*
 * Plays the tray icon's short animations. `starten` settles on a style name, picking a random one
 * when the name is empty, and draws every picture of that style up front. It then shows the first
 * picture at once, which also starts the 100 ms timer. Each tick takes the next number from the
 * style's sequence and hands that picture to `bildZeigen`. After the last number the pictures are
 * dropped, the tray gets an empty icon and `fertig` runs. `stoppen` does the same cleanup without
 * `fertig`.
 */
#include "Trayanimation.h"

#include "core/Programm.h"

namespace wexa::extras {

namespace {
// Splits on commas; a part that is not a number becomes 0 through toInt.
QList<int> zahlen(const char* text) {
    QList<int> liste;
    for (const QString& teil : QString::fromLatin1(text).split(QLatin1Char(',')))
        liste << teil.toInt();
    return liste;
}
} // namespace

// The lists are built once, on the first call, and shared afterwards. The running light is 49
// entries: three passes over 0..15 plus a closing 0.
const QList<int>& Trayanimation::folge(Bewegtstil stil) {
    static const QList<int> lauflicht =
        zahlen("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,0,1,2,3,4,5,6,7,8,9,10,11,"
               "12,13,14,15,0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,0");
    static const QList<int> strasse = zahlen(
        "44,43,42,41,40,39,38,37,36,35,34,33,32,31,30,29,28,27,26,25,24,23,22,0,1,2,3,4,5,6,7,8,9,10,11,"
        "12,13,14,15,16,17,13,14,15,16,17,18,19,18,19,18,19,18,19,18,19,14,15,16,17,20,21,20,21,20,21,16,"
        "17,13,14,15,16,17,13,14,15,16,17,13,14,15,16,17,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,"
        "38,39,40,41,42,43,44");
    // Picture 17 of the muncher is part of the set but not of its run.
    static const QList<int> pacman =
        zahlen("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,18,19,20,21,22,24,23,24,0");
    switch (stil) {
    case Bewegtstil::Lauflicht:
        return lauflicht;
    case Bewegtstil::Strasse:
        return strasse;
    case Bewegtstil::Pacman:
        // Falls through to the muncher, so any value outside the listed cases still gets a
        // sequence.
        break;
    }
    return pacman;
}

Bewegtstil Trayanimation::stilFür(const QString& name) {
    // The name is trimmed and upper-cased before it is compared with the upper-case spellings.
    const QString groß = großschreiben(name.trimmed());
    if (groß.isEmpty() || groß == QLatin1String("LAUFLICHT")) return Bewegtstil::Lauflicht;
    if (groß == QStringLiteral("STRAßE")) return Bewegtstil::Strasse;
    return Bewegtstil::Pacman;
}

Trayanimation::Trayanimation(Programm& p, std::function<double()> zufall,
                             std::function<void(int, const QIcon&)> bildZeigen, std::function<void()> fertig)
    : m_p(p), m_zufall(std::move(zufall)), m_bildZeigen(std::move(bildZeigen)), m_fertig(std::move(fertig)) {
    Timer1.setInterval(200);
    Timer1.setTimerType(Qt::CoarseTimer);
    // Timer1 is the connection's context, so the connection ends when the member is destroyed.
    QObject::connect(&Timer1, &QTimer::timeout, &Timer1, [this] { Timer1_Timer(); });
}

void Trayanimation::starten(const QString& stil) {
    if (Timer1.isActive()) return;
    QString name = großschreiben(stil.trimmed());
    if (name.isEmpty()) {
        static const QStringList stile = QStringLiteral("LAUFLICHT,STRAßE,PACMAN").split(QLatin1Char(','));
        // Without a random source the first style is used. qBound keeps the index in 0..2 even if
        // r reaches 1.0 (1.0 × 3 = 3, clamped to 2).
        const double r = m_zufall ? m_zufall() : 0.0;
        name = stile.value(qBound(0, int(r * 3), 2));
    }
    m_stil = name;
    m_position = 0;
    m_geladen = true;
    const Bewegtstil s = stilFür(m_stil);
    m_bilder.clear();
    m_bilder.reserve(bildAnzahl(s));
    for (int i = 0; i < bildAnzahl(s); ++i)
        m_bilder << bewegtesBild(s, i);
    // Shows the first picture without waiting 100 ms and starts the timer.
    Timer1_Timer();
}

void Trayanimation::Timer1_Timer() {
    // Ticks while the program is busy are skipped without advancing the position.
    if (!m_geladen || m_p.beschäftigt) return;
    const Bewegtstil s = stilFür(m_stil);
    const QList<int>& liste = folge(s);
    Timer1.setInterval(100);
    if (!Timer1.isActive()) Timer1.start();
    // Past the list's end, value() gives 0. A number beyond the drawn pictures gives an empty
    // icon.
    const int nr = liste.value(m_position);
    ++m_position;
    if (m_bildZeigen) m_bildZeigen(nr, m_bilder.value(nr));
    if (m_position >= liste.size()) {
        // Unloading first makes läuft() false before `bildZeigen` and `fertig` see the end.
        entladen();
        if (m_bildZeigen) m_bildZeigen(-1, QIcon());
        if (m_fertig) m_fertig();
    }
}

void Trayanimation::stoppen() {
    if (!m_geladen) return;
    entladen();
    if (m_bildZeigen) m_bildZeigen(-1, QIcon());
}

void Trayanimation::entladen() {
    Timer1.stop();
    Timer1.setInterval(200);
    m_position = 0;
    m_geladen = false;
    m_bilder.clear();
}

} // namespace wexa::extras
