#pragma once
#include "../Kopierablage.h"
#include "../SendKeys.h"
#include "../Tastaturdienste.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <array>
#include <deque>
#include <functional>
#include <optional>

namespace wexa::plattform::sim {

// Plays scripted key states: each update takes the next step of the script;
// with the script used up, no key is active.
class SimTastenstatus final : public Tastenstatus {
public:
    struct Schritt {
        QSet<int> unten;          // held at this update
        QMap<int, int> anschläge; // fresh presses since the previous update
        QList<int> folge;         // their order, where the test gives one
    };
    bool isAvailable() const override { return verfügbar; }
    void aktualisieren() override;
    Tastenzustand lesen(int code) override;
    QList<int> anschlagsfolge() const override { return m_folge; }

    // A step in which these codes were freshly pressed in this order (and are still down).
    void drücken(const QList<int>& codes);
    // A step in which these codes are held from before, without a new press.
    void halten(const QList<int>& codes);
    // A step without any key.
    void loslassen() { skript.push_back({}); }

    std::deque<Schritt> skript;
    bool verfügbar = true;
    int aktualisierungen = 0;
    int lesevorgänge = 0;

private:
    std::array<Tastenzustand, 256> m_jetzt{};
    QList<int> m_folge;
};

// Records what would have been typed; the same parser as the real one
// rejects bad sequences.
class SimTastensender final : public Tastensender {
public:
    bool isAvailable() const override { return verfügbar; }
    bool SendKeys(const QString& folge, bool warten, QString* fehler) override;

    // The sequences as sent, and every keystroke in canonical notation.
    QStringList folgen;
    QList<sendkeys::Anschlag> anschläge;
    QList<bool> gewartet;
    bool verfügbar = true;
    // Runs after each accepted sequence: a test plays the program that
    // receives the keys (a copy puts the selection on the clipboard ...).
    std::function<void(const QString&)> empfänger;
};

// An in-memory clipboard. What a test puts there "from another program"
// (fremdSetzen) is not this program's own content.
class SimKopierablage final : public Kopierablage {
public:
    bool HatText() override { return text.has_value(); }
    QString Text() override { return text.value_or(QString()); }
    bool HatBild() override { return !bild.isNull(); }
    QImage Bild() override { return bild; }
    void SetText(const QString& t) override;
    void SetBild(const QImage& b) override;
    void Clear() override;
    std::unique_ptr<QMimeData> Inhalt() override;
    void SetInhalt(const QMimeData& inhalt) override;
    bool HältEigenes() override { return eigenes; }
    int Änderungen() override { return änderungen; }
    int Abholungen() override { return abholungen; }

    void fremdSetzen(const QString& t);
    void fremdSetzen(const QImage& b);
    void fremdSetzen(const QMimeData& m);
    // Another program reads the clipboard (a paste); returns the text it gets.
    QString abholen();

    std::optional<QString> text;
    QImage bild;
    QMap<QString, QByteArray> formate; // every further format (HTML, file lists ...)
    bool eigenes = false;
    int abholungen = 0;
    int änderungen = 0;
    QStringList protokoll; // "set:…", "bild", "clear", "fremd:…"

    // A clipboard manager as desktops run one: it fetches every new content
    // at once and refills an emptied clipboard with the last one it fetched.
    bool verwalter = false;

private:
    void geändert();
    void übernehmen(const QMimeData& m);
    std::optional<QString> m_verwalterText;
    QImage m_verwalterBild;
};

struct SimTastatur {
    SimTastenstatus status;
    SimTastensender sender;
    SimKopierablage ablage;
    Tastaturdienste dienste() { return {status, sender, ablage}; }
};

} // namespace wexa::plattform::sim
