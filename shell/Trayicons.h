#pragma once
#include <QIcon>
#include <QString>

namespace wexa::shell {

// The tray icon for a colour word ("Rot", "Grün", "Blau", "Light"), with a
// picture drawn for each of 16, 22, 24 and 32 pixels.
QIcon traySymbol(const QString& farbe);

} // namespace wexa::shell
