/*
 * Builds the tray pop-up from a static design table and keeps every action, submenu and design
 * caption under its design name. The constructor walks the table once; each entry is looked up by
 * its parent's name, so a parent has to come before its children. After that, abgleichen copies
 * check marks, captions and visibility from the program state into the menu, and anbinden routes
 * each click on a plain item to the action of the same name and then calls abgleichen again. The
 * menu keeps only what it shows; the program state remains the source of the values.
 */
#include "Menuebaum.h"

#include "core/Programm.h"

#include <QAction>
#include <QMenu>

namespace wexa::shell {

namespace {

// Punkt is a clickable item, Menü opens a submenu, and Strich is a separator.
enum class Art { Punkt, Menü, Strich };

struct Eintrag {
    // Has to name an entry of kind Menü that appears earlier in `baum`, or the constructor's
    // lookup finds no menu.
    const char* eltern; // "" = the top level
    const char* name;
    const char* text;
    Art art = Art::Punkt;
    // `gesetzt` is applied only to Punkt entries, and it shows only when `abhakbar` is true as
    // well.
    bool abhakbar = false;
    bool gesetzt = false;
};

// The tree as designed, in order.
const Eintrag baum[] = {
    {"", "Zeitfunktionen", "Zeitfunktionen", Art::Menü},
    {"Zeitfunktionen", "Countdown", "Countdown"},
    {"Zeitfunktionen", "Stoppuhr", "Stoppuhr"},
    {"Zeitfunktionen", "Wecker", "Wecker", Art::Menü},
    {"Wecker", "WeckDeaktivieren", "Wecker deaktiviert", Art::Punkt, true, true},
    {"Wecker", "WeckEinstell", "Benutzerdefiniert", Art::Punkt, true},
    {"Wecker", "VorQMT", "Voreinstellung: QMT", Art::Punkt, true},
    {"Wecker", "WeckZeiten", "Hilfe: Weckzeiten Voreinstellungen"},
    {"", "Umrechner", "Umrechner", Art::Menü},
    {"Umrechner", "EUmrechner", "Einheiten-Umrechner Deluxe", Art::Punkt, true},
    {"Umrechner", "PrimV2", "Primzahlberechnung", Art::Punkt, true},
    {"Umrechner", "SpeedoMeter", "Durchschnittsgeschwindigkeit"},
    {"Umrechner", "SpritVerbrauch", "Spritverbrauch auf 100km"},
    {"Umrechner", "BMI_Errechnen", "BMI-errechnen"},
    {"Umrechner", "Strich5", "", Art::Strich},
    {"Umrechner", "Sek2Min", "Sekunden -> h:min:s"},
    {"Umrechner", "Zeit2Min", "Zeitraum -> Minuten"},
    {"Umrechner", "Tagnummer", "Datum -> Tagnummer"},
    {"Umrechner", "Tag2Datum", "Tagnummer -> Datum"},
    {"Umrechner", "Datum2KW", "Datum -> Kalenderwoche"},
    {"Umrechner", "KW2Datum", "Kalenderwoche -> Datum"},
    {"", "UnterSonder", "Sonderfunktionen", Art::Menü},
    {"UnterSonder", "IntelliWexa", "Intelli-Wexa®", Art::Punkt, true},
    {"UnterSonder", "FernbedienFensterAnz", "FernbedienBar", Art::Punkt, true},
    {"UnterSonder", "MultiKopieren", "Multiples kopieren und einfügen", Art::Punkt, true},
    {"UnterSonder", "VeraZuzoAkt", "VeraZuzo", Art::Punkt, true},
    {"UnterSonder", "DazaraAkt", "Dazara (!)", Art::Punkt, true},
    {"UnterSonder", "netsend", "Chatten über 'net send'"},
    {"UnterSonder", "Haleluja", "Hippie-Simulator (Screensaver)", Art::Punkt, true},
    {"UnterSonder", "CPU_Last_Anz", "CPU-Auslastung anzeigen", Art::Punkt, true},
    {"UnterSonder", "CPU_Daten", "CPU-Infos anzeigen"},
    {"UnterSonder", "ShowAblage", "Inhalt der Zwischenablage anzeigen"},
    {"UnterSonder", "openCD", "Alle CD/DVD-Laufwerke auswerfen"},
    {"", "UnterProgrammier", "Programmierfunktionen", Art::Menü},
    {"UnterProgrammier", "ASCII_Code", "ASCII-Code der letzten Taste: unbek."},
    {"UnterProgrammier", "Zeichen_ASCII", "Zeichen -> ASCII-Code anzeigen"},
    {"UnterProgrammier", "ASCII_Zeichen", "ASCII-Code -> Zeichen anzeigen"},
    {"UnterProgrammier", "LPTSteuer", "LPT-Steuerung öffnen", Art::Punkt, true},
    {"UnterProgrammier", "Generator", "Signalgenerator öffnen", Art::Punkt, true},
    {"", "UnterWindows", "Windowsfunktionen", Art::Menü},
    {"UnterWindows", "Screensvr", "Bildschirmschoner starten"},
    {"UnterWindows", "Rechner", "Taschenrechner öffnen"},
    {"UnterWindows", "Taskman", "Taskmanager öffnen"},
    {"UnterWindows", "User", "Aktuellen Benutzer (unbek.)  abmelden"},
    {"UnterWindows", "Ausschalt", "PC herunterfahren"},
    {"", "Strich1", "", Art::Strich},
    {"", "BenutzersteuerungAnz", "Benutzersteuerung"},
    {"", "Einstellungen", "Einstellungen", Art::Menü},
    {"Einstellungen", "AlleMenüpunkte", "Zeige alle Menüpunkte", Art::Punkt, true, true},
    {"Einstellungen", "Watt", "Leistung: unbek."},
    {"Einstellungen", "PreisH", "Preis/kWh: unbek."},
    {"Einstellungen", "Autostart", "Programm autom. starten", Art::Punkt, true},
    {"Einstellungen", "QuoteAn", "Quote beim Start anzeigen", Art::Punkt, true},
    {"Einstellungen", "WexaTaskman", "Wexa im Taskmanager anzeigen", Art::Punkt, true, true},
    {"Einstellungen", "MeldungenAnz", "Meldungsfenster anzeigen", Art::Punkt, true, true},
    {"Einstellungen", "LPT_an", "LPT-Ansteuerung aktivieren", Art::Punkt, true},
    {"Einstellungen", "mnAnimiertesIcon", "Animiertes Traysymbol aktivieren", Art::Punkt, true},
    {"Einstellungen", "ResSparen", "Ressourcen sparen aktivieren", Art::Punkt, true, true},
    {"Einstellungen", "UnterUpdate", "Update", Art::Menü},
    {"UnterUpdate", "VerInfo", "Versionsinfo"},
    {"UnterUpdate", "UpdateStarten", "Update starten"},
    {"UnterUpdate", "UpdateOrdner", "Updateordner öffnen"},
    {"UnterUpdate", "UpdateMeldungAnz", "Neu in dieser Version"},
    {"UnterUpdate", "HPändern", "Hostpfad für Update ändern"},
    {"Einstellungen", "OpenIni", "Konfigurationsdatei öffnen"},
    {"Einstellungen", "OpenLogger", "Logbuchdatei öffnen"},
    {"", "Strich4", "", Art::Strich},
    {"", "WersBraucht", "Wer-es-braucht-Statistiken", Art::Menü},
    {"WersBraucht", "TastenzahlAnz", "Bis jetzt gedrückte Tasten: unbek."},
    {"WersBraucht", "LetzteTasten", "Zuletzt gedrückte Tasten: (keine)", Art::Punkt, true, true},
    {"WersBraucht", "WexazahlAnz", "Benutzungen von Wexa Heute: unbek."},
    {"WersBraucht", "mnCPU_Durchschnitt", "Durchschittliche CPU-Last: unbek."},
    {"WersBraucht", "mnInternetVerbindung", "Internetverbindung: unbek."},
    {"", "UnterZeit", "Zeitstatistiken", Art::Menü},
    {"UnterZeit", "GlobLaufzeit", "Windows Laufzeit: unbek."},
    {"UnterZeit", "ProgLaufzeit", "Programm Laufzeit: unbek."},
    {"UnterZeit", "GesGlobLaufzeit", "Programm Laufzeit Gesamt: unbek."},
    {"UnterZeit", "Zeit", "Systemzeit: unbek."},
    {"UnterZeit", "Datum2", "Internetzeit: unbek."},
    {"UnterZeit", "Datum", "Datum: unbek."},
    {"UnterZeit", "Datum3", "Tag"},
    {"", "UnterEnergie", "Energiestatistiken", Art::Menü},
    {"UnterEnergie", "StromKWh", "Bisheriger Stromverbrauch: unbek."},
    {"UnterEnergie", "GesStromKWh", "Stromverbrauch Gesamt: unbek."},
    {"UnterEnergie", "Kosten", "Stromkosten: unbek."},
    {"UnterEnergie", "GesKosten", "Stromkosten Gesamt: unbek."},
    {"", "Strich3", "", Art::Strich},
    {"", "mnSchließen", "Dieses Menü schließen"},
    {"", "Exit", "Wexa Beenden"},
    {"", "openExplorer", "Arbeitsplatz öffnen"},
};

// Check marks that are settings, kept in the program state.
struct Einstellungshäkchen {
    const char* name;
    // A pointer to member, so a single loop can read every named flag from whichever Menüzustand
    // it is given.
    bool Menüzustand::*feld;
};
const Einstellungshäkchen einstellungshäkchen[] = {
    {"WeckDeaktivieren", &Menüzustand::WeckDeaktivieren},
    {"WeckEinstell", &Menüzustand::WeckEinstell},
    {"VorQMT", &Menüzustand::VorQMT},
    {"IntelliWexa", &Menüzustand::IntelliWexa},
    {"MultiKopieren", &Menüzustand::MultiKopieren},
    {"AlleMenüpunkte", &Menüzustand::AlleMenüpunkte},
    {"Autostart", &Menüzustand::Autostart},
    {"QuoteAn", &Menüzustand::QuoteAn},
    {"WexaTaskman", &Menüzustand::WexaTaskman},
    {"MeldungenAnz", &Menüzustand::MeldungenAnz},
    {"LPT_an", &Menüzustand::LPT_an},
    {"mnAnimiertesIcon", &Menüzustand::mnAnimiertesIcon},
    {"ResSparen", &Menüzustand::ResSparen},
    {"LetzteTasten", &Menüzustand::LetzteTasten},
};

} // namespace

Menübaum::Menübaum(QWidget* eltern) : m_mnBar(std::make_unique<QMenu>(QStringLiteral("Menu"), eltern)) {
    m_mnBar->setObjectName(QStringLiteral("mnBar"));
    // The root is stored under the empty name, so entries whose parent is "" find it with the same
    // lookup as any submenu.
    m_menüs.insert(QString(), m_mnBar.get());
    for (const Eintrag& e : baum) {
        const QString name = QString::fromUtf8(e.name);
        const QString text = QString::fromUtf8(e.text);
        // `value` returns nullptr for a parent not seen yet; the assertion catches a table out of
        // order in debug builds only.
        QMenu* oben = m_menüs.value(QString::fromUtf8(e.eltern));
        Q_ASSERT(oben);
        QAction* a = nullptr;
        switch (e.art) {
        case Art::Menü: {
            QMenu* unter = oben->addMenu(text);
            unter->setObjectName(name);
            m_menüs.insert(name, unter);
            // For a submenu, the action that shows it in the parent is stored under the entry's
            // name, and the submenu itself is stored in `m_menüs` so that later entries can attach
            // to it.
            a = unter->menuAction();
            break;
        }
        case Art::Strich:
            a = oben->addSeparator();
            break;
        case Art::Punkt:
            a = oben->addAction(text);
            a->setCheckable(e.abhakbar);
            a->setChecked(e.gesetzt);
            break;
        }
        a->setObjectName(name);
        m_punkte.insert(name, a);
        // The caption is kept exactly as written in the table, without the "&" escaping that
        // setzeText applies.
        m_designTexte.insert(name, text);
        // The list keeps table order, which is depth first because children follow their parent.
        m_namen << name;
    }
    // Choosing the default item does nothing: it just closes the menu.
    m_mnBar->setDefaultAction(m_punkte.value(QStringLiteral("mnSchließen")));
}

Menübaum::~Menübaum() = default;

const QStringList& Menübaum::reduziertePunkte() {
    // Built on the first call and shared by every later one; names include a whole submenu
    // (UnterProgrammier), which hides that menu's entry.
    static const QStringList punkte = {
        QStringLiteral("Watt"),      QStringLiteral("PreisH"),           QStringLiteral("WexaTaskman"),
        QStringLiteral("Autostart"), QStringLiteral("UpdateOrdner"),     QStringLiteral("HPändern"),
        QStringLiteral("OpenIni"),   QStringLiteral("UnterProgrammier"), QStringLiteral("CPU_Daten"),
        QStringLiteral("Taskman"),   QStringLiteral("LPT_an"),           QStringLiteral("DazaraAkt"),
    };
    return punkte;
}

void Menübaum::alleZeigen(bool alle) {
    // Unknown names are skipped.
    for (const QString& name : reduziertePunkte())
        if (QAction* a = punkt(name)) a->setVisible(alle);
}

void Menübaum::abgleichen(const Programm& p) {
    const Menüzustand& m = p.menü;
    // Settings check marks first, taken from the flags named in `einstellungshäkchen`.
    for (const auto& [name, feld] : einstellungshäkchen)
        setzeHäkchen(QString::fromUtf8(name), m.*feld);
    setzeHäkchen(QStringLiteral("CPU_Last_Anz"), p.einstellungen.cpuLastAn);
    // An item whose action has a check state shows it.
    for (const QString& name : m_namen) {
        if (const std::optional<bool> an = p.aktionen.häkchen(name)) {
            m_punkte.value(name)->setCheckable(true);
            setzeHäkchen(name, *an);
        }
    }
    // Visibility follows the AlleMenüpunkte setting; for example, false hides the twelve items
    // from reduziertePunkte.
    alleZeigen(m.AlleMenüpunkte);
    if (QAction* a = punkt(QStringLiteral("UpdateMeldungAnz"))) a->setEnabled(m.UpdateMeldungAnzAktiv);
    // Captions in the state's map come first; the three dedicated fields are applied after them
    // and win when the map also holds one of those names.
    for (auto it = m.texte.cbegin(); it != m.texte.cend(); ++it)
        setzeText(it.key(), it.value());
    // Captions start-up and the minute tick keep in their own fields.
    setzeText(QStringLiteral("BenutzersteuerungAnz"), m.BenutzersteuerungAnz);
    setzeText(QStringLiteral("User"), m.User);
    setzeText(QStringLiteral("mnInternetVerbindung"), m.mnInternetVerbindung);
}

void Menübaum::anbinden(Programm& p) {
    // The captured `p` is a reference, so the program has to outlive the menu; the connection's
    // context is the root menu, so it ends when `m_mnBar` is destroyed.
    for (const QString& name : m_namen) {
        QAction* a = m_punkte.value(name);
        // Separators and submenu entries get no handler.
        if (a->isSeparator() || a->menu()) continue;
        QObject::connect(a, &QAction::triggered, m_mnBar.get(), [this, &p, a, name] {
            // Whether an action exists is checked at click time, not when connecting; an item
            // without one keeps the state Qt gave it.
            if (!p.aktionen.vorhanden(name)) return;
            // Qt has already flipped a checkable item; the actions own the
            // check marks, so the item gets its old state back first and
            // shows the state the action left afterwards.
            if (a->isCheckable()) a->setChecked(!a->isChecked());
            p.aktionen.ausführen(name);
            abgleichen(p);
        });
    }
}

void Menübaum::setzeText(const QString& name, const QString& text) {
    QAction* a = punkt(name);
    if (!a || a->isSeparator()) return;
    // A caption is shown as written: "&" is no mnemonic marker here.
    QString anzeige = text;
    // For example, "A&B" becomes "A&&B", which Qt shows as "A&B" and not as "AB" with B
    // underlined.
    anzeige.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The text is set only when it differs from the current one.
    if (a->text() != anzeige) a->setText(anzeige);
}

QString Menübaum::text(const QString& name) const {
    const QAction* a = punkt(name);
    if (!a) return {};
    QString t = a->text();
    // Undoes setzeText's escaping, so text() gives back the caption as it was passed in. A single
    // "&" in a design caption set by the constructor is returned unchanged.
    t.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return t;
}

void Menübaum::setzeHäkchen(const QString& name, bool an) {
    // Unknown names and items that cannot be checked are ignored, so the call can be used for any
    // name.
    if (QAction* a = punkt(name); a && a->isCheckable() && a->isChecked() != an) a->setChecked(an);
}

bool Menübaum::häkchen(const QString& name) const {
    const QAction* a = punkt(name);
    // An unknown name reads as unchecked.
    return a && a->isChecked();
}

} // namespace wexa::shell
