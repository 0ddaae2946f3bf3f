#pragma once
#include <QString>
#include <QStringList>

namespace wexa::plattform {

// The machine's optical drives.
class Laufwerke {
public:
    virtual ~Laufwerke() = default;
    // Device files of the optical drives in a stable order ("/dev/sr0", "/dev/sr1", ...).
    virtual QStringList optischeLaufwerke() = 0;
    // Opens the drive's tray. False with the reason in `fehler` when it cannot.
    virtual bool auswerfen(const QString& gerät, QString* fehler = nullptr) = 0;
};

} // namespace wexa::plattform
