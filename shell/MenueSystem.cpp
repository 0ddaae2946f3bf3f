/*
 * Carries out the tray menu's commands: each handler reacts to one menu item by starting a system
 * role, querying a service or toggling a window, and reports back through notifications, message
 * boxes and the tray icon's colour. The handlers share the program state `m_p`, the service bundle
 * `m_dienste`, the main form `m_f`, the menu tree `m_baum` and the callbacks in `m_anbindung`,
 * which the main form fills in. `m_sitzungEndet` is set just before logging off or powering down,
 * so the termination request that follows counts as the session ending.
 */
#include "BildguckFenster.h"
#include "HalelujaFenster.h"
#include "MenueBefehle.h"
#include "Menuebaum.h"

#include "core/Ereignisprotokoll.h"
#include "core/Hauptform.h"
#include "core/Programm.h"
#include "core/Start.h"

#include <QTimer>

namespace wexa::shell {

using namespace plattform;

// Starts whatever program the platform assigns to the screensaver role, with no arguments.
void Menübefehle::Screensvr_Click() {
    m_p.plattform.starter.starteRolle(Rolle::Bildschirmschoner, {});
}

// Each optical drive is ejected in turn, and the icon is green while this runs. The notification
// goes out before any drive is tried. With no drives found, only the notification and the colour
// change happen.
void Menübefehle::openCD_Click() {
    meldung(QStringLiteral("CD/DVD-Laufwerke"), QStringLiteral("ausgeworfen"), 2000);
    m_f.IconFarbe(QStringLiteral("Grün"));
    for (const QString& gerät : m_dienste.laufwerke.optischeLaufwerke()) {
        QString grund;
        // The first failure ends the loop, so the drives after it are left untouched; the icon is
        // set back to blue before the early return.
        if (!m_dienste.laufwerke.auswerfen(gerät, &grund)) {
            // The reason tells the user what to do: close what uses the disc, authenticate.
            QString text = QStringLiteral("Laufwerks-Fehler!!! (") + gerät + QLatin1Char(')');
            // "\r" puts the reason on its own line of the box.
            if (!grund.isEmpty()) text += QLatin1Char('\r') + grund;
            m_p.plattform.dialoge.MsgBox(text, vbOKOnly, QStringLiteral("Fatal Error"));
            m_f.IconFarbe(QStringLiteral("Blau"));
            return;
        }
    }
    m_f.IconFarbe(QStringLiteral("Blau"));
}

// The file system's root stands for the computer as a whole.
void Menübefehle::openExplorer_Click() {
    m_p.plattform.starter.starteRolle(Rolle::Dateimanager, {QStringLiteral("/")});
}

void Menübefehle::VeraZuzoAkt_Click() {
    // Each callback in `m_anbindung` may be unset; an unset one makes the item do nothing.
    if (m_anbindung.VeraZuzoFensterZeigen) m_anbindung.VeraZuzoFensterZeigen();
}

// The callback toggles the window and returns its new state, which becomes the item's check mark.
void Menübefehle::DazaraAkt_Click() {
    if (m_anbindung.DazaraFensterUmschalten)
        m_baum.setzeHäkchen(QStringLiteral("DazaraAkt"), m_anbindung.DazaraFensterUmschalten());
}

// Only one kind of content is shown as a picture. A picture wins and ends the handler; otherwise a
// file list is shown when there is one, followed by a text box in every case.
void Menübefehle::ShowAblage_Click() {
    auto& ablage = m_dienste.zwischenablage;
    auto& dialoge = m_p.plattform.dialoge;
    const QImage bild = ablage.Bild();
    if (!bild.isNull()) {
        // A fresh window each time, sized to the new picture.
        m_bildguck = std::make_unique<BildguckFenster>(dialoge);
        m_bildguck->bildZeigen(bild);
        return;
    }
    const QStringList dateien = ablage.Dateien();
    if (!dateien.isEmpty())
        dialoge.MsgBox(QStringLiteral("Dateiauswahl:\r") + dateien.join(QLatin1Char('\r')), vbOKOnly);
    // When there is no text, the box states this instead of being skipped, so a file selection is
    // followed by the no-text box.
    if (!ablage.HatText())
        dialoge.MsgBox(QStringLiteral("Keinen Text gefunden, evtl. eine Dateiauswahl. (Inhalt: 0)"),
                       vbInformation, QStringLiteral("Zwischenablageninhaltsauswertungskasten"));
    else
        dialoge.MsgBox(ablage.Text(), vbInformation, QStringLiteral("Inhalt der Zwischenablage:"));
}

void Menübefehle::Rechner_Click() {
    m_p.plattform.starter.starteRolle(Rolle::Rechner, {});
}

void Menübefehle::Taskman_Click() {
    m_p.plattform.starter.starteRolle(Rolle::Taskmanager, {});
}

void Menübefehle::User_Click() {
    // Anything other than Yes, including closing the box, cancels.
    if (m_p.plattform.dialoge.MsgBox(QStringLiteral("Benutzer ") + m_p.windowsBenutzer +
                                         QStringLiteral(" auf PC ") + m_p.plattform.system.ComputerName() +
                                         QStringLiteral(" wirklich abmelden?"),
                                     vbYesNo, QStringLiteral("Unklarheit aufgetreten")) != vbYes)
        return;
    // The session's end reaches this program as a termination request; it is
    // expected from now on. A refused request leaves no message.
    m_sitzungEndet = true;
    // The flag is set before the call and cleared again only when logging off is refused.
    if (!m_dienste.sitzung.Abmelden()) m_sitzungEndet = false;
}

void Menübefehle::Ausschalt_Click() {
    // Nothing happens while the program is busy, not even the question.
    if (m_p.beschäftigt) return;
    auto& dialoge = m_p.plattform.dialoge;
    // With `fokusAufLetztemKnopf` the focus starts on the last button, so pressing Enter straight
    // away does not confirm.
    if (dialoge.MsgBox(QStringLiteral("Computer ganz wirklich herunterfahren?"),
                       vbYesNo | fokusAufLetztemKnopf, QStringLiteral("Unklarheit aufgetreten")) != vbYes)
        return;
    m_f.IconFarbe(QStringLiteral("Rot"));
    // Set before the request, as when logging off, so that Menüfeld::schließen treats the coming
    // termination request as the session ending.
    m_sitzungEndet = true;
    QString grund;
    if (m_dienste.sitzung.Ausschalten(&grund)) {
        // The system goes down: the program ends in order before it is killed.
        if (m_anbindung.Schließen) {
            // With the close callback bound, the program ends in the same way as through the main
            // form; without it, start-up's unload handler is called directly, with a cancel flag
            // that nobody reads afterwards.
            m_anbindung.Schließen(static_cast<int>(Schließmodus::Programmcode));
        } else {
            int cancel = 0;
            m_ablauf.Form_QueryUnload(cancel, static_cast<int>(Schließmodus::Programmcode));
        }
        return;
    }
    // On failure the flag is reset, and the platform's reason is logged and then left out of the
    // message box.
    m_sitzungEndet = false;
    m_p.FehlerLog(0, grund, QStringLiteral("Ausschalt_Click"));
    dialoge.MsgBox(
        QStringLiteral("PC kann aufgrund mangelndem Verständnis des Betriebssystems nicht heruntergefahren "
                       "werden!"),
        vbExclamation, QStringLiteral("Fatal Error"));
    m_f.IconFarbe(QStringLiteral("Blau"));
}

void Menübefehle::CPU_Last_Anz_Click() {
    // A reference, so flipping it changes the setting held in the program state, which
    // Menübaum::abgleichen later turns into the check mark.
    bool& an = m_p.einstellungen.cpuLastAn;
    an = !an;
    if (m_anbindung.PegelTesterZeigen) m_anbindung.PegelTesterZeigen(an);
    meldung(QStringLiteral("CPU-Auslastung"),
            an ? QStringLiteral("geöffnet") : QStringLiteral("geschlossen"));
}

void Menübefehle::CPU_Daten_Click() {
    m_f.IconFarbe(QStringLiteral("Rot"));
    meldung(QStringLiteral("CPU-Daten"), QStringLiteral("abrufen..."), 4000);
    const QList<Prozessor> prozessoren = m_dienste.rechnerinfo.Prozessoren();
    QString text = QStringLiteral("Folgende Informationen konnten ermittelt werden:\r");
    // One line for each processor, for example "CPU0 = <model>, läuft mit 2400Mhz; ID: <id>". A
    // missing clock speed shows "?", and a missing ID leaves out the whole "; ID:" part.
    for (const Prozessor& p : prozessoren) {
        text += QStringLiteral("\rCPU") + p.nummer + QStringLiteral(" = ") + p.modell.trimmed() +
                QStringLiteral(", läuft mit ") + (p.mhz.isEmpty() ? QStringLiteral("?") : p.mhz) +
                QStringLiteral("Mhz");
        if (!p.kennung.isEmpty()) text += QStringLiteral("; ID: ") + p.kennung;
    }
    // An empty processor list replaces the whole text, heading included.
    if (prozessoren.isEmpty()) text = QStringLiteral("Funktioniert leider nicht mit dieser Windows-Version!");
    meldung(QStringLiteral("CPU-Daten"), QStringLiteral("abgerufen"));
    // The notification then reads "Abgerufen!" until it closes.
    meldung(QStringLiteral("CPU-Daten"), QStringLiteral("Abgerufen!"));
    m_p.plattform.dialoge.MsgBox(text, vbInformation, QStringLiteral("CPU-Infos"));
    m_f.IconFarbe(QStringLiteral("Blau"));
}

// The handler flips the check mark itself, and the new state decides whether the show runs.
void Menübefehle::Haleluja_Click() {
    const bool an = !m_baum.häkchen(QStringLiteral("Haleluja"));
    m_baum.setzeHäkchen(QStringLiteral("Haleluja"), an);
    // The show's timer ticks every 10 ms; it is passed to the window, which shares it.
    m_timer3.setInterval(10);
    if (an) {
        m_timer3.start();
        // The window is built once and shown again or hidden on later toggles.
        if (!m_haleluja)
            m_haleluja = std::make_unique<HalelujaFenster>(m_p, m_timer3, [this] {
                // Esc ends the show as the menu item would.
                if (m_baum.häkchen(QStringLiteral("Haleluja"))) Haleluja_Click();
            });
        m_haleluja->zeigen();
    } else {
        // Stopping hides the window without destroying it.
        m_timer3.stop();
        if (m_haleluja) m_haleluja->hide();
    }
}

// Each matching flag overwrites the answer, so the later tests take priority: flags with both LAN
// and Proxy set give "Proxy", and no matching flag gives an empty string.
QString Menübefehle::Verbindungsart() {
    const int flags = m_dienste.netzwerk.InternetGetConnectedState();
    QString art;
    if (flags & VerbindungLan) art = QStringLiteral("LAN");
    if (flags & VerbindungModem) art = QStringLiteral("Modem");
    if (flags & VerbindungProxy) art = QStringLiteral("Proxy");
    if (flags & VerbindungModemBelegt) art = QStringLiteral("ModemBusy");
    return art;
}

} // namespace wexa::shell
