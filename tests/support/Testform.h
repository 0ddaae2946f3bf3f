#pragma once
#include "core/Hauptform.h"
#include "core/Programm.h"

#include <QHash>
#include <QStringList>
#include <functional>

namespace wexa::test {

// The main form of the tests: it records what reaches it and can stand in
// for feature families that are not built in a test.
//
// `ereignisse` holds everything in order ("Farbe Rot", "Meldung a|b|ms",
// "Timer aus", "Timer an", "Tray weg", "Gesamt"); `farben` and `meldungen`
// hold the colours and notifications alone, the latter joined by `trenner`.
class Testform : public Hauptform {
public:
    // Registers the actions of the alarm items and of the switches the
    // settings load turns, with what they do to the program state alone; a
    // family built later replaces them with its own.
    explicit Testform(Programm& p, QString trenner = QStringLiteral("|"));
    ~Testform() override;

    // Registers a stand-in action for each name: it records its name in
    // `ausgeführt` and toggles a check state of its own (`schalter`).
    void stellvertreten(const QStringList& namen);

    void trayIconEntfernen() override { ereignisse << QStringLiteral("Tray weg"); }
    void IconFarbe(const QString& farbe) override;
    void toolTipAktualisieren() override;
    void menüBeschriften(const QString& name, const QString& text) override;
    void MeldungAnzeigen(const QString& zeile1, const QString& zeile2, int ms) override;
    QString Verbindungsart() override;
    void timerAnhalten() override { ereignisse << QStringLiteral("Timer aus"); }
    void timerStarten() override { ereignisse << QStringLiteral("Timer an"); }
    void laufzeitInGesamt() override {
        ereignisse << QStringLiteral("Gesamt");
        if (beimGesamt) beimGesamt();
    }
    // Records the switch and hands it to `beiSparen`, or else sets Timer1's
    // base interval as the tray does.
    void ResSparenAkt(bool an) override;
    bool halelujaFarbe(int, int, int) override { return halelujaFenster; }
    void programmBeenden() override { beendet = true; }

    QStringList ereignisse, farben, meldungen, ausgeführt;
    QHash<QString, bool> schalter;
    QList<bool> sparen;
    int toolTips = 0;
    bool beendet = false;
    // What Verbindungsart answers; the first `verbindungsFehler` calls fail.
    QString verbindung;
    int verbindungsFehler = 0;
    bool halelujaFenster = false;

    // Hooks: a colour goes through `farbeÜber` (the tray's answer), a
    // caption also to `beschriftet`, the tool-tip update runs `beiToolTip`,
    // a stand-in action runs `beiAktion` with its name.
    std::function<QString(const QString&)> farbeÜber;
    std::function<void(const QString&, const QString&)> beschriftet;
    std::function<void()> beiToolTip;
    std::function<void(const QString&)> beiAktion;
    std::function<void(bool)> beiSparen;
    // Runs in the middle of a shut-down, where the totals are folded.
    std::function<void()> beimGesamt;

private:
    void zustandsaktionen();

    QString m_trenner;
    // Last, so the stand-ins go before what they use.
    Aktionsanmeldung m_anmeldung;
};

} // namespace wexa::test
