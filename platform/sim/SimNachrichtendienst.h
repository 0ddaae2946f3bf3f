#pragma once
#include "../Nachrichtendienst.h"

#include <QList>
#include <QStringList>
#include <deque>

namespace wexa::plattform::sim {

// A messenger in memory: records what is sent and answers at once, as told;
// a test hands in received messages with `empfangen`.
class SimNachrichtendienst final : public Nachrichtendienst {
public:
    int Status() const override { return status; }
    bool Start(Dienstfehler* fehler) override;
    bool Stop(Dienstfehler* fehler) override;
    void senden(const QString& ziel, const QString& text,
                std::function<void(bool, const QString&)> fertig) override;
    void beiNachricht(std::function<void(const Nachricht&)> empfang) override {
        m_empfang = std::move(empfang);
    }

    void empfangen(const Nachricht& n) {
        if (m_empfang) m_empfang(n);
    }

    struct Sendung {
        QString ziel, text;
    };
    QList<Sendung> gesendet;
    // What sending answers: delivered, else the reason.
    bool zustellen = true;
    QString grund = QStringLiteral("Verbindung abgelehnt");
    int status = Gestoppt;
    // Status stays 0 ("strange") or fails when set.
    bool startFehlschlagen = false;
    Dienstfehler startFehler{98, QStringLiteral("Address already in use")};
    int starts = 0, stopps = 0;

private:
    std::function<void(const Nachricht&)> m_empfang;
};

// A directory whose search ends only when the test says so, with the
// batches and the error it was given.
class SimVerzeichnis final : public Verzeichnis {
public:
    void computerSuchen(Namen namen, Fertig fertig) override;
    // Hands over the batches and ends the running search.
    void antworten();
    bool läuft() const { return static_cast<bool>(m_fertig); }
    QList<QStringList> stapel;
    std::optional<Verzeichnisfehler> fehler;
    int suchen = 0;

private:
    Namen m_namen;
    Fertig m_fertig;
};

// Plays the chosen file names in order; an unexpected question is a fault.
class SkriptDateiwahl final : public Dateiwahl {
public:
    QString speichernUnter(const QString& titel, const QString& ordner, const QString& filter) override;
    std::deque<QString> antworten;
    QStringList fragen, fehler;
};

} // namespace wexa::plattform::sim
