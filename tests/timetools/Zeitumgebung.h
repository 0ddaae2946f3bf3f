#pragma once
#include "core/Hauptform.h"
#include "platform/sim/SimTraydienste.h"
#include "platform/sim/SimZeitdienste.h"
#include "support/Testumgebung.h"
#include "timetools/Zeitfunktionen.h"

#include <QDateTime>
#include <QStringList>
#include <memory>
#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace wexa::test {

// A main form that records notifications and icon colours and, once time
// tools are attached, hands the alarm handlers to them as the tray form does.
class Zeitform : public Hauptform {
public:
    using Hauptform::Hauptform;
    void MeldungAnzeigen(const QString& a, const QString& b, int ms) override {
        meldungen << a + QLatin1Char('|') + b + QLatin1Char('|') + QString::number(ms);
    }
    void IconFarbe(const QString& farbe) override {
        Hauptform::IconFarbe(farbe);
        farben << farbe;
    }
    void weckerAktivieren() override {
        if (zeit)
            zeit->weckerAktivieren();
        else
            Hauptform::weckerAktivieren();
    }
    void WeckDeaktivieren_Click() override {
        Hauptform::WeckDeaktivieren_Click();
        if (zeit) zeit->WeckDeaktivieren_Click();
    }
    void VorQMT_Click() override {
        Hauptform::VorQMT_Click();
        if (zeit) zeit->VorQMT_Click();
    }
    QStringList meldungen, farben;
    zeit::Zeitfunktionen* zeit = nullptr;
};

// The simulated program with the time tools' facilities, not busy, at a
// chosen moment (2 March 2026 is a Monday).
class Zeitumgebung : public Testumgebung {
protected:
    Zeitumgebung() { programm->beschäftigt = false; }

    plattform::Zeitdienste dienste() { return {sitzung, schoner, ton}; }
    void amTag(int tag, int h, int m, int s = 0, int ms = 0) {
        sim.uhr.setzen(QDateTime(QDate(2026, 3, tag), QTime(h, m, s, ms)));
    }
    void um(int h, int m, int s = 0, int ms = 0) { amTag(2, h, m, s, ms); }
    // The event log's lines.
    QStringList log() const { return zeilen(QStringLiteral("WexaLogger.txt")); }
    void erwarteBox(const QString& titel, const QString& text, int stil, int antwort = plattform::vbOK) {
        sim.dialoge.erwarte(plattform::sim::msgBox(titel, text, stil, antwort));
    }
    void erwarteFrage(const QString& titel, const QString& text, const QString& antwort) {
        sim.dialoge.erwarte(plattform::sim::inputBox(titel, text, antwort));
    }

    plattform::sim::SimSitzung sitzung;
    plattform::sim::SimBildschirmschoner schoner;
    plattform::sim::SimSignalton ton;
    Zeitform form{*programm};
};

} // namespace wexa::test
