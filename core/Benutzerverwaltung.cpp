/*
 * Keeps the user window's logic over the shared user list and the per-user settings files:
 * building the names to show, asking for new or existing passwords, and adding, renaming, deleting
 * and switching users. Every change to the list goes through listeSchreiben or listeAnfügen, which
 * create the log folder first and report a failed write through listenFehler. Renaming and
 * switching hand the settings to the Einstellungsspeicher member: WriteIni saves the current
 * values, BenutzerEinstellungenLaden reads the active user's file, and benutzerAnzeigen then
 * refreshes the tool-tip and menu caption.
 */
#include "Benutzerverwaltung.h"

#include "Benutzer.h"
#include "Hauptform.h"
#include "Programm.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace wexa {

using namespace plattform;

namespace {
// Title shared by every password error box, in NeuesPasswort and passwortPrüfen alike.
const QString passwortproblem = QStringLiteral("Wexa - Passwortproblem");
} // namespace

// Members are initialised in declaration order, so m_speicher receives the same program and form.
// m_p and m_f are references, so both objects must outlive this one.
Benutzerverwaltung::Benutzerverwaltung(Programm& programm, Hauptform& form)
    : m_p(programm), m_f(form), m_speicher(programm, form) {}

// The result lists the file's entries, leaving out the computer name, names that fail
// nameAlsDateiSicher and repeats, and then adds the computer name last. Example: the file holds
// Anna, Bob, Anna, the computer is PC1 and Bob is active; namen becomes Anna, Bob, PC1 and auswahl
// is 1.
Benutzerverwaltung::Liste Benutzerverwaltung::BenutzerlisteLaden() {
    const QString computer = m_p.plattform.system.ComputerName();
    const Benutzerliste liste = benutzerliste(m_p);
    if (!liste.existiert()) {
        // The default user never goes into the shared list; a missing list
        // starts with the current user when that is a named one.
        QDir().mkpath(m_p.geloggtOrdner());
        liste.schreiben(m_p.istStandardbenutzer() ? QStringList() : QStringList{m_p.aktuellerBenutzer});
    }
    Liste l;
    for (const Benutzereintrag& e : liste.einträge()) {
        // The default user comes last; names that would reach outside the
        // user folder cannot be chosen.
        if (e.name != computer && nameAlsDateiSicher(e.name) && !l.namen.contains(e.name)) l.namen << e.name;
    }
    // existiert() is asked again after the attempted write, so this branch runs only when the list
    // still could not be created.
    if (!liste.existiert() && !m_p.istStandardbenutzer() && !l.namen.contains(m_p.aktuellerBenutzer))
        l.namen << m_p.aktuellerBenutzer; // the share is read-only: still show who is active
    l.namen << computer;
    // indexOf gives -1 when the current user is not among the names, for example when its name
    // failed nameAlsDateiSicher.
    l.auswahl = static_cast<int>(l.namen.indexOf(m_p.aktuellerBenutzer));
    return l;
}

// Every path ends in one of three ways: both entries match and can be stored, so the password is
// returned; an entry is empty, which shows the no-password box and returns empty; or a mismatch
// that is not retried, which returns empty without that box. Characters that cannot be stored
// restart both prompts without asking first.
QString Benutzerverwaltung::NeuesPasswort(const QString& name) {
    auto& d = m_p.plattform.dialoge;
    const QString titel = QStringLiteral("Wexa - Passwort anlegen");
    // One exit for both cancel points, so the info box and the empty result always go together.
    const auto keines = [&d] {
        d.MsgBox(QStringLiteral("Es wurde kein Passwort vergeben!"), vbInformation,
                 QStringLiteral("Wexa - Kein Passwort"));
        return QString();
    };
    for (;;) {
        const QString erste =
            d.InputBox(QStringLiteral("Bitte evtl. ein Passwort für ") + name + QStringLiteral(" festlegen."),
                       titel, {}, true);
        if (erste.isEmpty()) return keines();
        const QString zweite = d.InputBox(QStringLiteral("Nun das Passwort für ") + name +
                                              QStringLiteral(" sicherheitshalber wiederholen."),
                                          titel, {}, true);
        if (zweite.isEmpty()) return keines();
        if (erste == zweite) {
            if (passwortSpeicherbar(erste)) return erste;
            // The stored form has one byte per character; anything else
            // would be saved as "?" and never match again.
            d.MsgBox(
                QStringLiteral("Das Passwort enthält Zeichen, die nicht gespeichert werden können.\r"
                               "Bitte nur Buchstaben, Ziffern und die Sonderzeichen der Tastatur verwenden."),
                vbExclamation, passwortproblem);
            // Starts again with the first prompt; the earlier entries are dropped.
            continue;
        }
        // Any answer other than Yes, including closing the box, gives up with an empty password
        // and no further message.
        if (d.MsgBox(QStringLiteral("Die zweite Eingabe stimmt nicht mit der ersten überein!\r\r"
                                    "Die komplette Eingabe wiederholen?"),
                     vbYesNo, passwortproblem) != vbYes)
            return {};
    }
}

QString Benutzerverwaltung::PasswortEingeben(const QString& name) {
    return m_p.plattform.dialoge.InputBox(QStringLiteral("Bitte das Passwort für ") + name +
                                              QStringLiteral(" eingeben."),
                                          QStringLiteral("Wexa - Benutzerpasswort eingeben"), {}, true);
}

// An empty or cancelled entry is checked by passwortPasst like any other. Only declining the retry
// question ends the loop with false, so callers stop without changing anything.
bool Benutzerverwaltung::passwortPrüfen(const QString& name, const QString& kodiert) {
    for (;;) {
        if (passwortPasst(PasswortEingeben(name), kodiert)) return true;
        if (m_p.plattform.dialoge.MsgBox(
                QStringLiteral("Das eingegebene Passwort ist nicht korrekt!\r\rDie Eingabe wiederholen?"),
                vbYesNo, passwortproblem) != vbYes)
            return false;
    }
}

// An empty name returns false without a box, because callers treat it as a cancelled entry. The
// final return covers any value outside the listed cases.
bool Benutzerverwaltung::nameGültig(const QString& name) {
    auto& d = m_p.plattform.dialoge;
    const QString ungültig = QStringLiteral("Wexa - Name ungültig");
    switch (namensfehler(name)) {
    case Namensfehler::keiner:
        return true;
    case Namensfehler::leer:
        return false;
    case Namensfehler::sonderzeichen:
        d.MsgBox(QStringLiteral("Der Name enthält ungültige Zeichen. * und | sind verboten."), vbOKOnly,
                 ungültig);
        return false;
    case Namensfehler::pfadzeichen:
        d.MsgBox(QStringLiteral("Der Name enthält ungültige Zeichen. / und \\ sind verboten."), vbOKOnly,
                 ungültig);
        return false;
    case Namensfehler::verboten:
        d.MsgBox(QStringLiteral("Dieser Name ist verboten!"), vbCritical,
                 QStringLiteral("Wexa - Benutzerfehler"));
        return false;
    }
    return false;
}

// Logs the error and tells the user. Both list writers share this, so callers only see false.
void Benutzerverwaltung::listenFehler(const QString& fehler) {
    m_p.FehlerLog(75, fehler, QStringLiteral("BenutzerListe.ini schreiben"));
    m_p.plattform.dialoge.MsgBox(
        QStringLiteral("BenutzerListe.ini kann nicht geschrieben werden.\rEvtl. Schreibschutz, "
                       "keine Zugriffsrechte oder Datenträger voll."),
        vbCritical, QStringLiteral("Wexa - Fatal Error"));
}

// Rewrites the whole list with zeilen. False tells the caller to stop before logging or moving any
// settings.
bool Benutzerverwaltung::listeSchreiben(const QStringList& zeilen) {
    QDir().mkpath(m_p.geloggtOrdner());
    QString fehler;
    if (benutzerliste(m_p).schreiben(zeilen, &fehler)) return true;
    listenFehler(fehler);
    return false;
}

// Adds one line at the end and leaves the existing lines as they are.
bool Benutzerverwaltung::listeAnfügen(const QString& zeile) {
    QDir().mkpath(m_p.geloggtOrdner());
    QString fehler;
    if (benutzerliste(m_p).anfügen(zeile, &fehler)) return true;
    listenFehler(fehler);
    return false;
}

// The order is: trimmed name, duplicate check, rule check, password, then the list entry and the
// log line. The duplicate check uses the shown list, which ends with the computer name, so that
// name is refused as already taken. Loading the list here can also create it.
bool Benutzerverwaltung::hinzufügen() {
    auto& d = m_p.plattform.dialoge;
    const QString name =
        d.InputBox(QStringLiteral("Bitte den neuen Benutzernamen eingeben.\rKeine Sonderzeichen verwenden!"),
                   QStringLiteral("Wexa - Benutzer hinzufügen"))
            .trimmed();
    if (name.isEmpty()) return false;
    if (BenutzerlisteLaden().namen.contains(name)) {
        d.MsgBox(QStringLiteral("Diesen Benutzernamen gibt es schon."), vbExclamation,
                 QStringLiteral("Wexa - Fatal Error"));
        return false;
    }
    if (!nameGültig(name)) return false;
    const QString passwort = NeuesPasswort(name);
    // Runs whether or not a password was given; an empty one goes into the line as is.
    if (!listeAnfügen(benutzerzeile(name, passwort))) return false;
    // Logged only after the list line was written.
    m_p.protokoll.schreiben({m_p.protokoll.benutzerErstellt(m_p.aktuellerBenutzer, name)});
    return true;
}

bool Benutzerverwaltung::ändern() {
    auto& d = m_p.plattform.dialoge;
    const QString titel = QStringLiteral("Wexa - Benutzer ändern");
    const QString alt = m_p.aktuellerBenutzer;
    if (m_p.istStandardbenutzer()) {
        // The default user is named after the computer and is not in the list.
        d.MsgBox(QStringLiteral("Dies ist der Computername. Er kann nicht geändert werden."), vbExclamation,
                 titel);
        return false;
    }
    const QString neu =
        d.InputBox(QStringLiteral("Bitte den gewünschten Benutzernamen eingeben."), titel, alt).trimmed();
    if (neu.isEmpty() || !nameGültig(neu)) return false;
    const QString passwort = NeuesPasswort(neu);
    const QStringList namen = BenutzerlisteLaden().namen;
    // neu equal to alt is allowed, because that is a password-only change. The computer name
    // counts as taken.
    if (neu != alt && namen.contains(neu)) {
        d.MsgBox(QStringLiteral("Dieser Benutzername ist schon vergeben!"), vbExclamation, titel);
        return false;
    }

    // The raw lines are read from the file again, so every other line is written back exactly as
    // it was. Every line carrying the old name is replaced, duplicates included.
    QStringList zeilen = benutzerliste(m_p).zeilen();
    bool ersetzt = false;
    for (QString& z : zeilen) {
        // Blank lines are kept as they are and are not passed to zerlegen.
        if (!z.trimmed().isEmpty() && Benutzerliste::zerlegen(z).name == alt) {
            z = benutzerzeile(neu, passwort);
            ersetzt = true;
        }
    }
    // Removed meanwhile on another workstation: without its record the
    // renamed user would be gone at the next start.
    if (!ersetzt) zeilen << benutzerzeile(neu, passwort);
    if (!listeSchreiben(zeilen)) return false;

    // The settings file moves only when the name changed; otherwise only the password change is
    // logged.
    if (neu != alt) {
        einstellungenUmziehen(alt, neu);
        m_p.protokoll.schreiben({m_p.protokoll.benutzernameGeändert(alt, neu)});
    } else {
        m_p.protokoll.schreiben({m_p.protokoll.passwortGeändert(alt)});
    }
    // Set before WriteIni, so the user file is written under neu with the new name in its Benutzer
    // line, and Letzter.ini records neu.
    m_p.aktuellerBenutzer = neu;
    // The values in memory are the ones read from the file that moved.
    if (m_p.benutzerdateiGelesen == alt) m_p.benutzerdateiGelesen = neu;
    m_speicher.WriteIni();
    // Reads back the file just written, so the values in memory and on disk agree.
    m_speicher.BenutzerEinstellungenLaden();
    benutzerAnzeigen();
    return true;
}

// Copies the settings file to its new name before the old one goes, so a
// failure leaves at least one of them; the copy is written atomically.
void Benutzerverwaltung::einstellungenUmziehen(const QString& alt, const QString& neu) {
    const QString von = m_p.benutzerIni(alt);
    QFile quelle(von);
    // A user who never had settings saved has nothing to move.
    if (!quelle.exists()) return;
    QString fehler;
    if (quelle.open(QIODevice::ReadOnly)) {
        const QByteArray inhalt = quelle.readAll();
        quelle.close();
        QSaveFile ziel(m_p.benutzerIni(neu));
        // The old file is removed only when opening, writing every byte and committing all
        // succeed. Otherwise the error of the target is logged and the old file stays.
        if (ziel.open(QIODevice::WriteOnly) && ziel.write(inhalt) == inhalt.size() && ziel.commit()) {
            QFile::remove(von);
            return;
        }
        fehler = ziel.errorString();
    } else {
        fehler = quelle.errorString();
    }
    m_p.FehlerLog(75, fehler, QStringLiteral("Benutzer umbenennen"));
}

// The checks run in this order: empty name, active user, computer name, password, confirmation.
// Only then is the list rewritten, the removal logged and the settings file deleted.
bool Benutzerverwaltung::löschen(const QString& name) {
    auto& d = m_p.plattform.dialoge;
    const QString fatal = QStringLiteral("Wexa - Fatal Error");
    if (name.isEmpty()) return false;
    if (name == m_p.aktuellerBenutzer) {
        d.MsgBox(QStringLiteral("Der momentan aktive Benutzer kann nicht gelöscht werden!"), vbExclamation,
                 fatal);
        return false;
    }
    if (name == m_p.plattform.system.ComputerName()) {
        d.MsgBox(QStringLiteral("Dies ist der Computername. Er kann nicht gelöscht werden."), vbExclamation,
                 fatal);
        return false;
    }
    const Benutzerliste liste = benutzerliste(m_p);
    // A name no longer in the list, for example one removed elsewhere, skips the password check
    // and goes straight to the confirmation.
    if (const auto eintrag = liste.suchen(name);
        eintrag && eintrag->hatPasswort && !passwortPrüfen(name, eintrag->passwort))
        return false;
    if (d.MsgBox(QStringLiteral("Soll ") + name + QStringLiteral(" wirklich gelöscht werden?"), vbYesNo,
                 QStringLiteral("Wexa - Benutzer entfernen")) != vbYes)
        return false;

    QStringList zeilen;
    for (const QString& z : liste.zeilen())
        if (z.trimmed().isEmpty() || Benutzerliste::zerlegen(z).name != name) zeilen << z;
    if (!listeSchreiben(zeilen)) return false;
    m_p.protokoll.schreiben({m_p.protokoll.benutzerEntfernt(m_p.aktuellerBenutzer, name)});
    // A path is built from the name only when it passes nameAlsDateiSicher.
    if (nameAlsDateiSicher(name)) QFile::remove(m_p.benutzerIni(name)); // the chat transcript stays
    return true;
}

// Returns false without a box when there is nothing to switch to. Only a listed entry with a
// password leads to the password prompt.
bool Benutzerverwaltung::wechselnErlaubt(const QString& name) {
    if (name.isEmpty() || name == m_p.aktuellerBenutzer) return false;
    if (name == m_p.plattform.system.ComputerName()) return true; // the default user has no password
    const auto eintrag = benutzerliste(m_p).suchen(name);
    if (!eintrag || !nameAlsDateiSicher(name)) {
        // Deleted elsewhere since the list was shown, or the list cannot be
        // read: without its record nobody can tell whether it had a password.
        m_p.plattform.dialoge.MsgBox(QStringLiteral("Diesen Benutzer gibt es nicht mehr."), vbExclamation,
                                     QStringLiteral("Wexa - Benutzer wechseln"));
        return false;
    }
    return !eintrag->hatPasswort || passwortPrüfen(name, eintrag->passwort);
}

// The order matters. The log line gets the previous user's key count before it is reset, and
// WriteIni runs while aktuellerBenutzer still names the previous user, so the old values go into
// that user's file. Only then does the name change and the new file load.
void Benutzerverwaltung::wechseln(const QString& name) {
    const QString vorher = m_p.aktuellerBenutzer;
    m_p.protokoll.schreiben(m_p.protokoll.benutzerwechsel(vorher, m_p.tastenDiesesBenutzers, name));
    m_speicher.WriteIni();

    m_p.aktuellerBenutzer = name;
    m_speicher.BenutzerEinstellungenLaden();
    // A display the new user keeps off shows its own caption, set by the load.
    if (m_p.menü.LetzteTasten)
        m_f.menüBeschriften(QStringLiteral("LetzteTasten"),
                            QStringLiteral("Zuletzt gedrückte Tasten: (keine)"));
    // The shown keys and the per-user key count start from zero for the new user.
    m_p.letzteTasten.clear();
    m_p.tastenDiesesBenutzers = 0;
    benutzerAnzeigen();
}

// The caption is kept in the menu state and also put on the form item, so both agree.
void Benutzerverwaltung::benutzerAnzeigen() {
    m_f.toolTipAktualisieren();
    const QString text = QStringLiteral("Benutzer '") + m_p.aktuellerBenutzer + QStringLiteral("' wechseln");
    m_p.menü.BenutzersteuerungAnz = text;
    m_f.menüBeschriften(QStringLiteral("BenutzersteuerungAnz"), text);
}

// With nothing selected no button applies. The selected current user may only be changed, unless
// it is the default user. Any other entry, the computer name included, enables switching and
// deleting; löschen itself refuses the computer name.
Benutzerverwaltung::Knöpfe Benutzerverwaltung::knöpfe(const QString& ausgewählt) const {
    Knöpfe k;
    if (ausgewählt.isEmpty()) return k;
    if (ausgewählt == m_p.aktuellerBenutzer) {
        k.ändern = !m_p.istStandardbenutzer();
    } else {
        k.wechseln = true;
        k.löschen = true;
    }
    return k;
}

} // namespace wexa
