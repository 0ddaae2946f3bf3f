#pragma once
#include <QString>
#include <QStringList>

namespace wexa::plattform {

// What a starter file for a program holds.
struct Verknüpfung {
    QString ziel;  // the program
    QString datei; // where the starter file goes
    QString arbeitsordner;
    QString symbol; // empty: the program's own
    QStringList argumente;
    QString beschreibung;
    QString tastenkürzel; // empty: none
};

// Starter files, and the one the desktop runs at log-in.
class Verknüpfungen {
public:
    virtual ~Verknüpfungen() = default;
    // Path of the program's entry in the user's autostart; empty when unknown.
    virtual QString autostartPfad() = 0;
    // Hidden files count.
    virtual bool existiert(const QString& datei) = 0;
    virtual bool erstellen(const Verknüpfung& v) = 0;
    virtual bool löschen(const QString& datei) = 0;
};

} // namespace wexa::plattform
