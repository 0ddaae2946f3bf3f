#pragma once
#include <QList>
#include <QString>

namespace wexa::plattform {

// One processor as the system describes it.
struct Prozessor {
    QString nummer;  // the system's number of the processor, "0", "1", ...
    QString modell;  // model name, trimmed
    QString mhz;     // clock in whole MHz; empty when unknown
    QString kennung; // an identifier where the system gives one, else empty
};

// Facts about the machine's hardware.
class Rechnerinfo {
public:
    virtual ~Rechnerinfo() = default;
    // Empty when nothing could be read.
    virtual QList<Prozessor> Prozessoren() = 0;
};

} // namespace wexa::plattform
