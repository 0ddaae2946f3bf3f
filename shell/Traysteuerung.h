#pragma once
#include <QString>
#include <functional>

class QIcon;
class QTimer;

namespace wexa {
class Hauptform;
class Programm;
} // namespace wexa

namespace wexa::shell {

struct Menüanbindung;

// What shows the tray icon: the desktop's tray, the stand-in button when the
// desktop has none, or a recorder in tests. The colour is one of the four
// colour words, the tip the tool-tip text as the tray record holds it.
class Trayanzeige {
public:
    virtual ~Trayanzeige() = default;
    virtual void hinzufügen(const QString& farbe, const QString& tip) = 0;
    virtual void ändern(const QString& farbe, const QString& tip) = 0;
    virtual void entfernen() = 0;
    // Opens the pop-up menu at the mouse with its default item.
    virtual void menüÖffnen() = 0;
    // Shows a picture of an animation in place of the colour icon; an empty
    // icon brings the colour icon back.
    virtual void bild(const QIcon& bild) { (void)bild; }
};

// The mouse messages of the tray icon, numbered as the classic tray reports them.
enum Traynachricht : int {
    MausBewegt = 512,
    LinksLosgelassen = 514,
    RechtsGedrückt = 516,
    RechtsDoppelklick = 518,
};

// The main form's timers the resource-saving mode slows down or stops.
struct Hauptzeitgeber {
    QTimer& Timer1;
    QTimer& Timer2;
    QTimer& Timer4;
    QTimer& Timer5;
};

// The tray icon as a status light: colour rules, tool-tips, the mouse
// messages and the resource-saving mode.
class Traysteuerung {
public:
    Traysteuerung(Programm& p, Hauptform& f, Trayanzeige& anzeige, Menüanbindung& anbindung,
                  Hauptzeitgeber zeitgeber);

    // Runs the shut-down question (the right double-click).
    std::function<void()> ausschalten;

    // Adds the icon with the tip for the logged-in user.
    void erstellen();
    void entfernen();
    bool erstellt() const { return m_erstellt; }

    // The colour word really shown for `wort`: "Rot", "Grün", "Light" or "Blau".
    QString IconFarbe(const QString& wort);
    QString farbe() const { return m_farbe; }

    // The normal tip with the program's current user.
    void toolTipAktualisieren();
    QString tip() const { return m_tip; }
    // A tip as the tray record holds it: at most 63 characters.
    static QString gekürzt(const QString& tip);

    void mausNachricht(int nachricht);
    bool rechterDoppelklick() const { return m_rechterDoppelklick; }

    // Switches the resource-saving mode on or off.
    void ResSparenAkt(bool an);

private:
    QString normalerTip(const QString& benutzer) const;
    void senden();
    void menüÖffnen();

    Programm& m_p;
    Hauptform& m_f;
    Trayanzeige& m_anzeige;
    Menüanbindung& m_anbindung;
    Hauptzeitgeber m_zeitgeber;
    bool m_erstellt = false;
    bool m_rechterDoppelklick = false;
    QString m_farbe = QStringLiteral("Rot");
    QString m_tip;
    QString m_normalerTip;
};

} // namespace wexa::shell
