/*
 * Simulated clock, scripted dialog boxes and a recording program starter for tests. The clock
 * moves only through vorstellen. Boxes are checked in order against ErwarteteBox entries built
 * with msgBox or inputBox, and mismatches are collected as faults. The starter logs each launch
 * and answers with gelingt.
 */
#include "SimPlattform.h"

#include <utility>

namespace wexa::plattform::sim {

// Starts at a fixed moment so every run sees the same Now.
SimUhr::SimUhr() : m_jetzt(QDate(2026, 3, 2), QTime(9, 0, 0)) {}

void SimUhr::vorstellen(qint64 ms) {
    // Zero or negative steps are ignored, so time never goes back; Sleep(100) advances Now, the
    // ticks and the slept total by 100.
    if (ms <= 0) return;
    m_jetzt = m_jetzt.addMSecs(ms);
    m_ticks += ms;
    m_geschlafen += ms;
}

ErwarteteBox msgBox(const QString& titel, const QString& text, int stil, int antwort) {
    ErwarteteBox b;
    b.titel = titel;
    b.text = text;
    b.stil = stil;
    b.antwort = antwort;
    return b;
}

ErwarteteBox inputBox(const QString& titel, const QString& text, const QString& eingabe, bool verdeckt) {
    ErwarteteBox b;
    b.titel = titel;
    b.text = text;
    b.eingabe = eingabe;
    b.istEingabe = true;
    b.verdeckt = verdeckt;
    return b;
}

bool SkriptDialoge::prüfe(const ErwarteteBox& e, const QString& text, int stil, const QString& titel,
                          bool eingabe) {
    bool gut = true;
    auto melde = [&](const QString& was) {
        m_fehler.append(QStringLiteral("Box \"%1\": %2").arg(titelOderProgramm(titel), was));
        gut = false;
    };
    if (e.istEingabe != eingabe)
        melde(eingabe ? QStringLiteral("Eingabebox statt Meldung")
                      : QStringLiteral("Meldung statt Eingabebox"));
    // The expected titel is compared with titelOderProgramm(titel), not with the raw argument.
    if (e.titel != titelOderProgramm(titel)) melde(QStringLiteral("Titel \"%1\" erwartet").arg(e.titel));
    if (e.textPrüfen && e.text != text)
        melde(QStringLiteral("Text erwartet:\n%1\nerhalten:\n%2").arg(e.text, text));
    // Input boxes pass stil 0, so the style is checked for message boxes only.
    if (!eingabe && e.stil != stil)
        melde(QStringLiteral("Stil %1 erwartet, %2 erhalten").arg(e.stil).arg(stil));
    return gut;
}

int SkriptDialoge::MsgBox(const QString& text, int stil, const QString& titel) {
    // Logged and the close flag reset before währendBox runs, so only an alleSchließen during that
    // callback changes the answer.
    m_gezeigt.append({titelOderProgramm(titel), text, stil, false});
    m_geschlossen = false;
    if (währendBox) währendBox();
    if (m_erwartet.empty()) {
        m_fehler.append(QStringLiteral("Unerwartete Meldung \"%1\": %2").arg(titelOderProgramm(titel), text));
        // With no expectation left it answers vbNo when knopfTeil(stil) is vbYesNo, else vbCancel.
        return knopfTeil(stil) == vbYesNo ? vbNo : vbCancel;
    }
    const ErwarteteBox e = m_erwartet.front();
    m_erwartet.pop_front();
    prüfe(e, text, stil, titel, false);
    // Mismatches are recorded above, but the expected answer is still given unless the box was
    // closed; std::exchange reads and resets the flag in one step.
    return std::exchange(m_geschlossen, false) ? abbruchAntwort(stil) : e.antwort;
}

QString SkriptDialoge::InputBox(const QString& text, const QString& titel, const QString&, bool verdeckt) {
    m_gezeigt.append({titelOderProgramm(titel), text, 0, true});
    m_geschlossen = false;
    if (währendBox) währendBox();
    if (m_erwartet.empty()) {
        m_fehler.append(
            QStringLiteral("Unerwartete Eingabebox \"%1\": %2").arg(titelOderProgramm(titel), text));
        return {};
    }
    const ErwarteteBox e = m_erwartet.front();
    m_erwartet.pop_front();
    // Masking is checked only when the rest of the box matched.
    if (prüfe(e, text, 0, titel, true) && e.verdeckt != verdeckt)
        m_fehler.append(QStringLiteral("Eingabebox \"%1\": Maskierung falsch").arg(titel));
    // A box closed during währendBox gives an empty string.
    return std::exchange(m_geschlossen, false) ? QString() : e.eingabe;
}

QString SimStarter::rollenName(Rolle rolle) {
    switch (rolle) {
    case Rolle::Editor:
        return QStringLiteral("<Editor>");
    case Rolle::Rechner:
        return QStringLiteral("<Rechner>");
    case Rolle::Terminal:
        return QStringLiteral("<Terminal>");
    case Rolle::Taskmanager:
        return QStringLiteral("<Taskmanager>");
    case Rolle::Dateimanager:
        return QStringLiteral("<Dateimanager>");
    case Rolle::Zeiteinstellung:
        return QStringLiteral("<Zeiteinstellung>");
    case Rolle::Bildschirmschoner:
        return QStringLiteral("<Bildschirmschoner>");
    case Rolle::Medienspieler:
        return QStringLiteral("<Medienspieler>");
    }
    // Reached only for a value outside the listed roles.
    return {};
}

bool SimStarter::Shell(const QString& programm, const QStringList& argumente) {
    starts.append({programm, argumente});
    return gelingt;
}

bool SimStarter::starteRolle(Rolle rolle, const QStringList& argumente) {
    // Roles and opened files go through Shell, so starts logs them under the bracketed names and
    // gelingt decides the result.
    return Shell(rollenName(rolle), argumente);
}

bool SimStarter::ShellExecute(const QString& dateiOderUrl) {
    return Shell(QStringLiteral("<öffnen>"), {dateiOderUrl});
}

} // namespace wexa::plattform::sim
