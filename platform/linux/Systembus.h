#pragma once
#include <QDBusMessage>

namespace wexa::plattform {

// Sends a call on the system bus and lets window events run until the reply
// is there (at most `fristMs`), so the tray and the timers stay alive while a
// system service decides or asks the user to authenticate. Without a system
// bus the answer is an error reply.
QDBusMessage systembusAufrufen(const QDBusMessage& anfrage, int fristMs);

} // namespace wexa::plattform
