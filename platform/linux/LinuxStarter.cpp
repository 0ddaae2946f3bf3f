#include "LinuxPlattform.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace wexa::plattform {

QStringList LinuxStarter::kandidaten(Rolle rolle) {
    switch (rolle) {
    case Rolle::Editor:
        return {QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"), QStringLiteral("kate"),
                QStringLiteral("kwrite"), QStringLiteral("mousepad"), QStringLiteral("xed"),
                QStringLiteral("pluma"), QStringLiteral("featherpad"), QStringLiteral("leafpad"),
                QStringLiteral("xedit")};
    case Rolle::Rechner:
        return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
                QStringLiteral("mate-calc"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
    case Rolle::Terminal:
        return {QStringLiteral("x-terminal-emulator"), QStringLiteral("gnome-terminal"),
                QStringLiteral("konsole"), QStringLiteral("xfce4-terminal"), QStringLiteral("xterm")};
    case Rolle::Taskmanager:
        return {QStringLiteral("gnome-system-monitor"), QStringLiteral("plasma-systemmonitor"),
                QStringLiteral("ksysguard"), QStringLiteral("xfce4-taskmanager"), QStringLiteral("lxtask")};
    case Rolle::Dateimanager:
        return {QStringLiteral("nautilus"), QStringLiteral("dolphin"), QStringLiteral("thunar"),
                QStringLiteral("nemo"), QStringLiteral("caja"), QStringLiteral("pcmanfm")};
    case Rolle::Zeiteinstellung:
        return {QStringLiteral("gnome-control-center"), QStringLiteral("systemsettings"),
                QStringLiteral("time-admin")};
    }
    return {};
}

bool LinuxStarter::Shell(const QString& programm, const QStringList& argumente) {
    return QProcess::startDetached(programm, argumente);
}

bool LinuxStarter::starteRolle(Rolle rolle, const QStringList& argumente) {
    QStringList args = argumente;
    // The settings panel of GNOME needs the page name in front of the arguments.
    for (const QString& name : kandidaten(rolle)) {
        const QString pfad = QStandardPaths::findExecutable(name);
        if (pfad.isEmpty())
            continue;
        if (rolle == Rolle::Zeiteinstellung && name == QLatin1String("gnome-control-center"))
            args.prepend(QStringLiteral("datetime"));
        return Shell(pfad, args);
    }
    // No program for the role: a document argument can still go to the desktop's handler.
    if (!argumente.isEmpty() && QFileInfo::exists(argumente.first()))
        return ShellExecute(argumente.first());
    return false;
}

bool LinuxStarter::ShellExecute(const QString& dateiOderUrl) {
    const QUrl url = QFileInfo::exists(dateiOderUrl) ? QUrl::fromLocalFile(dateiOderUrl) : QUrl(dateiOderUrl);
    return QDesktopServices::openUrl(url);
}

} // namespace wexa::plattform
