/*
 * Parses the text of /proc/cpuinfo into one Prozessor per block that has a "processor" key, taking
 * the model from whichever of several known keys is filled in, the clock rounded to whole MHz, and
 * as identifier the x86 signature or else the "Serial" field. A block ends at a blank line or at a
 * repeated "processor" key, and blocks without that key are dropped.
 */
#include "LinuxTraydienste.h"

#include <QFile>
#include <QMap>
#include <cmath>

namespace wexa::plattform {

namespace {

// The x86 processor signature (family, model, stepping packed as the processor reports them).
QString x86Signatur(const QMap<QString, QString>& w) {
    bool a = false, b = false, c = false;
    const int familie = w.value(QStringLiteral("cpu family")).toInt(&a);
    const int modell = w.value(QStringLiteral("model")).toInt(&b);
    const int stufe = w.value(QStringLiteral("stepping")).toInt(&c);
    if (!a || !b || !c || familie <= 0) return {};
    // Example: family 6, model 158 (0x9E), stepping 10 give base family 6, extended family 0 and
    // 0x000906EA, shown as "000906EA"; family 23 gives base 15 and extended family 8.
    const int basisFamilie = familie >= 15 ? 15 : familie;
    const int erwFamilie = familie >= 15 ? familie - 15 : 0;
    const uint eax = uint(stufe & 0xF) | uint(modell & 0xF) << 4 | uint(basisFamilie & 0xF) << 8 |
                     uint((modell >> 4) & 0xF) << 16 | uint(erwFamilie & 0xFF) << 20;
    return QStringLiteral("%1").arg(eax, 8, 16, QLatin1Char('0')).toUpper();
}

Prozessor prozessorAus(const QMap<QString, QString>& w) {
    Prozessor p;
    p.nummer = w.value(QStringLiteral("processor"));
    // Keys are tried in this order; the first non-empty value wins.
    for (const char* schlüssel : {"model name", "Processor", "cpu model", "cpu"}) {
        p.modell = w.value(QString::fromLatin1(schlüssel)).simplified();
        if (!p.modell.isEmpty()) break;
    }
    bool ok = false;
    const double mhz = w.value(QStringLiteral("cpu MHz")).toDouble(&ok);
    // "2893.604" becomes "2894"; a missing or non-positive value leaves mhz empty.
    if (ok && mhz > 0) p.mhz = QString::number(std::llround(mhz));
    p.kennung = x86Signatur(w);
    if (p.kennung.isEmpty()) p.kennung = w.value(QStringLiteral("Serial"));
    return p;
}

} // namespace

QList<Prozessor> LinuxRechnerinfo::prozessorenAusCpuinfo(const QByteArray& cpuinfo) {
    QList<Prozessor> liste;
    QMap<QString, QString> werte;
    auto abschließen = [&] {
        // A block without a "processor" key adds nothing, but its values are still cleared.
        if (werte.contains(QStringLiteral("processor"))) liste << prozessorAus(werte);
        werte.clear();
    };
    for (const QByteArray& roh : cpuinfo.split('\n')) {
        const QString zeile = QString::fromUtf8(roh);
        if (zeile.trimmed().isEmpty()) {
            abschließen();
            continue;
        }
        const qsizetype doppelpunkt = zeile.indexOf(QLatin1Char(':'));
        if (doppelpunkt < 0) continue;
        const QString schlüssel = zeile.left(doppelpunkt).trimmed();
        // A second "processor" line without a blank line between starts the next block.
        if (schlüssel == QLatin1String("processor") && werte.contains(schlüssel)) abschließen();
        werte.insert(schlüssel, zeile.mid(doppelpunkt + 1).trimmed());
    }
    abschließen();
    return liste;
}

QList<Prozessor> LinuxRechnerinfo::Prozessoren() {
    QFile f(QStringLiteral("/proc/cpuinfo"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return prozessorenAusCpuinfo(f.readAll());
}

} // namespace wexa::plattform
