#pragma once
#include "core/Konvertierung.h"
#include "platform/Fenster.h"

#include <QString>

namespace wexa {
class Programm;
}

namespace wexa::shell {

// A periodic timer as the animation uses it. Enabling a running timer keeps
// its period; changing the interval of a running timer starts the period anew.
class Takt {
public:
    virtual ~Takt() = default;
    virtual void setEnabled(bool an) = 0;
    virtual bool enabled() const = 0;
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
};

// The window the animation drives: the widget on the desktop, a stand-in in tests.
class Meldungsflaeche {
public:
    virtual ~Meldungsflaeche() = default;
    virtual void texteSetzen(const QString& zeile1, const QString& zeile2) = 0;
    // Left, width and height in twips, top in pixels.
    virtual void geometrieSetzen(int linksTwips, int obenPx, int breiteTwips, int hoeheTwips) = 0;
    // Shows it above all other windows without activating it.
    virtual void zeigen() = 0;
    virtual void verbergen() = 0;
    virtual int bildschirmhoehePx() const = 0;
    // The window's own identity on the desktop, to tell whether it took the focus.
    virtual plattform::Fensterkennung kennung() const = 0;
};

// The notification's grow, hold and shrink animation and its entry routine,
// free of any widget so it runs on scripted timers.
//
// Loaded, the window grows on `Timer1` until it has its full width, holds
// while `Timer3` runs and shrinks on `Timer2` until it unloads itself. A new
// message restarts the display time and, while holding or shrinking, brings
// the window back to full size with the new text.
class Anzeigeablauf {
public:
    enum class Phase { Entladen, Wachsen, Halten, Schrumpfen };

    // The designed size, in twips; growing from 10 × 10 reaches exactly this
    // in 22 steps of 160 × 35.
    static constexpr int volleBreite = 3530;
    static constexpr int volleHoehe = 780;

    Anzeigeablauf(Programm& programm, Meldungsflaeche& flaeche, Takt& timer1, Takt& timer2, Takt& timer3);

    void MeldungAnzeigen(const QString& zeile1, const QString& zeile2, int ms);

    void Timer1_Timer(); // grow step
    void Timer2_Timer(); // shrink step
    void Timer3_Timer(); // display time over

    // The pointer moved over the window: shrink now.
    void Form_MouseMove();
    // A click on a label or a key: close at once.
    void AnzeigeText_Click();
    // A request to close the window (a click on the free area, the window
    // manager). Returns true when the window may close; otherwise it starts
    // shrinking instead.
    bool Form_QueryUnload();
    // The window manager activated the window after all: give the focus back.
    void aktiviert();

    bool geladen() const { return m_geladen; }
    Phase phase() const;
    int links() const { return m_links; }
    int oben() const { return m_oben; }
    int breite() const { return m_breite; }
    int hoehe() const { return m_hoehe; }
    const QString& zeile1() const { return m_zeile1; }
    const QString& zeile2() const { return m_zeile2; }
    plattform::Fensterkennung vorherigesFenster() const { return m_vorher; }

private:
    void Form_Load();
    void entladen();
    void vollGroesse();
    void anwenden();
    bool neueMeldung() const;
    void gezeigtMerken();
    void fokusZurueckgeben();
    void intervalleZuruecksetzen();

    Programm& m_p;
    Meldungsflaeche& m_flaeche;
    Takt& m_timer1;
    Takt& m_timer2;
    Takt& m_timer3;

    bool m_geladen = false;
    int m_links = 0, m_oben = 0, m_breite = 0, m_hoehe = 0;
    QString m_zeile1, m_zeile2;
    // The first line as the animation last saw it, and which message that was.
    QString m_gezeigterText;
    quint64 m_nummer = 0, m_gezeigteNummer = 0;
    bool m_weggeklickt = false;
    plattform::Fensterkennung m_vorher = 0;
};

} // namespace wexa::shell
