#pragma once
#include "core/Konvertierung.h"
#include "platform/Zeitdienste.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimer>
#include <functional>
#include <optional>

namespace wexa {
class Hauptform;
class Programm;
} // namespace wexa

namespace wexa::zeit {

// What the answer to the target question asks for.
struct Zielantwort {
    enum class Art { Fehler, Minuten, Uhrzeit };
    Art art = Art::Fehler;
    double minuten = 0;         // Minuten: the length (positive)
    int stunde = 0, minute = 0; // Uhrzeit
    QString text;               // Uhrzeit: as entered, a bare hour completed to "h:00"
};
// "[hh:mm]" (or a bare hour 0 … 23) counts to a time of day, "[-min]" for a
// number of minutes; everything else is an input error.
Zielantwort zielAuswerten(const QString& antwort);

// The fixed Label1 text for a well-known target (seconds after midnight), else empty.
QString festerZieltext(double ziel);

struct Restzeit {
    qint64 stunden = 0, minuten = 0, sekunden = 0;
};
Restzeit restZerlegen(qint64 sekunden);
// "1:23:45", or "01:05" below an hour.
QString normalAnzeige(qint64 rest);
// The seconds as 17 marks for bits 16 … 0: "|" for 1, "." for 0.
QString binärAnzeige(qint64 rest);
// The window caption: "5s" in binary display; the display text while the
// window is minimised; else "1h, 23min, 45sek" (no hours part below an hour).
QString fensterTitel(qint64 rest, bool binär, bool normalerZustand);

// The family the digits are drawn in from the installed ones: the wanted
// one; for "Comic Sans MS" else its free look-alike "Comic Neue"; else the
// plain sans family, never the script face a font configuration may put in
// Comic Sans's place.
QString schriftfamilie(const QString& gewünscht, const QStringList& vorhanden);

// A stored "left,top" in twips, or nothing when it is malformed or would put
// the window (partly) off the screen.
std::optional<QPoint> gespeichertePosition(const QString& text, QSize bildschirm, QSize fenster);
// Where the settings panel opens for a right click at `maus` (window
// coordinates): centred on the click, kept inside the window with a margin
// for the border when the window has one.
QPoint einstellungenPlatz(QPoint maus, QSize tafel, QSize fenster, bool mitRahmen);

// What the countdown window does for the logic.
class Countdownansicht {
public:
    virtual ~Countdownansicht() = default;
    virtual void einstellungenVerbergen() = 0;
    // Shows the window with the stored colours (placing it on first show).
    virtual void zeigen() = 0;
    virtual void farbenAnwenden() = 0;
    // Time, shadow, caption, Label1 and the panel's check marks from the logic.
    virtual void neuZeichnen() = 0;
    virtual void schließen() = 0;
};

// The countdown: to a time of day or for a number of minutes, on a one-second
// timer kept on whole seconds; notices for the last minute and the last ten
// seconds; at the end a log line and then the shut-down, a restart question
// (minutes) or a message.
class Countdown {
public:
    // `runterfahren` opens the delayed shut-down with a delay in seconds.
    Countdown(Programm& p, Hauptform& f, plattform::Zeitdienste dienste, Countdownansicht& ansicht,
              std::function<void(float)> runterfahren);
    Countdown(const Countdown&) = delete;
    Countdown& operator=(const Countdown&) = delete;

    // Asks for the target and starts. False when the question was cancelled
    // (a countdown already running goes on then).
    bool starten();
    void Timer1_Timer();

    // Settings panel.
    void RunterfahrenAkt_Click(bool an);
    void Cd_SSaverAkt_Click(bool an);
    void ZeitBinär_Click();
    void ZeitNormal_Click();
    void CountdownÄndern_Click() { starten(); }
    // Asks for a colour starting at `anfang`; nothing when cancelled.
    using Farbwahl = std::function<std::optional<qint32>(qint32 anfang, const QString& titel)>;
    void HintergrundFarbe_Click(const Farbwahl& wahl);
    void SchriftFarbe_Click(const Farbwahl& wahl);

    // The window closes: the screen saver gets its state back, and the
    // position (twips, "left,top") is kept when the window was on screen.
    void beimSchließen(std::optional<QPoint> positionTwips);

    // Display state.
    QString zeitText() const { return m_zeitText; }
    QString label1() const { return m_label1; }
    QString titel(bool normalerZustand) const;
    QString schrift() const;
    qint64 rest() const { return m_rest; }
    bool binär() const { return m_binär; }
    bool RunterfahrenAkt() const { return m_runterfahren; }
    bool Cd_SSaverAkt() const { return m_schonerAkt; }
    float runterfahrVerzögerung() const { return m_verzögerung; }
    double ziel() const { return m_ziel; }
    bool minutenModus() const { return m_minutenModus; }
    // True while one of the countdown's own boxes waits for an answer; the
    // window must stay until that step is through.
    bool fragtGerade() const { return m_fragen > 0; }

    // The menu entry "Countdown" is checked (true) or unchecked.
    std::function<void(bool)> häkchen;

    QTimer Timer1;

private:
    // Counts the countdown's open boxes while it lives; the last one to
    // close carries out an end that came meanwhile.
    class Frage;

    bool schonerAbfragen(bool& aktiv);
    bool schonerSetzen(bool aktiv);
    void sofortTicken();
    void ende();
    void melden(bool an) {
        if (häkchen) häkchen(an);
    }

    Programm& m_p;
    Hauptform& m_f;
    plattform::Zeitdienste m_dienste;
    Countdownansicht& m_ansicht;
    std::function<void(float)> m_runterfahrFenster;

    QString m_zeitText = QStringLiteral("am laden");
    QString m_label1 = QStringLiteral("Zeit bis 16:00 Uhr:");
    bool m_gezeichnet = false;
    double m_ziel = 0;
    QTime m_startzeit;
    bool m_minutenModus = false;
    qint32 m_minuten = 0;
    qint64 m_rest = 0;
    bool m_binär = false;
    bool m_runterfahren = false;
    float m_verzögerung = 0;
    bool m_schonerAkt = false;
    bool m_geladen = false;
    int m_fragen = 0;
    // The target was reached while a box was open: the end waits for it.
    bool m_endeOffen = false;
    std::optional<bool> m_gespeicherterSchoner;
};

} // namespace wexa::zeit
