#include "LinuxTraydienste.h"
#include "platform/Dateiersatz.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace wexa::plattform {

namespace {

// A string value of a desktop file: backslashes and line breaks as escapes.
QString wert(const QString& text) {
    QString s;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            s += QStringLiteral("\\\\");
            break;
        case '\n':
            s += QStringLiteral("\\n");
            break;
        case '\r':
            s += QStringLiteral("\\r");
            break;
        case '\t':
            s += QStringLiteral("\\t");
            break;
        default:
            s += c;
        }
    }
    if (s.startsWith(QLatin1Char(' '))) s.replace(0, 1, QStringLiteral("\\s"));
    return s;
}

// One argument of an Exec line: quoted when it holds a reserved character,
// and percent signs doubled so they are not taken as field codes.
QString execArgument(const QString& argument) {
    static const QString reserviert = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quoten = argument.isEmpty();
    for (const QChar c : argument)
        quoten = quoten || reserviert.contains(c);
    QString s;
    if (quoten) s += QLatin1Char('"');
    for (const QChar c : argument) {
        if (quoten && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                       c == QLatin1Char('\\')))
            s += QLatin1Char('\\');
        s += c;
        if (c == QLatin1Char('%')) s += QLatin1Char('%');
    }
    if (quoten) s += QLatin1Char('"');
    return s;
}

} // namespace

QString XdgVerknuepfungen::desktopEintrag(const Verknüpfung& v) {
    QStringList exec{execArgument(v.ziel)};
    for (const QString& a : v.argumente)
        exec << execArgument(a);
    QStringList z{QStringLiteral("[Desktop Entry]"), QStringLiteral("Type=Application"),
                  QStringLiteral("Name=") + wert(QFileInfo(v.ziel).completeBaseName()),
                  QStringLiteral("Comment=") + wert(v.beschreibung),
                  QStringLiteral("Exec=") + wert(exec.join(QLatin1Char(' ')))};
    if (!v.arbeitsordner.isEmpty()) z << QStringLiteral("Path=") + wert(v.arbeitsordner);
    if (!v.symbol.isEmpty()) z << QStringLiteral("Icon=") + wert(v.symbol);
    z << QStringLiteral("Terminal=false") << QStringLiteral("X-GNOME-Autostart-enabled=true");
    return z.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString XdgVerknuepfungen::autostartPfad() {
    const QString konfig = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (konfig.isEmpty()) return {};
    return konfig + QStringLiteral("/autostart/Wexa.desktop");
}

bool XdgVerknuepfungen::existiert(const QString& datei) {
    return !datei.isEmpty() && QFileInfo::exists(datei);
}

bool XdgVerknuepfungen::erstellen(const Verknüpfung& v) {
    if (v.datei.isEmpty() || !QDir().mkpath(QFileInfo(v.datei).absolutePath())) return false;
    return dateiErsetzen(v.datei, desktopEintrag(v).toUtf8());
}

bool XdgVerknuepfungen::löschen(const QString& datei) {
    return QFile::remove(datei);
}

} // namespace wexa::plattform
