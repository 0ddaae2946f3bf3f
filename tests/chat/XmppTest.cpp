/*
 * Tests the XMPP-style chat transport in four parts. Stanzaleser parses a stream fed in chunks of
 * any size into events (stream opened, message, stream closed, error) and rejects hostile or
 * oversized input. The writer functions produce streams that the reader turns back into the same
 * text. zielZerlegen splits targets into host and port. Two Dienst instances on localhost exchange
 * messages, report failures, drop peers that misbehave, and keep their on/off state in a file.
 */
#include "Warten.h"

#include "platform/Xmpp174.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace wexa::plattform;
using namespace wexa::plattform::xmpp;
using wexa::test::warteBis;
using Art = Stanzaleser::Ereignis::Art;

namespace {

// Stream header used to open streams in the tests; its from and to become the event's von and an,
// and from gives the sender's host, pc7.
const QByteArray Kopf =
    "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
    "xmlns:stream='http://etherx.jabber.org/streams' from='anna@pc7' to='pc1' version='1.0'>";

// A fresh reader per call; with einzeln each byte is a separate chunk, which shows the reader
// keeps its state between chunks.
QList<Stanzaleser::Ereignis> lesen(const QByteArray& daten, bool einzeln = false) {
    Stanzaleser l;
    QList<Stanzaleser::Ereignis> alle;
    if (einzeln)
        for (char c : daten)
            alle += l.einlesen(QByteArray(1, c));
    else
        alle = l.einlesen(daten);
    return alle;
}

// Only the last event counts: events before the error may still be delivered.
bool endetMitFehler(const QList<Stanzaleser::Ereignis>& e) {
    return !e.isEmpty() && e.back().art == Art::Fehler;
}

} // namespace

// Only four events are expected: the presence stanza and the message with only a subject produce
// none. Child elements inside body add only their text, and elements outside body are ignored.
TEST(Stanzaleser, liestStromUndNachrichtAuchByteweise) {
    const QByteArray strom =
        Kopf + "<message type='chat'><body>Hallo &lt;b&gt;du&lt;/b&gt; &amp; ich</body></message>"
               "<message><body>zwei<b>fett</b>!</body><html>x</html></message>"
               "<presence/><message><subject>ohne Text</subject></message></stream:stream>";
    for (bool einzeln : {false, true}) {
        const auto e = lesen(strom, einzeln);
        ASSERT_EQ(e.size(), 4) << einzeln;
        EXPECT_EQ(e[0].art, Art::StromAuf);
        EXPECT_EQ(e[0].von, "anna@pc7");
        EXPECT_EQ(e[0].an, "pc1");
        EXPECT_EQ(e[1].art, Art::Nachricht);
        // Markup arrives as text, never as formatting.
        EXPECT_EQ(e[1].text, "Hallo <b>du</b> & ich");
        EXPECT_EQ(e[2].text, "zweifett!");
        EXPECT_EQ(e[3].art, Art::StromZu);
    }
}

// Each input must end in an error event: entity declarations, an external entity, no stream
// header, a wrong stream namespace, broken XML, an undeclared entity, raw binary, a control
// character reference, data after the stream end, and 70 KiB without a complete stanza.
TEST(Stanzaleser, weistBoesesZurueck) {
    const QByteArray lachen =
        "<?xml version='1.0'?><!DOCTYPE lol [<!ENTITY a 'haha'><!ENTITY b '&a;&a;&a;&a;'>]>"
        "<stream:stream xmlns:stream='http://etherx.jabber.org/streams'><message><body>&b;"
        "</body></message>";
    const QByteArray extern_ =
        "<?xml version='1.0'?><!DOCTYPE x [<!ENTITY e SYSTEM 'file:///etc/passwd'>]>" + Kopf;
    struct Fall {
        const char* name;
        QByteArray daten;
    };
    const QList<Fall> fälle{
        {"Milliarde Lacher", lachen},
        {"externe Entität", extern_},
        {"kein Strom", "<message><body>x</body></message>"},
        {"falscher Namensraum", "<stream:stream xmlns:stream='urn:anders'>"},
        {"kaputtes XML", Kopf + "<message><body>x</bod></message>"},
        {"unbekannte Entität", Kopf + "<message><body>&xxe;</body></message>"},
        {"Binärbytes", Kopf + QByteArray("\x00\x01\xff\xfe<message>", 11)},
        {"Steuerzeichen als Verweis", Kopf + "<message><body>a&#1;b</body></message>"},
        {"Daten nach dem Ende", Kopf + "</stream:stream><message/>"},
        {"Stanza zu groß", Kopf + "<message><body>" + QByteArray(70 * 1024, 'x')},
        {"endlose Leerzeichen", Kopf + QByteArray(70 * 1024, ' ')},
    };
    for (const Fall& f : fälle)
        EXPECT_TRUE(endetMitFehler(lesen(f.daten))) << f.name;
}

TEST(Stanzaleser, begrenztTextUndSpeicher) {
    // 10 MB in one go: the reader stops after the cap and reads no more.
    Stanzaleser l;
    // 10 MiB in a single call: the error must come from the size cap, and after it the reader
    // stays in error and returns nothing for further input.
    const QByteArray riesig = Kopf + "<message><body>" + QByteArray(10 * 1024 * 1024, 'y');
    const auto e = l.einlesen(riesig);
    EXPECT_TRUE(endetMitFehler(e));
    EXPECT_TRUE(l.fehlerhaft());
    EXPECT_TRUE(l.einlesen("</body></message>").isEmpty());

    // A long text is cut at 1000 characters; control characters go, line
    // ends and tabs stay. Many stanzas in one stream are no problem.
    Stanzaleser lang;
    QByteArray strom = Kopf;
    for (int i = 0; i < 40; ++i)
        strom += "<message><body>" + QByteArray(3000, 'z') + "</body></message>";
    int nachrichten = 0;
    for (const auto& ereignis : lang.einlesen(strom))
        if (ereignis.art == Art::Nachricht) {
            ++nachrichten;
            EXPECT_EQ(ereignis.text.size(), Textgrenze);
        }
    EXPECT_EQ(nachrichten, 40);
    // Removes C0 controls, DEL and U+0085 but keeps tab, CR LF, ä and the emoji written as a
    // surrogate pair.
    EXPECT_EQ(textBereinigen(QStringLiteral("a\x01\x7f\u0085b\tc\r\nd\u00e4\U0001F600")),
              QStringLiteral("ab\tc\r\nd\u00e4\U0001F600"));
}

TEST(Stanzaleser, schreiberUndLeserPassenZusammen) {
    // Quotes, markup, an entity-like string, a CDATA end sequence and non-ASCII text must survive
    // stromKopf, nachrichtStanza and stromEnde, then the reader, unchanged.
    const QString böse =
        QStringLiteral("x\"; rm -rf ~ # <b>&amp;</b> ']]> \u00e4\u00f6\u00fc\u00df \U0001F600");
    const auto e =
        lesen(stromKopf(QStringLiteral("ich@pc1"), QStringLiteral("pc7")) +
              nachrichtStanza(QStringLiteral("ich@pc1"), QStringLiteral("pc7"), böse) + stromEnde());
    ASSERT_EQ(e.size(), 3);
    EXPECT_EQ(e[0].von, "ich@pc1");
    EXPECT_EQ(e[1].text, böse);
    EXPECT_EQ(e[2].art, Art::StromZu);
}

TEST(Ziel, zerlegtNamenAdressenUndPorts) {
    struct Fall {
        const char* ziel;
        const char* rechner;
        int port;
        bool gültig;
    };
    // Default port 5298 is passed in. A user part before @ is dropped. A bracketed IPv6 address
    // may carry a port, while a bare one keeps its colons. Port 0 or above 65535, spaces and
    // semicolons make the target invalid.
    for (const Fall& f :
         {Fall{"pc7", "pc7", 5298, true}, Fall{" pc7.local ", "pc7.local", 5298, true},
          Fall{"anna@pc7", "pc7", 5298, true}, Fall{"127.0.0.1:5300", "127.0.0.1", 5300, true},
          Fall{"[::1]:6000", "::1", 6000, true}, Fall{"fe80::1", "fe80::1", 5298, true},
          Fall{"pc7:0", "", 5298, false}, Fall{"pc7:70000", "", 5298, false}, Fall{"", "", 5298, false},
          Fall{"a b", "", 5298, false}, Fall{"pc;rm -rf", "", 5298, false}}) {
        const Ziel z = zielZerlegen(QString::fromUtf8(f.ziel), 5298);
        EXPECT_EQ(z.gültig, f.gültig) << f.ziel;
        if (!f.gültig) continue;
        EXPECT_EQ(z.rechner, QString::fromUtf8(f.rechner)) << f.ziel;
        EXPECT_EQ(z.port, f.port) << f.ziel;
    }
}

namespace {
// Two services, a and b, on ports chosen by the system. Short idle, stanza and send limits let the
// timeouts happen within warteBis's default 5 s. Messages received by b are collected in
// empfangen.
class Transport : public ::testing::Test {
protected:
    static Einstellung einstellung(const QString& name) {
        Einstellung e;
        e.port = 0; // any free port
        e.eigenerName = QStringLiteral("test@") + name;
        e.rechnername = name;
        e.leerlaufMs = 300;
        e.stanzaFristMs = 600;
        e.sendeZeitMs = 800;
        return e;
    }
    Transport() : a(einstellung(QStringLiteral("pcA"))), b(einstellung(QStringLiteral("pcB"))) {
        b.beiNachricht([this](const Nachricht& n) { empfangen << n; });
    }
    QString zielB() { return QStringLiteral("127.0.0.1:") + QString::number(b.port()); }
    struct Ergebnis {
        bool fertig = false, zugestellt = false;
        QString grund;
    };
    Ergebnis senden(Dienst& d, const QString& ziel, const QString& text) {
        Ergebnis e;
        // The callback writes into e by reference; this is fine because senden waits for it before
        // returning.
        d.senden(ziel, text, [&e](bool ok, const QString& grund) { e = {true, ok, grund}; });
        // An answer inside senden itself would mean the callback is synchronous, which the service
        // must not do.
        EXPECT_FALSE(e.fertig) << "die Antwort kommt erst über die Ereignisschleife";
        EXPECT_TRUE(warteBis([&] { return e.fertig; }));
        return e;
    }

    Dienst a, b;
    QList<Nachricht> empfangen;
};
} // namespace

TEST_F(Transport, nachrichtKommtByteGenauAn) {
    Dienstfehler f;
    ASSERT_TRUE(b.Start(&f)) << f.text.toStdString();
    EXPECT_EQ(b.Status(), Nachrichtendienst::Aktiv);
    const QString text = QStringLiteral("x\"; rm -rf ~ #\r\nZeile 2 <i>ä</i>");
    const Ergebnis e = senden(a, zielB(), text);
    EXPECT_TRUE(e.zugestellt) << e.grund.toStdString();
    ASSERT_TRUE(warteBis([&] { return !empfangen.isEmpty(); }));
    // Sender and receiver are the host parts of the stream header, so "test@pcA" arrives as pcA.
    EXPECT_EQ(empfangen[0].absender, "pcA");
    EXPECT_EQ(empfangen[0].empfänger, "pcB");
    // XML turns CR LF into LF; the text is otherwise unchanged.
    EXPECT_EQ(empfangen[0].text, QStringLiteral("x\"; rm -rf ~ #\nZeile 2 <i>ä</i>"));
    // The connection is closed on b's side once the sending stream ends.
    EXPECT_TRUE(warteBis([&] { return b.offeneVerbindungen() == 0; }));

    // A peer that sends everything at once gets the whole answer, the end
    // of the stream included, before the connection closes.
    QTcpSocket roh;
    roh.connectToHost(QHostAddress::LocalHost, b.port());
    ASSERT_TRUE(roh.waitForConnected(2000));
    // Header, message and stream end in one write: b must still answer with its own header and
    // close the stream before disconnecting.
    roh.write(Kopf + "<message><body>zwei</body></message></stream:stream>");
    QByteArray antwort;
    ASSERT_TRUE(warteBis([&] {
        antwort += roh.readAll();
        return roh.state() == QAbstractSocket::UnconnectedState;
    }));
    antwort += roh.readAll();
    EXPECT_TRUE(antwort.contains("<stream:stream")) << antwort.constData();
    EXPECT_TRUE(antwort.endsWith("</stream:stream>")) << antwort.constData();
    ASSERT_EQ(empfangen.size(), 2);
    EXPECT_EQ(empfangen[1].text, "zwei");
    EXPECT_EQ(empfangen[1].absender, "pc7");
}

TEST_F(Transport, fehlschlaegeWerdenGemeldet) {
    // Nobody listens.
    ASSERT_TRUE(b.Start(nullptr));
    // The port is noted and then the listener is stopped, so the send meets a closed port and
    // reports "Verbindung abgelehnt".
    const QString zu = zielB();
    b.Stop(nullptr);
    Ergebnis e = senden(a, zu, QStringLiteral("hallo"));
    EXPECT_FALSE(e.zugestellt);
    EXPECT_EQ(e.grund, "Verbindung abgelehnt");

    // A peer that accepts and never answers.
    QTcpServer stumm;
    ASSERT_TRUE(stumm.listen(QHostAddress::LocalHost));
    // The silent server accepts but never answers, so the fixture's time limits end the send with
    // "keine Antwort".
    e = senden(a, QStringLiteral("127.0.0.1:") + QString::number(stumm.serverPort()),
               QStringLiteral("hallo"));
    EXPECT_FALSE(e.zugestellt);
    EXPECT_EQ(e.grund, "keine Antwort");

    // An invalid target fails without any connection, and b receives nothing.
    e = senden(a, QStringLiteral("a b"), QStringLiteral("hallo"));
    EXPECT_FALSE(e.zugestellt);
    EXPECT_TRUE(empfangen.isEmpty());
}

TEST_F(Transport, listenerWirftStoererHinausUndDientWeiter) {
    ASSERT_TRUE(b.Start(nullptr));
    // Four abusive peers connect to b: one silent, one sending garbage, one flooding, and one
    // sending a byte every 100 ms.
    QTcpSocket schweiger, müll, flut, tropfen;
    for (QTcpSocket* s : {&schweiger, &müll, &flut, &tropfen})
        s->connectToHost(QHostAddress::LocalHost, b.port());
    ASSERT_TRUE(warteBis([&] { return b.offeneVerbindungen() == 4; }));
    // One byte now and then, never a whole stanza: dropped after the
    // stanza deadline although it is never idle.
    tropfen.write(Kopf + "<message><body>");
    QTimer tropf;
    QObject::connect(&tropf, &QTimer::timeout, &tropfen, [&tropfen] { tropfen.write("x"); });
    tropf.start(100);
    müll.write(QByteArray("\x00\x01\x02 garbage <<<", 16));
    flut.write(Kopf + "<message><body>");
    const QByteArray mb(1024 * 1024, 'x');
    // Up to 10 MiB in 1 MiB writes, stopping as soon as b drops the connection.
    for (int i = 0; i < 10 && flut.state() == QAbstractSocket::ConnectedState; ++i) {
        flut.write(mb);
        warteBis([&] { return flut.bytesToWrite() == 0 || flut.state() != QAbstractSocket::ConnectedState; },
                 200);
    }
    // A real message still arrives meanwhile.
    EXPECT_TRUE(senden(a, zielB(), QStringLiteral("trotzdem")).zugestellt);
    ASSERT_TRUE(warteBis([&] { return !empfangen.isEmpty(); }));
    EXPECT_EQ(empfangen[0].text, "trotzdem");
    // Garbage, the flood, the drip and the silent peer are all dropped.
    EXPECT_TRUE(warteBis([&] {
        return müll.state() == QAbstractSocket::UnconnectedState &&
               tropfen.state() == QAbstractSocket::UnconnectedState &&
               flut.state() == QAbstractSocket::UnconnectedState &&
               schweiger.state() == QAbstractSocket::UnconnectedState && b.offeneVerbindungen() == 0;
    }));
}

TEST(Dienst, belegterPortUndGespeicherterZustand) {
    QTcpServer belegt;
    // Listening on all addresses on the port makes b's Start fail with EADDRINUSE and the system's
    // text for it.
    ASSERT_TRUE(belegt.listen(QHostAddress::Any));
    QTemporaryDir dir;
    Einstellung e;
    e.port = belegt.serverPort();
    e.zustandsdatei = dir.filePath(QStringLiteral("Wexa/Nachrichtendienst"));
    {
        Dienst d(e);
        EXPECT_FALSE(d.gespeichertAn());
        Dienstfehler f;
        EXPECT_FALSE(d.Start(&f));
        EXPECT_EQ(f.nummer, EADDRINUSE);
        EXPECT_EQ(f.text, QString::fromLocal8Bit(std::strerror(EADDRINUSE)));
        EXPECT_EQ(d.Status(), Nachrichtendienst::Gestoppt);
        // A failed start writes no state file.
        EXPECT_FALSE(QFile::exists(e.zustandsdatei));
    }
    belegt.close();
    {
        Dienst d(e);
        ASSERT_TRUE(d.Start(nullptr));
        QFile f(e.zustandsdatei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // A successful start saves "an" and the port.
        EXPECT_EQ(f.readAll(), "an\nPort=" + QByteArray::number(e.port) + "\n");
    }
    {
        // The next run finds it on and starts it; stopping keeps "aus".
        Dienst d(e);
        EXPECT_TRUE(d.gespeichertAn());
        EXPECT_EQ(d.Status(), Nachrichtendienst::Gestoppt);
        // Restoring the saved "an" starts the service, and Stop then saves the off state.
        EXPECT_TRUE(d.gespeichertenZustandHerstellen(nullptr));
        EXPECT_EQ(d.Status(), Nachrichtendienst::Aktiv);
        d.Stop(nullptr);
    }
    Dienst d(e);
    EXPECT_FALSE(d.gespeichertAn());
    // The saved state is off, so restoring succeeds and leaves the service stopped.
    EXPECT_TRUE(d.gespeichertenZustandHerstellen(nullptr));
    EXPECT_EQ(d.Status(), Nachrichtendienst::Gestoppt);
}
