/*
 * Handles the user list file and the password scramble stored in it. Each character goes through
 * Windows-1252 as a single byte, and every other byte is stored as 255 minus its value, written as
 * hex. Benutzerliste reads the file line by line through textdatei::jedeZeile and writes it whole
 * through textdatei::ersetzen. It treats a file over maxGröße as empty. benutzerErmitteln runs at
 * start-up: it takes the first line of Letzter.ini as the user name, keeps it only when the name
 * is file-safe and is found in the list or the list can be created with it, and otherwise falls
 * back to the computer name and rewrites Letzter.ini.
 */
#include "Benutzer.h"

#include "Programm.h"
#include "Textdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace wexa {

namespace {

const char* const codepage = "windows-1252";

// The character's 8-bit code, or nothing when the code page has none.
std::optional<quint8> zeichencode(QChar c) {
    QStringEncoder enc(codepage);
    if (!enc.isValid()) // no code page support: Latin-1 agrees outside 0x80-0x9F
        return c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF)
                   ? std::optional<quint8>(static_cast<quint8>(c.unicode()))
                   : std::nullopt;
    const QByteArray b = enc.encode(QStringView(&c, 1));
    // A character outside the code page either sets the error flag or does not encode to exactly
    // one byte; either way it has no code.
    if (enc.hasError() || b.size() != 1) return std::nullopt;
    return static_cast<quint8>(b[0]);
}

QChar zeichen(quint8 code) {
    QStringDecoder dec(codepage);
    // Without a decoder the byte is used directly as the Unicode value.
    if (!dec.isValid()) return QChar(code);
    const QString s = dec.decode(QByteArray(1, static_cast<char>(code)));
    return s.size() == 1 ? s[0] : QChar(code);
}

int hexziffer(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

std::optional<QString> dekodiert(const QString& text) {
    // Every character takes exactly two hex digits, so an odd length cannot be a scramble.
    if (text.size() % 2 != 0) return std::nullopt;
    QString ergebnis;
    ergebnis.reserve(text.size() / 2);
    for (qsizetype i = 0; i < text.size(); i += 2) {
        const int hoch = hexziffer(text[i]), tief = hexziffer(text[i + 1]);
        if (hoch < 0 || tief < 0) return std::nullopt;
        const int wert = hoch * 16 + tief;
        // Pairs 1, 3, 5 ... (text positions 1, 5, 9 ...) hold 255 - c.
        const bool ungerade = (i / 2) % 2 == 0;
        // Example: pair "BE" at pair index 0 is 190, and 255 - 190 = 65 gives "A"; pair "42" at
        // index 1 is 66 as it stands, giving "B".
        ergebnis += zeichen(static_cast<quint8>(ungerade ? 255 - wert : wert));
    }
    return ergebnis;
}

} // namespace

QString PasswortKodieren(const QString& text) {
    QString ergebnis;
    ergebnis.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Callers check passwortSpeicherbar first; "?" is what the code page
        // itself would substitute.
        const quint8 c = zeichencode(text[i]).value_or(quint8('?'));
        // Example: "AB" gives "A" (65) at i = 0, so 190 becomes "BE", and "B" (66) at i = 1 stays
        // "42", so the result is "BE42".
        const int wert = i % 2 == 0 ? 255 - c : c; // i counts from 0: even i is an odd position
        ergebnis += QStringLiteral("%1").arg(wert, 2, 16, QLatin1Char('0')).toUpper();
    }
    return ergebnis;
}

QString PasswortDekodieren(const QString& text) {
    // A damaged scramble returns the same empty text as an empty password, so callers cannot tell
    // the two apart here.
    return dekodiert(text).value_or(QString());
}

bool passwortSpeicherbar(const QString& passwort) {
    for (QChar c : passwort)
        if (!zeichencode(c)) return false;
    return true;
}

bool passwortPasst(const QString& eingabe, const QString& kodiert) {
    const std::optional<QString> passwort = dekodiert(kodiert);
    return passwort && *passwort == eingabe;
}

Namensfehler namensfehler(const QString& name) {
    if (name.isEmpty()) return Namensfehler::leer;
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('|')))
        return Namensfehler::sonderzeichen;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return Namensfehler::pfadzeichen;
    if (name.toLower() == QLatin1String("benutzerliste")) return Namensfehler::verboten;
    return Namensfehler::keiner;
}

bool nameAlsDateiSicher(const QString& name) {
    // "*" is harmless in a file name; older versions let a rename keep it.
    return !name.isEmpty() && !name.contains(QLatin1Char('|')) && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && name.toLower() != QLatin1String("benutzerliste");
}

QString benutzerzeile(const QString& name, const QString& passwort) {
    // Without a password no "|" is written, so zerlegen later reports hatPasswort as false.
    return passwort.isEmpty() ? name : name + QLatin1Char('|') + PasswortKodieren(passwort);
}

Benutzereintrag Benutzerliste::zerlegen(const QString& zeile) {
    Benutzereintrag e;
    e.zeile = zeile;
    const QString t = zeile.trimmed();
    // Only the first "|" splits the line; anything after it, further "|" included, is the
    // password. Example: " gast | BE42 " gives name "gast" and passwort "BE42".
    const qsizetype strich = t.indexOf(QLatin1Char('|'));
    if (strich < 0) {
        e.name = t;
    } else {
        e.name = t.left(strich).trimmed();
        e.hatPasswort = true;
        e.passwort = t.mid(strich + 1).trimmed();
    }
    return e;
}

bool Benutzerliste::existiert() const {
    return QFile::exists(m_pfad);
}

bool Benutzerliste::zuGroß() const {
    return QFileInfo(m_pfad).size() > maxGröße;
}

QStringList Benutzerliste::zeilen() const {
    QStringList z;
    if (zuGroß()) return z;
    textdatei::jedeZeile(m_pfad, [&](const QString& zeile) {
        z << zeile;
        return true;
    });
    return z;
}

void Benutzerliste::jederEintrag(const std::function<bool(const Benutzereintrag&)>& eintrag) const {
    if (zuGroß()) return;
    textdatei::jedeZeile(
        m_pfad, [&](const QString& zeile) { return zeile.trimmed().isEmpty() || eintrag(zerlegen(zeile)); });
}

QList<Benutzereintrag> Benutzerliste::einträge() const {
    QList<Benutzereintrag> liste;
    jederEintrag([&](const Benutzereintrag& e) {
        liste << e;
        return true;
    });
    return liste;
}

std::optional<Benutzereintrag> Benutzerliste::suchen(const QString& name) const {
    std::optional<Benutzereintrag> gefunden;
    jederEintrag([&](const Benutzereintrag& e) {
        if (e.name == name) gefunden = e;
        // Returning false once a match is found stops the reading at the first record with that
        // name.
        return !gefunden;
    });
    return gefunden;
}

bool Benutzerliste::schreiben(const QStringList& zeilen, QString* fehler) const {
    QString text;
    for (const QString& z : zeilen)
        text += z + QStringLiteral("\r\n");
    return textdatei::ersetzen(m_pfad, text, fehler);
}

bool Benutzerliste::anfügen(const QString& zeile, QString* fehler) const {
    if (zuGroß()) {
        if (fehler) *fehler = QStringLiteral("BenutzerListe.ini ist größer als 1 MB");
        return false;
    }
    // Rewritten whole rather than appended, so a reader on another
    // workstation never sees a half-written record, and a last line without
    // its line end does not swallow the new record.
    QStringList z = zeilen();
    // Blank lines at the end are dropped so the new record follows the last one; blank lines
    // between records stay.
    while (!z.isEmpty() && z.last().trimmed().isEmpty())
        z.removeLast();
    z << zeile;
    return schreiben(z, fehler);
}

void listeZuGroßMelden(Programm& p) {
    p.FehlerLog(0, {}, QStringLiteral("BenutzerListe.ini größer als 1 MB, nicht gelesen"));
    p.plattform.dialoge.MsgBox(
        QStringLiteral("BenutzerListe.ini ist größer als 1 MB und wird weder gelesen noch geändert.\r"
                       "Bitte die Datei im Ordner Geloggt prüfen."),
        plattform::vbExclamation, QStringLiteral("Wexa - Benutzerliste"));
}

Benutzerliste benutzerliste(const Programm& p) {
    return Benutzerliste(p.geloggtOrdner() + QStringLiteral("/BenutzerListe.ini"));
}

void benutzerErmitteln(Programm& p) {
    const QString computer = p.plattform.system.ComputerName();
    const QString letzter = p.letzterIni();
    if (!QFile::exists(letzter)) {
        p.FehlerLog(0, {}, QStringLiteral("Letzter.ini gibts nicht"));
    } else {
        QString erste;
        // Returning false after the first line means only that line is read.
        textdatei::jedeZeile(letzter, [&](const QString& zeile) {
            erste = zeile;
            return false;
        });
        p.aktuellerBenutzer = erste.trimmed();
        if (p.aktuellerBenutzer.isEmpty()) p.aktuellerBenutzer = computer;
        // The computer name is the default user, which has no record in the list, so it is taken
        // without any check and Letzter.ini is left as it is.
        if (p.aktuellerBenutzer == computer) return;
        // A name that would put the user's settings file somewhere else (or
        // over the list itself) is never taken from a file.
        if (nameAlsDateiSicher(p.aktuellerBenutzer)) {
            // Creates the folder so that schreiben can create the list file if it is missing.
            QDir().mkpath(p.geloggtOrdner());
            const Benutzerliste liste = benutzerliste(p);
            if (liste.zuGroß()) {
                // Nothing can be checked against it: the remembered user stays.
                listeZuGroßMelden(p);
                return;
            }
            if (!liste.existiert()) {
                QString fehler;
                // A missing list is created with this user as its only record, so the remembered
                // user counts as known.
                if (liste.schreiben({p.aktuellerBenutzer}, &fehler)) return;
                // No list to say otherwise: the remembered user stays.
                p.FehlerLog(75, fehler, QStringLiteral("BenutzerListe.ini schreiben"));
                return;
            }
            // A user found in the list stays; a user not found, or with an unsafe name, falls back
            // to the computer name below.
            if (liste.suchen(p.aktuellerBenutzer)) return;
        }
        p.aktuellerBenutzer = computer;
    }
    // The next save writes Letzter.ini again and reports a failure with a box.
    QString fehler;
    // Reached when Letzter.ini is missing or the user fell back; the file then names the computer
    // as the last user.
    if (!textdatei::ersetzen(letzter, computer + QStringLiteral("\r\n"), &fehler))
        p.FehlerLog(75, fehler, QStringLiteral("Letzter.ini schreiben"));
    // When Letzter.ini was missing, aktuellerBenutzer was never set above, so it is filled here
    // only if still empty.
    if (p.aktuellerBenutzer.isEmpty()) p.aktuellerBenutzer = computer;
}

} // namespace wexa
