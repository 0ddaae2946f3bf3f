#pragma once
#include "../Prozessorlast.h"

#include <QString>
#include <optional>

namespace wexa::plattform {

// Processor 0's busy share from the kernel's per-processor time counters
// (the "cpu0" line of /proc/stat), taken between two consecutive readings.
// The first reference is read on construction, so the first `messen()`
// covers the time since then. A reading before the next clock tick repeats
// the last share.
class LinuxProzessorlast final : public Prozessorlast {
public:
    explicit LinuxProzessorlast(QString statDatei = QStringLiteral("/proc/stat"));
    Lastmessung messen() override;

    // Cumulative times of one processor line, in clock ticks.
    struct Zeiten {
        quint64 beschäftigt = 0;
        quint64 leerlauf = 0; // idle and waiting for I/O
    };
    // Parses the "cpu0" line out of the file's text; nothing when it is
    // missing or malformed (for example while processor 0 is offline).
    static std::optional<Zeiten> cpu0Zeiten(const QByteArray& statText);

private:
    std::optional<Zeiten> lesen() const;

    QString m_datei;
    std::optional<Zeiten> m_vorher;
    std::optional<double> m_anteil; // the last share measured
};

} // namespace wexa::plattform
