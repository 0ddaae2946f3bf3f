/*
 * Reads two-byte codes from a receiver through port registers at a configured base address and
 * runs the slot whose stored code matches. Timer1 polls while reception is on; switching on, reset
 * and recording run their own handshakes. Each port sequence runs inside a Transaktion, and clicks
 * that arrive during one are queued by nachTransaktion and run when it ends. The public fields
 * hold what the window shows, and anzeigen asks for a refresh through the Anbindung callbacks.
 * Form_Load reads the settings and Fernbedienung_Save writes them.
 */
#include "Fernbedienung.h"

#include "Fernaktionen.h"

#include "core/Hauptform.h"
#include "core/Programm.h"
#include "platform/Portzugang.h"

namespace wexa::fern {

using namespace plattform;

// Marks a port transaction for its whole length; steps that had to wait for
// it run when it ends.
class Fernbedienung::Transaktion {
public:
    explicit Transaktion(Fernbedienung& f) : m_f(f) { m_f.m_transaktion = true; }
    ~Transaktion() {
        m_f.m_transaktion = false;
        // Moved out before running: a step that opens its own Transaktion queues into a fresh
        // list, not the one being iterated. With the flag already false, nachTransaktion inside a
        // step runs at once.
        auto schritte = std::move(m_f.m_aufgeschoben);
        // A moved-from vector is valid but unspecified; clear() makes it surely empty.
        m_f.m_aufgeschoben.clear();
        for (auto& s : schritte)
            s();
        // Refreshes the window once the whole sequence and its queued steps are done.
        m_f.anzeigen();
    }
    Transaktion(const Transaktion&) = delete;
    Transaktion& operator=(const Transaktion&) = delete;

private:
    Fernbedienung& m_f;
};

Fernbedienung::Fernbedienung(Programm& p, Hauptform& f, Portzugang& port, Fernaktionen& aktionen, Anbindung a)
    : m_p(p), m_f(f), m_port(port), m_aktionen(aktionen), m_a(std::move(a)),
      m_wache(p, QStringLiteral("FernbedienBar")), m_beansprucht(p.einstellungen.datenport) {
    code.fill(leer());
    aufzeichnenAktiv.fill(true);
    Timer1.setInterval(m_intervall);
    QObject::connect(&Timer1, &QTimer::timeout, &Timer1, [this] { Timer1_Timer(); });
    // The port claimed here is the one released in the destructor; PortEinstellen_Click moves the
    // claim along.
    m_port.beanspruchen(m_beansprucht);
}

Fernbedienung::~Fernbedienung() {
    Timer1.stop();
    m_port.freigeben(m_beansprucht);
}

qint16 Fernbedienung::basis() const {
    return m_p.einstellungen.datenport;
}
int Fernbedienung::lesen(int register_) {
    // Register offsets are added to the current base, so a port change takes effect with the next
    // access; only the low byte of the value read is kept.
    return m_port.Inp32(static_cast<qint16>(basis() + register_)) & 0xFF;
}
void Fernbedienung::schreiben(int register_, int wert) {
    m_port.Out32(static_cast<qint16>(basis() + register_), static_cast<qint16>(wert & 0xFF));
}
// The control register is always changed read–modify–write.
void Fernbedienung::steuerungOder(int bits) {
    schreiben(portSteuerung, lesen(portSteuerung) | bits);
}
void Fernbedienung::steuerungUnd(int maske) {
    schreiben(portSteuerung, lesen(portSteuerung) & maske);
}
bool Fernbedienung::bereit() {
    // Every handshake below waits on or checks this one status bit.
    return (lesen(portStatus) & 0x10) != 0;
}
void Fernbedienung::warten(int ms) {
    // Refreshes first, so colours and messages set so far are visible during the wait.
    anzeigen();
    m_p.Warten(ms);
}
void Fernbedienung::anzeigen() {
    if (m_a.geändert) m_a.geändert();
}
void Fernbedienung::farbenZurück() {
    farbe.fill(Farbe::Standard);
}

void Fernbedienung::nachTransaktion(std::function<void()> schritt) {
    // Outside a transaction the step runs at once.
    if (m_transaktion)
        m_aufgeschoben.push_back(std::move(schritt));
    else
        schritt();
}

void Fernbedienung::Fernbedienung_Save() {
    Einstellungen& e = m_p.einstellungen;
    e.fernbedienungAn = remoteAn;
    // All 23 codes go into one setting, joined by "|".
    e.fernbedienungCodes = QStringList(code.begin(), code.end()).join(QLatin1Char('|'));
    e.fernbedienungCustomPfad = QStringList(pfad.begin(), pfad.end()).join(QLatin1Char('|'));
    e.fernbedienungCustomTaste =
        tastenZumSpeichern(tasten[0]) + QLatin1Char('|') + tastenZumSpeichern(tasten[1]);
}

void Fernbedienung::Form_Load() {
    // Form_Load resets all run state, so a reopen starts from a clean poll.
    m_empfang = true;
    resetAktiv = false;
    m_stopp = false;
    m_letzterPlatz = -1;
    m_tickZähler = 0;
    m_haltBeginn = -1;
    // Cleared in code: that is no user's switch-off and saves nothing.
    remoteAn = false;
    Timer1.stop();
    farbenZurück();
    code.fill(leer());
    pfad.fill(QString());
    tasten.fill(QString());
    const Einstellungen& e = m_p.einstellungen;
    const QStringList codes = felderLesen(e.fernbedienungCodes, platzAnzahl);
    // An empty stored value is no list at all: every box keeps "leer".
    if (!e.fernbedienungCodes.isEmpty())
        for (qsizetype k = 0; k < codes.size(); ++k)
            code[static_cast<std::size_t>(k)] = codes[k];
    const QStringList pfade = felderLesen(e.fernbedienungCustomPfad, 2);
    for (qsizetype k = 0; k < pfade.size(); ++k)
        pfad[static_cast<std::size_t>(k)] = pfade[k];
    const QStringList folgen = felderLesen(e.fernbedienungCustomTaste, 2);
    for (qsizetype k = 0; k < folgen.size(); ++k)
        tasten[static_cast<std::size_t>(k)] = folgen[k];
    // On only if saved as on. einschalten saves again and may be refused by the guard, which
    // leaves remoteAn false.
    if (e.fernbedienungAn) {
        remoteAn = true;
        einschalten();
    }
    portText = QStringLiteral("Port: ") + QString::number(basis());
    anzeigen();
}

void Fernbedienung::RemoteAn_Click(bool an) {
    remoteAn = an;
    // Switching on waits for a running transaction and checks remoteAn again, so an off click in
    // between wins; switching off acts at once.
    if (an)
        nachTransaktion([this] {
            if (remoteAn) einschalten();
        });
    else
        ausschalten();
    anzeigen();
}

void Fernbedienung::empfangAus() {
    remoteAn = false;
    // Used as the slot-14 callback and when the guard refuses a tick.
    ausschalten();
}

void Fernbedienung::einschalten() {
    Fernbedienung_Save();
    m_empfang = true;
    if (!m_wache.AnsteuerungErlaubt(QStringLiteral("RemoteAn"))) {
        remoteAn = false;
        // Saved as switched on a moment ago; it stays off.
        Fernbedienung_Save();
        anzeigen();
        return;
    }
    // Spans the whole start-up, so clicks during it run afterwards.
    Transaktion t(*this);
    resetAktiv = true;
    resetFolge();
    message = QStringLiteral("Intitialisierung...");
    schreiben(portDaten, 0);
    steuerungUnd(0xF0);
    steuerungOder(5);
    steuerungOder(0x20);
    // Mode -1 polls once. If data is ready, it reads and acknowledges it without storing, which
    // drops anything pending.
    CodeEinlesen(0, -1);
    message.clear();
    // Switched off meanwhile (the program ends, the guard refused): stay off.
    if (remoteAn) Timer1.start(m_intervall);
    // No slot counts as last run, so the first code after switching on always acts.
    m_letzterPlatz = -1;
}

void Fernbedienung::ausschalten() {
    Fernbedienung_Save();
    m_empfang = true;
    Timer1.stop();
    resetAktiv = false;
    m_haltBeginn = -1;
    anzeigen();
}

void Fernbedienung::ResetKnopf_Click() {
    // Queued behind any running transaction, then runs as a transaction of its own.
    nachTransaktion([this] {
        Transaktion t(*this);
        resetFolge();
    });
}

void Fernbedienung::resetFolge() {
    Fernbedienung_Save();
    m_empfang = true;
    // Refused by the guard, it stops after saving, before any port access.
    if (!m_wache.AnsteuerungErlaubt(QStringLiteral("Reset"))) return;
    steuerungUnd(0xF0);
    warten(20);
    message.clear();
    m_stopp = false;
    farbenZurück();
    // Boxes left blank by editing get leer() back.
    for (QString& c : code)
        if (c.trimmed().isEmpty()) c = leer();
    steuerungOder(0x20);
    steuerungOder(4);
    warten(10);
    // Control bit 1 goes up, down, up, down, up with 10 ms between, ends set, and then the data
    // lines are cleared.
    steuerungOder(1);
    warten(10);
    steuerungUnd(0xFE);
    warten(10);
    steuerungOder(1);
    warten(10);
    steuerungUnd(0xFE);
    warten(10);
    steuerungOder(1);
    schreiben(portDaten, 0);
}

void Fernbedienung::StoppKnopf_Click() {
    m_empfang = true;
    message = QStringLiteral("Abbruch");
    // The loops in CodeEinlesen, Timer1_Timer and CodeAusfuehren check m_stopp between steps and
    // clear it when they give up.
    m_stopp = true;
    stoppAktiv = false;
    Fernbedienung_Save();
    anzeigen();
}

void Fernbedienung::FunktionenAkt_Click(bool an) {
    funktionenAkt = an;
    message = an ? QString() : QStringLiteral("Testmodus aktiviert");
    anzeigen();
}

void Fernbedienung::PortEinstellen_Click() {
    const auto neu = lpt::portÄndernFernbedienung(m_p);
    if (!neu) return;
    // The base changes only between sequences, so no handshake switches address halfway.
    nachTransaktion([this, neu] {
        m_p.einstellungen.datenport = *neu;
        // The old port is released before the new one is claimed.
        m_port.freigeben(m_beansprucht);
        m_beansprucht = *neu;
        m_port.beanspruchen(m_beansprucht);
        portText = QStringLiteral("Port: ") + QString::number(*neu);
        anzeigen();
    });
}

void Fernbedienung::intervallSetzen(int ms) {
    m_intervall = ms;
    Timer1.setInterval(ms);
    if (ms == normalIntervall) message.clear();
    anzeigen();
}

void Fernbedienung::codeBearbeitet(int platz, const QString& text) {
    if (platz >= 0 && platz < platzAnzahl) code[static_cast<std::size_t>(platz)] = text;
}

void Fernbedienung::pfadBearbeitet(int k, const QString& text) {
    if (k < 0 || k > 1) return;
    QString p = text;
    if (p.contains(QLatin1Char('|'))) {
        // "|" separates the stored paths; a path with it could not come back.
        m_p.plattform.dialoge.MsgBox(QStringLiteral("Ein Pfad darf das Zeichen \"|\" nicht enthalten."),
                                     vbOKOnly | vbExclamation,
                                     QStringLiteral("Wexa - FernbedienBar - Ausführen"));
        // Example: "C:/a|b" is stored as "C:/ab", and the box shows that on the next refresh.
        p.remove(QLatin1Char('|'));
    }
    pfad[static_cast<std::size_t>(k)] = p;
    anzeigen();
}

void Fernbedienung::tastenBearbeitet(int k, const QString& text) {
    if (k >= 0 && k <= 1) tasten[static_cast<std::size_t>(k)] = text;
}

void Fernbedienung::Command1_Click(int platz) {
    if (platz < 0 || platz >= platzAnzahl) return;
    // Queued, so a running poll or recording finishes before this one starts.
    nachTransaktion([this, platz] { aufzeichnen(platz); });
}

void Fernbedienung::aufzeichnen(int platz) {
    const auto s = static_cast<std::size_t>(platz);
    m_empfang = true;
    farbenZurück();
    if (!m_wache.AnsteuerungErlaubt(QStringLiteral("Aufzeichnen"))) {
        anzeigen();
        return;
    }
    Transaktion t(*this);
    farbe[s] = Farbe::Gelb;
    // Remembered so polling resumes afterwards if it ran before; it stops now so no tick reads the
    // receiver mid-recording.
    const bool lief = Timer1.isActive();
    Timer1.stop();
    m_stopp = false;
    stoppAktiv = true;
    // Disabled while recording, so the same slot cannot start again from the window.
    aufzeichnenAktiv[s] = false;
    schreiben(portDaten, 0);
    steuerungUnd(0xF1);
    steuerungOder(5);
    steuerungOder(0x20);
    // Mode 0 waits until data is ready, Stopp is pressed or the program is busy.
    CodeEinlesen(platz, 0);
    // Yellow becomes standard only if CodeEinlesen did not turn the slot red for a duplicate.
    if (farbe[s] == Farbe::Gelb) farbe[s] = Farbe::Standard;
    aufzeichnenAktiv[s] = true;
    Fernbedienung_Save();
    // Reception goes on only where it was on; the tick would end at once anyway.
    if (lief || remoteAn) Timer1.start(m_intervall);
    m_stopp = false;
}

void Fernbedienung::CodeEinlesen(int platz, int modus) {
    // Clamped, so mode -1 with slot 0 and any out-of-range value still index a real box.
    const auto s = static_cast<std::size_t>(std::clamp(platz, 0, platzAnzahl - 1));
    m_empfang = true;
    if (modus == 0) message = QStringLiteral("Warte auf Daten...");
    if (!m_wache.AnsteuerungErlaubt(QStringLiteral("Einlesen"))) return;
    for (;;) {
        // The program ends: nobody waits for the key any more.
        if (m_stopp || m_p.beschäftigt) {
            message.clear();
            m_stopp = false;
            return;
        }
        steuerungOder(0x20);
        steuerungOder(1);
        warten(50);
        if (bereit()) break;
        if (modus == -1) return;
    }
    m_f.IconFarbe(QStringLiteral("Rot"));
    // Mode 0 empties the box before appending the bytes read.
    if (modus == 0) code[s].clear();
    for (int i = 0; i < 2; ++i) {
        if (m_stopp) {
            message.clear();
            m_stopp = false;
            // Stopped mid-read: a partial code is replaced with leer().
            if (modus == 0 && code[s].size() != 4) code[s] = leer();
            return;
        }
        // The read ends early when the line drops; fewer bytes fail the length check below.
        if (!bereit()) break;
        warten(40);
        // Each byte appends hexByte's text; the length check counts on four characters for two
        // bytes.
        if (modus == 0) code[s] += hexByte(lesen(portDaten));
        steuerungUnd(0xFE);
        warten(100);
        steuerungOder(1);
        warten(70);
    }
    m_f.IconFarbe(QStringLiteral("Blau"));
    warten(5);
    steuerungOder(1);
    if (modus == -1) return;
    // Fewer than two bytes is no code.
    if (code[s].size() != 4) {
        code[s] = leer();
        message.clear();
        return;
    }
    const auto& plätze = funktionsplätze();
    // Example: recording "A1B2" on slot 5 while slot 9 holds it shows a message, puts leer() in
    // slot 5 and turns both red. Only the first duplicate found is reported.
    for (std::size_t j = 0; j < code.size(); ++j) {
        if (j == s || code[j] != code[s]) continue;
        m_p.plattform.dialoge.MsgBox(
            QStringLiteral("Der Code ") + code[s] + QStringLiteral(" wird bereits bei ") + plätze[j].tag +
                QStringLiteral(" verwendet! (") + QString::number(j) +
                QStringLiteral(")\rBitte eine andere Taste verwenden."),
            vbOKOnly | vbExclamation, QStringLiteral("Wexa - FernbedienBar - doppelte Belegung"));
        code[s] = leer();
        farbe[s] = farbe[j] = Farbe::Rot;
        break;
    }
    message.clear();
}

void Fernbedienung::Timer1_Timer() {
    // Ticks are skipped while the program is busy, during another sequence (a tick may fire inside
    // its waits) or while the guard has a question open.
    if (m_p.beschäftigt || m_transaktion || m_wache.frageOffen()) return;
    portText = QStringLiteral("Port: ") + QString::number(basis());
    if (!remoteAn) return;
    Transaktion t(*this);
    // A refusal switches reception off entirely, not just this tick.
    if (!m_wache.AnsteuerungErlaubt(QStringLiteral("Timer"))) {
        empfangAus();
        return;
    }
    stoppAktiv = true;
    if (!remoteAn) return;
    // m_empfang is false only when the last tick's poll found nothing ready or a hold just powered
    // off.
    if (m_empfang) {
        farbenZurück();
        if (m_stopp) {
            message.clear();
            m_stopp = false;
            return;
        }
        ++m_tickZähler;
        // Example: with a 100 ms interval, after 3 ticks the last slot may repeat; with an
        // interval over 300 ms, every tick qualifies.
        if (m_tickZähler >= 300.0 / m_intervall) {
            Fernbedienung_Save();
            // The power-off slot keeps m_letzterPlatz, so it never runs twice from one press.
            if (m_letzterPlatz == platzHerunterfahren) {
                if (!funktionenAkt) m_f.IconFarbe(QStringLiteral("Blau"));
            } else if (m_letzterPlatz < 0 ||
                       funktionsplätze()[static_cast<std::size_t>(m_letzterPlatz)].wiederholung ==
                           Wiederholung::Wiederholt) {
                // The same code runs again while it keeps coming.
                m_letzterPlatz = -1;
                m_tickZähler = 0;
            }
        }
    }
    steuerungOder(1);
    warten(10);
    m_empfang = false;
    // Nothing ready: the key was released, so the next press of any slot runs again and the hold
    // count restarts.
    if (!bereit()) {
        m_letzterPlatz = -1;
        m_tickZähler = 0;
        m_haltBeginn = -1;
        message.clear();
        return;
    }
    // Taken before the read, so the hold time runs from the start of each transfer.
    const qint64 beginn = m_p.plattform.uhr.GetTickCount();
    m_empfang = true;
    steuerungOder(0x20);
    m_f.IconFarbe(QStringLiteral("Rot"));
    QString empfangen;
    for (int i = 0; i < 2; ++i) {
        if (m_stopp) {
            message.clear();
            m_stopp = false;
            return;
        }
        if (!bereit()) break;
        empfangen += hexByte(lesen(portDaten));
        steuerungUnd(0xFE);
        // The receiver needs the acknowledge low this long; no events meanwhile.
        m_p.plattform.uhr.Sleep(80);
        steuerungOder(1);
        warten(50);
    }
    // A transfer that leaves the ready line up, the data lines set, or fewer
    // than two bytes is no code.
    if (bereit() || lesen(portDaten) != 0 || empfangen.size() != 4) {
        message = QStringLiteral("Verbindungsproblem!");
        schreiben(portDaten, 0);
        m_f.IconFarbe(QStringLiteral("Blau"));
        m_haltBeginn = -1;
        return;
    }
    steuerungOder(1);
    message = QStringLiteral("Daten auswerten...");
    letzterCode = empfangen;
    // Runs the matching slots before the hold check, so the slot-0 action runs on the first
    // transfer and power-off only after the hold.
    CodeAusfuehren(empfangen);
    m_f.IconFarbe(QStringLiteral("Blau"));
    haltenPrüfen(empfangen, beginn);
}

// Holding slot 0's key powers off once its code has kept coming for the hold
// time. Only a key still held counts: after each transfer the receiver's
// repeat is looked for, and a released key starts the count afresh, so short
// presses never add up, whatever the poll interval.
void Fernbedienung::haltenPrüfen(const QString& empfangen, qint64 beginn) {
    // Only the code stored in the power-off slot counts toward a hold.
    const QString& c0 = code[platzHerunterfahren];
    if (!funktionenAkt || empfangen != c0) {
        m_haltBeginn = -1;
        return;
    }
    // Example: a hold started at 1000 ms with a haltenMs of 3000 powers off on a transfer
    // beginning at 4000 ms or later.
    if (m_haltBeginn >= 0 && beginn - m_haltBeginn >= haltenMs) {
        m_haltBeginn = -1;
        // Cleared, so the tick after power-off neither counts nor repeats a slot.
        m_empfang = false;
        m_letzterPlatz = -1;
        m_tickZähler = 0;
        if (m_a.ausschalten) m_a.ausschalten();
        return;
    }
    if (m_haltBeginn < 0) m_haltBeginn = beginn;
    const qint64 ab = m_p.plattform.uhr.GetTickCount();
    // Waits in 10 ms steps for the receiver's repeat. If it comes, the count is kept for the next
    // tick; if not within wiederholungAbwartenMs, the key counts as released.
    while (!bereit()) {
        if (m_p.plattform.uhr.GetTickCount() - ab >= wiederholungAbwartenMs) {
            m_haltBeginn = -1;
            return;
        }
        warten(10);
    }
}

void Fernbedienung::CodeAusfuehren(const QString& empfangen) {
    // The scan goes on after a match, so a code in several boxes runs each in slot order. Reaching
    // the slot that ran last ends the scan.
    for (int i = 0; i < platzAnzahl; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (m_stopp) {
            message.clear();
            m_stopp = false;
            return;
        }
        if (code[s] != empfangen) continue;
        // The function just ran and the code is still coming.
        if (m_letzterPlatz == i) return;
        m_f.IconFarbe(QStringLiteral("Grün"));
        warten(30);
        farbe[s] = Farbe::Grün;
        m_letzterPlatz = i;
        m_tickZähler = 0;
        // Test mode: the slot lights green and becomes the last slot, but its action does not run.
        if (!funktionenAkt) {
            m_f.IconFarbe(QStringLiteral("Blau"));
            return;
        }
        // Slots without a path box get a throwaway string, so ausführen's reference always binds.
        QString leererPfad;
        QString& p = i >= erstesPfadfeld && i < erstesPfadfeld + 2
                         ? pfad[static_cast<std::size_t>(i - erstesPfadfeld)]
                         : leererPfad;
        const QString t = i >= erstesTastenfeld && i < erstesTastenfeld + 2
                              ? tasten[static_cast<std::size_t>(i - erstesTastenfeld)]
                              : QString();
        try {
            // An exception from the action is swallowed; the refresh and the rest of the scan
            // still run.
            m_aktionen.ausführen(i, p, t, [this] { empfangAus(); });
        } catch (...) {
            // One action failing never stops the others.
        }
        anzeigen();
    }
    m_f.IconFarbe(QStringLiteral("Blau"));
}

} // namespace wexa::fern
