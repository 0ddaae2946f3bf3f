/*
 * Starts programs for roles by trying a fixed list of executables per role in order of preference,
 * with arguments some of them need in front of the caller's. If none is found, the task manager
 * falls back to top and the time settings to timedatectl, each run in the first terminal found.
 * For the file manager role, the desktop's FileManager1 service on the session bus is asked first
 * to show the item selected; otherwise its folder is opened through QDesktopServices. rollenAufruf
 * and imTerminal receive the program lookup as a parameter, so they do not depend on PATH.
 */
#include "LinuxPlattform.h"
#include "Rollenwahl.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace wexa::plattform {

QStringList LinuxStarter::kandidaten(Rolle rolle) {
    switch (rolle) {
    case Rolle::Editor:
        return {QStringLiteral("gnome-text-editor"),
                QStringLiteral("gedit"),
                QStringLiteral("kate"),
                QStringLiteral("mousepad"),
                QStringLiteral("xed"),
                QStringLiteral("pluma"),
                QStringLiteral("kwrite"),
                QStringLiteral("featherpad"),
                QStringLiteral("leafpad"),
                QStringLiteral("xedit")};
    case Rolle::Rechner:
        return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),     QStringLiteral("galculator"),
                QStringLiteral("qalculate-gtk"),    QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
    case Rolle::Terminal:
        return {QStringLiteral("x-terminal-emulator"), QStringLiteral("gnome-terminal"),
                QStringLiteral("konsole"), QStringLiteral("xfce4-terminal"), QStringLiteral("xterm")};
    case Rolle::Taskmanager:
        return {QStringLiteral("gnome-system-monitor"), QStringLiteral("plasma-systemmonitor"),
                QStringLiteral("xfce4-taskmanager"), QStringLiteral("ksysguard"), QStringLiteral("lxtask")};
    case Rolle::Dateimanager:
        return {QStringLiteral("nautilus"), QStringLiteral("dolphin"), QStringLiteral("thunar"),
                QStringLiteral("nemo"),     QStringLiteral("caja"),    QStringLiteral("pcmanfm")};
    case Rolle::Zeiteinstellung:
        return {QStringLiteral("gnome-control-center")};
    case Rolle::Bildschirmschoner:
        return {QStringLiteral("xdg-screensaver"), QStringLiteral("xset")};
    case Rolle::Medienspieler:
        return {QStringLiteral("rhythmbox"),  QStringLiteral("audacious"), QStringLiteral("strawberry"),
                QStringLiteral("clementine"), QStringLiteral("elisa"),     QStringLiteral("lollypop"),
                QStringLiteral("quodlibet"),  QStringLiteral("vlc")};
    }
    // Reached only for a value outside the enumerators.
    return {};
}

namespace {

// Arguments a candidate needs in front of the caller's.
QStringList vorweg(Rolle rolle, const QString& name) {
    if (rolle == Rolle::Zeiteinstellung && name == QLatin1String("gnome-control-center"))
        return {QStringLiteral("datetime")};
    // xset becomes "xset s activate", and xdg-screensaver becomes "xdg-screensaver activate".
    if (rolle == Rolle::Bildschirmschoner)
        return name == QLatin1String("xset") ? QStringList{QStringLiteral("s"), QStringLiteral("activate")}
                                             : QStringList{QStringLiteral("activate")};
    return {};
}

} // namespace

std::optional<Aufruf> imTerminal(const QStringList& befehl, const Programmsuche& finde) {
    for (const QString& name : LinuxStarter::kandidaten(Rolle::Terminal)) {
        const QString pfad = finde(name);
        if (pfad.isEmpty()) continue;
        // Each terminal has its own way to be told "run this argument list".
        QString schalter = QStringLiteral("-e");
        if (name == QLatin1String("gnome-terminal"))
            schalter = QStringLiteral("--");
        else if (name == QLatin1String("xfce4-terminal"))
            schalter = QStringLiteral("-x");
        // For top this gives "gnome-terminal -- top", "xfce4-terminal -x top" or "konsole -e top".
        return Aufruf{pfad, QStringList{schalter} + befehl};
    }
    return std::nullopt;
}

std::optional<Aufruf> rollenAufruf(Rolle rolle, const QStringList& argumente, const Programmsuche& finde) {
    for (const QString& name : LinuxStarter::kandidaten(rolle)) {
        const QString pfad = finde(name);
        if (!pfad.isEmpty()) return Aufruf{pfad, vorweg(rolle, name) + argumente};
    }
    // The terminal role itself has no fallback.
    if (rolle == Rolle::Terminal) return std::nullopt;
    // With no monitor installed but top present, top runs in the first terminal found; this is
    // still nullopt if there is no terminal.
    if (rolle == Rolle::Taskmanager && !finde(QStringLiteral("top")).isEmpty())
        return imTerminal({QStringLiteral("top")}, finde);
    if (rolle == Rolle::Zeiteinstellung && !finde(QStringLiteral("timedatectl")).isEmpty()) {
        // watch keeps the terminal open; it runs the command without a shell (-x).
        if (!finde(QStringLiteral("watch")).isEmpty())
            return imTerminal({QStringLiteral("watch"), QStringLiteral("-x"), QStringLiteral("timedatectl"),
                               QStringLiteral("status")},
                              finde);
        // Without watch, the terminal may close as soon as timedatectl ends.
        return imTerminal({QStringLiteral("timedatectl"), QStringLiteral("status")}, finde);
    }
    return std::nullopt;
}

namespace {

QString installiert(const QString& name) {
    return QStandardPaths::findExecutable(name);
}

// The desktop's file manager shows the item selected in its folder.
bool elementZeigen(const QString& pfad) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    const QString dienst = QStringLiteral("org.freedesktop.FileManager1");
    // The service may not be running yet but can be activated on demand, so both lists are
    // checked; if the activatable list cannot be read, only the running check counts.
    const QDBusReply<QStringList> aktivierbar = bus.interface()->call(QStringLiteral("ListActivatableNames"));
    const bool erreichbar = bus.interface()->isServiceRegistered(dienst).value() ||
                            (aktivierbar.isValid() && aktivierbar.value().contains(dienst));
    if (!erreichbar) return false;
    QDBusMessage anfrage = QDBusMessage::createMethodCall(
        dienst, QStringLiteral("/org/freedesktop/FileManager1"), dienst, QStringLiteral("ShowItems"));
    // ShowItems takes a list of URIs and a startup id, which is left empty here.
    anfrage << QStringList{QUrl::fromLocalFile(pfad).toString()} << QString();
    // Waits at most five seconds; any error or timeout falls back to opening the folder.
    return bus.call(anfrage, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
}

} // namespace

bool LinuxStarter::Shell(const QString& programm, const QStringList& argumente) {
    return QProcess::startDetached(programm, argumente);
}

bool LinuxStarter::starteRolle(Rolle rolle, const QStringList& argumente) {
    if (rolle == Rolle::Dateimanager && !argumente.isEmpty()) {
        if (elementZeigen(argumente.first())) return true;
        const QFileInfo element(argumente.first());
        // A directory is opened itself, and a file opens its containing folder; the item is then
        // not selected.
        return ShellExecute(element.isDir() ? element.absoluteFilePath() : element.absolutePath());
    }
    if (const auto aufruf = rollenAufruf(rolle, argumente, installiert))
        return Shell(aufruf->programm, aufruf->argumente);
    // No program for the role: a document argument can still go to the desktop's handler.
    if (!argumente.isEmpty() && QFileInfo::exists(argumente.first())) return ShellExecute(argumente.first());
    return false;
}

bool LinuxStarter::ShellExecute(const QString& dateiOderUrl) {
    // An existing path becomes a file URL; anything else is parsed as a URL as it stands, so a
    // path that does not exist is not turned into a file URL.
    const QUrl url = QFileInfo::exists(dateiOderUrl) ? QUrl::fromLocalFile(dateiOderUrl) : QUrl(dateiOderUrl);
    return QDesktopServices::openUrl(url);
}

} // namespace wexa::plattform
