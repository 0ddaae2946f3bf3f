#include "Textdatei.h"

#include "platform/Dateiersatz.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace wexa::textdatei {

namespace {
const char* const codepage = "windows-1252";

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
    if (nurAscii(zeile)) return QString::fromLatin1(zeile);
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
    // Read in blocks and split at CR LF, LF or a lone CR (older editors end
    // lines with CR only). One line buffer of bounded size serves the whole
    // file; the rest of an over-long line is skipped.
    QByteArray block(64 * 1024, Qt::Uninitialized);
    QByteArray b;
    bool offen = false;  // a line has begun and not yet been handed on
    bool nachCr = false; // the last line ended in CR: a LF right after belongs to it
    for (;;) {
        const qint64 n = f.read(block.data(), block.size());
        if (n < 0) {
            if (fehler) *fehler = f.errorString();
            return false;
        }
        if (n == 0) break;
        const char* p = block.constData();
        const char* const ende = p + n;
        if (nachCr && *p == '\n') ++p;
        nachCr = false;
        while (p < ende) {
            const char* z = p;
            while (z < ende && *z != '\r' && *z != '\n')
                ++z;
            const qsizetype platz = maxZeilenlänge - b.size();
            b.append(p, std::min<qsizetype>(platz, z - p));
            offen = true;
            if (z == ende) break;
            if (!zeile(dekodieren(b))) return true;
            b.clear();
            offen = false;
            p = z + 1;
            if (*z == '\r') {
                if (p == ende)
                    nachCr = true;
                else if (*p == '\n')
                    ++p;
            }
        }
    }
    if (offen) zeile(dekodieren(b));
    return true;
}

bool hatSteuerzeichen(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

namespace {
// Opens for appending (or creating) without following a symbolic link at
// `pfad`: a link planted in a shared folder must not lead the write into
// another file.
bool öffnenOhneVerknüpfung(QFile& f, const QString& pfad, int art) {
    const int fd = ::open(QFile::encodeName(pfad).constData(), art | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    if (f.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) return true;
    ::close(fd);
    return false;
}
} // namespace

bool anhängenRoh(const QString& pfad, const QString& text) {
    QFile f;
    if (!öffnenOhneVerknüpfung(f, pfad, O_WRONLY | O_APPEND | O_CREAT)) return false;
    const QByteArray b = kodieren(text);
    return f.write(b) == b.size() && f.flush();
}

bool anhängen(const QString& pfad, const QStringList& zeilen) {
    QString text;
    for (const QString& z : zeilen)
        text += z + QLatin1String("\r\n");
    return anhängenRoh(pfad, text);
}

bool ersetzen(const QString& pfad, const QString& text, QString* fehler) {
    return plattform::dateiErsetzen(pfad, kodieren(text), fehler);
}

QString schreibfehlerMeldung(const QStringList& dateien) {
    const QString wer = dateien.size() > 1 ? QStringLiteral(" können") : QStringLiteral(" kann");
    return dateien.join(QStringLiteral(" und ")) + wer +
           QStringLiteral(" nicht geschrieben werden.\rEvtl. Schreibschutz, keine Zugriffsrechte oder "
                          "Datenträger voll.");
}

bool leerAnlegen(const QString& pfad) {
    if (QFile::exists(pfad)) return true;
    QFile f;
    return öffnenOhneVerknüpfung(f, pfad, O_WRONLY | O_CREAT | O_EXCL);
}

} // namespace wexa::textdatei
