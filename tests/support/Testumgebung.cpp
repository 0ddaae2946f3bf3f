/*
 * Gives each test a fresh temporary program folder on the simulated platform, with raw and
 * line-wise file access. At teardown it reports every box error and fails if any scripted box was
 * never shown.
 */
#include "Testumgebung.h"

#include "core/Textdatei.h"

#include <QFile>

namespace wexa::test {

Testumgebung::Testumgebung() {
    sim.system.ordner = m_dir.path();
    programm = std::make_unique<Programm>(sim.plattform(), m_dir.path());
    programm->hauptPfad = m_dir.path();
}

void Testumgebung::TearDown() {
    for (const QString& f : sim.dialoge.fehler())
        ADD_FAILURE() << f.toStdString();
    EXPECT_EQ(sim.dialoge.offen(), 0) << "erwartete Boxen wurden nicht gezeigt";
}

void Testumgebung::schreibe(const QString& name, const QByteArray& inhalt) const {
    QFile f(datei(name));
    // ASSERT_TRUE inside a void helper returns only from schreibe, so a failed open marks the test
    // failed but the calling test body goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

QByteArray Testumgebung::lies(const QString& name) const {
    QFile f(datei(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QStringList Testumgebung::zeilen(const QString& name) const {
    QStringList z;
    textdatei::jedeZeile(datei(name), [&](const QString& zeile) {
        z << zeile;
        return true;
    });
    return z;
}

} // namespace wexa::test
