#include "platform/SendKeys.h"
#include "platform/linux/EvdevTastenstatus.h"
#include "platform/linux/LinuxTastatur.h"
#include "platform/linux/UinputTastensender.h"
#include "platform/linux/XkbBelegung.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <map>
#include <sys/socket.h>
#include <unistd.h>

using namespace wexa::plattform;

namespace {

const Rmlvo deutsch{{}, QStringLiteral("pc105"), QStringLiteral("de"), {}, {}};

// A device node whose events the test writes into the other end of a socket pair.
class Testgerät final : public Eingabegerät {
public:
    Testgerät(int fd, std::bitset<tastenAnzahl>* gehalten, bool numLock)
        : m_fd(fd), m_gehalten(gehalten), m_numLock(numLock) {}
    ~Testgerät() override { ::close(m_fd); }
    int fd() const override { return m_fd; }
    std::bitset<tastenAnzahl> gedrückt() override {
        ++abfragen;
        return *m_gehalten;
    }
    bool numLock() override { return m_numLock; }
    static inline int abfragen = 0;

private:
    int m_fd;
    std::bitset<tastenAnzahl>* m_gehalten;
    bool m_numLock;
};

// A folder with device nodes (plain files, so inotify sees them come and go)
// and the test's end of each device.
class Geräte {
public:
    Geräte() { Testgerät::abfragen = 0; }
    ~Geräte() {
        for (auto& [name, fd] : m_schreiber)
            ::close(fd);
    }
    QString ordner() const { return m_dir.path(); }
    void anlegen(const QString& name) {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void entfernen(const QString& name) { QFile::remove(m_dir.filePath(name)); }
    // What opening gives: the socket pair, or a refusal.
    Geräteöffner öffner() {
        return [this](const QString& pfad) -> Geräteöffnung {
            const QString name = pfad.section(QLatin1Char('/'), -1);
            ++öffnungen[name];
            if (verweigert.contains(name)) return {nullptr, EACCES};
            int paar[2];
            if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, paar) != 0)
                return {nullptr, errno};
            m_schreiber[name] = paar[1];
            return {std::make_unique<Testgerät>(paar[0], &gehalten[name], numLock), 0};
        };
    }
    void senden(const QString& name, quint16 typ, quint16 code, qint32 wert) {
        input_event e{};
        e.type = typ;
        e.code = code;
        e.value = wert;
        ASSERT_EQ(::write(m_schreiber.at(name), &e, sizeof e), static_cast<ssize_t>(sizeof e));
    }
    void taste(const QString& name, quint16 code, qint32 wert) {
        senden(name, EV_KEY, code, wert);
        senden(name, EV_SYN, SYN_REPORT, 0);
    }
    void schließen(const QString& name) {
        ::close(m_schreiber.at(name));
        m_schreiber.erase(name);
    }

    QStringList verweigert;
    std::map<QString, std::bitset<Eingabegerät::tastenAnzahl>> gehalten;
    std::map<QString, int> öffnungen;
    bool numLock = false;

private:
    QTemporaryDir m_dir;
    std::map<QString, int> m_schreiber;
};

const QString kbd = QStringLiteral("event0");

} // namespace

TEST(EvdevTastenstatus, ZähltAnschlägeNachDerDeutschenBelegung) {
    Geräte g;
    g.anlegen(kbd);
    g.anlegen(QStringLiteral("mouse0")); // not an event node: never opened
    EvdevTastenstatus status(g.ordner(), g.öffner(), deutsch);
    ASSERT_TRUE(status.isAvailable());
    EXPECT_EQ(status.geräteAnzahl(), 1);
    EXPECT_EQ(g.öffnungen.count(QStringLiteral("mouse0")), 0u);
    status.aktualisieren();

    // evdev code → virtual-key codes on a German keyboard.
    const struct {
        quint16 code;
        std::array<int, 2> vk;
    } fälle[] = {
        {KEY_A, {65, 0}},           {KEY_Y, {90, 0}},          {KEY_Z, {89, 0}},
        {KEY_1, {49, 0}},           {KEY_SEMICOLON, {192, 0}}, {KEY_LEFTBRACE, {186, 0}},
        {KEY_APOSTROPHE, {222, 0}}, {KEY_MINUS, {219, 0}},     {KEY_102ND, {226, 0}},
        {KEY_ENTER, {13, 0}},       {KEY_F5, {116, 0}},        {KEY_LEFTSHIFT, {16, 160}},
        {KEY_RIGHTCTRL, {17, 163}}, {KEY_RIGHTALT, {18, 165}}, {BTN_LEFT, {1, 0}},
        {BTN_RIGHT, {2, 0}},        {BTN_MIDDLE, {4, 0}},
    };
    for (const auto& f : fälle) {
        g.taste(kbd, f.code, 1);
        status.aktualisieren();
        for (int vk : f.vk)
            if (vk != 0) {
                const Tastenzustand z = status.lesen(vk);
                EXPECT_TRUE(z.unten) << f.code << " → " << vk;
                EXPECT_EQ(z.anschläge, 1) << f.code << " → " << vk;
            }
        g.taste(kbd, f.code, 0);
        status.aktualisieren();
        for (int vk : f.vk)
            if (vk != 0) {
                EXPECT_FALSE(status.lesen(vk).aktiv()) << f.code << " → " << vk;
            }
    }
}

TEST(EvdevTastenstatus, WiederholungUndDoppelterDruckSindKeinAnschlag) {
    Geräte g;
    g.anlegen(kbd);
    EvdevTastenstatus status(g.ordner(), g.öffner(), deutsch);
    status.aktualisieren();
    g.taste(kbd, KEY_B, 1);
    g.taste(kbd, KEY_B, 2);
    g.taste(kbd, KEY_B, 2);
    g.taste(kbd, KEY_B, 1); // a press for a key already down
    status.aktualisieren();
    Tastenzustand z = status.lesen(66);
    EXPECT_TRUE(z.unten);
    EXPECT_EQ(z.anschläge, 1);
    // Held across updates: still down, no further press.
    status.aktualisieren();
    z = status.lesen(66);
    EXPECT_TRUE(z.unten);
    EXPECT_EQ(z.anschläge, 0);
    // Pressed and released within one poll: counted, not held.
    g.taste(kbd, KEY_B, 0);
    g.taste(kbd, KEY_C, 1);
    g.taste(kbd, KEY_C, 0);
    g.taste(kbd, KEY_C, 1);
    g.taste(kbd, KEY_C, 0);
    status.aktualisieren();
    z = status.lesen(67);
    EXPECT_FALSE(z.unten);
    EXPECT_EQ(z.anschläge, 2);
    EXPECT_EQ(status.lesen(67).anschläge, 0); // reading cleared it
}

TEST(EvdevTastenstatus, FolgeInDerReihenfolgeDerAnschläge) {
    Geräte g;
    g.anlegen(kbd);
    EvdevTastenstatus status(g.ordner(), g.öffner(), deutsch);
    status.aktualisieren();
    for (quint16 c : {KEY_C, KEY_A, KEY_L, KEY_C}) {
        g.taste(kbd, c, 1);
        g.taste(kbd, c, 0);
    }
    g.taste(kbd, KEY_LEFTSHIFT, 1);
    status.aktualisieren();
    EXPECT_EQ(status.anschlagsfolge(), (QList<int>{67, 65, 76, 67, 16, 160}));
    status.aktualisieren();
    EXPECT_TRUE(status.anschlagsfolge().isEmpty());
}

TEST(EvdevTastenstatus, ZiffernblockFolgtDemNumLockLicht) {
    Geräte g;
    g.anlegen(kbd);
    EvdevTastenstatus status(g.ordner(), g.öffner(), deutsch);
    status.aktualisieren();
    g.taste(kbd, KEY_KP1, 1);
    g.taste(kbd, KEY_KP1, 0);
    status.aktualisieren();
    EXPECT_EQ(status.lesen(35).anschläge, 1); // End
    g.senden(kbd, EV_LED, LED_NUML, 1);
    g.taste(kbd, KEY_KP1, 1);
    g.taste(kbd, KEY_KP1, 0);
    status.aktualisieren();
    EXPECT_EQ(status.lesen(97).anschläge, 1); // number pad 1
    EXPECT_EQ(status.lesen(35).anschläge, 0);
}

TEST(EvdevTastenstatus, NachVerlorenenEreignissenGiltDerZustandDesGeräts) {
    Geräte g;
    g.anlegen(kbd);
    g.gehalten[kbd][KEY_LEFTCTRL] = true; // held before the start: held, not pressed
    EvdevTastenstatus status(g.ordner(), g.öffner(), deutsch);
    status.aktualisieren();
    Tastenzustand z = status.lesen(17);
    EXPECT_TRUE(z.unten);
    EXPECT_EQ(z.anschläge, 0);

    g.taste(kbd, KEY_D, 1);
    g.senden(kbd, EV_SYN, SYN_DROPPED, 0);
    g.taste(kbd, KEY_E, 1); // incomplete: up to the report it is ignored
    g.gehalten[kbd].reset();
    g.gehalten[kbd][KEY_F] = true; // what the kernel says is down now
    g.taste(kbd, KEY_G, 1);
    status.aktualisieren();
    EXPECT_EQ(Testgerät::abfragen, 2);
    EXPECT_EQ(status.lesen(68).anschläge, 1); // before the loss: counted
    EXPECT_FALSE(status.lesen(69).aktiv());
    EXPECT_TRUE(status.lesen(70).unten);
    EXPECT_EQ(status.lesen(71).anschläge, 1);
    EXPECT_FALSE(status.lesen(17).unten);
}

TEST(EvdevTastenstatus, GeräteKommenUndGehen) {
    Geräte g;
    g.anlegen(kbd);
    EvdevTastenstatus status(g.ordner(), g.öffner(), deutsch);
    status.aktualisieren();
    const QString neu = QStringLiteral("event7");
    g.anlegen(neu);
    status.aktualisieren(); // sees the new node
    ASSERT_EQ(status.geräteAnzahl(), 2);
    g.taste(neu, KEY_Q, 1);
    status.aktualisieren();
    EXPECT_TRUE(status.lesen(81).unten);

    // Unplugged with Q down: the key is up from then on.
    g.schließen(neu);
    status.aktualisieren();
    EXPECT_EQ(status.geräteAnzahl(), 1);
    EXPECT_FALSE(status.lesen(81).aktiv());
    g.taste(kbd, KEY_W, 1);
    status.aktualisieren();
    EXPECT_EQ(status.lesen(87).anschläge, 1);

    g.entfernen(kbd);
    status.aktualisieren();
    EXPECT_EQ(status.geräteAnzahl(), 0);
    EXPECT_TRUE(status.isAvailable()); // a keyboard may still come
}

TEST(EvdevTastenstatus, OhneGruppeInputEinHinweisMitAbhilfe) {
    Geräte g;
    g.verweigert = {kbd, QStringLiteral("event1")};
    g.anlegen(kbd);
    g.anlegen(QStringLiteral("event1"));
    EvdevTastenstatus status(g.ordner(), g.öffner(), deutsch);
    EXPECT_FALSE(status.isAvailable());
    EXPECT_TRUE(status.zugriffsfehler().contains(QStringLiteral("Gruppe „input“")));
    EXPECT_TRUE(status.zugriffsfehler().contains(QStringLiteral("adduser")));

    // A later refusal is not reported again; an allowed device makes it usable.
    int hinweise = 0;
    status.beiZugriffsfehler = [&](const QString&) { ++hinweise; };
    g.anlegen(QStringLiteral("event2"));
    g.verweigert.append(QStringLiteral("event2"));
    status.aktualisieren();
    EXPECT_EQ(hinweise, 0);
    EXPECT_EQ(g.öffnungen[QStringLiteral("event2")], 1);
    g.verweigert.clear();
    g.anlegen(QStringLiteral("event3"));
    status.aktualisieren();
    EXPECT_TRUE(status.isAvailable());
}

TEST(EvdevTastenstatus, OhneOrdnerNichtVerfügbar) {
    Geräte g;
    EvdevTastenstatus status(g.ordner() + QStringLiteral("/fehlt"), g.öffner(), deutsch);
    EXPECT_FALSE(status.isAvailable());
    status.aktualisieren();
    EXPECT_FALSE(status.lesen(65).aktiv());
}

TEST(EvdevTastenstatus, EchterÖffnerNimmtNurEingabegeräte) {
    Geräte g;
    g.anlegen(kbd);
    const Geräteöffnung datei = evdevÖffnen(g.ordner() + QStringLiteral("/event0"));
    EXPECT_EQ(datei.gerät, nullptr); // a plain file has no input capabilities
    EXPECT_EQ(datei.fehler, 0);
    const Geräteöffnung fehlt = evdevÖffnen(g.ordner() + QStringLiteral("/event9"));
    EXPECT_EQ(fehlt.gerät, nullptr);
    EXPECT_EQ(fehlt.fehler, ENOENT);
}

TEST(EvdevTastenstatus, AnschlägeWährendEinerPauseZählenNicht) {
    Geräte g;
    g.anlegen(kbd);
    EvdevTastenstatus status(g.ordner(), g.öffner(), deutsch);
    status.aktualisieren();
    QThread::msleep(EvdevTastenstatus::pauseMs + 100);
    g.taste(kbd, KEY_H, 1);
    g.taste(kbd, KEY_H, 0);
    status.aktualisieren();
    EXPECT_EQ(status.lesen(72).anschläge, 0);
    g.taste(kbd, KEY_H, 1);
    status.aktualisieren();
    EXPECT_EQ(status.lesen(72).anschläge, 1);
}

namespace {

// A virtual keyboard that is the write end of a pipe; the test reads what was typed.
class Rohrtastatur final : public VirtuelleTastatur {
public:
    explicit Rohrtastatur(int fd) : m_fd(fd) {}
    ~Rohrtastatur() override { ::close(m_fd); }
    int fd() const override { return m_fd; }

private:
    int m_fd;
};

struct Sendeprobe {
    Sendeprobe() {
        EXPECT_EQ(::pipe2(rohr, O_CLOEXEC), 0);
        sender = std::make_unique<UinputTastensender>(
            [this]() -> Tastaturanlage {
                return {std::make_unique<Rohrtastatur>(rohr[1]), 0};
            },
            deutsch, [this](int ms) { pausen.append(ms); });
        ::fcntl(rohr[0], F_SETFL, O_NONBLOCK);
    }
    ~Sendeprobe() {
        sender.reset();
        ::close(rohr[0]);
    }
    // The key events typed, "+name"/"-name" by evdev code; every key event must be
    // followed by its own report.
    QStringList getippt() {
        QStringList aus;
        input_event e[256];
        for (;;) {
            const ssize_t n = ::read(rohr[0], e, sizeof e);
            if (n <= 0) break;
            EXPECT_EQ(n % static_cast<ssize_t>(sizeof(input_event)), 0);
            for (size_t i = 0; i < static_cast<size_t>(n) / sizeof(input_event); ++i) {
                if (e[i].type == EV_SYN) {
                    EXPECT_TRUE(offen) << "report without a key";
                    offen = false;
                    continue;
                }
                EXPECT_EQ(e[i].type, EV_KEY);
                EXPECT_FALSE(offen) << "key without a report";
                offen = true;
                aus << QStringLiteral("%1%2")
                           .arg(e[i].value ? QLatin1Char('+') : QLatin1Char('-'))
                           .arg(e[i].code);
            }
        }
        EXPECT_FALSE(offen);
        return aus;
    }
    int rohr[2]{};
    bool offen = false;
    QList<int> pausen;
    std::unique_ptr<UinputTastensender> sender;
};

QString tasten(std::initializer_list<std::pair<char, int>> liste) {
    QStringList aus;
    for (const auto& [art, code] : liste)
        aus << QStringLiteral("%1%2").arg(QLatin1Char(art)).arg(code);
    return aus.join(QLatin1Char(' '));
}

} // namespace

TEST(UinputTastensender, TipptDieNotationAufEinerDeutschenBelegung) {
    const struct {
        const char* folge;
        QString erwartet;
    } fälle[] = {
        {"a", tasten({{'+', KEY_A}, {'-', KEY_A}})},
        {"zY", tasten({{'+', KEY_Y},
                       {'-', KEY_Y},
                       {'+', KEY_LEFTSHIFT},
                       {'+', KEY_Z},
                       {'-', KEY_Z},
                       {'-', KEY_LEFTSHIFT}})},
        {"ä", tasten({{'+', KEY_APOSTROPHE}, {'-', KEY_APOSTROPHE}})},
        {"Ö",
         tasten({{'+', KEY_LEFTSHIFT}, {'+', KEY_SEMICOLON}, {'-', KEY_SEMICOLON}, {'-', KEY_LEFTSHIFT}})},
        {"ß", tasten({{'+', KEY_MINUS}, {'-', KEY_MINUS}})},
        {"@", tasten({{'+', KEY_RIGHTALT}, {'+', KEY_Q}, {'-', KEY_Q}, {'-', KEY_RIGHTALT}})},
        {"€", tasten({{'+', KEY_RIGHTALT}, {'+', KEY_E}, {'-', KEY_E}, {'-', KEY_RIGHTALT}})},
        {"/", tasten({{'+', KEY_LEFTSHIFT}, {'+', KEY_7}, {'-', KEY_7}, {'-', KEY_LEFTSHIFT}})},
        {"^c", tasten({{'+', KEY_LEFTCTRL}, {'+', KEY_C}, {'-', KEY_C}, {'-', KEY_LEFTCTRL}})},
        {"^+v", tasten({{'+', KEY_LEFTCTRL},
                        {'+', KEY_LEFTSHIFT},
                        {'+', KEY_V},
                        {'-', KEY_V},
                        {'-', KEY_LEFTSHIFT},
                        {'-', KEY_LEFTCTRL}})},
        {"%{F4}", tasten({{'+', KEY_LEFTALT}, {'+', KEY_F4}, {'-', KEY_F4}, {'-', KEY_LEFTALT}})},
        {"^{END}", tasten({{'+', KEY_LEFTCTRL}, {'+', KEY_END}, {'-', KEY_END}, {'-', KEY_LEFTCTRL}})},
        {"{BS 2}~", tasten({{'+', KEY_BACKSPACE},
                            {'-', KEY_BACKSPACE},
                            {'+', KEY_BACKSPACE},
                            {'-', KEY_BACKSPACE},
                            {'+', KEY_ENTER},
                            {'-', KEY_ENTER}})},
        {"{F16}{ADD}", tasten({{'+', KEY_F16}, {'-', KEY_F16}, {'+', KEY_KPPLUS}, {'-', KEY_KPPLUS}})},
        // A capital typed with Shift held by the notation needs no second Shift.
        {"+a", tasten({{'+', KEY_LEFTSHIFT}, {'+', KEY_A}, {'-', KEY_A}, {'-', KEY_LEFTSHIFT}})},
        // The German layout has "^" only as a dead key: it is completed by a blank.
        {"{^}", tasten({{'+', KEY_GRAVE}, {'-', KEY_GRAVE}, {'+', KEY_SPACE}, {'-', KEY_SPACE}})},
        {" \t", tasten({{'+', KEY_SPACE}, {'-', KEY_SPACE}, {'+', KEY_TAB}, {'-', KEY_TAB}})},
    };
    Sendeprobe p;
    ASSERT_TRUE(p.sender->isAvailable()) << p.sender->grund().toStdString();
    for (const auto& f : fälle) {
        QString fehler;
        EXPECT_TRUE(p.sender->SendKeys(QString::fromUtf8(f.folge), false, &fehler)) << f.folge;
        EXPECT_EQ(p.getippt().join(QLatin1Char(' ')).toStdString(), f.erwartet.toStdString()) << f.folge;
    }
}

TEST(UinputTastensender, UnbekanntesZeichenOderSyntaxfehlerTippenNichts) {
    Sendeprobe p;
    QString fehler;
    EXPECT_FALSE(p.sender->SendKeys(QStringLiteral("ab中"), true, &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("„中“"))) << fehler.toStdString();
    EXPECT_FALSE(p.sender->SendKeys(QStringLiteral("ab{BS"), true, &fehler));
    EXPECT_EQ(fehler, QStringLiteral("Geschweifte Klammer an Stelle 3 wird nicht geschlossen."));
    EXPECT_TRUE(p.getippt().isEmpty());
}

TEST(UinputTastensender, WartetAufDenCompositor) {
    Sendeprobe p;
    ASSERT_TRUE(p.sender->SendKeys(QStringLiteral("ab"), true, nullptr));
    // Right after the device was made, the compositor needs a moment to open it.
    ASSERT_GE(p.pausen.size(), 4);
    EXPECT_GT(p.pausen[0], 0);
    EXPECT_LE(p.pausen[0], UinputTastensender::anlaufMs);
    EXPECT_EQ(p.pausen[1], UinputTastensender::abstandMs);
    EXPECT_EQ(p.pausen[2], UinputTastensender::abstandMs);
    EXPECT_EQ(p.pausen.size(), 4); // and once more for "warten"
    EXPECT_EQ(p.getippt().size(), 4);
}

TEST(UinputTastensender, OhneUinputNichtVerfügbarMitGrund) {
    UinputTastensender sender([] { return Tastaturanlage{nullptr, ENODEV}; }, deutsch, [](int) {});
    EXPECT_FALSE(sender.isAvailable());
    EXPECT_EQ(sender.grund(),
              QStringLiteral("Keine virtuelle Tastatur: /dev/uinput lässt sich nicht öffnen (das "
                             "Modul uinput ist nicht geladen)."));
    UinputTastensender ohneRecht([] { return Tastaturanlage{nullptr, EACCES}; }, deutsch, [](int) {});
    EXPECT_TRUE(ohneRecht.grund().contains(QStringLiteral("kein Schreibrecht")));
    QString fehler;
    EXPECT_FALSE(sender.SendKeys(QStringLiteral("a"), false, &fehler));
    EXPECT_EQ(fehler, sender.grund());
}

TEST(Tastaturwahl, WaylandNimmtEvdevX11BleibtBeiX11) {
    const struct {
        const char* typ;
        bool wayland, x;
        const char* wunsch;
        Tastaturzugang erwartet;
    } fälle[] = {
        {"x11", false, true, "", Tastaturzugang::X11},
        {"", false, true, "", Tastaturzugang::X11},
        {"wayland", true, true, "", Tastaturzugang::Evdev}, // XWayland's DISPLAY does not matter
        {"", true, false, "", Tastaturzugang::Evdev},
        {"", true, true, "", Tastaturzugang::X11},
        {"wayland", true, true, "x11", Tastaturzugang::X11},
        {"x11", false, true, "EVDEV", Tastaturzugang::Evdev},
        {"tty", false, false, "", Tastaturzugang::X11},
    };
    for (const auto& f : fälle)
        EXPECT_EQ(
            tastaturWählen(QString::fromUtf8(f.typ), f.wayland, f.x, QString::fromUtf8(f.wunsch)).zugang,
            f.erwartet)
            << f.typ << " " << f.wayland << f.x << " " << f.wunsch;
}

TEST(Tastaturwahl, QtLäuftAufWaylandÜberXWayland) {
    EXPECT_EQ(qtAnzeigeWählen(QStringLiteral("wayland"), true, {}), QByteArray("xcb"));
    EXPECT_EQ(qtAnzeigeWählen(QStringLiteral("wayland"), true, "wayland"), QByteArray());
    EXPECT_EQ(qtAnzeigeWählen(QStringLiteral("wayland"), false, {}), QByteArray());
    EXPECT_EQ(qtAnzeigeWählen(QStringLiteral("x11"), true, {}), QByteArray());
}

TEST(Belegung, AusDerUmgebungKdeGnomeOderDemSystem) {
    Belegungsquellen q;
    q.systemTastatur = QStringLiteral("# KEYBOARD CONFIGURATION FILE\nXKBMODEL=\"pc105\"\nXKBLAYOUT=\"de\"\n"
                                      "XKBVARIANT=\"nodeadkeys\"\nXKBOPTIONS=\"\"\n\nBACKSPACE=\"guess\"\n");
    EXPECT_EQ(belegungWählen(q),
              (Rmlvo{{}, QStringLiteral("pc105"), QStringLiteral("de"), QStringLiteral("nodeadkeys"), {}}));
    q.gnomeQuellen = QStringLiteral("[('ibus', 'anthy'), ('xkb', 'ch+de_nodeadkeys'), ('xkb', 'us')]\n");
    q.gnomeOptionen = QStringLiteral("['compose:ralt', 'caps:none']\n");
    EXPECT_EQ(belegungWählen(q), (Rmlvo{{},
                                        {},
                                        QStringLiteral("ch,us"),
                                        QStringLiteral("de_nodeadkeys,"),
                                        QStringLiteral("compose:ralt,caps:none")}));
    q.kxkbrc = QStringLiteral("[$Version]\nupdate_info=kxkb.upd\n\n[Layout]\nLayoutList=at,fr\nModel=pc104\n"
                              "Use=true\nVariantList=,bepo\n");
    EXPECT_EQ(belegungWählen(q),
              (Rmlvo{{}, QStringLiteral("pc104"), QStringLiteral("at,fr"), QStringLiteral(",bepo"), {}}));
    q.umgebungLayout = QStringLiteral("fr");
    EXPECT_EQ(belegungWählen(q).layout, QStringLiteral("fr"));
    // KDE's layouts count only when switched on; GNOME's empty list is none.
    Belegungsquellen leer;
    leer.kxkbrc = QStringLiteral("[Layout]\nLayoutList=fr\nUse=false\n");
    leer.gnomeQuellen = QStringLiteral("@a(ss) []");
    EXPECT_EQ(belegungWählen(leer), Rmlvo{});
    // An unknown layout compiles to nothing.
    EXPECT_FALSE(Xkbkarte(Rmlvo{{}, {}, QStringLiteral("xx-gibtsnicht"), {}, {}}));
    EXPECT_TRUE(Xkbkarte(deutsch));
}
