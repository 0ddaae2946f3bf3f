/*
 * Tests the pure parts of the Linux tray services by feeding them fixed text: desktop-entry
 * generation with Exec quoting, CD drive names from the kernel's list, processors from cpuinfo,
 * the default route from the IPv4 and IPv6 routing tables, proxy variables, and which program a
 * role starts. Only a few cases touch the real system: the autostart file under a redirected
 * XDG_CONFIG_HOME, ejecting a missing device and this machine's own processors.
 */
#include "platform/linux/LinuxTraydienste.h"
#include "platform/linux/Rollenwahl.h"

#include <QSet>
#include <gtest/gtest.h>

namespace wexa::plattform {
namespace {

TEST(XdgVerknuepfungen, AutostartEintrag) {
    Verknüpfung v;
    v.ziel = QStringLiteral("/opt/wexa/Wexa");
    v.datei = QStringLiteral("/home/anna/.config/autostart/Wexa.desktop");
    v.arbeitsordner = QStringLiteral("/opt/wexa");
    v.argumente = {QStringLiteral("-delay=10000")};
    v.beschreibung = QStringLiteral("Autostart vom Wexa.");
    // The entry ends with a newline, so splitting yields a final empty string.
    EXPECT_EQ(XdgVerknuepfungen::desktopEintrag(v).split(QLatin1Char('\n')),
              (QStringList{"[Desktop Entry]", "Type=Application", "Name=Wexa", "Comment=Autostart vom Wexa.",
                           "Exec=/opt/wexa/Wexa -delay=10000", "Path=/opt/wexa", "Terminal=false",
                           "X-GNOME-Autostart-enabled=true", ""}));
}

// What the Exec line must say so the desktop runs exactly this argument list.
TEST(XdgVerknuepfungen, ExecZeileWirdGequotetUndMaskiert) {
    // Exec is escaped twice, as desktop entries read it: % becomes %%, a value with a space,
    // quote, dollar or backslash is put in quotes with those characters preceded by a backslash,
    // and every backslash is then doubled once more as for any string value. So a"b ends as a\\"b
    // and one backslash as four; ä needs nothing.
    const std::pair<QString, QString> fälle[] = {
        {"/home/anna/Meine Programme/Wexa", "Exec=\"/home/anna/Meine Programme/Wexa\""},
        {"/opt/100%/Wexa", "Exec=/opt/100%%/Wexa"},
        {"/opt/a\"b/Wexa", "Exec=\"/opt/a\\\\\"b/Wexa\""},
        {"/opt/$HOME/Wexa", "Exec=\"/opt/\\\\$HOME/Wexa\""},
        {"/opt/back\\slash/Wexa", "Exec=\"/opt/back\\\\\\\\slash/Wexa\""},
        {"/opt/wäre/Wexa", "Exec=/opt/wäre/Wexa"},
    };
    for (const auto& [ziel, exec] : fälle) {
        Verknüpfung v;
        v.ziel = ziel;
        const QStringList zeilen = XdgVerknuepfungen::desktopEintrag(v).split(QLatin1Char('\n'));
        EXPECT_TRUE(zeilen.contains(exec)) << ziel.toStdString() << " → " << zeilen.join('|').toStdString();
    }
}

TEST(XdgVerknuepfungen, DateiAnlegenFindenLöschen) {
    XdgVerknuepfungen x;
    // Points the autostart path into a scratch directory so the user's own autostart stays
    // untouched.
    qputenv("XDG_CONFIG_HOME", "/tmp/wexa-traydienste-test/konfig");
    EXPECT_EQ(x.autostartPfad(), QStringLiteral("/tmp/wexa-traydienste-test/konfig/autostart/Wexa.desktop"));
    Verknüpfung v;
    v.ziel = QStringLiteral("/opt/wexa/Wexa");
    v.datei = x.autostartPfad();
    EXPECT_FALSE(x.existiert(v.datei));
    ASSERT_TRUE(x.erstellen(v));
    EXPECT_TRUE(x.existiert(v.datei));
    EXPECT_TRUE(x.löschen(v.datei));
    EXPECT_FALSE(x.existiert(v.datei));
    // Deleting a file that is already gone reports false.
    EXPECT_FALSE(x.löschen(v.datei));
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(LinuxLaufwerke, LaufwerkeAusDerKernelListe) {
    const QByteArray info = "CD-ROM information, Id: cdrom.c 3.20 2003/12/17\n\n"
                            "drive name:\t\tsr10\tsr1\tsr0\n"
                            "drive speed:\t\t24\t24\t24\n";
    // The kernel lists sr10, sr1, sr0; the result gives full /dev paths in the order sr0, sr1,
    // sr10.
    EXPECT_EQ(LinuxLaufwerke::laufwerkeAusInfo(info), (QStringList{"/dev/sr0", "/dev/sr1", "/dev/sr10"}));
    EXPECT_TRUE(LinuxLaufwerke::laufwerkeAusInfo("CD-ROM information\n\ndrive name:\n").isEmpty());
    EXPECT_TRUE(LinuxLaufwerke::laufwerkeAusInfo({}).isEmpty());
}

TEST(LinuxLaufwerke, FehlendesGerätMeldetDenGrund) {
    LinuxLaufwerke l;
    QString fehler;
    EXPECT_FALSE(l.auswerfen(QStringLiteral("/dev/gibt-es-nicht-sr9"), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

TEST(LinuxRechnerinfo, ProzessorenAusCpuinfo) {
    const QByteArray x86 =
        "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 158\n"
        "model name\t: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\nstepping\t: 10\ncpu MHz\t\t: 3192.613\n\n"
        "processor\t: 1\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 158\n"
        "model name\t: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\nstepping\t: 10\ncpu MHz\t\t: 800.0\n\n";
    const QList<Prozessor> p = LinuxRechnerinfo::prozessorenAusCpuinfo(x86);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].nummer, QStringLiteral("0"));
    EXPECT_EQ(p[0].modell, QStringLiteral("Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz"));
    // The clock is rounded to whole megahertz: 3192.613 gives 3193, 800.0 gives 800.
    EXPECT_EQ(p[0].mhz, QStringLiteral("3193"));
    EXPECT_EQ(p[0].kennung, QStringLiteral("000906EA")); // family 6, model 0x9E, stepping 10
    EXPECT_EQ(p[1].mhz, QStringLiteral("800"));

    // Family 15 and above counts the extension in its own field.
    const QByteArray amd =
        "processor : 0\ncpu family : 23\nmodel : 113\nstepping : 0\nmodel name : AMD Ryzen 5 3600\n";
    // 23 is 15 plus an extension of 8 and model 113 is 0x71, so the signature reads extended
    // family 8, extended model 7, family F, model 1, stepping 0: 00870F10.
    EXPECT_EQ(LinuxRechnerinfo::prozessorenAusCpuinfo(amd).value(0).kennung, QStringLiteral("00870F10"));

    // ARM: another name key, no clock, no signature; blocks without blank lines.
    const QByteArray arm =
        "processor\t: 0\nProcessor\t: ARMv7 Processor rev 4 (v7l)\nprocessor\t: 1\n"
        "Processor\t: ARMv7 Processor rev 4 (v7l)\n\nHardware\t: BCM2835\nSerial\t\t: 0000abcd\n";
    // Each processor line starts a new entry even without a blank line between, and the closing
    // Hardware block adds none.
    const QList<Prozessor> a = LinuxRechnerinfo::prozessorenAusCpuinfo(arm);
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[1].nummer, QStringLiteral("1"));
    EXPECT_EQ(a[1].modell, QStringLiteral("ARMv7 Processor rev 4 (v7l)"));
    EXPECT_TRUE(a[1].mhz.isEmpty());
    EXPECT_TRUE(a[1].kennung.isEmpty());

    EXPECT_FALSE(LinuxRechnerinfo().Prozessoren().isEmpty()); // this machine's own
}

TEST(LinuxNetzwerk, StandardrouteAusDerRoutingTabelle) {
    const QByteArray kopf =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    // Only the second line has destination 00000000, the default route, and its flags 0003 include
    // the up bit 0001.
    const QByteArray v4 = kopf + "wlp2s0\t0000A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n"
                                 "wlp2s0\t00000000\t0100A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n";
    EXPECT_EQ(LinuxNetzwerk::standardSchnittstelle(v4, {}), QStringLiteral("wlp2s0"));
    // A route that is down does not count.
    const QByteArray unten = kopf + "eth0\t00000000\t0100A8C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";
    EXPECT_TRUE(LinuxNetzwerk::standardSchnittstelle(unten, {}).isEmpty());
    const QByteArray v6 = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                          "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 ppp0\n";
    // With no IPv4 default route the IPv6 table is read: an all-zero destination with prefix
    // length 00 is the default, and the last field names the device.
    EXPECT_EQ(LinuxNetzwerk::standardSchnittstelle(kopf, v6), QStringLiteral("ppp0"));
    // ppp and wwan devices count as modems; an Ethernet name does not.
    EXPECT_TRUE(LinuxNetzwerk::istModem(QStringLiteral("ppp0")));
    EXPECT_TRUE(LinuxNetzwerk::istModem(QStringLiteral("wwan0")));
    EXPECT_FALSE(LinuxNetzwerk::istModem(QStringLiteral("enp3s0")));
}

TEST(LinuxNetzwerk, ProxyAusDerUmgebung) {
    qunsetenv("http_proxy");
    qunsetenv("https_proxy");
    qunsetenv("all_proxy");
    qunsetenv("HTTP_PROXY");
    qunsetenv("HTTPS_PROXY");
    qunsetenv("ALL_PROXY");
    // With all six variables unset nothing is configured; the upper-case form alone is enough to
    // count.
    EXPECT_FALSE(LinuxNetzwerk::proxyEingestellt());
    qputenv("HTTPS_PROXY", "http://proxy:3128");
    EXPECT_TRUE(LinuxNetzwerk::proxyEingestellt());
    qunsetenv("HTTPS_PROXY");
}

// Which program a role starts, given what is installed.
TEST(Rollenwahl, ErsterInstallierterKandidatOderErsatz) {
    struct Fall {
        Rolle rolle;
        QStringList argumente;
        QSet<QString> installiert;
        QString programm; // empty: nothing to start
        QStringList erwartet;
    };
    // The set order says nothing; each role has its own preference, seen where two are installed:
    // kate before mousepad, galculator before xcalc, audacious before vlc, konsole before
    // xfce4-terminal. Without a task manager, top runs in a terminal with the argument form that
    // terminal expects, and time settings fall back to timedatectl status, wrapped in watch -x
    // when watch exists.
    const Fall fälle[] = {
        {Rolle::Editor, {"/w/Wexa.ini"}, {"mousepad", "kate"}, "kate", {"/w/Wexa.ini"}},
        {Rolle::Editor, {"/w/Wexa.ini"}, {}, "", {}},
        {Rolle::Rechner, {}, {"xcalc", "galculator"}, "galculator", {}},
        {Rolle::Taskmanager, {}, {"xfce4-taskmanager"}, "xfce4-taskmanager", {}},
        {Rolle::Taskmanager, {}, {"top", "xterm"}, "xterm", {"-e", "top"}},
        {Rolle::Taskmanager, {}, {"top", "gnome-terminal"}, "gnome-terminal", {"--", "top"}},
        {Rolle::Taskmanager, {}, {"top", "xfce4-terminal", "konsole"}, "konsole", {"-e", "top"}},
        {Rolle::Taskmanager, {}, {"top"}, "", {}},
        {Rolle::Zeiteinstellung, {}, {"gnome-control-center"}, "gnome-control-center", {"datetime"}},
        {Rolle::Zeiteinstellung,
         {},
         {"timedatectl", "watch", "x-terminal-emulator"},
         "x-terminal-emulator",
         {"-e", "watch", "-x", "timedatectl", "status"}},
        {Rolle::Zeiteinstellung,
         {},
         {"timedatectl", "xfce4-terminal"},
         "xfce4-terminal",
         {"-x", "timedatectl", "status"}},
        {Rolle::Bildschirmschoner, {}, {"xdg-screensaver", "xset"}, "xdg-screensaver", {"activate"}},
        {Rolle::Bildschirmschoner, {}, {"xset"}, "xset", {"s", "activate"}},
        {Rolle::Medienspieler, {}, {"vlc", "audacious"}, "audacious", {}},
        {Rolle::Medienspieler, {}, {}, "", {}},
        {Rolle::Terminal, {}, {}, "", {}},
    };
    for (const Fall& f : fälle) {
        // finde stands in for the search of installed programs, giving a /usr/bin path or an empty
        // string.
        const auto finde = [&](const QString& name) {
            return f.installiert.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
        };
        const auto aufruf = rollenAufruf(f.rolle, f.argumente, finde);
        SCOPED_TRACE(f.programm.toStdString());
        if (f.programm.isEmpty()) {
            EXPECT_FALSE(aufruf.has_value());
            continue;
        }
        ASSERT_TRUE(aufruf.has_value());
        EXPECT_EQ(aufruf->programm, QStringLiteral("/usr/bin/") + f.programm);
        EXPECT_EQ(aufruf->argumente, f.erwartet);
    }
}

} // namespace
} // namespace wexa::plattform
