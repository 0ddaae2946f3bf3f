/*
 * Runs the logic of a two-paddle ball game without drawing it: positions are plain rectangles, and
 * the status text is a string that the window reads. Form_Load repairs the settings and lays out
 * the field, and Form_Resize keeps the field sized to the window. Horizontal mouse motion moves
 * the left paddle and vertical motion the right one. Clicks and keys switch between states kept in
 * m_status, which is empty during play or else one of four marker texts. Timer1 drives bewegen,
 * which moves the ball along its angle, bounces it, and either counts a hit or ends the game.
 * Speeds, ball size and high scores live in the program's settings and are changed in place.
 */
#include "Spiel.h"

#include "core/Formate.h"
#include "core/Konvertierung.h"
#include "core/Programm.h"

#include <cmath>

namespace wexa::extras {

// Each text is both what the player sees and the state that the code compares against, so all four
// must differ.
const QString Spiel::tot = QStringLiteral("- TOT -");
const QString Spiel::pause = QStringLiteral("- PAUSE -");
const QString Spiel::start = QStringLiteral("- KLICKEN ZUM STARTEN -");
const QString Spiel::startNachEsc = QStringLiteral("-KLICKEN ZUM STARTEN -");

namespace {

constexpr int spielIntervall = 30;
// The long first tick after a new game gives a pause before the ball starts to move.
constexpr int anlaufIntervall = 500;

bool imBereich(qint16 wert) {
    return wert >= 1 && wert <= 10;
}

// A stored speed or size outside 1..10 (0 when none was stored) is not one the
// game could have written: its default applies.
void vorgabe(qint16& wert, qint16 standard) {
    if (!imBereich(wert)) wert = standard;
}

} // namespace

Spiel::Spiel(Programm& p, std::function<double()> zufall) : m_p(p), m_zufall(std::move(zufall)) {
    Timer1.setInterval(spielIntervall);
    QObject::connect(&Timer1, &QTimer::timeout, &Timer1, [this] { Timer1_Timer(); });
}

void Spiel::Form_Load() {
    auto& e = m_p.einstellungen;
    vorgabe(e.mpPaddelSpeed, 4);
    vorgabe(e.mpBallSpeed, 3);
    vorgabe(e.mpBallGröße, 7);
    // The checks are written as negations so that NaN also fails them and gets the default.
    if (!(e.mpTopPunkte > 0) || !std::isfinite(e.mpTopPunkte)) e.mpTopPunkte = 1000;
    if (e.mpTopPunkteHalter.trimmed().isEmpty()) e.mpTopPunkteHalter = QStringLiteral("Fenko");
    if (!(e.mpTopPunkteVomBenutzer >= 0) || !std::isfinite(e.mpTopPunkteVomBenutzer))
        e.mpTopPunkteVomBenutzer = 0;
    m_winkel = 45;
    m_punkte = 0;
    // Step per tick taken from ball speed: speed 3 gives 3·15+10 = 55 units.
    m_schritt = static_cast<qint16>(e.mpBallSpeed * 15 + 10);
    Timer1.setInterval(spielIntervall);
    LinkerPaddel = {paddelAbstand, 0, paddelBreite, paddelHöhe};
    // The right paddle is placed from the field width, which Form_Resize keeps current.
    RechterPaddel = {m_feldBreite - paddelAbstand - paddelBreite, 0, paddelBreite, paddelHöhe};
    ballgrößeAnwenden();
    neuesSpiel();
    // Only an empty status, as on first load, is set to the start screen; a status left from
    // earlier stays.
    if (m_status.isEmpty()) m_status = start;
    statusAnzeigen();
}

void Spiel::Form_Resize(double fensterBreite, double fensterHöhe) {
    // The window size is clamped to its minimum first, and fixed margins are then taken off to get
    // the field.
    m_feldBreite = std::max(fensterBreite, mindestFensterBreite) - 120;
    m_feldHöhe = std::max(fensterHöhe, mindestFensterHöhe) - 500;
    RechterPaddel.left = m_feldBreite - paddelAbstand - paddelBreite;
    // A smaller field keeps the paddles inside.
    for (Form* paddel : {&LinkerPaddel, &RechterPaddel})
        if (paddel->unten() > m_feldHöhe) paddel->top = std::max(0.0, m_feldHöhe - paddel->height);
}

void Spiel::bildschirmSetzen(double breite, double höhe) {
    // Non-positive sizes are ignored, keeping the previous screen size that scoring uses.
    if (breite > 0 && höhe > 0) {
        m_bildschirmBreite = breite;
        m_bildschirmHöhe = höhe;
    }
}

void Spiel::ballgrößeAnwenden() {
    // Sizes 1..10 map linearly to 99..495 units. Example: size 7 gives 495 − 3·44 = 363.
    Ball.height = 495 - (10 - m_p.einstellungen.mpBallGröße) * 44;
    Ball.width = Ball.height;
}

void Spiel::neuesSpiel() {
    for (Form* paddel : {&LinkerPaddel, &RechterPaddel})
        paddel->top = m_feldHöhe / 2 - paddel->height / 2;
    Ball.left = m_feldBreite / 2 - Ball.width / 2;
    Ball.top = m_feldHöhe / 2 - Ball.height / 2;
    // The timer is stopped and set to the slow start interval; callers restart it.
    Timer1.stop();
    Timer1.setInterval(anlaufIntervall);
    m_punkte = 0;
    m_winkel = 45;
    m_titel = QStringLiteral("VeraZuzo");
}

void Spiel::paddelVerschieben(Form& paddel, double d) {
    // A jump this large is the pointer coming back into the field, not a move.
    if (std::abs(d) >= 1000) return;
    const double neu = paddel.top + d;
    // A move that would leave the field is dropped whole rather than clipped. The next line only
    // pulls back a paddle that is already past the bottom.
    if (neu >= 0 && neu + paddel.height < m_feldHöhe) paddel.top = neu;
    if (paddel.unten() >= m_feldHöhe) paddel.top = m_feldHöhe - paddel.height;
}

void Spiel::mausBewegt(double x, double y) {
    const double tempo = m_p.einstellungen.mpPaddelSpeed;
    // Moves use the distance from the last pointer position, scaled by half the paddle speed.
    // Example: speed 4 and a 10-unit move shift the paddle by 20.
    paddelVerschieben(LinkerPaddel, (x - m_letztesX) * tempo / 2);
    paddelVerschieben(RechterPaddel, (y - m_letztesY) * tempo / 2);
    m_letztesX = x;
    m_letztesY = y;
}

void Spiel::linksKlick() {
    // Both start screens start a game: the one Esc leaves differs only in a blank.
    if (m_status == tot || m_status == start || m_status == startNachEsc) {
        m_status.clear();
        neuesSpiel();
        Timer1.start();
    } else if (m_status.isEmpty()) {
        neuesSpiel();
        Timer1.start();
    } else if (m_status == pause) {
        m_status.clear();
        Timer1.start();
    }
    statusAnzeigen();
}

void Spiel::rechtsKlick() {
    // A running or paused game becomes paused; from the lost or start screens the status goes to
    // the start screen.
    m_status = m_status.isEmpty() || m_status == pause ? pause : start;
    Timer1.stop();
    statusAnzeigen();
}

void Spiel::Form_KeyDown(Taste taste) {
    auto& e = m_p.einstellungen;
    const auto ändern = [this](qint16& wert, int um) {
        // The sum is checked before it is stored, so a key never moves a value out of 1..10; at
        // the limit the key does nothing.
        if (!imBereich(static_cast<qint16>(wert + um))) return;
        wert = static_cast<qint16>(wert + um);
        werteGeändert();
    };
    switch (taste) {
    case Taste::Hoch:
        ändern(e.mpBallSpeed, 1);
        break;
    case Taste::Runter:
        ändern(e.mpBallSpeed, -1);
        break;
    case Taste::Rechts:
        ändern(e.mpPaddelSpeed, 1);
        break;
    case Taste::Links:
        ändern(e.mpPaddelSpeed, -1);
        break;
    case Taste::Plus:
        ändern(e.mpBallGröße, 1);
        break;
    case Taste::Minus:
        ändern(e.mpBallGröße, -1);
        break;
    case Taste::Leertaste:
        // Space switches only between play and pause; on the other screens it only refreshes the
        // text.
        if (m_status.isEmpty()) {
            m_status = pause;
            Timer1.stop();
        } else if (m_status == pause) {
            m_status.clear();
            Timer1.start();
        }
        statusAnzeigen();
        break;
    case Taste::Esc:
        m_status = startNachEsc;
        Timer1.stop();
        statusAnzeigen();
        break;
    }
}

void Spiel::werteGeändert() {
    ballgrößeAnwenden();
    // Resetting the interval here also ends a pending slow start.
    Timer1.setInterval(spielIntervall);
    m_schritt = static_cast<qint16>(m_p.einstellungen.mpBallSpeed * 15 + 10);
    statusAnzeigen();
}

void Spiel::Timer1_Timer() {
    // Nothing moves while a status is shown or the program reports itself busy. When busy, only
    // the tick is skipped; the timer keeps running.
    if (!m_status.isEmpty() || m_p.beschäftigt) return;
    // The first tick after neuesSpiel switches from the slow start interval to game speed.
    if (Timer1.interval() == anlaufIntervall) Timer1.setInterval(spielIntervall);
    bewegen();
    statusAnzeigen();
}

void Spiel::bewegen() {
    const double s = m_schritt;
    const int a = m_winkel;
    // Within each 45° sector the sideways part grows linearly with the angle.
    double oben = 0, links = 0;
    // Angles run clockwise from straight up: 0 is up, 90 right, 180 down and 270 left. Example: a
    // = 30 and s = 55 move the ball up by 55 and right by 30·55/45 ≈ 36.7.
    if (a <= 45) {
        oben = -s;
        links = a * s / 45;
    } else if (a <= 90) {
        oben = -(90 - a) * s / 45;
        links = s;
    } else if (a <= 135) {
        oben = (a - 91) * s / 45;
        links = s;
    } else if (a <= 180) {
        oben = s;
        links = (180 - a) * s / 45;
    } else if (a <= 225) {
        oben = s;
        links = -(a - 181) * s / 45;
    } else if (a <= 270) {
        oben = (270 - a) * s / 45;
        links = -s;
    } else if (a <= 315) {
        oben = -(a - 271) * s / 45;
        links = -s;
    } else {
        oben = -s;
        links = -(360 - a) * s / 45;
    }
    Ball.top += oben;
    Ball.left += links;

    // Top and bottom edges.
    bool abprallen = false;
    // After a bounce the ball is set 25 units inside the edge it hit.
    if (Ball.top < s / 2) {
        Ball.top = 25;
        abprallen = true;
    } else if (m_feldHöhe - s / 2 < Ball.unten()) {
        Ball.top = m_feldHöhe - Ball.height - 25;
        abprallen = true;
    }
    // This reflects the angle off a horizontal edge: 180 − a for angles up to 180 and 540 − a
    // above it. So 30 becomes 150 and 200 becomes 340.
    if (abprallen) m_winkel = static_cast<qint16>(m_winkel > 180 ? 540 - m_winkel : 180 - m_winkel);

    // Behind a paddle the ball can only be lost; in front of it, hit.
    const bool nachRechts = m_winkel < 180;
    // Once past the paddle's front, the ball flies on until it reaches the field edge, and the
    // tick ends without a hit check.
    if (nachRechts && Ball.rechts() >= RechterPaddel.left) {
        if (Ball.rechts() >= m_feldBreite) verloren(m_feldBreite - Ball.width - 25);
        return;
    }
    if (!nachRechts && LinkerPaddel.rechts() >= Ball.left) {
        if (0 >= Ball.left) verloren(25);
        return;
    }
    const auto überdeckt = [this](const Form& paddel) {
        return Ball.unten() > paddel.top && paddel.unten() > Ball.top;
    };
    bool treffer = false;
    // A hit needs the ball within one step of the paddle's front and overlapping it vertically.
    // The ball is then placed flush against the paddle's front.
    if (nachRechts && Ball.rechts() > RechterPaddel.left - s && überdeckt(RechterPaddel)) {
        Ball.left = RechterPaddel.left - Ball.width;
        treffer = true;
    } else if (!nachRechts && LinkerPaddel.rechts() + s >= Ball.left && überdeckt(LinkerPaddel)) {
        Ball.left = LinkerPaddel.rechts();
        treffer = true;
    }
    if (treffer) {
        // From 7000 points the angle also gets a random turn before it is mirrored.
        if (m_punkte >= 7000) ablenken();
        // Mirroring off a vertical paddle uses 360 − a, so 60 becomes 300.
        m_winkel = static_cast<qint16>(360 - m_winkel);
        trefferZählen();
    }
}

void Spiel::verloren(double left) {
    Ball.left = left;
    Timer1.stop();
    m_status = tot;
    statusAnzeigen();
}

void Spiel::ablenken() {
    const double r = m_zufall() * 20;
    const int a = m_winkel;
    double neu = 0;
    // Near the vertical the turn always points away from it: below 31 and in 181..210 r is added,
    // and in 150..180 and from 330 up it is subtracted. All other angles turn by r − 10.
    if (a < 31 || (a >= 181 && a <= 210))
        neu = a + r;
    else if ((a >= 150 && a <= 180) || a >= 330)
        neu = a - r;
    else
        neu = a + r - 10;
    m_winkel = static_cast<qint16>(rundeGerade(neu));
    m_titel = QStringLiteral("VeraZuzo - Level 2");
}

void Spiel::trefferZählen() {
    const int b = m_p.einstellungen.mpBallSpeed;
    const int g = m_p.einstellungen.mpBallGröße;
    // Base points come from ball speed: speed·10 below 8, speed·20 for 8 and 9, and 1000 for 10.
    // They are then scaled by the field's height-to-width ratio, by screen size over field size,
    // and by ball size, where size 1 doubles the points and size 10 multiplies them by 0.2.
    double p = b < 8 ? b * 100.0 / 10 : b < 10 ? b * 100.0 / 5 : b * 100.0;
    p = p * m_feldHöhe / m_feldBreite;
    p = p * (m_bildschirmBreite + m_bildschirmHöhe) / (m_feldBreite + m_feldHöhe) / 2;
    p = (11 - g) * p / 5;
    m_punkte = static_cast<float>(m_punkte + p);
}

void Spiel::statusAnzeigen() {
    auto& e = m_p.einstellungen;
    // This runs on every refresh, but only a lost game with a new record asks for a name. The
    // record is stored before the dialog, so a later refresh does not ask again.
    if (m_status == tot && m_punkte > e.mpTopPunkte) {
        e.mpTopPunkte = m_punkte;
        QString name = m_p.plattform.dialoge
                           .InputBox(QStringLiteral("Gib bitte deinen Namen bzw. irgendwas ein.\rDas wird "
                                                    "fortan hinter dem Highscore stehen!"),
                                     QStringLiteral("Wexa - VeraZuzo - Highscore!"), m_p.aktuellerBenutzer)
                           .trimmed();
        // The name stands on one line of the settings file.
        name.remove(QLatin1Char('\r'));
        name.remove(QLatin1Char('\n'));
        // An empty name falls back first to the Windows user, then to the computer name.
        if (name.isEmpty()) name = m_p.windowsBenutzer;
        if (name.isEmpty()) name = m_p.plattform.system.ComputerName();
        e.mpTopPunkteHalter = name;
    }
    if (m_status == tot && m_punkte > e.mpTopPunkteVomBenutzer) e.mpTopPunkteVomBenutzer = m_punkte;

    const QLocale& g = m_p.gebietsschema;
    const QChar cr = QLatin1Char('\r');
    QString text;
    text.reserve(160);
    text += QStringLiteral("Ballspeed: ") + QString::number(e.mpBallSpeed) +
            QStringLiteral(" [Hoch/Runter]") + cr;
    text += QStringLiteral("Ballgröße: ") + QString::number(e.mpBallGröße) + QStringLiteral(" [+/-]") + cr;
    text += QStringLiteral("Paddelspeed: ") + QString::number(e.mpPaddelSpeed) +
            QStringLiteral(" [Rechts/Links]") + cr;
    text += QStringLiteral("Flugwinkel: ") + QString::number(m_winkel) + QStringLiteral("°") + cr;
    text += QStringLiteral("TopPunkte: ") + zahlText(e.mpTopPunkte, g) + QStringLiteral(" von ") +
            e.mpTopPunkteHalter + cr;
    // The line with the player's own best score is left out when the current user name equals the
    // computer name.
    if (m_p.aktuellerBenutzer != m_p.plattform.system.ComputerName())
        text += QStringLiteral("Eigene TopPunkte: ") + zahlText(e.mpTopPunkteVomBenutzer, g) + cr;
    // A blank line separates the values from the status text, which is empty during play.
    text += cr + m_status;
    m_beschriftung = std::move(text);
}

QString Spiel::punktzahlText() const {
    return zahlText(m_punkte, m_p.gebietsschema);
}

bool Spiel::Form_QueryUnload(bool vomProgramm) {
    // When vomProgramm is set during play or pause, the game pauses and the unload is refused. In
    // every other case the status returns to the start screen and closing is allowed.
    if (vomProgramm && (m_status.isEmpty() || m_status == pause)) {
        m_status = pause;
        Timer1.stop();
        statusAnzeigen();
        return false;
    }
    m_status = start;
    Timer1.stop();
    return true;
}

} // namespace wexa::extras
