#include "monitor/CpuLoad.h"
#include "platform/linux/LinuxProzessorlast.h"
#include "platform/sim/SimProzessorlast.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <sched.h>

using wexa::monitor::clsCPUload;
using wexa::plattform::lastGültig;
using wexa::plattform::Lastmessung;
using wexa::plattform::lastNeu;
using wexa::plattform::lastUngültig;
using wexa::plattform::LinuxProzessorlast;
using wexa::plattform::sim::SimProzessorlast;

namespace {

// A reading in a script: a percentage, or no usable data with the given status.
struct Lesung {
    double prozent;
    qint32 status = 0;
};

struct Mittelfall {
    const char* name;
    int stapel;
    std::vector<Lesung> lesungen;
    std::vector<qint16> erwartet; // Value(false) after each reading
};

void PrintTo(const Mittelfall& f, std::ostream* os) {
    *os << f.name;
}

class Mittelwert : public ::testing::TestWithParam<Mittelfall> {};

TEST_P(Mittelwert, liefertDenGleitendenMittelwert) {
    const Mittelfall& fall = GetParam();
    SimProzessorlast quelle;
    qint16 offset = 0;
    clsCPUload cpu(quelle, offset);
    if (fall.stapel != 5) cpu.setStackSize(fall.stapel);
    for (const Lesung& l : fall.lesungen)
        quelle.messungen.push_back({l.status, l.prozent});
    std::vector<qint16> erhalten;
    for (std::size_t i = 0; i < fall.lesungen.size(); ++i)
        erhalten.push_back(cpu.Value(false));
    EXPECT_EQ(erhalten, fall.erwartet);
    EXPECT_EQ(offset, 0) << "ohne Korrektur bleibt der Offset";
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Mittelwert,
    ::testing::Values(Mittelfall{"ersteWerte", 5, {{10}, {20}, {30}}, {10, 15, 20}},
                      // The sixth sample of a full window drops the oldest (10): (20+…+60)/5.
                      Mittelfall{"vollesFensterVerliertDenAeltesten",
                                 5,
                                 {{10}, {20}, {30}, {40}, {50}, {60}, {0}},
                                 {10, 15, 20, 25, 30, 40, 36}},
                      Mittelfall{"haelfteZurGeradenAb", 2, {{50}, {51}}, {50, 50}},
                      Mittelfall{"haelfteZurGeradenAuf", 2, {{51}, {52}}, {51, 52}},
                      Mittelfall{"fensterZweiSchiebt", 2, {{50}, {51}, {53}, {54}}, {50, 50, 52, 54}},
                      // A reading is rounded to a whole sample first, halves to even.
                      Mittelfall{"lesungenGerundet", 1, {{50.5}, {51.5}, {7.49}}, {50, 52, 7}},
                      // No usable data: the call gives 0 and the average stays as it was.
                      Mittelfall{
                          "ungueltigeLesung", 5, {{10}, {99, lastUngültig}, {30}, {0, 2}}, {10, 0, 20, 0}},
                      Mittelfall{"neueDatenZaehlen", 5, {{40, lastNeu}, {60, lastNeu}}, {40, 50}},
                      Mittelfall{"stapelEins", 1, {{10}, {90}, {33}}, {10, 90, 33}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CpuLoad, stapelgroesseLeertDasFensterUndBehaeltDenMittelwert) {
    SimProzessorlast quelle;
    qint16 offset = 0;
    clsCPUload cpu(quelle, offset);
    EXPECT_EQ(cpu.StackSize(), 5);
    for (double v : {10.0, 20.0, 30.0, 40.0, 50.0, 60.0})
        quelle.gültig(v);
    for (int i = 0; i < 6; ++i)
        cpu.Value(false);
    EXPECT_EQ(cpu.average(), 40);

    cpu.setStackSize(10);
    EXPECT_EQ(cpu.StackSize(), 10);
    EXPECT_EQ(cpu.count(), 0);
    EXPECT_EQ(cpu.average(), 40) << "bis zur nächsten Probe gilt der alte Wert";
    // An invalid reading after the reset still leaves the average alone.
    quelle.ungültig();
    EXPECT_EQ(cpu.Value(false), 0);
    EXPECT_EQ(cpu.average(), 40);

    // Ten samples now fit before the oldest is dropped.
    std::vector<qint16> werte;
    for (int i = 1; i <= 11; ++i) {
        quelle.gültig(i * 10);
        werte.push_back(cpu.Value(false));
    }
    EXPECT_EQ(werte.back(), 65); // 20 … 110
    EXPECT_EQ(werte[9], 55);     // 10 … 100

    cpu.setStackSize(0);
    EXPECT_EQ(cpu.StackSize(), 1) << "ein leeres Fenster kann nicht mitteln";
}

struct Korrekturfall {
    const char* name;
    qint16 offsetVorher;
    std::vector<Lesung> lesungen;
    std::vector<qint16> erwartet; // Value(true)
    qint16 offsetNachher;
};

void PrintTo(const Korrekturfall& f, std::ostream* os) {
    *os << f.name;
}

class Korrektur : public ::testing::TestWithParam<Korrekturfall> {};

TEST_P(Korrektur, haeltDieLastImBereich) {
    const Korrekturfall& fall = GetParam();
    SimProzessorlast quelle;
    qint16 offset = fall.offsetVorher;
    clsCPUload cpu(quelle, offset);
    cpu.setStackSize(1); // each value is its reading
    for (const Lesung& l : fall.lesungen)
        quelle.messungen.push_back({l.status, l.prozent});
    std::vector<qint16> erhalten;
    for (std::size_t i = 0; i < fall.lesungen.size(); ++i)
        erhalten.push_back(cpu.Value(true));
    EXPECT_EQ(erhalten, fall.erwartet);
    EXPECT_EQ(offset, fall.offsetNachher);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Korrektur,
    ::testing::Values(Korrekturfall{"unterHundertUnveraendert", 0, {{0}, {57}, {100}}, {0, 57, 100}, 0},
                      Korrekturfall{"ueberschussHebtOffset", 0, {{104}, {50}}, {100, 46}, 4},
                      // The offset grows by what the raw reading exceeds 100 by, whatever it was.
                      Korrekturfall{"ueberschussSammeltSich", 0, {{104}, {106}}, {100, 96}, 10},
                      Korrekturfall{"negativSenktOffset", 0, {{-3}, {10}}, {0, 13}, -3},
                      Korrekturfall{"ungueltigGibtNullMinusOffset", 4, {{0, lastUngültig}}, {-4}, 4}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CpuLoad, ohneKorrekturBleibtDerOffset) {
    SimProzessorlast quelle;
    qint16 offset = 3;
    clsCPUload cpu(quelle, offset);
    quelle.gültig(104);
    EXPECT_EQ(cpu.Value(false), 104);
    EXPECT_EQ(offset, 3);
}

// --- The Linux source ------------------------------------------------------

std::string zeitenText(const std::optional<LinuxProzessorlast::Zeiten>& z) {
    return z ? std::to_string(z->beschäftigt) + "/" + std::to_string(z->leerlauf) : "nichts";
}

TEST(LinuxProzessorlast, liestDieZeileVonProzessorNull) {
    struct Fall {
        const char* text;
        std::optional<LinuxProzessorlast::Zeiten> erwartet;
    };
    const Fall fälle[] = {
        // user nice system idle iowait irq softirq steal guest guest_nice
        {"cpu  900 0 900 9000 90 0 0 0 0 0\ncpu0 100 2 30 500 20 4 5 6 7 8\ncpu1 1 1 1 1 1 1 1 1 1 1\nintr "
         "1\n",
         LinuxProzessorlast::Zeiten{100 + 2 + 30 + 4 + 5 + 6, 500 + 20}},
        // An old kernel with only four times.
        {"cpu0 10 0 5 85\n", LinuxProzessorlast::Zeiten{15, 85}},
        {"cpu  1 2 3 4\ncpu1 1 2 3 4 5\n", std::nullopt}, // processor 0 offline
        {"cpu0 1 2 x 4 5\n", std::nullopt},
        {"cpu0 1 2 3\n", std::nullopt},
        {"cpu01 1 2 3 4 5\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Fall& f : fälle) {
        const auto z = LinuxProzessorlast::cpu0Zeiten(QByteArray(f.text));
        EXPECT_EQ(zeitenText(z), zeitenText(f.erwartet)) << f.text;
    }
}

class StatDatei : public ::testing::Test {
protected:
    void schreibe(const QByteArray& cpu0) {
        QFile f(pfad());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("cpu  1 1 1 1 1 1 1 1 0 0\ncpu0 " + cpu0 + "\nctxt 5\n");
    }
    QString pfad() const { return dir.filePath(QStringLiteral("stat")); }
    QTemporaryDir dir;
};

TEST_F(StatDatei, anteilZwischenZweiLesungen) {
    schreibe("100 0 100 800 0 0 0 0 0 0");
    LinuxProzessorlast quelle(pfad());
    // 75 ticks busy (user, system, irq), 25 idle or waiting.
    schreibe("150 0 120 815 10 5 0 0 0 0");
    Lastmessung m = quelle.messen();
    EXPECT_EQ(m.status, lastNeu);
    EXPECT_DOUBLE_EQ(m.prozent, 75.0);

    // Read again before the next tick: the share stands as it was (valid, not new).
    m = quelle.messen();
    EXPECT_EQ(m.status, lastGültig);
    EXPECT_DOUBLE_EQ(m.prozent, 75.0);

    // The I/O-wait counter may go back; that counts as no idle time passing.
    schreibe("170 0 120 815 4 5 0 0 0 0");
    m = quelle.messen();
    EXPECT_EQ(m.status, lastNeu);
    EXPECT_DOUBLE_EQ(m.prozent, 100.0);

    schreibe("170 0 120 915 4 5 0 0 0 0");
    m = quelle.messen();
    EXPECT_DOUBLE_EQ(m.prozent, 0.0);
}

// The status tick and the 10-second tick read in the same moment: the second
// reading finds no new tick and must not pull the average down to 0 (which
// also broke the count of high-load ticks).
TEST_F(StatDatei, zweiLesungenImSelbenAugenblick) {
    schreibe("0 0 0 0 0 0 0 0 0 0");
    LinuxProzessorlast quelle(pfad());
    // Nothing to repeat yet: the first reading has no share before it.
    EXPECT_EQ(quelle.messen().status, lastUngültig);
    qint16 offset = 0;
    clsCPUload cpu(quelle, offset);
    schreibe("97 0 0 3 0 0 0 0 0 0");
    EXPECT_EQ(cpu.Value(true), 97);
    EXPECT_EQ(cpu.Value(true), 97);
    EXPECT_EQ(cpu.count(), 2);
}

TEST_F(StatDatei, fehlendeDateiOderZeileIstUngueltig) {
    LinuxProzessorlast ohneDatei(pfad());
    schreibe("1 0 1 8 0 0 0 0 0 0");
    // The first reference was missing: the first share cannot be known.
    EXPECT_EQ(ohneDatei.messen().status, lastUngültig);
    schreibe("2 0 1 9 0 0 0 0 0 0");
    EXPECT_EQ(ohneDatei.messen().status, lastNeu);

    QFile::remove(pfad());
    EXPECT_EQ(ohneDatei.messen().status, lastUngültig);
}

// Keeps the calling thread on processor 0 while it lives.
class AufProzessorNull {
public:
    AufProzessorNull() {
        CPU_ZERO(&m_vorher);
        if (sched_getaffinity(0, sizeof m_vorher, &m_vorher) != 0 || !CPU_ISSET(0, &m_vorher)) return;
        cpu_set_t nur0;
        CPU_ZERO(&nur0);
        CPU_SET(0, &nur0);
        m_ok = sched_setaffinity(0, sizeof nur0, &nur0) == 0;
    }
    ~AufProzessorNull() {
        if (m_ok) sched_setaffinity(0, sizeof m_vorher, &m_vorher);
    }
    AufProzessorNull(const AufProzessorNull&) = delete;
    AufProzessorNull& operator=(const AufProzessorNull&) = delete;
    bool ok() const { return m_ok; }

private:
    cpu_set_t m_vorher;
    bool m_ok = false;
};

// Whatever else runs, processor 0 is busy while this thread spins on it, so
// the real sampler must see a load near 100 %.
TEST(LinuxProzessorlast, siehtEchteLastAufProzessorNull) {
    AufProzessorNull fest;
    if (!fest.ok()) GTEST_SKIP() << "Prozessor 0 ist für diesen Prozess nicht verfügbar";
    LinuxProzessorlast quelle;
    qint16 offset = 0;
    clsCPUload cpu(quelle, offset);
    cpu.setStackSize(1);
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    volatile unsigned long long zähler = 0;
    while (std::chrono::steady_clock::now() < ende)
        zähler = zähler + 1;
    const qint16 last = cpu.Value(true);
    EXPECT_GE(last, 80);
    EXPECT_LE(last, 100);
    EXPECT_EQ(offset, 0);
}

} // namespace
