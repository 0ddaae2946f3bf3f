#pragma once
#include <QString>
#include <QtGlobal>
#include <memory>

namespace wexa::plattform {

// The three registers of a parallel port, relative to its base address.
inline constexpr int portDaten = 0;
inline constexpr int portStatus = 1;
inline constexpr int portSteuerung = 2;
// Control register bits with a meaning of their own.
inline constexpr quint8 steuerInterrupt = 0x10;
inline constexpr quint8 steuerRichtung = 0x20; // set: the data lines are read

// One parallel port at one base address. Addresses are absolute (base + 0,
// 1 or 2) in signed 16-bit arithmetic, as the callers compute them; only
// the low 8 bits of a written value reach the register.
class Parallelport {
public:
    virtual ~Parallelport() = default;
    virtual qint16 basis() const = 0;
    // The register's 8 bits; 0 for an address outside this port.
    virtual qint16 Inp32(qint16 adresse) = 0;
    virtual void Out32(qint16 adresse, qint16 wert) = 0;
    // Empty while every access so far did what it was asked; otherwise why
    // the last one that did not. A later successful access clears it.
    virtual QString fehler() const = 0;
};

// Opens the real port at a base address. Gives nothing, with the reason in
// `grund`, when there is no port there or it may not be used.
class Portquelle {
public:
    virtual ~Portquelle() = default;
    virtual std::unique_ptr<Parallelport> öffnen(qint16 basis, QString& grund) = 0;
};

} // namespace wexa::plattform
