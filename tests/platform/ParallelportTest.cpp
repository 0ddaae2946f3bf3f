/*
 * Tests the parallel-port layer in three parts: PpdevQuelle finding a device by base address and
 * turning register accesses into ppdev requests on a recording fake, SimParallelport keeping
 * register semantics in software, and Portzugang falling back to that simulation when no real port
 * opens. The registers sit at base, base + 1 and base + 2 (data, read-only status, control), so
 * 888, 889 and 890 all address the port whose base is 888. Each test gets a fresh fixture, so the
 * fake's records start empty.
 */
#include "platform/Portzugang.h"
#include "platform/linux/PpdevPort.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>

using namespace wexa::plattform;
using wexa::plattform::sim::SimParallelport;

namespace {

// Stands in for the ppdev device: records each request and plays a port
// whose control register keeps only bits 0-3, as the kernel's does.
class FalscherPpdev : public PpdevZugriff {
public:
    int öffnen(const QByteArray& pfad, int& fehler) override {
        geöffnet << QString::fromUtf8(pfad);
        fehler = öffnenFehler;
        return öffnenFehler ? -1 : 7;
    }
    // Only the requests the port uses change state: data writes land in daten, and a data read
    // returns eingänge instead while richtung is nonzero, so reversal shows as 0xA5 against the
    // written value.
    int steuern(int fd, unsigned long anfrage, void* wert, int& fehler) override {
        EXPECT_EQ(fd, 7);
        anfragen.push_back(anfrage);
        fehler = 0;
        auto* b = static_cast<unsigned char*>(wert);
        // A claim fails only when claimFehler is set; it is logged in anfragen before failing.
        if (anfrage == PPCLAIM && claimFehler) {
            fehler = claimFehler;
            return -1;
        }
        if (anfrage == PPWDATA)
            daten = *b;
        else if (anfrage == PPRDATA)
            *b = richtung ? eingänge : daten;
        else if (anfrage == PPRSTATUS)
            *b = status;
        else if (anfrage == PPWCONTROL)
            steuerung = *b & 0x0F;
        else if (anfrage == PPRCONTROL)
            *b = steuerung;
        else if (anfrage == PPDATADIR)
            richtung = *static_cast<int*>(wert);
        return 0;
    }
    void schließen(int fd) override { geschlossen.push_back(fd); }

    QStringList geöffnet;
    std::vector<unsigned long> anfragen;
    std::vector<int> geschlossen;
    int öffnenFehler = 0, claimFehler = 0;
    unsigned char daten = 0, eingänge = 0xA5, status = 0x78, steuerung = 0;
    int richtung = 0;
};

class Ppdev : public ::testing::Test {
protected:
    Ppdev() {
        // The kernel's tree: parport0 at 0x378 with a second number, parport1 at 0x278.
        anlegen(QStringLiteral("parport0"), "888\t1912\n");
        anlegen(QStringLiteral("parport1"), "632\n");
        anlegen(QStringLiteral("parportX"), "kaputt\n");
    }
    void anlegen(const QString& name, const QByteArray& basis) {
        QDir(proc.path()).mkpath(name);
        QFile f(proc.path() + QLatin1Char('/') + name + QStringLiteral("/base-addr"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(basis);
    }
    QTemporaryDir proc;
    FalscherPpdev fake;
    // Reads base-addr files under the temporary directory, builds paths under /dev and sends each
    // device call to fake; proc and fake are declared first, so they exist before quelle is built.
    PpdevQuelle quelle{proc.path(), QStringLiteral("/dev"), &fake};
};

} // namespace

TEST_F(Ppdev, findetDasGerätZurBasisadresse) {
    EXPECT_EQ(quelle.geräteName(888), "parport0");
    EXPECT_EQ(quelle.geräteName(632), "parport1");
    // Only the first number in base-addr is matched, so 1912 finds nothing; the unreadable
    // parportX entry does not stop the lookup.
    EXPECT_EQ(quelle.geräteName(1912), "");
    EXPECT_EQ(quelle.geräteName(0), "");
    QString grund;
    EXPECT_FALSE(quelle.öffnen(956, grund));
    EXPECT_EQ(grund, "kein Port bei 956");
    EXPECT_TRUE(fake.geöffnet.isEmpty()) << "an unknown address never reaches a device";
}

TEST_F(Ppdev, übersetztDieRegisterInIoctls) {
    QString grund;
    auto port = quelle.öffnen(888, grund);
    ASSERT_TRUE(port);
    EXPECT_EQ(fake.geöffnet, QStringList{"/dev/parport0"});
    ASSERT_EQ(fake.anfragen.size(), 1u);
    EXPECT_EQ(fake.anfragen[0], PPCLAIM);

    // 300 is 0x12C; keeping the low 8 bits leaves 0x2C, which is 44.
    port->Out32(888, 300); // only the low 8 bits
    EXPECT_EQ(fake.daten, 44);
    EXPECT_EQ(port->Inp32(888), 44);
    EXPECT_EQ(port->Inp32(889), 0x78);
    EXPECT_TRUE(port->fehler().isEmpty());

    // Direction: bit 5 goes through PPDATADIR and reads back from the shadow.
    port->Out32(890, 0x25);
    // 0x25 & 0x0F leaves 0x05 in the fake's control register, and the direction flag becomes 1.
    EXPECT_EQ(fake.steuerung, 0x05);
    EXPECT_EQ(fake.richtung, 1);
    EXPECT_EQ(port->Inp32(890), 0x25);
    EXPECT_EQ(port->Inp32(888), 0xA5) << "reads the input lines while reversed";
    EXPECT_TRUE(port->fehler().isEmpty());

    // Bits the kernel keeps: not written, and not reported as done.
    port->Out32(890, 0x10);
    EXPECT_EQ(fake.richtung, 0);
    // Writing 0x10 clears bit 5, so the direction returns to output, and bit 4 does not stick, so
    // the control read gives 0.
    EXPECT_EQ(port->Inp32(890), 0x00);
    // The same write is repeated so fehler is checked straight after it; in the simulation test
    // below a successful read leaves fehler empty, and a read came in between.
    port->Out32(890, 0x10);
    EXPECT_FALSE(port->fehler().isEmpty());
    port->Out32(889, 1);
    EXPECT_FALSE(port->fehler().isEmpty());
    EXPECT_EQ(fake.status, 0x78);

    port.reset();
    // Destroying the port releases the claim as its last request and closes descriptor 7 once.
    EXPECT_EQ(fake.anfragen.back(), PPRELEASE);
    EXPECT_EQ(fake.geschlossen, std::vector<int>{7});
}

TEST_F(Ppdev, nenntFehlendesRechtUndBelegtenPort) {
    QString grund;
    fake.öffnenFehler = EACCES;
    EXPECT_FALSE(quelle.öffnen(888, grund));
    EXPECT_EQ(grund, "kein Zugriff auf /dev/parport0 (Gruppe lp)");
    fake.öffnenFehler = 0;
    fake.claimFehler = EBUSY;
    EXPECT_FALSE(quelle.öffnen(632, grund));
    EXPECT_TRUE(grund.startsWith("/dev/parport1 belegt")) << grund.toStdString();
    // The busy claim had opened descriptor 7 and closed it again; the failed open had none to
    // close, so 7 appears once.
    EXPECT_EQ(fake.geschlossen, std::vector<int>{7});
}

namespace {
class Empfänger : public sim::Portgerät {
public:
    void datenGeschrieben(quint8 b) override { daten.push_back(b); }
    quint8 eingänge() override { return 0x3C; }
    quint8 status() override { return 0x10; }
    std::vector<quint8> daten;
};
} // namespace

TEST(SimParallelport, hatDieSemantikDerRegister) {
    Empfänger gerät;
    SimParallelport p(888, &gerät);
    p.setAufzeichnen(true);
    // -1 keeps its low 8 bits, 255, both in the latch and in what the device receives.
    p.Out32(888, -1);
    EXPECT_EQ(p.Inp32(888), 255);
    EXPECT_EQ(gerät.daten, std::vector<quint8>{255});
    EXPECT_EQ(p.Inp32(889), 0x10);
    p.Out32(889, 0);
    EXPECT_FALSE(p.fehler().isEmpty()) << "status is read-only";
    EXPECT_EQ(p.Inp32(889), 0x10);
    // fehler describes only the latest call: this successful read clears the error left by the
    // status write.
    EXPECT_TRUE(p.fehler().isEmpty());
    p.Out32(890, 0x20);
    EXPECT_EQ(p.Inp32(888), 0x3C) << "input lines while the direction bit is set";
    EXPECT_EQ(p.datenLatch(), 255) << "the latch keeps the last write";
    p.Out32(890, 0);
    EXPECT_EQ(p.Inp32(888), 255);
    EXPECT_EQ(p.Inp32(891), 0);
    EXPECT_FALSE(p.fehler().isEmpty());
    // Every write is recorded as register offset and value, the rejected status write {1, 0}
    // included.
    const std::vector<SimParallelport::Schreiben> erwartet{{0, 255}, {1, 0}, {2, 0x20}, {2, 0}};
    EXPECT_EQ(p.geschrieben(), erwartet);
}

namespace {
class KeinPort : public Portquelle {
public:
    std::unique_ptr<Parallelport> öffnen(qint16 basis, QString& grund) override {
        ++versuche;
        if (basis == 632) return std::make_unique<SimParallelport>(632);
        grund = QStringLiteral("kein Port bei %1").arg(basis);
        return nullptr;
    }
    int versuche = 0;
};
} // namespace

TEST(Portzugang, fälltEinmalGemeldetAufDieSimulationZurück) {
    KeinPort quelle;
    QStringList meldungen;
    Portzugang z(quelle, [&](qint16 b, const QString& g) { meldungen << QString::number(b) + ':' + g; });
    z.beanspruchen(888);
    z.Out32(888, 7);
    z.Out32(890, 0x20);
    EXPECT_EQ(z.Inp32(890), 0x20) << "base + 2 belongs to the port at 888";
    // Freeing and claiming again reports nothing more; the 7 written earlier is still in the
    // latch, hidden behind the direction bit that 0x20 set.
    z.freigeben(888);
    z.beanspruchen(888);
    EXPECT_EQ(z.Inp32(888), 0) << "the simulation keeps its registers; reversed lines read low";
    ASSERT_TRUE(z.simulation(888));
    EXPECT_EQ(z.simulation(888)->datenLatch(), 7);
    EXPECT_EQ(meldungen, QStringList{"888:kein Port bei 888"});

    // A real port is opened without any notice and given back when unused.
    z.beanspruchen(632);
    EXPECT_FALSE(z.simulation(632));
    z.freigeben(632);
    const int vorher = quelle.versuche;
    z.beanspruchen(632);
    EXPECT_EQ(quelle.versuche, vorher + 1);
    EXPECT_EQ(meldungen.size(), 1);
}
