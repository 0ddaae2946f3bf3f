#include "Trayicons.h"

#include <QHash>

// Resources of a static library must be registered by name, outside any namespace.
static void trayiconsLaden() { Q_INIT_RESOURCE(trayicons); }

namespace wexa::shell {

QIcon traySymbol(const QString& farbe) {
    static const bool geladen = (trayiconsLaden(), true);
    Q_UNUSED(geladen);
    static QHash<QString, QIcon> zwischenspeicher;
    if (auto it = zwischenspeicher.constFind(farbe); it != zwischenspeicher.constEnd())
        return *it;
    QString datei = QStringLiteral("blau");
    if (farbe == QLatin1String("Rot"))
        datei = QStringLiteral("rot");
    else if (farbe == QStringLiteral("Grün"))
        datei = QStringLiteral("gruen");
    else if (farbe == QLatin1String("Light"))
        datei = QStringLiteral("light");
    QIcon symbol;
    for (int größe : {16, 22, 24, 32})
        symbol.addFile(QStringLiteral(":/wexa/icons/wexa-%1-%2.svg").arg(datei).arg(größe), QSize(größe, größe));
    zwischenspeicher.insert(farbe, symbol);
    return symbol;
}

} // namespace wexa::shell
