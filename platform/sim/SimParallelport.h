#pragma once
#include "../Parallelport.h"

#include <vector>

namespace wexa::plattform::sim {

// What hangs on a simulated port: it sees every write and drives the input
// lines and the status register. The default drives nothing (all lines low).
class Portgerät {
public:
    virtual ~Portgerät() = default;
    virtual void datenGeschrieben(quint8) {}
    virtual void steuerungGeschrieben(quint8) {}
    // The data lines as the device drives them (read while bit 5 is set).
    virtual quint8 eingänge() { return 0; }
    virtual quint8 status() { return 0; }
};

// A parallel port in memory with the registers' real behaviour: writes to
// data and control are latched, the status register is read-only, and the
// data register reads the device's lines while the direction bit is set.
// The program falls back to it where no real port may be used; the tests
// drive it directly and read the recorded writes.
class SimParallelport final : public Parallelport {
public:
    explicit SimParallelport(qint16 basis, Portgerät* gerät = nullptr) : m_basis(basis), m_gerät(gerät) {}
    qint16 basis() const override { return m_basis; }
    qint16 Inp32(qint16 adresse) override;
    void Out32(qint16 adresse, qint16 wert) override;
    QString fehler() const override { return m_fehler; }

    void setGerät(Portgerät* gerät) { m_gerät = gerät; }
    quint8 datenLatch() const { return m_daten; }
    quint8 steuerung() const { return m_steuerung; }

    struct Schreiben {
        int register_; // portDaten, portStatus or portSteuerung
        quint8 wert;
        bool operator==(const Schreiben&) const = default;
    };
    // Recording is for tests only; a running program keeps it off.
    void setAufzeichnen(bool an) { m_aufzeichnen = an; }
    const std::vector<Schreiben>& geschrieben() const { return m_geschrieben; }
    void aufzeichnungLeeren() { m_geschrieben.clear(); }

private:
    int registerVon(qint16 adresse) const;

    qint16 m_basis;
    Portgerät* m_gerät;
    quint8 m_daten = 0;
    quint8 m_steuerung = 0;
    QString m_fehler;
    bool m_aufzeichnen = false;
    std::vector<Schreiben> m_geschrieben;
};

} // namespace wexa::plattform::sim
