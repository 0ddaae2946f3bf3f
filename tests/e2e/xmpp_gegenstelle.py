#!/usr/bin/env python3
"""A link-local XMPP peer for the end-to-end tests, independent of Wexa's code.

  xmpp_gegenstelle.py empfangen PORT DATEI   waits for one stream on 127.0.0.1:PORT,
                                             answers its header and writes the first
                                             message body (UTF-8) to DATEI
  xmpp_gegenstelle.py senden PORT TEXT       opens a stream to 127.0.0.1:PORT and
                                             sends TEXT as one chat message; exit code 0
                                             once the peer answered and closed the stream
"""
import socket
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape, quoteattr

NS_STROM = "http://etherx.jabber.org/streams"


def kopf(von, an):
    return ("<?xml version='1.0' encoding='UTF-8'?><stream:stream xmlns='jabber:client' "
            f"xmlns:stream='{NS_STROM}' from={quoteattr(von)} to={quoteattr(an)} version='1.0'>").encode()


def lesen_bis(sock, zeichen, frist=20):
    sock.settimeout(frist)
    daten = b""
    while zeichen not in daten:
        stueck = sock.recv(65536)
        if not stueck:
            break
        daten += stueck
    return daten


def empfangen(port, datei):
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", port))
    server.listen(1)
    server.settimeout(120)
    verbindung, _ = server.accept()
    daten = lesen_bis(verbindung, b">")
    verbindung.sendall(kopf("gegenstelle@python", "wexa"))
    daten += lesen_bis(verbindung, b"</stream:stream>")
    verbindung.sendall(b"</stream:stream>")
    verbindung.close()
    # The whole stream is one XML document once it is closed.
    wurzel = ET.fromstring(daten)
    body = wurzel.find("{jabber:client}message/{jabber:client}body")
    with open(datei, "w", encoding="utf-8", newline="") as f:
        f.write(body.text or "")


def senden(port, text):
    s = socket.create_connection(("127.0.0.1", port), timeout=20)
    s.sendall(kopf("gegenstelle@python", "wexa"))
    antwort = lesen_bis(s, b">")
    if b"stream:stream" not in antwort and b"stream" not in antwort:
        sys.exit("kein Stromkopf als Antwort")
    s.sendall(f"<message type='chat'><body>{escape(text)}</body></message>".encode())
    s.sendall(b"</stream:stream>")
    rest = lesen_bis(s, b"</stream:stream>")
    s.close()
    sys.exit(0 if b"</stream:stream>" in antwort + rest else "der Strom wurde nicht geschlossen")


if __name__ == "__main__":
    if sys.argv[1] == "empfangen":
        empfangen(int(sys.argv[2]), sys.argv[3])
    else:
        senden(int(sys.argv[2]), sys.argv[3])
