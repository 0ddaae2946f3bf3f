/*
 * Every write here goes through kodieren and every read through dekodieren, so files keep one
 * encoding rule in both directions. jedeZeile reads through a single reused buffer and hands each
 * decoded line, with its line ends stripped, to the caller's callback. anhängen joins its lines
 * with CR LF and passes the text on to anhängenRoh. ersetzen writes through QSaveFile, so the
 * target changes only at commit.
 */
#include "Textdatei.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace wexa::textdatei {

namespace {
const char* const codepage = "windows-1252";

// True for an empty array too; any byte of 0x80 or above makes it false.
bool nurAscii(const QByteArray& b) {
    for (char c : b)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}
} // namespace

QByteArray kodieren(const QString& text) {
    QStringEncoder enc(codepage);
    if (enc.isValid()) {
        QByteArray b = enc.encode(text);
        if (!enc.hasError()) return b;
    }
    return text.toUtf8();
}

QString dekodieren(const QByteArray& zeile) {
    // ASCII bytes mean the same in UTF-8, Windows-1252 and Latin-1, so Latin-1 is enough here and
    // both decoders are skipped.
    if (nurAscii(zeile)) return QString::fromLatin1(zeile);
    // A fresh decoder per line, so an error in one line never affects the next.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(zeile);
    if (!utf8.hasError()) return s;
    QStringDecoder cp(codepage);
    if (cp.isValid()) return cp.decode(zeile);
    return QString::fromLatin1(zeile);
}

bool jedeZeile(const QString& pfad, const std::function<bool(const QString&)>& zeile, QString* fehler) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        if (fehler) *fehler = f.errorString();
        return false;
    }
    // One buffer for every line, with room for one byte more than a line may
    // have plus the terminating zero: a file of many short lines must not cost
    // a buffer of the longest possible line each.
    QByteArray puffer(maxZeilenlänge + 2, Qt::Uninitialized);
    while (!f.atEnd()) {
        // readLine takes at most size minus one bytes, that is maxZeilenlänge + 1. Example: a
        // 65536-byte line plus CR LF gives 65537 bytes ending in CR and no LF. That is over the
        // limit, so it is cut to 65536 and getChar then consumes the LF.
        const qint64 n = f.readLine(puffer.data(), puffer.size());
        if (n < 0) {
            if (fehler) *fehler = f.errorString();
            return false;
        }
        if (n == 0) break;
        QByteArray b(puffer.constData(), n);
        if (!b.endsWith('\n') && b.size() > maxZeilenlänge) {
            // Keep the allowed part and skip the remainder of an over-long line.
            b.truncate(maxZeilenlänge);
            char c = 0;
            // Consumes up to and including the newline, or up to the end of the file.
            while (f.getChar(&c) && c != '\n') {
            }
        }
        // Removes every trailing CR and LF, so "a\r\r\n" becomes "a".
        while (b.endsWith('\n') || b.endsWith('\r'))
            b.chop(1);
        if (!zeile(dekodieren(b))) break;
    }
    // Also true when the callback stopped the reading early.
    return true;
}

bool anhängenRoh(const QString& pfad, const QString& text) {
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray b = kodieren(text);
    // The flush result counts too, so a failure while writing out the buffer is reported.
    return f.write(b) == b.size() && f.flush();
}

bool anhängen(const QString& pfad, const QStringList& zeilen) {
    QString text;
    for (const QString& z : zeilen)
        text += z + QLatin1String("\r\n");
    return anhängenRoh(pfad, text);
}

bool ersetzen(const QString& pfad, const QString& text, QString* fehler) {
    QSaveFile f(pfad);
    if (!f.open(QIODevice::WriteOnly)) {
        if (fehler) *fehler = f.errorString();
        return false;
    }
    const QByteArray b = kodieren(text);
    if (f.write(b) != b.size()) {
        if (fehler) *fehler = f.errorString();
        // Drops the temporary file and leaves the existing one untouched.
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        if (fehler) *fehler = f.errorString();
        return false;
    }
    return true;
}

bool leerAnlegen(const QString& pfad) {
    QFile f(pfad);
    // An existing file keeps its content; otherwise opening for writing creates it empty.
    if (f.exists()) return true;
    return f.open(QIODevice::WriteOnly);
}

} // namespace wexa::textdatei
