/*
 * Keeps the tray icon's colour word and tool-tip, passes them to a Trayanzeige, and reacts to the
 * tray's mouse messages and to the resource-saving mode. erstellen has to run first: until it sets
 * m_erstellt, senden drops every change, so a colour set earlier only reaches the display through
 * hinzufügen. IconFarbe, toolTipAktualisieren and ResSparenAkt each store a new m_farbe or m_tip
 * and then call senden. The mouse and saving-mode paths change the colour through the main form's
 * IconFarbe, not through this class's own. ResSparenAkt also changes timers and fields owned by
 * the program.
 */
#include "Traysteuerung.h"

#include "MenueAnbindung.h"

#include "core/Hauptform.h"
#include "core/Programm.h"

#include <QTimer>

namespace wexa::shell {

Traysteuerung::Traysteuerung(Programm& p, Hauptform& f, Trayanzeige& anzeige, Menüanbindung& anbindung,
                             Hauptzeitgeber zeitgeber)
    : m_p(p), m_f(f), m_anzeige(anzeige), m_anbindung(anbindung), m_zeitgeber(zeitgeber) {}

// Cuts by characters: a 70-character tip keeps its first 63, and shorter or empty tips come back
// unchanged.
QString Traysteuerung::gekürzt(const QString& tip) {
    return tip.left(63);
}

// The \r\n puts the user on a second line; the untruncated result is kept in m_normalerTip so that
// ResSparenAkt can restore it after the saving-mode tip.
QString Traysteuerung::normalerTip(const QString& benutzer) const {
    return QStringLiteral("Wexa® Rev.") + QString::number(Version::revision()) +
           QStringLiteral("\r\n- Exklusiv für ") + benutzer + QStringLiteral(" -");
}

void Traysteuerung::erstellen() {
    // The Windows login name here, whereas toolTipAktualisieren uses the program's current user;
    // the icon starts with whatever m_farbe holds, "Rot" until a colour is set.
    m_normalerTip = normalerTip(m_p.windowsBenutzer);
    m_tip = gekürzt(m_normalerTip);
    m_anzeige.hinzufügen(m_farbe, m_tip);
    m_erstellt = true;
}

void Traysteuerung::entfernen() {
    // A second call, or one before erstellen, leaves the display alone.
    if (!m_erstellt) return;
    m_anzeige.entfernen();
    m_erstellt = false;
}

void Traysteuerung::senden() {
    // While no icon exists the colour is only stored, and erstellen later adds the icon with it.
    if (m_erstellt) m_anzeige.ändern(m_farbe, m_tip);
}

QString Traysteuerung::IconFarbe(const QString& wort) {
    // A running animation must not paint over the new colour.
    m_p.aktionen.ausführen(QStringLiteral("AnimationStoppen"));
    // Compared against upper-case words, so "rot" and "Rot" give the same result; any other word,
    // "Blau" and the empty string included, reaches the last two branches.
    const QString groß = großschreiben(wort);
    if (groß == QLatin1String("ROT"))
        m_farbe = QStringLiteral("Rot");
    else if (groß == QStringLiteral("GRÜN"))
        m_farbe = QStringLiteral("Grün");
    else if (groß == QLatin1String("LIGHT"))
        m_farbe = QStringLiteral("Light");
    // Blue is the idle colour, except while the saving mode runs: that stays visible.
    else if (m_p.menü.ResSparen && m_p.hochlast)
        m_farbe = QStringLiteral("Light");
    else
        m_farbe = QStringLiteral("Blau");
    senden();
    // The caller learns the colour actually chosen, e.g. "Light" for a requested "Blau" while
    // ResSparen and hochlast are both set.
    return m_farbe;
}

void Traysteuerung::toolTipAktualisieren() {
    m_normalerTip = normalerTip(m_p.aktuellerBenutzer);
    m_tip = gekürzt(m_normalerTip);
    senden();
}

void Traysteuerung::menüÖffnen() {
    m_anzeige.menüÖffnen();
    // Left-button openings are counted in benutzungenHeute, the same way right-button ones are
    // below.
    ++m_p.benutzungenHeute;
}

void Traysteuerung::mausNachricht(int nachricht) {
    switch (nachricht) {
    case MausBewegt:
        m_f.IconFarbe(QStringLiteral("Blau"));
        break;
    case LinksLosgelassen:
        menüÖffnen();
        break;
    case RechtsGedrückt:
        // A second click of a double-click arrives during this wait.
        m_p.Warten(500);
        // The menu opens only if no RechtsDoppelklick set the flag during the wait; clearing it
        // afterwards keeps the next single click from being swallowed.
        if (!m_rechterDoppelklick) m_anzeige.menüÖffnen();
        m_rechterDoppelklick = false;
        // Counted even when the double-click suppressed the menu.
        ++m_p.benutzungenHeute;
        break;
    case RechtsDoppelklick:
        m_rechterDoppelklick = true;
        // ausschalten may be unset, and calling an empty std::function throws, hence the check.
        if (ausschalten) ausschalten();
        break;
    default:
        break;
    }
}

void Traysteuerung::ResSparenAkt(bool an) {
    // 2000 ms while saving, otherwise the base interval; the program's interval table at
    // Timer1Platz is given the same value.
    const int takt = an ? 2000 : timer1Grundintervall;
    m_zeitgeber.Timer1.setInterval(takt);
    m_p.intervalle[Timer1Platz] = static_cast<quint16>(takt);
    // Timer2, Timer4 and Timer5 are stopped for the whole mode and started again when it ends.
    for (QTimer* t : {&m_zeitgeber.Timer2, &m_zeitgeber.Timer4, &m_zeitgeber.Timer5}) {
        if (an)
            t->stop();
        else
            t->start();
    }
    if (an) {
        // Both callbacks of the menu binding are optional and are only called when set.
        if (m_anbindung.Timer2Einmal) m_anbindung.Timer2Einmal();
        // The remote control polls slower meanwhile.
        if (m_p.einstellungen.fernbedienungAn) m_p.aktionen.ausführen(QStringLiteral("FernbedienungLangsam"));
        if (m_anbindung.LadeFensterEntladen) m_anbindung.LadeFensterEntladen();
        // A separate saving-mode tip built from the current user; m_normalerTip is left as it was,
        // so switching the mode off restores it.
        m_tip = gekürzt(QStringLiteral("Wexa® Rev.") + QString::number(Version::revision()) +
                        QStringLiteral(" für ") + m_p.aktuellerBenutzer +
                        QStringLiteral("\r\n- Im Ressourcen-Spar-Modus! -"));
        senden();
        m_f.IconFarbe(QStringLiteral("Light"));
    } else {
        // Back to its normal polling, which also clears its status line.
        if (m_p.einstellungen.fernbedienungAn) m_p.aktionen.ausführen(QStringLiteral("FernbedienungNormal"));
        // The tip built last by erstellen or toolTipAktualisieren.
        m_tip = gekürzt(m_normalerTip);
        senden();
        m_f.IconFarbe(QStringLiteral("Blau"));
    }
}

} // namespace wexa::shell
