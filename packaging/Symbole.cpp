// Writes the program's icons for the icon theme: PNG files of the tray
// picture at the given sizes and one SVG, all from the tray's own painter.
//   wexa_symbole ZIELORDNER NAME GRÖSSE...
// gives ZIELORDNER/<n>x<n>/NAME.png for each size and ZIELORDNER/NAME.svg.
#include "shell/Trayicons.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList argumente = QCoreApplication::arguments();
    QTextStream fehler(stderr);
    if (argumente.size() < 4) {
        fehler << "Aufruf: wexa_symbole ZIELORDNER NAME GRÖSSE...\n";
        return 2;
    }
    const QString ziel = argumente[1], name = argumente[2];
    const QString farbe = QStringLiteral("Blau");
    for (const QString& text : argumente.mid(3)) {
        bool zahl = false;
        const int größe = text.toInt(&zahl);
        if (!zahl || größe < 16) {
            fehler << "Ungültige Größe: " << text << '\n';
            return 2;
        }
        const QString ordner = ziel + QStringLiteral("/%1x%1").arg(größe);
        const QString datei = ordner + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!QDir().mkpath(ordner) || !wexa::shell::trayBild(farbe, größe).save(datei, "PNG")) {
            fehler << datei << " konnte nicht geschrieben werden.\n";
            return 1;
        }
    }
    QFile svg(ziel + QLatin1Char('/') + name + QStringLiteral(".svg"));
    if (!svg.open(QIODevice::WriteOnly) || svg.write(wexa::shell::traySvg(farbe)) < 0) {
        fehler << svg.fileName() << " konnte nicht geschrieben werden.\n";
        return 1;
    }
    return 0;
}
