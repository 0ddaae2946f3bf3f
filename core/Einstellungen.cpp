/*
 * Reads and writes the settings files: the shared Wexa.ini and one file per named user. Each
 * setting is one line made of a key, "= " and a value. A single key table ties each stored name to
 * a load rule and a value getter, while the layout lists fix which keys each file holds, in which
 * order and with which separator lines. leseDatei filters the table to what a file may set and
 * passes each matching line to its rule through a Lader. laden reads Wexa.ini at start-up,
 * BenutzerEinstellungenLaden resets the per-user state and reads the active user's file, and
 * WriteIni writes Wexa.ini, the user's file when it was read, and Letzter.ini. Files recorded in
 * unlesbareDateien are not overwritten for the rest of the run.
 */
#include "Einstellungen.h"

#include "Formate.h"
#include "Konvertierung.h"
#include "Programm.h"
#include "Textdatei.h"
#include "platform/Dateiersatz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <span>

namespace wexa {

// Separator lines are recognised only by their leading '-', so no key name may start with one.
const QString Einstellungsspeicher::trennAchtung =
    QStringLiteral("--------ACHTUNG! NICHTS ÄNDERN!-------------");
const QString Einstellungsspeicher::trennVerazuzo =
    QStringLiteral("---------------VERAZUZO---------------------");
const QString Einstellungsspeicher::trennUser =
    QStringLiteral("-----------------USER-----------------------");
const QString Einstellungsspeicher::trennEnde =
    QStringLiteral("--------------------------------------------");

namespace {

// Context for one file read. fernbedienungNeuÖffnen collects a request from Fernbedienung_an,
// which leseDatei carries out once after the last line.
struct Lader {
    Programm& p;
    bool proBenutzer;
    bool fernbedienungNeuÖffnen = false;
    // Stored numbers are converted in the program's locale, matching how zahlText writes them.
    double zahl(const QString& v) const { return CDbl(v, p.gebietsschema); }
};

// One row per stored key: its written name, what loading a value does, and
// where writing takes the value from. A row without `laden` is written only.
struct Schlüssel {
    // Written exactly like this, case kept. Reading compares the upper-cased form.
    const char* name;
    // Null for rows that are only written; leseDatei skips those rows when reading.
    std::function<void(Lader&, const QString&)> laden;
    // dateitext takes the written value from here.
    std::function<QString(const Programm&)> wert;
};

// Text shorter than two characters after trimming gives the fallback. Example: " X " becomes
// ersatz, while "Hi" is kept.
QString mindestens2(const QString& v, const QString& ersatz) {
    const QString t = v.trimmed();
    return t.size() < 2 ? ersatz : t;
}

// Shared load rules.
auto text(QString Einstellungen::*feld) {
    // A blank value keeps the current text; otherwise the trimmed value is stored.
    return [feld](Lader& l, const QString& v) {
        if (!v.trimmed().isEmpty()) l.p.einstellungen.*feld = v.trimmed();
    };
}
// Zero, negative or non-numeric values keep the current setting. wandeln brings the number into
// the field's type, for example CByte for Zuneigung.
template <typename T, T (*wandeln)(double)> auto positiv(T Einstellungen::*feld) {
    return [feld](Lader& l, const QString& v) {
        const double n = Val(v);
        if (n > 0) l.p.einstellungen.*feld = wandeln(n);
    };
}
// Scores are written in the locale's format; reading them back with a point-only
// leading number would cut "42,5" to 42 on a German system.
auto positivBruch(float Einstellungen::*feld) {
    // Only locales whose separator is not a point are rewritten. Example with a comma: "42,5"
    // becomes "42.5", which gives 42.5.
    return [feld](Lader& l, const QString& v) {
        QString t = v;
        if (l.p.gebietsschema.decimalPoint() != QLatin1String("."))
            t.replace(l.p.gebietsschema.decimalPoint(), QLatin1String("."));
        const double n = Val(t);
        if (n > 0) l.p.einstellungen.*feld = CSng(n);
    };
}
// Can only switch on; a false word leaves the value set before the read. For user files,
// BenutzerEinstellungenLaden clears these flags first.
auto häkchenWennWahr(bool Menüzustand::*feld) {
    return [feld](Lader& l, const QString& v) {
        if (istWahrWort(v)) l.p.menü.*feld = true;
    };
}
// The check mark is first set against the stored state; the item's action
// then toggles it back and does whatever switching on or off involves.
// Without the action only the check mark takes the stored state.
auto überAktion(bool Menüzustand::*feld, const char* aktion) {
    // Example: stored yes sets the field to false, and the action toggles it to true while
    // switching the feature on. When ausführen reports false, the field is set to true directly.
    return [feld, aktion](Lader& l, const QString& v) {
        const bool an = istWahrWort(v);
        l.p.menü.*feld = !an;
        if (!l.p.aktionen.ausführen(QString::fromUtf8(aktion))) l.p.menü.*feld = an;
    };
}
// A stored yes or no brings the item's action to that state, whatever the
// state before (defaults, the shared file read first, the previous user).
// Other words leave it alone.
auto aufGespeichertenWert(const char* aktion) {
    return [aktion](Lader& l, const QString& v) {
        if (istWahrWort(v))
            l.p.aktionen.setzen(QString::fromUtf8(aktion), true);
        else if (istFalschWort(v))
            l.p.aktionen.setzen(QString::fromUtf8(aktion), false);
    };
}
// Only a stored yes switches the feature on; it is off before every load.
auto einschaltenWennWahr(const char* aktion) {
    return [aktion](Lader& l, const QString& v) {
        if (istWahrWort(v)) l.p.aktionen.setzen(QString::fromUtf8(aktion), true);
    };
}

// Boolean words depend on the locale, and istWahrWort and istFalschWort read them back.
QString b(const Programm& p, bool w) {
    return boolWort(w, p.gebietsschema);
}
// One overload per numeric width, so each field goes through the matching zahlText. Narrow
// integers are cast to qint64 at the call.
QString z(const Programm& p, float w) {
    return zahlText(w, p.gebietsschema);
}
QString z(const Programm& p, double w) {
    return zahlText(w, p.gebietsschema);
}
QString z(const Programm& p, qint64 w) {
    return zahlText(w, p.gebietsschema);
}

// Built once on first use. Its order does not affect the files, because the layout lists decide
// what is written and where.
const std::vector<Schlüssel>& schlüsseltabelle() {
    using E = Einstellungen;
    static const std::vector<Schlüssel> tabelle = {
        {"HauptPfad",
         [](Lader& l, const QString& v) {
             // Taken only when no main path is set yet, and only without control characters, so a
             // path already in place wins.
             if (l.p.hauptPfad.isEmpty() && !v.trimmed().isEmpty() &&
                 !textdatei::hatSteuerzeichen(v.trimmed()))
                 l.p.hauptPfad = v.trimmed();
         },
         [](const Programm& p) { return p.hauptPfad; }},
        {"Leistung", [](Lader& l, const QString& v) { l.p.einstellungen.leistung = CSng(l.zahl(v)); },
         [](const Programm& p) { return z(p, p.einstellungen.leistung); }},
        // Wexa.ini keeps the default user's price while a named user is active.
        {"Preis", [](Lader& l, const QString& v) { l.p.einstellungen.preis = CSng(l.zahl(v)); },
         [](const Programm& p) {
             // This row serves Wexa.ini only. For a user file, dateitext writes Preis itself, and
             // only when the user has their own price.
             return z(p, p.istStandardbenutzer() ? p.einstellungen.preis : p.einstellungen.standardPreis);
         }},
        {"kWh_Gesamt",
         [](Lader& l, const QString& v) { l.p.einstellungen.kwhGesamt = Währung::aus(l.zahl(v)); },
         [](const Programm& p) { return zahlText(p.einstellungen.kwhGesamt, p.gebietsschema); }},
        {"Std_Gesamt", [](Lader& l, const QString& v) { l.p.einstellungen.stdGesamt = CLng(l.zahl(v)); },
         [](const Programm& p) { return z(p, p.einstellungen.stdGesamt); }},
        {"Min_Gesamt", [](Lader& l, const QString& v) { l.p.einstellungen.minGesamt = CInt(l.zahl(v)); },
         [](const Programm& p) { return z(p, qint64(p.einstellungen.minGesamt)); }},
        {"WeckStd",
         [](Lader& l, const QString& v) {
             l.p.einstellungen.weckStd = CInt(l.zahl(v));
             // The box text is built from the number just read, so the two always agree.
             l.p.einstellungen.weckStdBox = zweistellig(l.p.einstellungen.weckStd);
         },
         [](const Programm& p) { return z(p, qint64(p.einstellungen.weckStd)); }},
        {"WeckMin",
         [](Lader& l, const QString& v) {
             l.p.einstellungen.weckMin = CInt(l.zahl(v));
             l.p.einstellungen.weckMinBox = zweistellig(l.p.einstellungen.weckMin);
         },
         [](const Programm& p) { return z(p, qint64(p.einstellungen.weckMin)); }},
        {"Wecker_an",
         [](Lader& l, const QString& v) {
             // Can only switch the alarm on. BenutzerEinstellungenLaden first sets the alarm mode
             // to off and runs WeckDeaktivieren. The written value comes from WeckEinstell.
             if (istWahrWort(v.trimmed())) l.p.aktionen.setzen(QStringLiteral("Wecker_an"), true);
         },
         [](const Programm& p) { return b(p, p.menü.WeckEinstell); }},
        {"WeckTitel",
         [](Lader& l, const QString& v) {
             // The fallback is the default text of a freshly constructed Einstellungen.
             l.p.einstellungen.weckTitel = mindestens2(v, Einstellungen().weckTitel);
         },
         [](const Programm& p) { return p.einstellungen.weckTitel; }},
        {"WeckMeldung",
         [](Lader& l, const QString& v) {
             l.p.einstellungen.weckMeldung = mindestens2(v, Einstellungen().weckMeldung);
         },
         [](const Programm& p) { return p.einstellungen.weckMeldung; }},
        {"WeckerQMT", einschaltenWennWahr("VorQMT"), [](const Programm& p) { return b(p, p.menü.VorQMT); }},
        {"QuoteNr",
         [](Lader& l, const QString& v) {
             // Taken only while the number is still 0, so a number already set is not replaced by
             // the file.
             if (l.p.einstellungen.quoteNr == 0) l.p.einstellungen.quoteNr = CInt(l.zahl(v));
         },
         [](const Programm& p) { return z(p, qint64(p.einstellungen.quoteNr)); }},
        {"QuoteAn", [](Lader& l, const QString& v) { l.p.menü.QuoteAn = istWahrWort(v.trimmed()); },
         [](const Programm& p) { return b(p, p.menü.QuoteAn); }},
        {"IntelliWexa_an", häkchenWennWahr(&Menüzustand::IntelliWexa),
         [](const Programm& p) { return b(p, p.menü.IntelliWexa); }},
        {"Meldungen_an",
         [](Lader& l, const QString& v) {
             if (istFalschWort(v)) {
                 l.p.meldungenAn = false;
                 l.p.menü.MeldungenAnz = false;
             }
         },
         [](const Programm& p) { return b(p, p.meldungenAn); }},
        {"UpdateMeldung_an", nullptr, [](const Programm& p) { return b(p, p.menü.UpdateMeldungAnzAktiv); }},
        {"AnimiertesIcon", überAktion(&Menüzustand::mnAnimiertesIcon, "mnAnimiertesIcon"),
         [](const Programm& p) { return b(p, p.menü.mnAnimiertesIcon); }},
        {"MultiKopEinf", häkchenWennWahr(&Menüzustand::MultiKopieren),
         [](const Programm& p) { return b(p, p.menü.MultiKopieren); }},
        {"CPU_Last_an", einschaltenWennWahr("CPU_Last_an"),
         [](const Programm& p) { return b(p, p.einstellungen.cpuLastAn); }},
        {"Letzte_Tasten", aufGespeichertenWert("LetzteTasten"),
         [](const Programm& p) { return b(p, p.menü.LetzteTasten); }},
        {"Im_Taskmanager",
         [](Lader& l, const QString& v) {
             // Only a false word hides the program. Any other stored word gives the title with the
             // revision number.
             if (istFalschWort(v)) {
                 l.p.menü.WexaTaskman = false;
                 l.p.menü.formTitel.clear();
             } else {
                 l.p.menü.formTitel = QStringLiteral("Wexa ") + QString::number(Version::revision());
             }
         },
         [](const Programm& p) { return b(p, p.menü.WexaTaskman); }},
        {"Res_sparen_akt", überAktion(&Menüzustand::ResSparen, "ResSparen"),
         [](const Programm& p) { return b(p, p.menü.ResSparen); }},
        {"AlleMenüpunkte", aufGespeichertenWert("AlleMenüpunkte"),
         [](const Programm& p) { return b(p, p.menü.AlleMenüpunkte); }},
        {"Zuneigung", positiv<quint8, CByte>(&E::zuneigung),
         [](const Programm& p) { return z(p, qint64(p.einstellungen.zuneigung)); }},
        {"Datenport(LPT)", positiv<qint16, CInt>(&E::datenport),
         [](const Programm& p) { return z(p, qint64(p.einstellungen.datenport)); }},
        {"LPT_an", häkchenWennWahr(&Menüzustand::LPT_an),
         [](const Programm& p) { return b(p, p.menü.LPT_an); }},
        {"Cd_Hintergrund", positiv<qint32, CLng>(&E::cdHintergrund),
         [](const Programm& p) { return z(p, qint64(p.einstellungen.cdHintergrund)); }},
        {"Cd_Schrift", positiv<qint32, CLng>(&E::cdSchrift),
         [](const Programm& p) { return z(p, qint64(p.einstellungen.cdSchrift)); }},
        {"Cd_Schatten", positiv<qint32, CLng>(&E::cdSchatten),
         [](const Programm& p) { return z(p, qint64(p.einstellungen.cdSchatten)); }},
        {"Cd_Position", text(&E::cdPosition), [](const Programm& p) { return p.einstellungen.cdPosition; }},
        {"Umrechner",
         [](Lader& l, const QString& v) {
             // Values shorter than five characters after trimming keep the current converter
             // setting.
             if (v.trimmed().size() >= 5) l.p.einstellungen.umrechner = v.trimmed();
         },
         [](const Programm& p) { return p.einstellungen.umrechner; }},
        // Written as a boolean word; "1" is still accepted from older files.
        {"Fernbedienung_an",
         [](Lader& l, const QString& v) {
             const QString t = v.trimmed();
             // Any value other than "1" or a true word switches the remote off.
             l.p.einstellungen.fernbedienungAn = t == QLatin1String("1") || istWahrWort(t);
             // Only while a user file is read: the remote is loaded at once, and reopening waits
             // until the file's remaining remote keys, such as the codes, have been read.
             if (l.proBenutzer && l.p.einstellungen.fernbedienungAn) {
                 l.p.aktionen.ausführen(QStringLiteral("FernbedienungLaden"));
                 l.fernbedienungNeuÖffnen = true;
             }
         },
         [](const Programm& p) { return b(p, p.einstellungen.fernbedienungAn); }},
        {"Fernbedienung_Codes", text(&E::fernbedienungCodes),
         [](const Programm& p) { return p.einstellungen.fernbedienungCodes; }},
        {"Fernbedienung_CustomPfad", text(&E::fernbedienungCustomPfad),
         [](const Programm& p) { return p.einstellungen.fernbedienungCustomPfad; }},
        {"Fernbedienung_CustomTaste", text(&E::fernbedienungCustomTaste),
         [](const Programm& p) { return p.einstellungen.fernbedienungCustomTaste; }},
        {"MP_TopPunkte", positivBruch(&E::mpTopPunkte),
         [](const Programm& p) { return z(p, p.einstellungen.mpTopPunkte); }},
        {"MP_TopPunkteHalter", text(&E::mpTopPunkteHalter),
         [](const Programm& p) { return p.einstellungen.mpTopPunkteHalter; }},
        {"MP_PaddelSpeed", positiv<qint16, CInt>(&E::mpPaddelSpeed),
         [](const Programm& p) { return z(p, qint64(p.einstellungen.mpPaddelSpeed)); }},
        {"MP_BallSpeed", positiv<qint16, CInt>(&E::mpBallSpeed),
         [](const Programm& p) { return z(p, qint64(p.einstellungen.mpBallSpeed)); }},
        {"MP_BallGröße", positiv<qint16, CInt>(&E::mpBallGröße),
         [](const Programm& p) { return z(p, qint64(p.einstellungen.mpBallGröße)); }},
        {"MP_TopPunkteVomBenutzer", positivBruch(&E::mpTopPunkteVomBenutzer),
         [](const Programm& p) { return z(p, p.einstellungen.mpTopPunkteVomBenutzer); }},
        {"Benutzer", nullptr, [](const Programm& p) { return p.aktuellerBenutzer; }},
        {"WinAnmeldeName", nullptr, [](const Programm& p) { return p.windowsBenutzer; }},
        {"ComputerName", nullptr, [](const Programm& p) { return p.plattform.system.ComputerName(); }},
    };
    return tabelle;
}

// Linear search by exact, case-sensitive name; nullptr when no row has that name. dateitext
// dereferences the result, so every non-separator layout entry needs a row here.
const Schlüssel* finde(const QString& name) {
    for (const Schlüssel& s : schlüsseltabelle())
        if (QString::fromUtf8(s.name) == name) return &s;
    return nullptr;
}

// The layout of each file: key names and separator lines, in writing order.
const QStringList& wexaIniAufbau() {
    // Besides fixing the written order, this list decides which rows Wexa.ini may set when read.
    static const QStringList aufbau = {
        QStringLiteral("HauptPfad"),
        QStringLiteral("Leistung"),
        QStringLiteral("Preis"),
        QStringLiteral("kWh_Gesamt"),
        QStringLiteral("Std_Gesamt"),
        QStringLiteral("Min_Gesamt"),
        QStringLiteral("WeckStd"),
        QStringLiteral("WeckMin"),
        QStringLiteral("Wecker_an"),
        QStringLiteral("WeckTitel"),
        QStringLiteral("WeckMeldung"),
        QStringLiteral("WeckerQMT"),
        QStringLiteral("QuoteNr"),
        QStringLiteral("QuoteAn"),
        QStringLiteral("IntelliWexa_an"),
        QStringLiteral("Meldungen_an"),
        QStringLiteral("UpdateMeldung_an"),
        QStringLiteral("AnimiertesIcon"),
        QStringLiteral("MultiKopEinf"),
        QStringLiteral("CPU_Last_an"),
        QStringLiteral("Letzte_Tasten"),
        QStringLiteral("Im_Taskmanager"),
        QStringLiteral("Res_sparen_akt"),
        QStringLiteral("AlleMenüpunkte"),
        QStringLiteral("Zuneigung"),
        QStringLiteral("Datenport(LPT)"),
        QStringLiteral("LPT_an"),
        Einstellungsspeicher::trennAchtung,
        QStringLiteral("Cd_Hintergrund"),
        QStringLiteral("Cd_Schrift"),
        QStringLiteral("Cd_Schatten"),
        QStringLiteral("Cd_Position"),
        QStringLiteral("Umrechner"),
        QStringLiteral("Fernbedienung_an"),
        QStringLiteral("Fernbedienung_Codes"),
        QStringLiteral("Fernbedienung_CustomPfad"),
        QStringLiteral("Fernbedienung_CustomTaste"),
        Einstellungsspeicher::trennVerazuzo,
        QStringLiteral("MP_TopPunkte"),
        QStringLiteral("MP_TopPunkteHalter"),
        QStringLiteral("MP_PaddelSpeed"),
        QStringLiteral("MP_BallSpeed"),
        QStringLiteral("MP_BallGröße"),
        Einstellungsspeicher::trennUser,
        QStringLiteral("Benutzer"),
        QStringLiteral("WinAnmeldeName"),
        QStringLiteral("ComputerName"),
        Einstellungsspeicher::trennEnde,
    };
    return aufbau;
}

const QStringList& benutzerAufbau() {
    // Preis is handled apart by dateitext and is left out of benutzerSchlüssel, because it appears
    // only for a user with a price of their own.
    static const QStringList aufbau = {
        QStringLiteral("Benutzer"),
        QStringLiteral("WinAnmeldeName"),
        QStringLiteral("ComputerName"),
        QStringLiteral("Preis"), // only when the user has a price of their own
        QStringLiteral("WeckStd"),
        QStringLiteral("WeckMin"),
        QStringLiteral("Wecker_an"),
        QStringLiteral("WeckTitel"),
        QStringLiteral("WeckMeldung"),
        QStringLiteral("WeckerQMT"),
        QStringLiteral("IntelliWexa_an"),
        QStringLiteral("Meldungen_an"),
        QStringLiteral("CPU_Last_an"),
        QStringLiteral("Letzte_Tasten"),
        QStringLiteral("AlleMenüpunkte"),
        QStringLiteral("MultiKopEinf"),
        QStringLiteral("Zuneigung"),
        QStringLiteral("LPT_an"),
        QStringLiteral("AnimiertesIcon"),
        Einstellungsspeicher::trennAchtung,
        QStringLiteral("Cd_Hintergrund"),
        QStringLiteral("Cd_Schrift"),
        QStringLiteral("Cd_Schatten"),
        QStringLiteral("Umrechner"),
        QStringLiteral("Fernbedienung_an"),
        Einstellungsspeicher::trennVerazuzo,
        QStringLiteral("MP_TopPunkteVomBenutzer"),
        QStringLiteral("MP_PaddelSpeed"),
        QStringLiteral("MP_BallSpeed"),
        QStringLiteral("MP_BallGröße"),
        Einstellungsspeicher::trennEnde,
    };
    return aufbau;
}

// Keys a user's own file may set (some of them are never written there).
const QStringList& benutzerLesbar() {
    // Upper-case, because zerlege upper-cases keys before they are compared. Some entries, such as
    // CD_POSITION and the remote codes, are read when present although dateitext never writes them
    // to a user file.
    static const QStringList keys = {
        QStringLiteral("PREIS"),
        QStringLiteral("WECKSTD"),
        QStringLiteral("WECKMIN"),
        QStringLiteral("WECKER_AN"),
        QStringLiteral("WECKTITEL"),
        QStringLiteral("WECKMELDUNG"),
        QStringLiteral("WECKERQMT"),
        QStringLiteral("INTELLIWEXA_AN"),
        QStringLiteral("MELDUNGEN_AN"),
        QStringLiteral("CPU_LAST_AN"),
        QStringLiteral("LETZTE_TASTEN"),
        QStringLiteral("ALLEMENÜPUNKTE"),
        QStringLiteral("MULTIKOPEINF"),
        QStringLiteral("ZUNEIGUNG"),
        QStringLiteral("CD_HINTERGRUND"),
        QStringLiteral("CD_SCHRIFT"),
        QStringLiteral("CD_SCHATTEN"),
        QStringLiteral("CD_POSITION"),
        QStringLiteral("UMRECHNER"),
        QStringLiteral("LPT_AN"),
        QStringLiteral("ANIMIERTESICON"),
        QStringLiteral("FERNBEDIENUNG_AN"),
        QStringLiteral("FERNBEDIENUNG_CODES"),
        QStringLiteral("FERNBEDIENUNG_CUSTOMPFAD"),
        QStringLiteral("FERNBEDIENUNG_CUSTOMTASTE"),
        QStringLiteral("MP_TOPPUNKTEVOMBENUTZER"),
        QStringLiteral("MP_PADDELSPEED"),
        QStringLiteral("MP_BALLSPEED"),
        QStringLiteral("MP_BALLGRÖßE"),
    };
    return keys;
}

bool istTrennzeile(const QString& eintrag) {
    return eintrag.startsWith(QLatin1Char('-'));
}

// A value must stay on its own line.
QString einzeilig(QString wert) {
    // Example: "A\r\nB" becomes "AB". A line break kept in a value would split the line, and the
    // rest would be read as a separate line.
    wert.remove(QLatin1Char('\r'));
    wert.remove(QLatin1Char('\n'));
    return wert;
}

// Each layout entry becomes a separator line or "Name= value". Lines are joined with CRLF but get
// none at the end; callers add a footer and the final line break.
QString dateitext(const Programm& p, const QStringList& aufbau, bool proBenutzer) {
    QStringList zeilen;
    for (const QString& eintrag : aufbau) {
        if (istTrennzeile(eintrag)) {
            zeilen << eintrag;
            continue;
        }
        // A user file gets Preis from einstellungen.preis, and only while preisVomBenutzer is set.
        if (proBenutzer && eintrag == QLatin1String("Preis")) {
            if (p.einstellungen.preisVomBenutzer)
                zeilen << eintrag + QStringLiteral("= ") + z(p, p.einstellungen.preis);
            continue;
        }
        const Schlüssel* s = finde(eintrag);
        zeilen << eintrag + QStringLiteral("= ") + einzeilig(s->wert(p));
    }
    return zeilen.join(QStringLiteral("\r\n"));
}

// Key and value of a setting line; false for lines without "= ".
bool zerlege(const QString& zeile, QString& schlüssel, QString& wert) {
    // Splits at the first "= ". The key is trimmed and upper-cased; the value starts right after
    // those two characters and is not trimmed. Example: "weckStd = 7" gives WECKSTD and "7".
    // Separator and footer lines contain no "= " and are skipped.
    const qsizetype pos = zeile.indexOf(QLatin1String("= "));
    if (pos < 0) return false;
    schlüssel = großschreiben(zeile.left(pos).trimmed());
    wert = zeile.mid(pos + 2);
    return true;
}

} // namespace

QStringList Einstellungsspeicher::wexaIniSchlüssel() {
    QStringList s;
    for (const QString& e : wexaIniAufbau())
        if (!istTrennzeile(e)) s << e;
    return s;
}

QStringList Einstellungsspeicher::benutzerSchlüssel() {
    QStringList s;
    for (const QString& e : benutzerAufbau())
        if (!istTrennzeile(e) && e != QLatin1String("Preis")) s << e;
    return s;
}

// A user file may set the keys in benutzerLesbar, and Wexa.ini those in its layout. Any
// LaufzeitFehler raised while reading goes to the caller, and the lines after it are not read.
void Einstellungsspeicher::leseDatei(const QString& pfad, bool proBenutzer, QSet<QString>* gelesen) {
    // Upper-cased name → row, for the keys this file may set.
    QList<QPair<QString, const Schlüssel*>> lesbar;
    for (const Schlüssel& s : schlüsseltabelle()) {
        if (!s.laden) continue;
        const QString gross = großschreiben(QString::fromUtf8(s.name));
        const bool erlaubt = proBenutzer ? benutzerLesbar().contains(gross)
                                         : wexaIniAufbau().contains(QString::fromUtf8(s.name));
        if (erlaubt) lesbar.append({gross, &s});
    }
    Lader lader{m_p, proBenutzer};
    // Off before a user file is read, so a user whose file lacks the key has no remote.
    if (proBenutzer) m_p.einstellungen.fernbedienungAn = false;
    textdatei::jedeZeile(pfad, [&](const QString& zeile) {
        QString schlüssel, wert;
        if (!zerlege(zeile, schlüssel, wert)) return true;
        // A key that appears twice in the file is passed to its rule each time.
        for (const auto& [name, s] : lesbar) {
            if (name == schlüssel) {
                // Recorded even when the rule ignores the value, so gelesen means the key was
                // present.
                if (gelesen) gelesen->insert(name);
                s->laden(lader, wert);
                break;
            }
        }
        return true;
    });
    // Runs once after the last line, using every remote setting the file held.
    if (lader.fernbedienungNeuÖffnen) m_p.aktionen.ausführen(QStringLiteral("FernbedienungNeuÖffnen"));
}

// Returns false when the file opens. Otherwise the path is recorded once in unlesbareDateien,
// which keeps WriteIni from replacing that file, and the error is logged and shown.
bool Einstellungsspeicher::unlesbar(const QString& pfad, const QString& name) {
    QFile f(pfad);
    if (f.open(QIODevice::ReadOnly)) return false;
    if (!m_p.unlesbareDateien.contains(pfad)) m_p.unlesbareDateien << pfad;
    m_p.FehlerLog(75, f.errorString(), name + QStringLiteral(" lesen"));
    m_p.plattform.dialoge.MsgBox(
        name +
            QStringLiteral(" ist vorhanden, kann aber nicht gelesen werden (evtl. keine Zugriffsrechte).\r"
                           "Die Einstellungen daraus werden nicht geladen, und ") +
            name + QStringLiteral(" wird bis zum Ende von Wexa nicht überschrieben."),
        plattform::vbCritical, QStringLiteral("Fatal Error"));
    return true;
}

// Copies the whole file to the same path plus ".bak". Returns false with an error text when
// reading or writing fails.
bool Einstellungsspeicher::sichern(const QString& pfad, QString* fehler) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        if (fehler) *fehler = f.errorString();
        return false;
    }
    return plattform::dateiErsetzen(pfad + QStringLiteral(".bak"), f.readAll(), fehler);
}

// Runs the Res_sparen_akt rule with the locale's false word, which drives the mode to off through
// its action.
void Einstellungsspeicher::fehlendeStandardwerte(const QSet<QString>& gelesen) {
    // The menu shows the resource-saving mode checked by design, and a checked
    // mode suppresses every notification: a new user would never be greeted.
    if (!gelesen.contains(QStringLiteral("RES_SPAREN_AKT"))) {
        Lader lader{m_p, false};
        finde(QStringLiteral("Res_sparen_akt"))->laden(lader, boolWort(false, m_p.gebietsschema));
    }
}

bool Einstellungsspeicher::laden() {
    const QString pfad = m_p.wexaIni();
    // A missing Wexa.ini is created empty and logged, so the read below finds a file.
    if (!QFile::exists(pfad)) {
        textdatei::leerAnlegen(pfad);
        m_p.FehlerLog(0, {}, QStringLiteral("Wexa.ini laden, Wexa.ini gibts nich"));
    }
    // Unreadable: nothing is loaded, and the defaults stay in place.
    if (unlesbar(pfad, QStringLiteral("Wexa.ini"))) return false;
    QSet<QString> gelesen;
    try {
        leseDatei(pfad, false, &gelesen);
        fehlendeStandardwerte(gelesen);
        // The price just read belongs to the default user and becomes standardPreis.
        m_p.einstellungen.standardPreis = m_p.einstellungen.preis;
        return true;
    } catch (const LaufzeitFehler& e) {
        // The keys after the bad line keep their defaults.
        fehlendeStandardwerte(gelesen);
        m_p.einstellungen.standardPreis = m_p.einstellungen.preis;
        // The rewrite keeps only what was read before the bad line: the
        // previous file goes to Wexa.ini.bak first, so the rest can be found
        // again. Without that copy the file is left as it is for this run.
        QString sicherung;
        const bool gesichert = sichern(pfad, &sicherung);
        if (gesichert) {
            // Rewrites Wexa.ini from memory, that is, the values read before the bad line plus
            // defaults.
            WriteIni();
        } else {
            m_p.FehlerLog(75, sicherung, QStringLiteral("Wexa.ini.bak schreiben"));
            if (!m_p.unlesbareDateien.contains(pfad)) m_p.unlesbareDateien << pfad;
        }
        m_p.FehlerLog(e.nummer(), e.beschreibung(), QStringLiteral("IniFehler"));
        const QString anfang = QStringLiteral(
            "Wexa.ini nicht gefunden oder fehlerhaft (Benutzereingriff).\rKonfigurationseinstellungen "
            "nicht geladen");
        m_p.plattform.dialoge.MsgBox(
            gesichert
                ? anfang + QStringLiteral(", Wexa.ini wird mit Standardwerten erstellt...\rDie bisherige "
                                          "Datei wurde als Wexa.ini.bak gesichert.")
                : anfang + QStringLiteral(". Wexa.ini.bak kann nicht angelegt werden: Wexa.ini bleibt "
                                          "unverändert und wird bis zum Ende von Wexa nicht überschrieben."),
            plattform::vbCritical, QStringLiteral("Fatal Error"));
        return false;
    }
}

// Rules that can only switch on need every affected flag cleared first. Otherwise the previous
// user's state would survive a file that lacks the key.
void Einstellungsspeicher::BenutzerEinstellungenLaden() {
    auto& e = m_p.einstellungen;
    e.benutzerwerteZurücksetzen();
    m_p.menü.MultiKopieren = false;
    m_p.menü.AlleMenüpunkte = false;
    m_p.menü.LPT_an = false;
    m_p.menü.mnAnimiertesIcon = false;
    m_p.menü.IntelliWexa = false;
    // The load only ever switches notifications off; without this a user
    // who wants them would inherit the previous user's "off".
    m_p.meldungenAn = true;
    m_p.menü.MeldungenAnz = true;
    m_p.menü.weckmodusSetzen(Menüzustand::Weckmodus::Aus);
    m_p.aktionen.ausführen(QStringLiteral("WeckDeaktivieren"));

    e.preisVomBenutzer = false;

    const bool standard = m_p.istStandardbenutzer();
    // The default user reads Wexa.ini again, this time with the user-file rules.
    const QString pfad = standard ? m_p.wexaIni() : m_p.benutzerIni(m_p.aktuellerBenutzer);
    if (!QFile::exists(pfad)) {
        m_p.FehlerLog(0, {}, QStringLiteral("BenutzerEinstellungenLaden"));
        // A named user without a file is treated as read, so WriteIni creates the file from the
        // reset values.
        if (!standard) m_p.benutzerdateiGelesen = m_p.aktuellerBenutzer;
        WriteIni();
        return;
    }
    // Returns with the reset values. benutzerdateiGelesen is not updated and the path is recorded
    // in unlesbareDateien, so that file is not overwritten.
    if (unlesbar(pfad, QFileInfo(pfad).fileName())) return;
    QSet<QString> gelesen;
    const auto gelesenÜbernehmen = [&] {
        if (standard) {
            e.standardPreis = e.preis;
        } else {
            m_p.benutzerdateiGelesen = m_p.aktuellerBenutzer;
            // preisVomBenutzer is true only when the file had a Preis line. Later writes keep the
            // line only in that case.
            e.preisVomBenutzer = gelesen.contains(QStringLiteral("PREIS"));
        }
    };
    try {
        leseDatei(pfad, true, &gelesen);
        gelesenÜbernehmen();
    } catch (const LaufzeitFehler& fehler) {
        gelesenÜbernehmen();
        m_p.FehlerLog(fehler.nummer(), fehler.beschreibung(), QStringLiteral("BenutzerEinstellungenLaden"));
        // The rewrite keeps only what was read before the bad line; the file
        // as it was goes to <name>.bak first. Without that copy it is left
        // alone for this run.
        QString sicherung;
        if (!sichern(pfad, &sicherung)) {
            m_p.FehlerLog(75, sicherung, QFileInfo(pfad).fileName() + QStringLiteral(".bak schreiben"));
            if (!m_p.unlesbareDateien.contains(pfad)) m_p.unlesbareDateien << pfad;
        }
        // Runs even when the backup failed. The user file is then in unlesbareDateien and stays
        // untouched, but Wexa.ini and Letzter.ini are still written.
        WriteIni();
    }
}

QString Einstellungsspeicher::wexaIniText() const {
    // The footer lines contain no "= ", so a later read skips them.
    return dateitext(m_p, wexaIniAufbau(), false) + QStringLiteral("\r\nWexa gestartet am ") +
           m_p.start.startdatumText + QLatin1Char(' ') + m_p.start.startzeitText +
           QStringLiteral("\r\nGeändert am ") + m_p.datum() + QLatin1Char(' ') + m_p.zeit();
}

QString Einstellungsspeicher::benutzerIniText() const {
    return dateitext(m_p, benutzerAufbau(), true) + QStringLiteral("\r\nWexa läuft seit ") +
           m_p.start.startdatumText + QLatin1Char(' ') + m_p.start.startzeitText +
           QStringLiteral("\r\nGeändert am ") + m_p.datum() + QLatin1Char(' ') + m_p.zeit();
}

// When a run-share callback is set, it is applied to the totals only for the text. The previous
// totals are then put back, so repeated writes do not add the share twice.
QString Einstellungsspeicher::mitLaufanteil() const {
    if (!m_p.laufanteil) return wexaIniText();
    auto& e = m_p.einstellungen;
    const Währung kwh = e.kwhGesamt;
    const double std = e.stdGesamt;
    const qint16 min = e.minGesamt;
    m_p.laufanteil(e);
    const QString text = wexaIniText();
    e.kwhGesamt = kwh;
    e.stdGesamt = std;
    e.minGesamt = min;
    return text;
}

void Einstellungsspeicher::WriteIni() {
    auto& e = m_p.einstellungen;
    // Empty alarm texts get defaults before either file is written, so both files carry them.
    if (e.weckTitel.isEmpty()) e.weckTitel = QStringLiteral("PAUSE!!");
    if (e.weckMeldung.isEmpty()) e.weckMeldung = QStringLiteral("Guck mal auf die Uhr!");

    QString fehler;
    if (m_p.unlesbareDateien.contains(m_p.wexaIni())) {
        // The user was told at start-up; the file keeps what it holds.
    } else if (!textdatei::ersetzen(m_p.wexaIni(), mitLaufanteil() + QStringLiteral("\r\n"), &fehler)) {
        m_p.FehlerLog(75, fehler, QStringLiteral("WriteIni"));
        m_p.plattform.dialoge.MsgBox(textdatei::schreibfehlerMeldung({QStringLiteral("Wexa.ini")}),
                                     plattform::vbCritical, QStringLiteral("Fatal Error"));
        QDir().mkpath(m_p.geloggtOrdner());
        m_p.Warten(50);
    }

    // The chat transcript is appended to <user>.txt and cleared only when the append succeeds, so
    // a failed append is tried again on the next write.
    if (!m_p.chatbotProtokoll.isEmpty()) {
        const QString ziel =
            m_p.geloggtOrdner() + QLatin1Char('/') + m_p.aktuellerBenutzer + QStringLiteral(".txt");
        if (textdatei::anhängenRoh(ziel, m_p.chatbotProtokoll)) m_p.chatbotProtokoll.clear();
    }

    // The user's own file and Letzter.ini are reported together, so a full
    // disk costs one box more, not one per file.
    QStringList nichtGeschrieben;

    // While a named user is active the default user's price stays in Wexa.ini.
    if (m_p.istStandardbenutzer()) e.standardPreis = e.preis;

    // Only a file that was read is replaced: before that its values are not
    // in memory, and writing would put defaults in their place.
    if (!m_p.istStandardbenutzer() && m_p.benutzerdateiGelesen == m_p.aktuellerBenutzer &&
        !m_p.unlesbareDateien.contains(m_p.benutzerIni(m_p.aktuellerBenutzer))) {
        // A user's settings must not be dropped just because the folder is new.
        QDir().mkpath(m_p.geloggtOrdner());
        if (!textdatei::ersetzen(m_p.benutzerIni(m_p.aktuellerBenutzer),
                                 benutzerIniText() + QStringLiteral("\r\n"), &fehler)) {
            m_p.FehlerLog(75, fehler, QStringLiteral("WriteIni"));
            nichtGeschrieben << m_p.aktuellerBenutzer + QStringLiteral(".ini");
        }
    }

    m_p.Warten(100);
    // Letzter.ini holds only the active user's name and is written on every call.
    if (!textdatei::ersetzen(m_p.letzterIni(), m_p.aktuellerBenutzer + QStringLiteral("\r\n"), &fehler)) {
        m_p.FehlerLog(75, fehler, QStringLiteral("WriteIni"));
        nichtGeschrieben << QStringLiteral("Letzter.ini");
    }
    // One box names every file that failed in this call.
    if (!nichtGeschrieben.isEmpty())
        m_p.plattform.dialoge.MsgBox(textdatei::schreibfehlerMeldung(nichtGeschrieben), plattform::vbCritical,
                                     QStringLiteral("Fatal Error"));
}

} // namespace wexa
