/*
 * Implements serverless chat between peers on the LAN. A Stanzaleser parses one peer's XML stream
 * in 1024-byte steps and turns it into events: stream opened, message, stream closed or error.
 * Dienst reacts to those events. Start opens a QTcpServer listener, and each incoming socket
 * becomes a Verbindung with a single-shot idle timer. senden opens an outgoing Verbindung that
 * writes its header on connect, sends the message once the peer's header arrives, then ends the
 * stream. Both kinds share lesen and schließen, and schließen removes a Verbindung from
 * m_verbindungen, frees its timer and socket and reports a send's outcome.
 */
#include "Xmpp174.h"

#include "Dateiersatz.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QXmlStreamWriter>
#include <cerrno>
#include <cstring>

namespace wexa::plattform::xmpp {

namespace {
Q_LOGGING_CATEGORY(lcXmpp, "wexa.chat", QtInfoMsg)

const QString NsStrom = QStringLiteral("http://etherx.jabber.org/streams");
const QString NsClient = QStringLiteral("jabber:client");

// Bytes handed to the XML reader at once: the stanza cap is counted in
// these steps, so it holds to within one step.
constexpr qsizetype Schritt = 1024;

// A name from the other side, made safe to show in one line.
QString nameBereinigen(const QString& name) {
    // simplified() turns line breaks and runs of white space into single spaces, so the name fits
    // on one line; it is then cut to 100 UTF-16 units.
    QString n = textBereinigen(name).simplified();
    if (n.size() > 100) n.truncate(100);
    return n;
}
} // namespace

QString textBereinigen(const QString& text) {
    QString aus;
    aus.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // Taking the low half with ++i keeps it from being seen again and dropped as a lone
        // surrogate.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            aus += c;
            aus += text.at(++i);
            continue;
        }
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF) continue;
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || (u >= 0x7F && u < 0xA0)) continue;
        aus += c;
    }
    return aus;
}

// Namespace processing lets stück tell the real stream element, checked by namespaceUri(), from a
// same-named element in another namespace.
Stanzaleser::Stanzaleser(qsizetype grenze) : m_grenze(grenze) {
    m_r.setNamespaceProcessing(true);
    // No document type is accepted, so no entity can be defined; this limit
    // only guards should that ever change.
    m_r.setEntityExpansionLimit(0);
}

// Three thousand bytes go in as pieces of 1024, 1024 and 952, so the size check in stück runs
// after each piece. The loop stops at the first recorded error, and bytes after it are dropped.
QList<Stanzaleser::Ereignis> Stanzaleser::einlesen(const QByteArray& daten) {
    QList<Ereignis> aus;
    for (qsizetype i = 0; i < daten.size() && !m_fehlerhaft; i += Schritt)
        stück(daten.mid(i, Schritt), aus);
    return aus;
}

// m_fehlerhaft is sticky: once set, einlesen and the token loop in stück do nothing more.
void Stanzaleser::fehler(const QString& grund, QList<Ereignis>& aus) {
    m_fehlerhaft = true;
    aus.append({Ereignis::Fehler, {}, {}, grund});
}

// Pulls tokens until the reader needs more input. m_tiefe gives the nesting: 1 is the stream
// element, 2 a stanza, 3 a child of a stanza such as body.
void Stanzaleser::stück(const QByteArray& daten, QList<Ereignis>& aus) {
    if (m_zu) {
        // Only white space may follow the end of the stream.
        if (!daten.trimmed().isEmpty()) fehler(QStringLiteral("Daten nach dem Ende des Stroms"), aus);
        return;
    }
    // m_offen counts bytes since the last complete stanza and is reset below only when something
    // completed in this piece.
    m_offen += daten.size();
    m_r.addData(daten);
    bool stanzaZuEnde = false;
    while (!m_fehlerhaft) {
        const auto t = m_r.readNext();
        if (t == QXmlStreamReader::Invalid) {
            // This error only means the piece ended inside a token; the reader resumes when the
            // next piece is added.
            if (m_r.error() == QXmlStreamReader::PrematureEndOfDocumentError) break;
            fehler(m_r.errorString(), aus);
            return;
        }
        switch (t) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            fehler(QStringLiteral("Dokumenttyp oder Entität im Strom"), aus);
            return;
        case QXmlStreamReader::StartElement:
            ++m_tiefe;
            if (m_tiefe == 1) {
                // The outermost element must be stream in the streams namespace. Its from and to
                // become the von and an of every later event.
                if (m_r.name() != u"stream" || m_r.namespaceUri() != NsStrom) {
                    fehler(QStringLiteral("kein XMPP-Strom"), aus);
                    return;
                }
                m_von = m_r.attributes().value(QStringLiteral("from")).toString();
                m_an = m_r.attributes().value(QStringLiteral("to")).toString();
                aus.append({Ereignis::StromAuf, m_von, m_an, {}});
                // The stream header counts as one completed stanza, so stanzen() is 1 right after
                // it.
                stanzaZuEnde = true;
            } else if (m_tiefe == 2) {
                m_inNachricht = m_r.name() == u"message";
                m_hatText = false;
                m_text.clear();
                if (m_inNachricht) {
                    const auto a = m_r.attributes();
                    const QString von = a.value(QStringLiteral("from")).toString();
                    // A message's from fills m_von only while it is still empty. Once set, no
                    // later message changes it.
                    if (!von.isEmpty() && m_von.isEmpty()) m_von = von;
                }
            } else if (m_tiefe == 3 && m_inNachricht && m_r.name() == u"body" && !m_hatText) {
                // m_hatText makes only the first body of a message count; later bodies in the same
                // message are ignored.
                m_textTiefe = 3;
                m_hatText = true;
            }
            break;
        case QXmlStreamReader::Characters:
            // Everything inside the first body counts as its text, markup
            // within it is dropped: the text is shown as plain text.
            if (m_textTiefe > 0 && m_tiefe >= m_textTiefe) m_text += m_r.text();
            break;
        case QXmlStreamReader::EndElement:
            // Only the body's own end, at the depth saved in m_textTiefe, stops collecting text;
            // deeper elements inside the body end at a greater depth.
            if (m_tiefe == m_textTiefe) m_textTiefe = 0;
            if (m_tiefe == 2) {
                if (m_inNachricht && m_hatText) {
                    QString text = textBereinigen(m_text);
                    // The cut is in UTF-16 units after cleaning. With a pair at units 999–1000 of
                    // a longer text, truncating to 1000 ends on the high half, and the chop leaves
                    // 999.
                    if (text.size() > Textgrenze) text.truncate(Textgrenze);
                    if (text.size() > 0 && text.back().isHighSurrogate()) text.chop(1);
                    aus.append({Ereignis::Nachricht, m_von, m_an, text});
                }
                // Every element at depth 2 ends a stanza, message or not, and so resets the byte
                // count.
                m_inNachricht = false;
                m_text.clear();
                stanzaZuEnde = true;
            } else if (m_tiefe == 1) {
                // After this, stück accepts only white space.
                m_zu = true;
                aus.append({Ereignis::StromZu, m_von, m_an, {}});
            }
            // The decrement comes after the checks, so they compare against the depth of the
            // element being closed.
            --m_tiefe;
            break;
        case QXmlStreamReader::EndDocument:
            return;
        default:
            break;
        }
    }
    if (stanzaZuEnde) {
        m_offen = 0;
        ++m_stanzen;
    }
    // With the default 65536, a stanza that never closes fails on its 65th piece: 64 pieces make
    // exactly 65536, which is not more, and the 65th makes 66560.
    if (m_offen > m_grenze) fehler(QStringLiteral("Stanza größer als %1 Bytes").arg(m_grenze), aus);
}

// The stream element is left open, and stromEnde closes it with the same stream prefix. The header
// sets jabber:client as the default namespace, so the message stanzas that follow belong to it.
QByteArray stromKopf(const QString& von, const QString& an) {
    QByteArray b;
    QXmlStreamWriter w(&b);
    w.writeStartDocument();
    w.writeNamespace(NsStrom, QStringLiteral("stream"));
    w.writeDefaultNamespace(NsClient);
    w.writeStartElement(NsStrom, QStringLiteral("stream"));
    if (!von.isEmpty()) w.writeAttribute(QStringLiteral("from"), textBereinigen(von));
    if (!an.isEmpty()) w.writeAttribute(QStringLiteral("to"), textBereinigen(an));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    // Closes the start tag; the element stays open for the whole stream.
    w.writeCharacters(QString());
    return b;
}

// A standalone message of type chat. The writer escapes attribute values and body text, and
// textBereinigen first removes characters XML cannot carry.
QByteArray nachrichtStanza(const QString& von, const QString& an, const QString& text) {
    QByteArray b;
    QXmlStreamWriter w(&b);
    w.writeStartElement(QStringLiteral("message"));
    if (!von.isEmpty()) w.writeAttribute(QStringLiteral("from"), textBereinigen(von));
    if (!an.isEmpty()) w.writeAttribute(QStringLiteral("to"), textBereinigen(an));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("chat"));
    w.writeTextElement(QStringLiteral("body"), textBereinigen(text));
    w.writeEndElement();
    return b;
}

QByteArray stromEnde() {
    return QByteArrayLiteral("</stream:stream>");
}

// Everything up to the last '@' is dropped. "[v6]" with an optional port and "name:port" are
// split, and anything else stays whole with standardport. For example "anna@pc:6000" gives pc and
// 6000, "[fe80::1%eth0]" gives fe80::1%eth0 and standardport, and "fe80::1" stays whole.
Ziel zielZerlegen(const QString& roh, quint16 standardport) {
    Ziel z;
    QString t = roh.trimmed();
    if (const qsizetype at = t.lastIndexOf(QLatin1Char('@')); at >= 0) t = t.mid(at + 1);
    z.port = standardport;
    static const QRegularExpression v6(QStringLiteral("^\\[([0-9A-Fa-f:.%\\w]+)\\](?::(\\d{1,5}))?$"));
    static const QRegularExpression mitPort(QStringLiteral("^([^:\\s]+):(\\d{1,5})$"));
    QString port;
    if (const auto m = v6.match(t); m.hasMatch()) {
        t = m.captured(1);
        port = m.captured(2);
    } else if (const auto m2 = mitPort.match(t); m2.hasMatch()) {
        t = m2.captured(1);
        port = m2.captured(2);
    }
    if (!port.isEmpty()) {
        const int p = port.toInt();
        // A port of 0 or above 65535 makes the whole target invalid, with no fallback to
        // standardport.
        if (p < 1 || p > 65535) return z;
        z.port = static_cast<quint16>(p);
    }
    static const QRegularExpression erlaubt(QStringLiteral("^[\\w.:%-]+$"));
    // The host may hold only word characters, '.', ':', '%' and '-'. For example "my pc" or an
    // empty rest leaves gültig false.
    if (t.isEmpty() || !erlaubt.match(t).hasMatch()) return z;
    z.rechner = t;
    z.gültig = true;
    return z;
}

// One stream with a peer: one that came in, or one this side opened to send.
struct Dienst::Verbindung {
    // Owned by the Verbindung and freed in schließen or in the destructor.
    QTcpSocket* socket = nullptr;
    // Single-shot: the idle limit for incoming connections, and the overall send time for outgoing
    // ones.
    QTimer* uhr = nullptr;
    Stanzaleser leser;
    QString adresse;
    bool eingehend = true;
    // Restarted by lesen whenever leser completes more stanzas; it is checked against
    // stanzaFristMs.
    QElapsedTimer seitStanza;
    // The leser's stanza count last seen by lesen, used to notice progress.
    int stanzen = 0;
    // Sending only:
    std::function<void(bool, const QString&)> fertig;
    QString text, ziel;
    // Set once the message and the stream end were written in answer to the peer's header.
    bool gesendet = false;
};

// Reads at most 4096 bytes. A first line "an" means on, and each valid "Port=n" line with n from 1
// to 65535 replaces the port, so the last one wins. A missing file keeps the defaults.
Dienst::Dienst(Einstellung e) : m_e(std::move(e)) {
    if (m_e.zustandsdatei.isEmpty()) return;
    QFile f(m_e.zustandsdatei);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QList<QByteArray> zeilen = f.read(4096).split('\n');
    m_gespeichertAn = zeilen.value(0).trimmed() == "an";
    for (const QByteArray& z : zeilen) {
        if (!z.trimmed().startsWith("Port=")) continue;
        bool ok = false;
        const int p = z.trimmed().mid(5).toInt(&ok);
        if (ok && p > 0 && p < 65536) m_e.port = static_cast<quint16>(p);
    }
}

// Disconnecting from m_kontext first keeps abort's signals from running schließen while the
// connections are torn down.
Dienst::~Dienst() {
    for (auto& v : m_verbindungen) {
        QObject::disconnect(v->socket, nullptr, &m_kontext, nullptr);
        v->socket->abort();
        delete v->socket;
        delete v->uhr;
    }
}

int Dienst::Status() const {
    // Active only while a listener exists and is actually listening.
    return m_server && m_server->isListening() ? Aktiv : Gestoppt;
}

quint16 Dienst::port() const {
    // While listening this is the bound port, otherwise the configured one.
    return m_server && m_server->isListening() ? m_server->serverPort() : m_e.port;
}

// Sets the flag even when no file is kept. A Port line is written only for a non-default port. A
// failed write is only logged.
void Dienst::zustandSpeichern(bool an) {
    m_gespeichertAn = an;
    if (m_e.zustandsdatei.isEmpty()) return;
    QByteArray inhalt = an ? "an\n" : "aus\n";
    if (m_e.port != Standardport) inhalt += "Port=" + QByteArray::number(m_e.port) + '\n';
    QDir().mkpath(QFileInfo(m_e.zustandsdatei).path());
    QString fehler;
    if (!dateiErsetzen(m_e.zustandsdatei, inhalt, &fehler))
        qCWarning(lcXmpp) << "Zustand des Nachrichtendienstes nicht gespeichert:" << fehler;
}

// Returns true at once when already active. On failure, the Qt socket error is mapped to an errno
// so the reason is the system's text. For example a port in use gives EADDRINUSE and its strerror
// message; an unmapped error keeps Qt's errorString.
bool Dienst::Start(Dienstfehler* fehler) {
    if (Status() == Aktiv) return true;
    auto server = std::make_unique<QTcpServer>();
    if (!server->listen(QHostAddress::Any, m_e.port)) {
        int nr = -1;
        switch (server->serverError()) {
        case QAbstractSocket::AddressInUseError:
            nr = EADDRINUSE;
            break;
        case QAbstractSocket::SocketAccessError:
            nr = EACCES;
            break;
        case QAbstractSocket::SocketAddressNotAvailableError:
            nr = EADDRNOTAVAIL;
            break;
        default:
            break;
        }
        if (fehler)
            *fehler = {nr, nr > 0 ? QString::fromLocal8Bit(std::strerror(nr)) : server->errorString()};
        return false;
    }
    // The listener is kept only after listen succeeded, so a failed Start leaves Status() at
    // Gestoppt.
    m_server = std::move(server);
    m_server->setMaxPendingConnections(m_e.höchstensVerbindungen);
    QObject::connect(m_server.get(), &QTcpServer::newConnection, &m_kontext, [this] { annehmen(); });
    zustandSpeichern(true);
    if (beiStatuswechsel) beiStatuswechsel(true);
    return true;
}

// Connections already open stay until they end. The "off" state is saved and reported even when
// nothing was running.
bool Dienst::Stop(Dienstfehler*) {
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
    zustandSpeichern(false);
    if (beiStatuswechsel) beiStatuswechsel(false);
    return true;
}

bool Dienst::gespeichertenZustandHerstellen(Dienstfehler* fehler) {
    if (!m_gespeichertAn || Status() == Aktiv) return true;
    const QString datei = m_e.zustandsdatei;
    // Starting from the kept state rewrites nothing, and a failure here
    // leaves the state as the user set it.
    m_e.zustandsdatei.clear();
    const bool ok = Start(fehler);
    m_e.zustandsdatei = datei;
    // Keeps the kept state "on" whether Start succeeded or failed.
    m_gespeichertAn = true;
    return ok;
}

// Drains every pending socket. Beyond höchstensVerbindungen each is aborted at once, and
// m_vollGemeldet limits the warning to once until a connection is accepted again.
void Dienst::annehmen() {
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket* s = m_server->nextPendingConnection();
        if (static_cast<int>(m_verbindungen.size()) >= m_e.höchstensVerbindungen) {
            if (!m_vollGemeldet) qCWarning(lcXmpp) << "zu viele Verbindungen, weitere werden abgewiesen";
            m_vollGemeldet = true;
            s->abort();
            s->deleteLater();
            continue;
        }
        m_vollGemeldet = false;
        auto v = std::make_unique<Verbindung>();
        Verbindung* roh = v.get();
        v->socket = s;
        // Detached from the server, so resetting m_server in Stop does not delete sockets a
        // Verbindung still holds.
        v->socket->setParent(nullptr);
        v->socket->setReadBufferSize(16 * 1024);
        v->adresse = s->peerAddress().toString();
        v->uhr = new QTimer;
        v->uhr->setSingleShot(true);
        v->uhr->setInterval(m_e.leerlaufMs);
        // lesen restarts this timer on every read, so it fires only after leerlaufMs without any
        // data.
        QObject::connect(v->uhr, &QTimer::timeout, &m_kontext,
                         [this, roh] { schließen(roh, QStringLiteral("keine Daten in der Wartezeit")); });
        QObject::connect(s, &QTcpSocket::readyRead, &m_kontext, [this, roh] { lesen(roh); });
        QObject::connect(s, &QTcpSocket::disconnected, &m_kontext, [this, roh] { schließen(roh, {}); });
        v->seitStanza.start();
        // The Verbindung is listed before anything can call schließen, which finds it by searching
        // m_verbindungen.
        m_verbindungen.push_back(std::move(v));
        roh->uhr->start();
        // Bytes already buffered are read now instead of waiting for another readyRead.
        if (s->bytesAvailable() > 0) lesen(roh);
    }
}

// Reads in 16 KiB chunks, restarting the idle timer for each, and acts on the events. It returns
// right after schließen, because v is freed then.
void Dienst::lesen(Verbindung* v) {
    while (v->socket->bytesAvailable() > 0) {
        const QByteArray daten = v->socket->read(16 * 1024);
        v->uhr->start();
        for (const auto& e : v->leser.einlesen(daten)) {
            switch (e.art) {
            case Stanzaleser::Ereignis::StromAuf:
                if (v->eingehend) {
                    // Answers the peer's header with this side's own header, addressed to the
                    // peer's from.
                    v->socket->write(stromKopf(m_e.eigenerName, e.von));
                } else {
                    // The peer answered: now the message goes out.
                    v->socket->write(nachrichtStanza(m_e.eigenerName, v->ziel, v->text));
                    // The stream end goes right after the message, so the outgoing stream carries
                    // exactly one stanza.
                    v->socket->write(stromEnde());
                    v->gesendet = true;
                }
                break;
            case Stanzaleser::Ereignis::Nachricht:
                if (v->eingehend && m_empfang) {
                    Nachricht n;
                    // Takes the part after '@' of the cleaned name, or the peer's address when
                    // nothing is left. For example "anna@pc" gives "pc".
                    n.absender = nameBereinigen(e.von);
                    if (const qsizetype at = n.absender.indexOf(QLatin1Char('@')); at >= 0)
                        n.absender = n.absender.mid(at + 1);
                    if (n.absender.isEmpty()) n.absender = v->adresse;
                    n.empfänger = m_e.rechnername;
                    n.text = e.text;
                    n.zeit = QDateTime::currentDateTime();
                    m_empfang(n);
                }
                break;
            case Stanzaleser::Ereignis::StromZu:
                // An incoming stream is answered with this side's stream end before the clean
                // close.
                if (v->eingehend) v->socket->write(stromEnde());
                schließen(v, {});
                return;
            case Stanzaleser::Ereignis::Fehler:
                schließen(v, e.text);
                return;
            }
        }
        // The idle timer alone lets a peer drip one byte at a time forever. This stanza deadline
        // drops an incoming peer with no new complete stanza for stanzaFristMs, checked whenever
        // data arrives.
        if (v->leser.stanzen() != v->stanzen) {
            v->stanzen = v->leser.stanzen();
            v->seitStanza.restart();
        } else if (v->eingehend && v->seitStanza.elapsed() > m_e.stanzaFristMs) {
            schließen(v, QStringLiteral("keine vollständige Stanza in der Frist"));
            return;
        }
    }
}

// Does nothing when v is not listed, so a second call from the timer or from disconnected has no
// effect. Moving the unique_ptr into eigen keeps v valid to the end of this function.
void Dienst::schließen(Verbindung* v, const QString& grund) {
    const auto it = std::find_if(m_verbindungen.begin(), m_verbindungen.end(),
                                 [v](const auto& p) { return p.get() == v; });
    if (it == m_verbindungen.end()) return;
    std::unique_ptr<Verbindung> eigen = std::move(*it);
    m_verbindungen.erase(it);
    QObject::disconnect(v->socket, nullptr, &m_kontext, nullptr);
    QObject::disconnect(v->uhr, nullptr, &m_kontext, nullptr);
    v->uhr->stop();
    v->uhr->deleteLater();
    QTcpSocket* s = v->socket;
    // An empty reason on an incoming or already sent stream means a graceful close. Every other
    // case aborts at once.
    if (grund.isEmpty() && (v->eingehend || v->gesendet)) {
        // The end of the stream still has to reach the peer: the socket goes
        // once it is closed, or after two seconds at the latest.
        QObject::connect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
        s->disconnectFromHost();
        if (s->state() == QAbstractSocket::UnconnectedState)
            s->deleteLater();
        else
            QTimer::singleShot(2000, s, [s] {
                s->abort();
                s->deleteLater();
            });
    } else {
        if (v->eingehend) qCInfo(lcXmpp) << "Verbindung mit" << v->adresse << "getrennt:" << grund;
        s->abort();
        s->deleteLater();
    }
    // fertig is moved out before the call, so it can run only once per send.
    if (!v->eingehend && v->fertig) {
        // Delivered once the peer answered, took the message and the end of
        // the stream left this side; anything else is a failure.
        const bool ok = v->gesendet && v->socket->bytesToWrite() == 0 && grund.isEmpty();
        auto fertig = std::move(v->fertig);
        fertig(ok, ok ? QString() : grund);
    }
}

// Even an invalid target is reported through a zero timer, so fertig always runs after senden has
// returned. From then on, connect writes the header, the peer's header makes lesen send the
// message and the end, and the timer, an error or the peer's close ends the Verbindung through
// schließen.
void Dienst::senden(const QString& zielText, const QString& text,
                    std::function<void(bool, const QString&)> fertig) {
    const Ziel z = zielZerlegen(zielText, m_e.port);
    if (!z.gültig) {
        QTimer::singleShot(0, &m_kontext, [fertig = std::move(fertig)] {
            fertig(false, QStringLiteral("ungültiges Ziel"));
        });
        return;
    }
    auto v = std::make_unique<Verbindung>();
    Verbindung* roh = v.get();
    v->eingehend = false;
    v->fertig = std::move(fertig);
    v->text = text;
    v->ziel = z.rechner;
    v->adresse = z.rechner;
    v->socket = new QTcpSocket;
    v->socket->setReadBufferSize(16 * 1024);
    v->uhr = new QTimer;
    v->uhr->setSingleShot(true);
    // The send time runs from connectToHost, 5000 ms by default, and covers connecting and the
    // peer's answer.
    v->uhr->setInterval(m_e.sendeZeitMs);
    // When the timer fires before any message went out, the send fails with "keine Antwort".
    QObject::connect(v->uhr, &QTimer::timeout, &m_kontext, [this, roh] {
        // Taken and flushed, but the peer does not close: still delivered.
        if (roh->gesendet && roh->socket->bytesToWrite() == 0)
            schließen(roh, {});
        else
            schließen(roh, QStringLiteral("keine Antwort"));
    });
    QObject::connect(v->socket, &QTcpSocket::connected, &m_kontext,
                     [this, roh] { roh->socket->write(stromKopf(m_e.eigenerName, roh->ziel)); });
    QObject::connect(v->socket, &QTcpSocket::readyRead, &m_kontext, [this, roh] { lesen(roh); });
    // start(2000) replaces the remaining send time with a short wait for the peer to close.
    QObject::connect(v->socket, &QTcpSocket::bytesWritten, &m_kontext, [roh] {
        // Everything is out: wait briefly for the peer's end of stream.
        if (roh->gesendet && roh->socket->bytesToWrite() == 0) roh->uhr->start(2000);
    });
    QObject::connect(v->socket, &QAbstractSocket::errorOccurred, &m_kontext, [this, roh](auto fehler) {
        // A peer closing after everything was flushed counts as delivered, not as an early end.
        if (fehler == QAbstractSocket::RemoteHostClosedError && roh->gesendet &&
            roh->socket->bytesToWrite() == 0) {
            schließen(roh, {});
            return;
        }
        QString grund;
        switch (fehler) {
        case QAbstractSocket::ConnectionRefusedError:
            grund = QStringLiteral("Verbindung abgelehnt");
            break;
        case QAbstractSocket::HostNotFoundError:
            grund = QStringLiteral("Rechner nicht gefunden");
            break;
        case QAbstractSocket::RemoteHostClosedError:
            grund = QStringLiteral("Verbindung vorzeitig beendet");
            break;
        default:
            grund = roh->socket->errorString();
            break;
        }
        schließen(roh, grund);
    });
    // Listed before connecting, so every signal handler can find it through schließen.
    m_verbindungen.push_back(std::move(v));
    roh->uhr->start();
    roh->socket->connectToHost(z.rechner, z.port);
}

} // namespace wexa::plattform::xmpp
