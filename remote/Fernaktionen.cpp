/*
 * Maps a function slot number to its action. Slots 1–4 drive the media player through
 * Mediendienste, 5 and 6 run named program actions, and 7–13, 15 and 16 type fixed key sequences
 * through Tastensender. Slots 17–20 open the slot's path or type its custom keys, 21 and 22 step
 * the volume, and 14 calls back to switch reception off. The player methods look for the player
 * first and report their outcome as a timed notice on the main form, with the time in
 * milliseconds. Paths go to the program's starter, either started as a program or handed to the
 * desktop's handler.
 */
#include "Fernaktionen.h"

#include "Funktionsplaetze.h"

#include "core/Hauptform.h"
#include "core/Programm.h"
#include "platform/Medienspieler.h"
#include "platform/Tastensender.h"

#include <QFileInfo>
#include <algorithm>

namespace wexa::fern {

using plattform::Medienspieler;

Fernaktionen::Fernaktionen(Programm& p, Hauptform& f, plattform::Tastensender& tasten,
                           plattform::Mediendienste& medien)
    : m_p(p), m_f(f), m_tasten(tasten), m_medien(medien) {}

// The result is handed back, but ausführen ignores it, so a failed sequence changes nothing for
// the slot.
bool Fernaktionen::senden(const QString& folge) {
    // A sequence with a syntax error types nothing; the scan goes on.
    return m_tasten.SendKeys(folge, true);
}

void Fernaktionen::ausführen(int platz, QString& pfad, const QString& tasten,
                             const std::function<void()>& empfangAus) {
    switch (platz) {
    case 1:
        WinAmpPlayPause();
        break;
    case 2:
        WinAmpNext();
        break;
    case 3:
        WinAmpPrev();
        break;
    case 4:
        WinAmpAnAus();
        break;
    case 5:
        m_p.aktionen.ausführen(QStringLiteral("openExplorer"));
        break;
    case 6:
        m_p.aktionen.ausführen(QStringLiteral("Screensvr"));
        break;
    case 7:
        senden(QStringLiteral("{Enter}"));
        break;
    case 8:
        senden(QStringLiteral("{BS}"));
        break;
    case 9:
        senden(QStringLiteral("{Left}"));
        break;
    case 10:
        senden(QStringLiteral("{Right}"));
        break;
    case 11:
        senden(QStringLiteral("{Up}"));
        break;
    case 12:
        senden(QStringLiteral("{Down}"));
        break;
    case 13:
        senden(QStringLiteral("{ESC}"));
        break;
    // The switch-off comes from the caller as a callback; an empty one leaves this slot without
    // effect.
    case platzAusschalten:
        if (empfangAus) empfangAus();
        break;
    case 15:
        senden(QStringLiteral("%{TAB}"));
        m_p.Warten(10);
        break;
    case 16:
        senden(QStringLiteral("%{F4}"));
        break;
    case 17:
    case 18:
        // Both path slots share one handler; the slot's box comes by reference, so pfadÖffnen can
        // strip a folder's trailing separator in the stored path as well.
        pfadÖffnen(pfad);
        break;
    case 19:
    case 20:
        // An empty custom sequence is skipped rather than sent.
        if (!tasten.isEmpty()) senden(tasten);
        break;
    case 21:
        lautstärke(true);
        break;
    case 22:
        lautstärke(false);
        break;
    default:
        // The remaining numbers (slot 0 and anything outside 1–22) do nothing here.
        break; // slot 0 acts only when held
    }
}

void Fernaktionen::nichtGestartet() {
    m_f.MeldungAnzeigen(QStringLiteral("WinAmp muss erst gestartet werden!"), QString(), 1500);
}

void Fernaktionen::WinAmpAnAus() {
    Medienspieler& s = m_medien.spieler;
    // Works as a toggle: a running player is quit or stopped, and a missing one is started.
    if (s.finden()) {
        // A player that cannot quit is stopped; saying "beendet" would be untrue.
        if (s.kannBeenden() && s.senden(Medienspieler::Befehl::Beenden)) {
            m_f.MeldungAnzeigen(QStringLiteral("WinAmp"), QStringLiteral("beendet"), 500);
        } else {
            s.senden(Medienspieler::Befehl::Stopp);
            m_f.MeldungAnzeigen(QStringLiteral("WinAmp"), QStringLiteral("gestoppt"), 500);
        }
        return;
    }
    // Not found: start the media-player role with no arguments. The notice only tells whether the
    // start was handed off, not whether the player came up.
    if (m_p.plattform.starter.starteRolle(plattform::Rolle::Medienspieler, {}))
        m_f.MeldungAnzeigen(QStringLiteral("WinAmp wird geladen..."), QString(), 3000);
    else
        m_f.MeldungAnzeigen(QStringLiteral("WinAmp konnte nicht gestartet werden!"), QString(), 2000);
}

void Fernaktionen::WinAmpPlayPause() {
    Medienspieler& s = m_medien.spieler;
    // Returning the void call reports the missing player and leaves in one step.
    if (!s.finden()) return nichtGestartet();
    if (s.spielt()) {
        s.senden(Medienspieler::Befehl::Pause);
        m_f.MeldungAnzeigen(QStringLiteral("WinAmp"), QStringLiteral("Pause"), 500);
        return;
    }
    s.senden(Medienspieler::Befehl::Abspielen);
    // Waits 100 ms before reading titel(), so the notice shows the title as read after the play
    // command.
    m_p.Warten(100);
    m_f.MeldungAnzeigen(s.titel(), QStringLiteral("Wiedergabe"), 2000);
}

void Fernaktionen::WinAmpNext() {
    Medienspieler& s = m_medien.spieler;
    if (!s.finden()) return nichtGestartet();
    s.senden(Medienspieler::Befehl::Weiter);
    // Same as for play, with 200 ms between the skip command and reading the new title.
    m_p.Warten(200);
    m_f.MeldungAnzeigen(s.titel(), QStringLiteral("WinAmp >>|"), 2000);
}

void Fernaktionen::WinAmpPrev() {
    Medienspieler& s = m_medien.spieler;
    if (!s.finden()) return nichtGestartet();
    s.senden(Medienspieler::Befehl::Zurück);
    m_p.Warten(200);
    m_f.MeldungAnzeigen(s.titel(), QStringLiteral("WinAmp |<<"), 2000);
}

void Fernaktionen::lautstärke(bool lauter) {
    // lesen() yields an optional; without a reading nothing is changed.
    const auto jetzt = m_medien.lautstärke.lesen();
    if (!jetzt) return;
    // Example: at 99 going up gives 101, capped by max(99, 100) = 100. At 105 going up gives 107,
    // capped at 105, so nothing changes. At 1 going down gives -1, raised to 0.
    double neu = *jetzt + (lauter ? 2.0 : -2.0);
    // Never past either end; a level above full scale set elsewhere is not pulled down.
    neu = lauter ? std::min(neu, std::max(*jetzt, 100.0)) : std::max(neu, 0.0);
    // Only a real change is written, so a press at either end sets nothing.
    if (neu != *jetzt) m_medien.lautstärke.setzen(neu);
}

// Examples: "lied.mp3" has "." within "d.mp3" and counts as a file. "C:/Programme" ends in "ramme"
// with no ".exe" and counts as a folder.
bool siehtAusWieDatei(const QString& pfad) {
    return pfad.right(5).contains(QLatin1Char('.')) ||
           pfad.contains(QLatin1String(".exe"), Qt::CaseInsensitive);
}

void Fernaktionen::pfadÖffnen(QString& pfad) {
    if (pfad.trimmed().isEmpty()) return;
    const QFileInfo info(pfad);
    // Handed on absolute, so a name with a leading "-" is never read as an option.
    const auto ziel = [&pfad](const QString& p) {
        return pfad.contains(QLatin1String("://")) ? p : QFileInfo(p).absoluteFilePath();
    };
    // An existing path decides by what it is. A missing one is a folder unless siehtAusWieDatei
    // says otherwise, so "D:/Neu/" (last five "/Neu/") opens as a folder.
    if (info.exists() ? info.isDir() : !siehtAusWieDatei(pfad)) {
        // A folder: without its trailing separator (but "/" stays "/"), in the box too.
        while (pfad.size() > 1 && (pfad.endsWith(QLatin1Char('/')) || pfad.endsWith(QLatin1Char('\\'))))
            pfad.chop(1);
        m_p.plattform.starter.ShellExecute(ziel(pfad));
        return;
    }
    // An existing executable file is started directly with no arguments; any other file goes to
    // the desktop's handler.
    if (info.isFile() && info.isExecutable())
        m_p.plattform.starter.Shell(info.absoluteFilePath(), {});
    else
        m_p.plattform.starter.ShellExecute(ziel(pfad));
}

} // namespace wexa::fern
