/*
 * Fake tray services in memory. Each class answers from public fields the test sets and logs
 * requests where it keeps a list for them. SimTraydienste holds one of each, and dienste() builds
 * a Traydienste from them for the code under test.
 */
#pragma once
#include "../Traydienste.h"

#include <QMap>
#include <QSet>

namespace wexa::plattform::sim {

// Records the power and session requests and answers as told.
class SimSitzung final : public Sitzung {
public:
    bool Ausschalten(QString* grund) override;
    bool Abmelden(QString* grund) override;
    QStringList aufrufe; // "Ausschalten", "Abmelden"
    bool ausschaltenGelingt = true;
    bool abmeldenGelingt = true;
};

class SimNetzwerk final : public Netzwerk {
public:
    // Returned as is, so a test can set any combination of connection flags.
    int InternetGetConnectedState() override { return flags; }
    int flags = VerbindungLan;
};

// Drives by name; ejecting one listed in `fehlerhaft` fails.
class SimLaufwerke final : public Laufwerke {
public:
    // The list set by the test; auswerfen does not remove ejected drives from it.
    QStringList optischeLaufwerke() override { return laufwerke; }
    bool auswerfen(const QString& gerät, QString* fehler) override;
    QStringList laufwerke;
    QSet<QString> fehlerhaft;
    QStringList ausgeworfen;
};

class SimRechnerinfo final : public Rechnerinfo {
public:
    QList<Prozessor> Prozessoren() override { return prozessoren; }
    QList<Prozessor> prozessoren;
};

// Starter files kept in memory.
class SimVerknuepfungen final : public Verknüpfungen {
public:
    QString autostartPfad() override { return pfad; }
    // Only the map keys are checked; the file system is not touched.
    bool existiert(const QString& datei) override { return dateien.contains(datei); }
    bool erstellen(const Verknüpfung& v) override;
    bool löschen(const QString& datei) override;
    QString pfad = QStringLiteral("/home/anna/.config/autostart/Wexa.desktop");
    QMap<QString, Verknüpfung> dateien;
    // While false, löschen fails and the entry stays.
    bool löschenGelingt = true;
};
using SimVerknüpfungen = SimVerknuepfungen;

class SimZwischenablage final : public Zwischenablage {
public:
    QImage Bild() override { return bild; }
    // A null string means no text, while an empty but non-null string counts as text.
    bool HatText() override { return !text.isNull(); }
    QString Text() override { return text; }
    QStringList Dateien() override { return dateien; }
    QImage bild;
    QString text; // null: no text at all
    QStringList dateien;
};

struct SimTraydienste {
    SimSitzung sitzung;
    SimNetzwerk netzwerk;
    SimLaufwerke laufwerke;
    SimRechnerinfo rechnerinfo;
    SimVerknuepfungen verknüpfungen;
    SimZwischenablage zwischenablage;
    Traydienste dienste() {
        return {sitzung, netzwerk, laufwerke, rechnerinfo, verknüpfungen, zwischenablage};
    }
};

} // namespace wexa::plattform::sim
