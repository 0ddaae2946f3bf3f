#pragma once
#include "support/Testumgebung.h"

#include "core/Hauptform.h"
#include "core/Start.h"
#include "platform/sim/SimTraydienste.h"
#include "shell/MenueBefehle.h"
#include "shell/Menuebaum.h"
#include "shell/TraySchale.h"

#include <QTimer>
#include <memory>

namespace wexa::test {

// Records what the tray would show.
struct TrayAufzeichnung final : shell::Trayanzeige {
    void hinzufügen(const QString& farbe, const QString& tip) override {
        ereignisse << "hinzu " + farbe + '|' + tip;
    }
    void ändern(const QString& farbe, const QString& tip) override {
        ereignisse << "ändern " + farbe;
        letzterTip = tip;
    }
    void entfernen() override { ereignisse << QStringLiteral("entfernen"); }
    void menüÖffnen() override { ++menüGeöffnet; }
    QStringList ereignisse;
    QString letzterTip;
    int menüGeöffnet = 0;
};

struct StummeLadeanzeige final : Ladeanzeige {
    void setVersion(const QString&) override {}
    void setLadeText(const QString&) override {}
    void zeigen() override {}
    void entladen() override { ++entladen_; }
    int entladen_ = 0;
};

// A main form that forwards its tray duties as the real one does and
// records the colours and notifications.
struct TrayForm final : Hauptform {
    using Hauptform::Hauptform;
    shell::Trayschale* tray = nullptr;
    QStringList farben, meldungen;
    void IconFarbe(const QString& f) override {
        Hauptform::IconFarbe(tray ? tray->steuerung().IconFarbe(f) : f);
        farben << iconFarbe();
    }
    void MeldungAnzeigen(const QString& a, const QString& b, int ms) override {
        meldungen << QStringLiteral("%1/%2/%3").arg(a, b).arg(ms);
    }
    void menüBeschriften(const QString& name, const QString& text) override {
        Hauptform::menüBeschriften(name, text);
        tray->baum().setzeText(name, text);
    }
    void IntelliWexa_Click() override { ++intelliWexa; }
    int intelliWexa = 0;
};

// The tray with its menu and commands on the simulated platform.
class TrayTest : public Testumgebung {
protected:
    TrayTest() {
        programm->windowsBenutzer = QStringLiteral("anna");
        programm->aktuellerBenutzer = QStringLiteral("Anna");
        programm->beschäftigt = false;
        tray = std::make_unique<shell::Trayschale>(*programm, form, ablauf, dienste.dienste(),
                                                   shell::Hauptzeitgeber{Timer1, Timer2, Timer4, Timer5},
                                                   Timer3, &anzeige);
        form.tray = tray.get();
        tray->anbindung().Schließen = [this](int modus) { geschlossen << modus; };
    }
    shell::Menübaum& baum() { return tray->baum(); }
    shell::Menübefehle& befehle() { return tray->befehle(); }
    shell::Traysteuerung& steuerung() { return tray->steuerung(); }

    plattform::sim::SimTraydienste dienste;
    TrayForm form{*programm};
    StummeLadeanzeige lade;
    Startablauf ablauf{*programm, form, lade};
    TrayAufzeichnung anzeige;
    QTimer Timer1, Timer2, Timer3, Timer4, Timer5;
    std::unique_ptr<shell::Trayschale> tray;
    QList<int> geschlossen;
};

} // namespace wexa::test
