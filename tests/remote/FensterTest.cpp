/*
 * Checks the window around the remote-control logic through the actions the tray menu runs.
 * FernbedienFensterAnz shows the window, and FernbedienungZeigen loads the logic without one.
 * Other actions set the interval or reopen the settings. The family object owns both window and
 * logic. Closing the window only hides it while reception runs. Once reception is off, closing
 * removes both, which entsorgen() makes visible by running the deferred deletes.
 */
#include "Fernumgebung.h"

#include "remote/FernbedienFenster.h"
#include "remote/Fernbedienfunktionen.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace wexa;
using namespace wexa::test;

namespace {

class Fenster : public Fernumgebung {
protected:
    void entsorgen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Built on the fixture's program, form, port access, keys and media; its power-off callback
    // counts into the fixture's counter.
    fern::Fernbedienfunktionen familie{*programm, form, zugang, tasten, medien, [this] { ++ausschaltungen; }};
};

TEST_F(Fenster, TrayEintragZeigtDasFensterUndTraegtDasHaekchenDesEmpfangs) {
    programm->einstellungen.fernbedienungCodes = QStringLiteral("leer|0AF3");
    ASSERT_TRUE(programm->aktionen.ausführen(QStringLiteral("FernbedienFensterAnz")));
    fern::FernbedienFenster* f = familie.fenster();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("FernbedienBar"));
    EXPECT_EQ(f->Code[1]->text(), QStringLiteral("0AF3"));
    EXPECT_EQ(f->Code[2]->text(), QStringLiteral("leer"));
    EXPECT_EQ(f->Command1[22]->text(), QStringLiteral("Aufzeichnen"));
    EXPECT_EQ(f->RemoteAn->text(), QStringLiteral("Fernbedienung aktivieren"));
    EXPECT_EQ(f->ResetKnopf->toolTip(), QStringLiteral("PIC rücksetzen und alles aufräumen..."));
    EXPECT_EQ(f->SchließenKnopf->toolTip(), QStringLiteral("Fenster schließen, Funktionen bleiben erhalten"));
    EXPECT_EQ(f->PortEinstellen->text(), QStringLiteral("Port: 888"));
    EXPECT_FALSE(f->ResetKnopf->isEnabled());
    // The tray checkmark follows reception, not visibility: the window is shown yet unchecked.
    EXPECT_EQ(programm->aktionen.häkchen(QStringLiteral("FernbedienFensterAnz")), false);

    f->RemoteAn->click();
    familie.logik()->Timer1.stop();
    EXPECT_EQ(programm->aktionen.häkchen(QStringLiteral("FernbedienFensterAnz")), true);
    EXPECT_TRUE(f->ResetKnopf->isEnabled());
    // Closed while reception runs: only hidden, reception goes on.
    f->SchließenKnopf->click();
    entsorgen();
    EXPECT_FALSE(f->isVisible());
    ASSERT_EQ(familie.fenster(), f);
    ASSERT_NE(familie.logik(), nullptr);

    programm->aktionen.ausführen(QStringLiteral("FernbedienFensterAnz"));
    // Shown again and switched off, a close now deletes window and logic and clears the checkmark.
    f->RemoteAn->click();
    EXPECT_FALSE(programm->einstellungen.fernbedienungAn);
    f->SchließenKnopf->click();
    entsorgen();
    EXPECT_EQ(familie.fenster(), nullptr);
    EXPECT_EQ(familie.logik(), nullptr);
    EXPECT_EQ(programm->aktionen.häkchen(QStringLiteral("FernbedienFensterAnz")), false);
}

TEST_F(Fenster, LadenOhneZeigenUndDasSparintervall) {
    programm->einstellungen.fernbedienungAn = true;
    programm->aktionen.ausführen(QStringLiteral("FernbedienungZeigen"));
    ASSERT_NE(familie.logik(), nullptr);
    familie.logik()->Timer1.stop();
    EXPECT_EQ(familie.fenster(), nullptr);
    EXPECT_TRUE(familie.logik()->remoteAn);
    programm->aktionen.ausführen(QStringLiteral("FernbedienungLangsam"));
    // FernbedienungLangsam sets a 2000 ms interval; FernbedienungNormal sets 300 and clears a
    // status line left behind.
    EXPECT_EQ(familie.logik()->intervall(), 2000);
    familie.logik()->message = QStringLiteral("Daten auswerten...");
    programm->aktionen.ausführen(QStringLiteral("FernbedienungNormal"));
    EXPECT_EQ(familie.logik()->intervall(), 300);
    EXPECT_EQ(familie.logik()->message, QString());
    // A user's settings: the opening runs again over the same logic.
    programm->einstellungen.fernbedienungCodes = QStringLiteral("1234");
    programm->aktionen.ausführen(QStringLiteral("FernbedienungNeuÖffnen"));
    familie.logik()->Timer1.stop();
    EXPECT_EQ(familie.logik()->code[0], QStringLiteral("1234"));
}

} // namespace
