#pragma once
#include "../Traydienste.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <array>
#include <optional>

namespace wexa::plattform {

// logind on the system bus: PowerOff and TerminateSession of the own session.
class LogindSitzung final : public Sitzung {
public:
    bool Ausschalten(QString* grund) override;
    bool Abmelden(QString* grund) override;
};

// NetworkManager over the system bus where it runs, else the routing table.
class LinuxNetzwerk final : public Netzwerk {
public:
    int InternetGetConnectedState() override;
    // The flags the machine's routing table gives: its default route's interface.
    static int nachRoutingTabelle();
    // The interface of the default route in /proc/net/route or
    // /proc/net/ipv6_route text; empty when there is none.
    static QString standardSchnittstelle(const QByteArray& route, const QByteArray& route6);
    // Interfaces that dial out through a modem rather than a network card.
    static bool istModem(const QString& schnittstelle);
    // A proxy is configured for the session: one of these variables (the ones Qt
    // and most tools read) is set.
    static constexpr std::array<const char*, 6> proxyVariablen = {"http_proxy", "https_proxy", "all_proxy",
                                                                  "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"};
    static bool proxyEingestellt();
    // How long a NetworkManager that did not answer in time is not asked again.
    static constexpr int nmPauseMs = 60000;

private:
    // NetworkManager's flags; nothing when it does not run, does not know or is paused.
    std::optional<int> networkManagerFragen();
    QElapsedTimer m_nmStumm; // since NetworkManager last let a question time out
};

// Drives from /proc/sys/dev/cdrom/info. Ejected through UDisks2 on the system
// bus (the disc's file system unmounted first); where UDisks2 is missing,
// with the CDROMEJECT ioctl.
class LinuxLaufwerke final : public Laufwerke {
public:
    QStringList optischeLaufwerke() override;
    bool auswerfen(const QString& gerät, QString* fehler) override;
    static QStringList laufwerkeAusInfo(const QByteArray& info);
    // The reason for a failed system call, in German.
    static QString systemGrund(int fehlernummer);
};

// Processors from /proc/cpuinfo.
class LinuxRechnerinfo final : public Rechnerinfo {
public:
    QList<Prozessor> Prozessoren() override;
    static QList<Prozessor> prozessorenAusCpuinfo(const QByteArray& cpuinfo);
};

// Freedesktop starter files (*.desktop); autostart in $XDG_CONFIG_HOME/autostart.
class XdgVerknuepfungen final : public Verknüpfungen {
public:
    QString autostartPfad() override;
    bool existiert(const QString& datei) override;
    bool erstellen(const Verknüpfung& v) override;
    bool löschen(const QString& datei) override;
    // The file's text; the Exec line quoted and escaped as the format demands.
    static QString desktopEintrag(const Verknüpfung& v);
};
using XdgVerknüpfungen = XdgVerknuepfungen;

// The X11 clipboard through Qt.
class QtZwischenablage final : public Zwischenablage {
public:
    QImage Bild() override;
    bool HatText() override;
    QString Text() override;
    QStringList Dateien() override;
};

class LinuxTraydienste {
public:
    Traydienste dienste() {
        return {m_sitzung, m_netzwerk, m_laufwerke, m_rechnerinfo, m_verknüpfungen, m_zwischenablage};
    }

private:
    LogindSitzung m_sitzung;
    LinuxNetzwerk m_netzwerk;
    LinuxLaufwerke m_laufwerke;
    LinuxRechnerinfo m_rechnerinfo;
    XdgVerknuepfungen m_verknüpfungen;
    QtZwischenablage m_zwischenablage;
};

} // namespace wexa::plattform
