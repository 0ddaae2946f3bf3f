#pragma once
#include <QString>
#include <QTimer>
#include <functional>

namespace wexa {
class Programm;
}

namespace wexa::extras {

// A shape of the game in twips, by its top-left corner.
struct Form {
    double left = 0, top = 0, width = 0, height = 0;
    double rechts() const { return left + width; }
    double unten() const { return top + height; }
};

// VeraZuzo without its window: two paddles steered by the mouse, a ball that
// flies at an angle between them, the score and the best scores. Lengths are
// twips; the angle is in degrees clockwise from straight up. Speeds, ball size
// and the best scores are the program's settings, read and written in place.
class Spiel {
public:
    // The status texts; the game moves only while the status is empty.
    static const QString tot, pause, start, startNachEsc;
    // A field that has not been laid out yet counts as the smallest one.
    static constexpr double mindestFensterBreite = 3000, mindestFensterHöhe = 2500;
    static constexpr double mindestFeldBreite = mindestFensterBreite - 120;
    static constexpr double mindestFeldHöhe = mindestFensterHöhe - 500;
    static constexpr double paddelBreite = 135, paddelHöhe = 975, paddelAbstand = 120;

    enum class Taste { Hoch, Runter, Rechts, Links, Plus, Minus, Leertaste, Esc };

    // `zufall` gives numbers in [0, 1): the level-2 deflection.
    Spiel(Programm& p, std::function<double()> zufall);

    // Opening: the settings' defaults, a new game, the start screen.
    void Form_Load();
    // The window's inner size; it stays at least 3000 × 2500 and the field
    // fills it less 120 in width and 500 in height.
    void Form_Resize(double fensterBreite, double fensterHöhe);
    // The screen's size, part of the score.
    void bildschirmSetzen(double breite, double höhe);

    void mausBewegt(double x, double y);
    void linksKlick();
    void rechtsKlick();
    void Form_KeyDown(Taste taste);
    void Timer1_Timer();
    // A close request: false keeps the window open. A close by the program
    // itself during a running or paused game only pauses it.
    bool Form_QueryUnload(bool vomProgramm);

    // One step of the ball and what it meets, without the timer's checks.
    void bewegen();
    // Shows the state: asks for the name behind a new best score, keeps the
    // player's own best and builds the field's caption.
    void statusAnzeigen();

    const QString& status() const { return m_status; }
    bool läuft() const { return m_status.isEmpty(); }
    const QString& beschriftung() const { return m_beschriftung; }
    QString punktzahlText() const;
    const QString& titel() const { return m_titel; }

    qint16 winkel() const { return m_winkel; }
    void setWinkel(qint16 winkel) { m_winkel = winkel; }
    float punkte() const { return m_punkte; }
    void setPunkte(float punkte) { m_punkte = punkte; }
    qint16 schritt() const { return m_schritt; }
    double feldBreite() const { return m_feldBreite; }
    double feldHöhe() const { return m_feldHöhe; }

    Form Ball, LinkerPaddel, RechterPaddel;
    // Runs at 30 ms while playing; 500 ms marks the pause before a game's first step.
    QTimer Timer1;

private:
    void neuesSpiel();
    void ballgrößeAnwenden();
    void werteGeändert();
    void paddelVerschieben(Form& paddel, double d);
    void verloren(double left);
    void ablenken();
    void trefferZählen();

    Programm& m_p;
    std::function<double()> m_zufall;
    QString m_status;
    QString m_beschriftung;
    QString m_titel = QStringLiteral("VeraZuzo");
    qint16 m_winkel = 45;
    qint16 m_schritt = 55;
    float m_punkte = 0;
    double m_letztesX = 0, m_letztesY = 0;
    double m_feldBreite = mindestFeldBreite, m_feldHöhe = mindestFeldHöhe;
    double m_bildschirmBreite = 1024 * 15, m_bildschirmHöhe = 768 * 15;
};

} // namespace wexa::extras
