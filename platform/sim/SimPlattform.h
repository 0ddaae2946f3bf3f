#pragma once
#include "../Plattform.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>
#include <deque>
#include <functional>

namespace wexa::plattform::sim {

// A clock that only moves when told to, or when the program sleeps.
class SimUhr final : public Uhr {
public:
    SimUhr();
    QDateTime Now() const override { return m_jetzt; }
    qint64 GetTickCount() const override { return m_ticks; }
    qint64 QueryPerformanceCounter() const override { return m_ticks * 1000; }
    qint64 QueryPerformanceFrequency() const override { return 1'000'000; }
    void Sleep(int ms) override { vorstellen(ms); }

    void setzen(const QDateTime& jetzt) { m_jetzt = jetzt; }
    void setzeTicks(qint64 ms) { m_ticks = ms; }
    void vorstellen(qint64 ms);
    qint64 geschlafenMs() const { return m_geschlafen; }

private:
    QDateTime m_jetzt;
    qint64 m_ticks = 0;
    qint64 m_geschlafen = 0;
};

// One message or input box the test expects, with the answer to give.
struct ErwarteteBox {
    QString titel;
    QString text;
    int stil = 0;            // message boxes: buttons | icon | flags
    int antwort = vbOK;      // message boxes
    QString eingabe;         // input boxes
    bool istEingabe = false; // an input box is expected
    bool verdeckt = false;   // input boxes: must mask the text
    bool textPrüfen = true;
};

ErwarteteBox msgBox(const QString& titel, const QString& text, int stil, int antwort);
ErwarteteBox inputBox(const QString& titel, const QString& text, const QString& eingabe,
                      bool verdeckt = false);

// Plays the expected boxes in order. A box nobody expected, or one that
// differs from the expectation, is recorded as a fault; the test harness
// fails the test on any fault and on expectations left over.
class SkriptDialoge final : public Dialoge {
public:
    int MsgBox(const QString& text, int stil, const QString& titel) override;
    QString InputBox(const QString& text, const QString& titel, const QString& vorgabe,
                     bool verdeckt) override;

    void erwarte(ErwarteteBox box) { m_erwartet.push_back(std::move(box)); }
    const QStringList& fehler() const { return m_fehler; }
    qsizetype offen() const { return static_cast<qsizetype>(m_erwartet.size()); }
    struct Gezeigt {
        QString titel, text;
        int stil;
        bool eingabe;
    };
    const QList<Gezeigt>& gezeigt() const { return m_gezeigt; }
    void alleSchließen() override {
        m_geschlossen = true;
        ++schließungen;
    }
    // Runs while a box is "open" (lets a test act during a modal wait). A box
    // closed meanwhile by alleSchließen gives abbruchAntwort, whatever its
    // expectation says.
    std::function<void()> währendBox;
    int schließungen = 0;

private:
    bool prüfe(const ErwarteteBox& erwartet, const QString& text, int stil, const QString& titel,
               bool eingabe);
    std::deque<ErwarteteBox> m_erwartet;
    QStringList m_fehler;
    QList<Gezeigt> m_gezeigt;
    bool m_geschlossen = false;
};

class SimStarter final : public Programmstarter {
public:
    struct Start {
        QString programm;
        QStringList argumente;
    };
    bool Shell(const QString& programm, const QStringList& argumente) override;
    bool starteRolle(Rolle rolle, const QStringList& argumente) override;
    bool ShellExecute(const QString& dateiOderUrl) override;
    static QString rollenName(Rolle rolle);

    QList<Start> starts;
    bool gelingt = true;
};

class SimFenster final : public Fenster {
public:
    Fensterkennung FindWindow(const QString& titel) override {
        if (beiSuche) beiSuche();
        return fenster.value(titel, 0);
    }
    Fensterkennung FensterMitTitelteil(const QString& teil) override {
        if (beiSuche) beiSuche();
        for (auto it = fenster.cbegin(); it != fenster.cend(); ++it)
            if (it.key().contains(teil)) return it.value();
        return 0;
    }
    bool SetForegroundWindow(Fensterkennung f) override {
        vorgeholt.append(f);
        if (f != 0 && aktivierbar) vordergrund = f;
        return f != 0;
    }
    Fensterkennung GetForegroundWindow() override { return vordergrund; }
    QStringList Fensterklasse(Fensterkennung f) override { return klassen.value(f); }
    QMap<QString, Fensterkennung> fenster;
    QMap<Fensterkennung, QStringList> klassen;
    QList<Fensterkennung> vorgeholt;
    Fensterkennung vordergrund = 0;
    // False: the window manager ignores activation requests (focus-stealing prevention).
    bool aktivierbar = true;
    // Runs at every search (lets a test make a window appear after a while).
    std::function<void()> beiSuche;
};

class SimSystem final : public System {
public:
    QString GetUserName() const override { return benutzer; }
    QString ComputerName() const override { return computer; }
    QString Programmordner() const override { return ordner; }
    QString Programmname() const override { return name; }
    QString Programmdatei() const override {
        return datei.isEmpty() ? ordner + QLatin1Char('/') + name : datei;
    }
    QString Befehlszeile() const override { return befehlszeile; }
    QLocale Gebietsschema() const override { return gebietsschema; }
    bool PrevInstance() override { return andereInstanz; }
    // A name in `laufend` runs; each call counts down its `laufendNoch`
    // answers first (an instance that ends after a while).
    bool instanzLäuft(const QString& programmname) const override {
        if (int& rest = laufendNoch[programmname]; rest > 0) {
            --rest;
            return true;
        }
        return laufend.contains(programmname);
    }
    bool ErsteInstanzRufen() override {
        ++instanzRufe;
        return ersteAntwortet;
    }
    void beiInstanzRuf(std::function<void()> ruf) override { instanzRuf = std::move(ruf); }

    QString benutzer = QStringLiteral("anna");
    QString computer = QStringLiteral("ARBEITSPLATZ");
    QString ordner;
    QString name = QStringLiteral("Wexa");
    QString datei; // empty: the program in its own folder
    QString befehlszeile;
    QLocale gebietsschema{QLocale::German, QLocale::Germany};
    bool andereInstanz = false;
    bool ersteAntwortet = true; // the running instance answers the call
    int instanzRufe = 0;
    QStringList laufend;
    mutable QHash<QString, int> laufendNoch;
    std::function<void()> instanzRuf; // what this instance does when called
};

struct SimPlattform {
    SimUhr uhr;
    SkriptDialoge dialoge;
    SimStarter starter;
    SimFenster fenster;
    SimSystem system;
    Plattform plattform() { return {uhr, dialoge, starter, fenster, system}; }
};

} // namespace wexa::plattform::sim
