#pragma once
#include "support/Testform.h"
#include "support/Testumgebung.h"

#include "core/Start.h"
#include "extras/Extras.h"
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

// The tray with its menu and commands on the simulated platform.
class TrayTest : public Testumgebung {
protected:
    TrayTest() {
        programm->windowsBenutzer = QStringLiteral("anna");
        programm->aktuellerBenutzer = QStringLiteral("Anna");
        programm->beschäftigt = false;
        tray = std::make_unique<shell::Trayschale>(*programm, form, ablauf, dienste.dienste(),
                                                   shell::Hauptzeitgeber{Timer1, Timer2, Timer4, Timer5},
                                                   &anzeige);
        // The form forwards its tray duties as the real one does.
        form.farbeÜber = [this](const QString& f) { return tray->steuerung().IconFarbe(f); };
        form.beschriftet = [this](const QString& name, const QString& text) {
            tray->baum().setzeText(name, text);
        };
        form.stellvertreten({QStringLiteral("IntelliWexa")});
        tray->anbindung().Schließen = [this](int modus) { geschlossen << modus; };
    }
    shell::Menübaum& baum() { return tray->baum(); }
    shell::Menübefehle& befehle() { return tray->befehle(); }
    shell::Traysteuerung& steuerung() { return tray->steuerung(); }

    plattform::sim::SimTraydienste dienste;
    Testform form{*programm, QStringLiteral("/")};
    StummeLadeanzeige lade;
    Startablauf ablauf{*programm, form, lade};
    TrayAufzeichnung anzeige;
    QTimer Timer1, Timer2, Timer3, Timer4, Timer5;
    std::unique_ptr<shell::Trayschale> tray;
    // The clipboard viewer and the colour show are reached through the menu.
    extras::Extras extras{*programm, dienste.zwischenablage, Timer3};
    QList<int> geschlossen;
};

} // namespace wexa::test
