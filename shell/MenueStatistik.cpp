#include "MenueBefehle.h"
#include "Menuebaum.h"
#include "Statustick.h"

#include "core/Einstellungen.h"
#include "core/Formate.h"
#include "core/Hauptform.h"
#include "core/Programm.h"

namespace wexa::shell {

using namespace plattform;

void Menübefehle::GlobLaufzeit_Click() {
    // Hours are not split into days here.
    const Laufzeit t = Laufzeit::aus(double(m_p.plattform.uhr.GetTickCount() / 1000));
    m_p.plattform.dialoge.MsgBox(
        QStringLiteral("Der PC wurde vor %1 Stunde(n), %2 Minute(n) und %3 Sekunde(n) "
                       "hochgefahren.")
            .arg(t.tage * 24 + t.stunden)
            .arg(zweistellig(t.minuten), zweistellig(t.sekunden)),
        vbInformation, QStringLiteral("Benutzerfreundliche Information"));
}

void Menübefehle::ProgLaufzeit_Click() {
    const auto& s = m_p.start;
    if (m_p.plattform.dialoge.MsgBox(
            QStringLiteral("Wexa wurde am ") + s.startdatumText + QStringLiteral(" um ") + s.startzeitText +
                QStringLiteral(" gestartet.\rSoll der Laufzeitzähler zurückgesetzt werden?"),
            vbYesNo, QStringLiteral("Unklarheit aufgetreten")) != vbYes)
        return;
    if (m_anbindung.LaufzeitNeuStarten) m_anbindung.LaufzeitNeuStarten();
    meldung(QStringLiteral("Laufzeitzähler"), QStringLiteral("RESET"));
}

void Menübefehle::Zeit_Click() {
    if (m_p.plattform.starter.starteRolle(Rolle::Zeiteinstellung, {})) return;
    m_p.plattform.dialoge.MsgBox(
        QStringLiteral("Zur Zeiteinstellung rechts unten auf die Taskleiste klicken!\r"
                       "So geht das noch nicht."),
        vbExclamation, QStringLiteral("Fatal Error"));
}

void Menübefehle::Datum2_Click() {
    m_p.plattform.dialoge.MsgBox(
        QStringLiteral(
            "Die Internetzeit wurde von Swatch entwickelt. Ein Tag hat danach 1000 .Beats, ein .Beat "
            "entspricht also 86,4 Sekunden.\rSie kennt keine Zeitzonen und ist deshalb überall gleich. Mit "
            "einem @ wird sie gekennzeichnet.\r@0\t= Mitternacht\r@500\t= Mittag"),
        vbOKOnly);
}

void Menübefehle::gesamtzählerZurücksetzen() {
    if (m_p.plattform.dialoge.MsgBox(QStringLiteral("Soll der Gesamtzähler auf Null gesetzt werden?"),
                                     vbYesNo, QStringLiteral("Unklarheit aufgetreten")) != vbYes)
        return;
    auto& e = m_p.einstellungen;
    e.kwhGesamt = Währung();
    e.stdGesamt = 0;
    e.minGesamt = 0;
    m_speicher.WriteIni();
    meldung(QStringLiteral("Alle Gesamtzähler"), QStringLiteral("RESET"));
}

void Menübefehle::TastenzahlAnz_Click() {
    if (m_p.plattform.dialoge.MsgBox(QStringLiteral("Soll der Tastenzähler zurückgesetzt werden?"),
                                     vbYesNo | vbQuestion, QStringLiteral("Tastenzählerfrage")) != vbYes)
        return;
    m_p.tastenDiesenLauf = 0;
    meldung(QStringLiteral("Tastenzähler"), QStringLiteral("RESET"));
}

void Menübefehle::WexazahlAnz_Click() {
    if (m_p.plattform.dialoge.MsgBox(
            QStringLiteral("Soll der Benutzungszähler von Wexa® zurückgesetzt werden?"), vbYesNo,
            QStringLiteral("Wexazählerfrage")) != vbYes)
        return;
    m_p.benutzungenHeute = 0;
    meldung(QStringLiteral("Wexazähler"), QStringLiteral("RESET"));
}

void Menübefehle::LetzteTasten_Click() {
    m_p.menü.LetzteTasten = !m_p.menü.LetzteTasten;
    m_f.menüBeschriften(QStringLiteral("LetzteTasten"),
                        m_p.menü.LetzteTasten ? QStringLiteral("Zuletzt gedrückte Tasten: (keine)")
                                              : QStringLiteral("Zuletzt gedrückte Tasten: [DEAKTIVIERT]"));
}

void Menübefehle::mnCPU_Durchschnitt_Click() {
    const QLocale& g = m_p.gebietsschema;
    if (m_p.plattform.dialoge.MsgBox(
            QStringLiteral("CPU-Last Mittelwert: ") + zahlText(m_p.cpuDurchschnitt, g) +
                QStringLiteral("%\rAnzahl der Messwerte: ") + zahlText(m_p.cpuAnzahl, g) +
                QStringLiteral("\rGesamtzähler CPU-Last: ") + zahlText(m_p.cpuSumme, g) +
                QStringLiteral("\r\rSollen die Werte zurückgesetzt werden?"),
            vbYesNo | vbInformation, QStringLiteral("Wexa - Durchschnittliche CPU-Last")) != vbYes)
        return;
    m_p.cpuSumme = 0;
    m_p.cpuAnzahl = 0;
    m_p.cpuDurchschnitt = 0;
}

void Menübefehle::mnInternetVerbindung_Click() {
    const QString art = Verbindungsart();
    m_p.menü.mnInternetVerbindung = verbindungsText(art);
}

} // namespace wexa::shell
