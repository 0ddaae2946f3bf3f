#include "calc/Rechenfunktionen.h"
#include "core/Programm.h"
#include "core/Start.h"
#include "lpt/Portfunktionen.h"
#include "monitor/CpuLoad.h"
#include "monitor/PegelFenster.h"
#include "platform/Portzugang.h"
#include "platform/linux/LinuxPlattform.h"
#include "platform/linux/LinuxProzessorlast.h"
#include "platform/linux/LinuxTastatur.h"
#include "platform/linux/LinuxTraydienste.h"
#include "platform/linux/LinuxZeitdienste.h"
#include "platform/linux/PpdevPort.h"
#include "shell/LadeFenster.h"
#include "shell/Menuebaum.h"
#include "shell/Menuefeld.h"
#include "shell/Signalbruecke.h"
#include "shell/TraySchale.h"

#include <QAction>
#include <QApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QTimer>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Wexa"));
    QApplication::setQuitOnLastWindowClosed(false);

    // The interface is German whatever the locale: standard buttons included.
    QTranslator qtDeutsch;
    if (qtDeutsch.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtDeutsch);

    wexa::plattform::LinuxPlattform linux;
    const auto plattform = linux.plattform();
    wexa::Programm programm(plattform, plattform.system.Programmordner());
    programm.befehlszeile = plattform.system.Befehlszeile();

    wexa::shell::Menüfeld menüfeld(programm);
    wexa::shell::LadeFenster lade;
    // The one load sampler; its first reference reading is taken here.
    wexa::plattform::LinuxProzessorlast prozessorlast;
    wexa::monitor::clsCPUload cpuLast(prozessorlast, programm.cpuOffset);

    wexa::Starthaken haken;
    haken.cpuStapelgröße = [&cpuLast](int n) { cpuLast.setStackSize(n); };
    wexa::Startablauf ablauf(programm, menüfeld, lade, std::move(haken));
    menüfeld.setStartablauf(&ablauf);
    wexa::plattform::LinuxTraydienste traydienste;
    menüfeld.trayEinrichten(traydienste.dienste());
    // The calculators register their actions in the action table.
    wexa::rechner::Rechenfunktionen rechner(programm, menüfeld);
    // The parallel ports: the real one through ppdev where the kernel has it
    // and lets us use it, else the simulation, announced once per address.
    wexa::plattform::PpdevQuelle ppdev;
    wexa::plattform::Portzugang portzugang(ppdev, [&programm, &menüfeld](qint16 basis, const QString& grund) {
        programm.FehlerLog(0, grund + QStringLiteral(" – Simulation"),
                           QStringLiteral("Parallelport ") + QString::number(basis));
        menüfeld.MeldungAnzeigen(QStringLiteral("LPT: Simulation"), grund, 4000);
    });
    // The port tools and the load meter register their actions too.
    wexa::lpt::Portfunktionen porttools(programm, menüfeld, portzugang,
                                        [&menüfeld] { menüfeld.schließen(1); });
    wexa::monitor::Pegelfunktionen pegel(programm, menüfeld, cpuLast, portzugang);
    menüfeld.tray()->anbindung().PegelTesterZeigen = [&pegel](bool an) { pegel.PegelTesterZeigen(an); };
    {
        // Temporary: the tray's generic connection of every item to the action
        // table replaces this block.
        static const char* const namen[] = {
            "EUmrechner",    "PrimV2",        "Sek2Min",       "Zeit2Min",    "Tagnummer",
            "Tag2Datum",     "Datum2KW",      "KW2Datum",      "SpeedoMeter", "SpritVerbrauch",
            "BMI_Errechnen", "ASCII_Zeichen", "Zeichen_ASCII", "LPTSteuer",   "Generator"};
        auto& baum = menüfeld.tray()->baum();
        const auto häkchenZeigen = [&baum, &programm] {
            for (const char* name : namen)
                if (const auto an = programm.aktionen.häkchen(QString::fromUtf8(name)))
                    baum.setzeHäkchen(QString::fromUtf8(name), *an);
        };
        for (const char* name : namen) {
            QAction* a = baum.punkt(QString::fromUtf8(name));
            if (!a) continue;
            QObject::connect(a, &QAction::triggered, &menüfeld,
                             [a, name, &programm, &menüfeld, häkchenZeigen] {
                                 if (a->isCheckable())
                                     a->setChecked(!a->isChecked()); // the action decides the mark
                                 programm.aktionen.ausführen(QString::fromUtf8(name));
                                 menüfeld.tray()->abgleichen();
                                 häkchenZeigen();
                             });
        }
        QObject::connect(baum.mnBar(), &QMenu::aboutToShow, &menüfeld, häkchenZeigen);
    }
    // The resource-saving mode unloads the splash if it is still there.
    menüfeld.tray()->anbindung().LadeFensterEntladen = [&lade] { lade.entladen(); };
    // Before start-up: the settings load may arm the alarm.
    wexa::plattform::LinuxZeitdienste zeitdienste(traydienste.dienste().sitzung);
    menüfeld.zeitEinrichten(zeitdienste.dienste());
    // Key state, keystrokes and clipboard of the keyboard watch and the compartments.
    wexa::plattform::LinuxTastatur tastatur;
    menüfeld.tastaturEinrichten(tastatur.dienste());
    menüfeld.setCpuLast([&cpuLast] { return cpuLast.Value(true); });

    wexa::shell::Signalbruecke signale;
    QObject::connect(&signale, &wexa::shell::Signalbruecke::beendenAngefordert, &menüfeld,
                     [&menüfeld](int modus) { menüfeld.schließen(modus); });

    if (!ablauf.Main()) return ablauf.exitCode();
    // Ended while it was still starting (a signal handled during a wait).
    if (menüfeld.programmEndet()) return 0;
    // Temporary: the settings load only records a stored CPU_Last_an; the
    // load meter comes up once the event loop runs, until the loader
    // switches features through the action table.
    QTimer::singleShot(0, &menüfeld, [&programm, &pegel] {
        if (programm.einstellungen.cpuLastAn && !pegel.fenster()) pegel.cpuLastEinschalten();
    });
    return QApplication::exec();
}
