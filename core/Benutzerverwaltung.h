#pragma once
#include "Einstellungen.h"

#include <QString>
#include <QStringList>

namespace wexa {

class Hauptform;
class Programm;

// What the user window does, without its widgets: the list it shows, the
// password dialogs, and adding, renaming, deleting and switching users.
// Every question goes through the platform's message and input boxes.
class Benutzerverwaltung {
public:
    Benutzerverwaltung(Programm& programm, Hauptform& form);

    struct Liste {
        QStringList namen; // the list's users in file order, then the default user
        int auswahl = -1;  // the current user's entry, -1 when it is not there
    };
    // Reads the user list; creates it when it is missing.
    Liste BenutzerlisteLaden();

    // Asks twice for a new password; empty when the user gives none.
    QString NeuesPasswort(const QString& name);
    // Asks once; empty when cancelled.
    QString PasswortEingeben(const QString& name);

    // Each returns true when it changed something the window must show anew.
    bool hinzufügen();
    // Renames the current user and/or sets a new password.
    bool ändern();
    bool löschen(const QString& name);
    // The checks before a switch (nothing to do, password); true: go ahead.
    bool wechselnErlaubt(const QString& name);
    // Makes `name` the current user: logs, saves the previous user's
    // settings, loads the new user's and resets the per-user key display.
    void wechseln(const QString& name);

    struct Knöpfe {
        bool wechseln = false, löschen = false, ändern = false;
    };
    // Which buttons fit the selected entry.
    Knöpfe knöpfe(const QString& ausgewählt) const;

    Einstellungsspeicher& speicher() { return m_speicher; }

private:
    // False (after telling the user) when the name breaks a rule.
    bool nameGültig(const QString& name);
    // Asks until the password matches; false when the user gives up.
    bool passwortPrüfen(const QString& name, const QString& kodiert);
    bool listeSchreiben(const QStringList& zeilen);
    bool listeAnfügen(const QString& zeile);
    void listenFehler(const QString& fehler);
    // True (after telling the user) when the list is too large to use.
    bool listeZuGroß();
    void einstellungenUmziehen(const QString& alt, const QString& neu);
    // Tool-tip and menu caption after the current user changed.
    void benutzerAnzeigen();

    Programm& m_p;
    Hauptform& m_f;
    Einstellungsspeicher m_speicher;
};

} // namespace wexa
