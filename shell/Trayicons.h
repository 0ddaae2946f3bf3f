#pragma once
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QString>

namespace wexa::shell {

// The tray icon for a colour word ("Rot", "Grün", "Blau", "Light"), with a
// picture drawn for each of 16, 22, 24 and 32 pixels.
QIcon traySymbol(const QString& farbe);

// The same picture at any size from 16 pixels up, for the icons of the
// installed program; sizes without a grid of their own scale the 32-pixel one.
QImage trayBild(const QString& farbe, int größe);

// The 32-pixel picture as an SVG document.
QByteArray traySvg(const QString& farbe);

} // namespace wexa::shell
