#pragma once
#include "core/Programm.h"
#include "platform/sim/SimPlattform.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace wexa::test {

// A program folder in a fresh temporary directory, the simulated platform
// (German locale, fixed clock, scripted boxes) and the program state on it.
// Every box the code shows must have been expected; leftovers fail too.
class Testumgebung : public ::testing::Test {
protected:
    Testumgebung();
    void TearDown() override;

    QString ordner() const { return m_dir.path(); }
    QString datei(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }
    // Writes raw bytes (as a user or an older version would have left them).
    void schreibe(const QString& name, const QByteArray& inhalt) const;
    QByteArray lies(const QString& name) const;
    // The file decoded and split into lines (CR LF removed).
    QStringList zeilen(const QString& name) const;

    QTemporaryDir m_dir;
    plattform::sim::SimPlattform sim;
    std::unique_ptr<Programm> programm;
};

} // namespace wexa::test
