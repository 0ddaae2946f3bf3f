#include "LinuxProzessorlast.h"

#include <QFile>
#include <QList>
#include <algorithm>
#include <utility>

namespace wexa::plattform {

LinuxProzessorlast::LinuxProzessorlast(QString statDatei)
    : m_datei(std::move(statDatei)), m_vorher(lesen()) {}

std::optional<LinuxProzessorlast::Zeiten> LinuxProzessorlast::cpu0Zeiten(const QByteArray& statText) {
    for (const QByteArray& zeile : statText.split('\n')) {
        if (!zeile.startsWith("cpu0 ") && !zeile.startsWith("cpu0\t")) continue;
        const QList<QByteArray> felder = zeile.simplified().split(' ');
        // user nice system idle iowait irq softirq steal [guest guest_nice];
        // the guest times are already part of user and nice.
        if (felder.size() < 5) return std::nullopt;
        quint64 werte[8] = {};
        const qsizetype anzahl = std::min<qsizetype>(felder.size() - 1, 8);
        for (qsizetype i = 0; i < anzahl; ++i) {
            bool ok = false;
            werte[i] = felder[i + 1].toULongLong(&ok);
            if (!ok) return std::nullopt;
        }
        // Waiting for I/O is idle time for the processor.
        Zeiten z;
        for (int i = 0; i < 8; ++i)
            (i == 3 || i == 4 ? z.leerlauf : z.beschäftigt) += werte[i];
        return z;
    }
    return std::nullopt;
}

std::optional<LinuxProzessorlast::Zeiten> LinuxProzessorlast::lesen() const {
    QFile f(m_datei);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // /proc files report size 0; readAll reads until the end.
    return cpu0Zeiten(f.readAll());
}

Lastmessung LinuxProzessorlast::messen() {
    const std::optional<Zeiten> jetzt = lesen();
    const std::optional<Zeiten> vorher = std::exchange(m_vorher, jetzt);
    if (!jetzt || !vorher) return {lastUngültig, 0};
    // The kernel's I/O-wait counter may step backwards; a counter that went
    // down counts as no time passed.
    auto zuwachs = [](quint64 neu, quint64 alt) { return neu > alt ? static_cast<double>(neu - alt) : 0.0; };
    const double beschäftigt = zuwachs(jetzt->beschäftigt, vorher->beschäftigt);
    const double gesamt = beschäftigt + zuwachs(jetzt->leerlauf, vorher->leerlauf);
    // Not one clock tick passed since the last reading (two timers that read
    // in the same moment): the share stands as it was, valid but not new.
    if (gesamt <= 0) return m_anteil ? Lastmessung{lastGültig, *m_anteil} : Lastmessung{lastUngültig, 0};
    m_anteil = 100.0 * beschäftigt / gesamt;
    return {lastNeu, *m_anteil};
}

} // namespace wexa::plattform
