#include "Trayicons.h"

#include <QPixmap>

// Resources of a static library must be registered by name, outside any namespace.
static void trayiconsLaden() {
    Q_INIT_RESOURCE(trayicons);
}

namespace wexa::shell {

QIcon traySymbol(const QString& farbe) {
    static const bool geladen = (trayiconsLaden(), true);
    Q_UNUSED(geladen);
    QString datei = QStringLiteral("blau");
    if (farbe == QLatin1String("Rot"))
        datei = QStringLiteral("rot");
    else if (farbe == QStringLiteral("Grün"))
        datei = QStringLiteral("gruen");
    else if (farbe == QLatin1String("Light"))
        datei = QStringLiteral("light");
    // Each picture rendered at its own size once, so a tray asking for one of
    // these sizes gets it pixel for pixel instead of a scaled neighbour.
    QIcon symbol;
    for (int größe : {16, 22, 24, 32})
        symbol.addPixmap(QPixmap(QStringLiteral(":/wexa/icons/wexa-%1-%2.svg").arg(datei).arg(größe)));
    return symbol;
}

} // namespace wexa::shell
