#pragma once
#include "../sim/IrEmpfaenger.h"

#include <QDBusVirtualObject>

namespace wexa::plattform {

// Key presses for the simulated infrared receiver from the session bus, so
// a machine without the receiver can still drive the remote control (from a
// script, another remote's daemon, or a test):
//
//   de.fenko.wexa.Empfaenger  /de/fenko/wexa/Empfaenger
//   de.fenko.wexa.Empfaenger.Taste(q code, i haltenMs)
//
// The presses reach the program only where it uses the simulated port.
class EmpfaengerDBus final : public QDBusVirtualObject {
public:
    static constexpr const char* dienst = "de.fenko.wexa.Empfaenger";
    static constexpr const char* pfad = "/de/fenko/wexa/Empfaenger";
    explicit EmpfaengerDBus(sim::IrEmpfaenger& empfänger) : m_empfänger(empfänger) {}
    ~EmpfaengerDBus() override;
    // False when there is no session bus or the name is taken.
    bool anmelden();
    QString introspect(const QString& pfad) const override;
    bool handleMessage(const QDBusMessage& nachricht, const QDBusConnection& bus) override;

private:
    sim::IrEmpfaenger& m_empfänger;
    bool m_angemeldet = false;
};

} // namespace wexa::plattform
