#pragma once
#include "support/Testumgebung.h"

#include "core/Hauptform.h"
#include "platform/sim/SimTastatur.h"
#include "shell/TastaturTeil.h"

#include <QTimer>
#include <functional>

namespace wexa::test {

// The main form as the keyboard watch sees it: captions go to the program
// state (the default), everything else is recorded.
class TastaturForm final : public Hauptform {
public:
    using Hauptform::Hauptform;
    void IconFarbe(const QString& farbe) override {
        Hauptform::IconFarbe(farbe);
        farben << farbe;
    }
    void MeldungAnzeigen(const QString& z1, const QString& z2, int ms) override {
        meldungen << QStringLiteral("%1|%2|%3").arg(z1, z2).arg(ms);
    }
    void Screensvr_Click() override { aufrufe << QStringLiteral("Screensvr"); }
    void Ausschalt_Click() override { aufrufe << QStringLiteral("Ausschalt"); }
    void Countdown_Click() override {
        aufrufe << QStringLiteral("Countdown");
        if (beiAufruf) beiAufruf();
    }
    void netsend_Click() override { aufrufe << QStringLiteral("netsend"); }
    void dazaraEinschalten() override { aufrufe << QStringLiteral("Dazara"); }

    QStringList farben, meldungen, aufrufe;
    std::function<void()> beiAufruf; // opens the tool's window, as the real one would
};

// The keyboard watch, the commands and the compartments on the simulated
// platform, with the poll's timer at its base interval of 100 ms.
class TastaturTest : public Testumgebung {
protected:
    TastaturTest() {
        programm->beschäftigt = false;
        programm->intervalle[Timer4Platz] = 100;
        timer.setInterval(100);
        teil = std::make_unique<shell::TastaturTeil>(form, tastatur.dienste(), &timer);
        teil->wache.befehlstabelleFüllen();
    }

    // One poll per entry, each entry the codes freshly pressed in it.
    void tippen(const QList<QList<int>>& polls) {
        for (const auto& codes : polls) {
            tastatur.status.drücken(codes);
            teil->wache.Timer4_Timer();
        }
    }
    // A word in capitals or digits, one key per poll, then a poll without keys.
    void tippeWort(const QString& wort) {
        for (QChar c : wort) {
            tastatur.status.drücken({c == QLatin1Char(' ') ? 32 : c.toUpper().unicode()});
            teil->wache.Timer4_Timer();
        }
        leererPoll();
    }
    void leererPoll() {
        tastatur.status.loslassen();
        teil->wache.Timer4_Timer();
    }
    QString text(const char* menüpunkt) const {
        return programm->menü.texte.value(QString::fromUtf8(menüpunkt));
    }

    TastaturForm form{*programm};
    plattform::sim::SimTastatur tastatur;
    QTimer timer;
    std::unique_ptr<shell::TastaturTeil> teil;
};

} // namespace wexa::test
