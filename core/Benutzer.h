#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace wexa {

class Programm;

// Password scramble of the user list. It only keeps a password from being
// read at a glance: there is no key, anyone can undo it. The format is kept
// so that lists written by older installations stay valid.
//
// Each character's Windows-1252 code c becomes two upper-case hex digits,
// 255 - c at odd positions (counting from 1), c at even ones.
QString PasswortKodieren(const QString& text);
// The reverse. Empty when `text` is not a valid scramble (odd length, a pair
// that is not hexadecimal); see passwortPasst for a safe comparison.
QString PasswortDekodieren(const QString& text);
// Every character has a Windows-1252 code, so the scramble can hold it.
bool passwortSpeicherbar(const QString& passwort);
// True when `eingabe` is the password stored as `kodiert`. A damaged stored
// text matches nothing, not even an empty answer.
bool passwortPasst(const QString& eingabe, const QString& kodiert);

// The rules for a new user name.
enum class Namensfehler {
    keiner,
    leer,
    sonderzeichen, // "*" or "|"
    pfadzeichen,   // "/" or "\": the name becomes a file name in the user folder
    verboten,      // "benutzerliste" in any letter case: it would be the list file itself
};
Namensfehler namensfehler(const QString& name);
// A name that may be used as a file name in the user folder without
// touching anything else there (the list file, other folders).
bool nameAlsDateiSicher(const QString& name);

// One line of BenutzerListe.ini.
struct Benutzereintrag {
    QString zeile; // the line as read, untouched
    QString name;  // trimmed text before the first "|", or the whole trimmed line
    bool hatPasswort = false;
    QString passwort; // scrambled, trimmed text after the "|"
};

// Builds the record line for a user: the name, or name + "|" + scramble.
QString benutzerzeile(const QString& name, const QString& passwort);

// BenutzerListe.ini: one record per user except the default user. It lives
// in a folder shared by several workstations, so every change replaces the
// whole file atomically; a reader elsewhere sees the old or the new list.
class Benutzerliste {
public:
    explicit Benutzerliste(QString pfad) : m_pfad(std::move(pfad)) {}
    const QString& pfad() const { return m_pfad; }

    // A list beyond this size is not read (its records would cost many
    // times the size in memory) and never rewritten.
    static constexpr qint64 maxGröße = 1024 * 1024;

    bool existiert() const;
    // The file is larger than maxGröße: every reader sees it as empty, and
    // anfügen refuses.
    bool zuGroß() const;
    // All lines in file order (empty ones too, so a rewrite keeps them).
    // Nothing when the file is missing, unreadable or too large.
    QStringList zeilen() const;
    // Hands every record (empty lines skipped) to `eintrag` while the file is
    // read, until it returns false; nothing is kept.
    void jederEintrag(const std::function<bool(const Benutzereintrag&)>& eintrag) const;
    // The records, without empty lines.
    QList<Benutzereintrag> einträge() const;
    // The first record with exactly this name; reading stops there.
    std::optional<Benutzereintrag> suchen(const QString& name) const;

    // Replaces the file by these lines, each ended by CR LF.
    bool schreiben(const QStringList& zeilen, QString* fehler = nullptr) const;
    // Adds a record at the end.
    bool anfügen(const QString& zeile, QString* fehler = nullptr) const;

    static Benutzereintrag zerlegen(const QString& zeile);

private:
    QString m_pfad;
};

Benutzerliste benutzerliste(const Programm& p);
// Tells the user (and the log) that the list is too large to be used.
void listeZuGroßMelden(Programm& p);

// Start-up: decides who the current user is from Letzter.ini and the user
// list; a user no longer known falls back to the default user, and
// Letzter.ini is rewritten then.
void benutzerErmitteln(Programm& p);

} // namespace wexa
