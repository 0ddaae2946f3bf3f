#pragma once
#include "Nachrichtendienst.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QXmlStreamReader>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

// Serverless messaging on the LAN: link-local XMPP (XEP-0174). Peers open an
// XML stream to each other's port (5298 by default) and exchange stanzas
// without any server in between.
namespace wexa::plattform::xmpp {

inline constexpr quint16 Standardport = 5298;
// Largest stanza a peer may send; the connection is dropped beyond it.
inline constexpr qsizetype Stanzagrenze = 64 * 1024;
// Longest message text shown; the rest is cut off.
inline constexpr qsizetype Textgrenze = 1000;

// Drops control characters except tab, line feed and carriage return, and
// everything XML cannot carry (lone surrogates, U+FFFE/U+FFFF).
QString textBereinigen(const QString& text);

// Reads one incoming XML stream piece by piece. Refuses a document type
// declaration (and with it every entity definition), anything that is not a
// stream, and more than `grenze` bytes without a complete stanza.
class Stanzaleser {
public:
    struct Ereignis {
        enum Art { StromAuf, Nachricht, StromZu, Fehler } art;
        QString von, an, text;
    };
    explicit Stanzaleser(qsizetype grenze = Stanzagrenze);
    // The events the bytes complete. After an error nothing more is read.
    QList<Ereignis> einlesen(const QByteArray& daten);
    bool fehlerhaft() const { return m_fehlerhaft; }
    // Complete stanzas so far (the stream's header counts as one).
    int stanzen() const { return m_stanzen; }

private:
    void stück(const QByteArray& daten, QList<Ereignis>& aus);
    void fehler(const QString& grund, QList<Ereignis>& aus);

    QXmlStreamReader m_r;
    qsizetype m_grenze;
    qsizetype m_offen = 0;
    int m_tiefe = 0;
    int m_stanzen = 0;
    bool m_fehlerhaft = false;
    bool m_zu = false;
    bool m_inNachricht = false;
    bool m_hatText = false;
    int m_textTiefe = 0;
    QString m_von, m_an, m_text;
};

// The start of a stream (XML declaration and the open stream element).
QByteArray stromKopf(const QString& von, const QString& an);
// One chat message stanza with its body, escaped by the XML writer.
QByteArray nachrichtStanza(const QString& von, const QString& an, const QString& text);
QByteArray stromEnde();

// Where a target points: "name", "address", "user@name", "name:port",
// "[v6-address]:port".
struct Ziel {
    QString rechner;
    quint16 port = Standardport;
    bool gültig = false;
};
Ziel zielZerlegen(const QString& ziel, quint16 standardport);

struct Einstellung {
    quint16 port = Standardport;
    // This side's name in the stream ("user@computer") and the computer's name.
    QString eigenerName;
    QString rechnername;
    // One line "an" or "aus" (and optionally "Port=n"); empty: not kept.
    QString zustandsdatei;
    int leerlaufMs = 10'000;
    // A peer must complete a stanza this soon after the last one, however
    // slowly it drips bytes in between.
    int stanzaFristMs = 60'000;
    int sendeZeitMs = 5'000;
    int höchstensVerbindungen = 32;
};

// The messenger over XEP-0174: a listener while the service is on, one
// short stream per message sent.
class Dienst final : public Nachrichtendienst {
public:
    explicit Dienst(Einstellung e);
    ~Dienst() override;

    int Status() const override;
    bool Start(Dienstfehler* fehler) override;
    bool Stop(Dienstfehler* fehler) override;
    void senden(const QString& ziel, const QString& text,
                std::function<void(bool, const QString&)> fertig) override;
    void beiNachricht(std::function<void(const Nachricht&)> empfang) override {
        m_empfang = std::move(empfang);
    }

    // Starts the listener when the kept state says so; false (with the
    // reason) when it should run and cannot.
    bool gespeichertenZustandHerstellen(Dienstfehler* fehler);
    bool gespeichertAn() const { return m_gespeichertAn; }
    quint16 port() const;
    int offeneVerbindungen() const { return static_cast<int>(m_verbindungen.size()); }
    // Runs when the service starts or stops (presence announcement).
    std::function<void(bool an)> beiStatuswechsel;

private:
    struct Verbindung;
    void annehmen();
    void lesen(Verbindung* v);
    void schließen(Verbindung* v, const QString& grund);
    void zustandSpeichern(bool an);

    Einstellung m_e;
    QObject m_kontext;
    std::unique_ptr<QTcpServer> m_server;
    std::vector<std::unique_ptr<Verbindung>> m_verbindungen;
    std::function<void(const Nachricht&)> m_empfang;
    bool m_gespeichertAn = false;
    bool m_vollGemeldet = false;
};

} // namespace wexa::plattform::xmpp
