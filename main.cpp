#include "calc/Rechenfunktionen.h"
#include "chat/Chatfunktionen.h"
#include "core/Benutzer.h"
#include "core/Programm.h"
#include "core/Start.h"
#include "extras/Extrafunktionen.h"
#include "extras/Extras.h"
#include "keyboard/TastaturTeil.h"
#include "lpt/Portfunktionen.h"
#include "monitor/CpuLoad.h"
#include "monitor/PegelFenster.h"
#include "platform/Portzugang.h"
#include "platform/linux/EmpfaengerDBus.h"
#include "platform/linux/LinuxChatdienste.h"
#include "platform/linux/LinuxMediendienste.h"
#include "platform/linux/LinuxPlattform.h"
#include "platform/linux/LinuxProzessorlast.h"
#include "platform/linux/LinuxTastatur.h"
#include "platform/linux/LinuxTraydienste.h"
#include "platform/linux/LinuxZeitdienste.h"
#include "platform/linux/PpdevPort.h"
#include "platform/linux/Signalbruecke.h"
#include "platform/sim/IrEmpfaenger.h"
#include "remote/Fernbedienfunktionen.h"
#include "shell/LadeFenster.h"
#include "shell/Menuefeld.h"
#include "shell/TraySchale.h"
#include "shell/TraySymbol.h"
#include "timetools/Herunterfahren.h"
#include "timetools/Zeitfunktionen.h"
#include "update/Selbstupdate.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>

int main(int argc, char* argv[]) {
    if (const QByteArray anzeige = wexa::plattform::qtAnzeigeWählen(qEnvironmentVariable("XDG_SESSION_TYPE"),
                                                                    qEnvironmentVariableIsSet("DISPLAY"),
                                                                    qgetenv("QT_QPA_PLATFORM"));
        !anzeige.isEmpty())
        qputenv("QT_QPA_PLATFORM", anzeige);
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

    // The quote, the chatbot and the icon's animations register theirs; the
    // animation's pictures go to the tray icon once it exists.
    wexa::extras::Extrafunktionen extrafunktionen(
        programm, menüfeld,
        [&menüfeld](const QIcon& bild) {
            if (auto* tray = menüfeld.tray())
                if (auto* symbol = tray->symbol()) symbol->bild(bild);
        },
        [] { return QRandomGenerator::global()->generateDouble(); });

    // The self-update and its menu items; the share's SystemDateien go to
    // the user's own data folder.
    wexa::update::Selbstupdate selbstupdate(
        programm, menüfeld, lade,
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Wexa"),
        [&menüfeld] { menüfeld.schließen(static_cast<int>(wexa::Schließmodus::Programmcode)); });

    wexa::Starthaken haken;
    haken.updatePrüfen = [&selbstupdate] { return selbstupdate.updatePrüfen(); };
    haken.DateiUpdate = [&selbstupdate] { selbstupdate.DateiUpdate(); };
    haken.updateAufräumen = [&selbstupdate] { selbstupdate.updateAufräumen(); };
    // The daily quote before the tray: the main form loads once it is closed.
    haken.quoteFenster = [&extrafunktionen](std::function<void()> menüfeldLaden) {
        extrafunktionen.quoteBeimStart(std::move(menüfeldLaden));
    };
    haken.cpuStapelgröße = [&cpuLast](int n) { cpuLast.setStackSize(n); };
    haken.benutzerErmitteln = [&programm] { wexa::benutzerErmitteln(programm); };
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
    wexa::lpt::Portfunktionen porttools(programm, menüfeld, portzugang, [&menüfeld] {
        menüfeld.schließen(static_cast<int>(wexa::Schließmodus::Programmcode));
    });
    wexa::monitor::Pegelfunktionen pegel(programm, menüfeld, cpuLast, portzugang);
    // The resource-saving mode unloads the splash if it is still there.
    menüfeld.tray()->anbindung().LadeFensterEntladen = [&lade] { lade.entladen(); };

    // The feature families register their actions as they are built, before
    // start-up: the settings load switches them (it may arm the alarm).
    wexa::plattform::LinuxZeitdienste zeitdienste(traydienste.dienste().sitzung);
    wexa::zeit::Zeitfunktionen zeit(programm, menüfeld, zeitdienste.dienste(), [&menüfeld] {
        menüfeld.schließen(static_cast<int>(wexa::Schließmodus::Programmcode));
    });
    // Key state, keystrokes and clipboard of the keyboard watch and the compartments.
    wexa::plattform::LinuxTastatur tastaturdienste;
    wexa::tasten::TastaturTeil tastatur(menüfeld, tastaturdienste.dienste(), &menüfeld.Timer4);
    tastatur.wache.befehlstabelleFüllen();
    QObject::connect(&menüfeld.Timer4, &QTimer::timeout, &menüfeld,
                     [&tastatur] { tastatur.wache.Timer4_Timer(); });
    menüfeld.tray()->anbindung().TastenSenden = [&tastatur](const QString& folge) {
        tastatur.dienste.sender.SendKeys(folge, true);
    };
    // The remote control: the receiver on the port (the simulated receiver
    // where there is none), its keys through the same keystroke sender, the
    // media player over MPRIS and the volume through the sound server.
    wexa::plattform::sim::IrEmpfaenger simEmpfänger(plattform.uhr);
    portzugang.setSimGerät(&simEmpfänger);
    wexa::plattform::EmpfaengerDBus empfängerAmBus(simEmpfänger);
    empfängerAmBus.anmelden();
    wexa::plattform::LinuxMediendienste mediendienste;
    auto medien = mediendienste.dienste();
    wexa::fern::Fernbedienfunktionen fernbedienung(
        programm, menüfeld, portzugang, tastatur.dienste.sender, medien, [&] {
            if (wexa::zeit::herunterfahren(programm, menüfeld, traydienste.dienste().sitzung,
                                           QStringLiteral("Fernbedienung")))
                menüfeld.schließen(static_cast<int>(wexa::Schließmodus::Programmcode));
        });
    // The clipboard viewer and the colour show, which Timer3 colours.
    wexa::extras::Extras extras(programm, traydienste.dienste().zwischenablage, menüfeld.Timer3);
    menüfeld.setFarbziel(
        [&extras](int rot, int grün, int blau) { return extras.halelujaFarbe(rot, grün, blau); });
    menüfeld.setCpuLast([&cpuLast] { return cpuLast.Value(true); });
    // The LAN messenger, on again if it was on when the program last ran.
    wexa::plattform::LinuxChatdienste chatdienste(plattform.system.GetUserName(),
                                                  plattform.system.ComputerName());
    wexa::chat::Chatfunktionen chat(programm, menüfeld, chatdienste.dienste());
    if (wexa::plattform::Dienstfehler fehler; !chatdienste.dienst().gespeichertenZustandHerstellen(&fehler))
        qWarning("Nachrichtendienst nicht gestartet: %d %s", fehler.nummer, qPrintable(fehler.text));

    wexa::plattform::Signalbruecke signale;
    // Ended while the start's quote window shows: nothing is loaded yet, so
    // the program leaves at once and writes nothing over the user's files.
    bool vorDemLaden = false;
    QObject::connect(&signale, &wexa::plattform::Signalbruecke::beendenAngefordert, &menüfeld,
                     [&menüfeld, &extrafunktionen, &vorDemLaden](int modus) {
                         if (extrafunktionen.startQuoteOffen()) {
                             vorDemLaden = true;
                             QCoreApplication::exit(0);
                             return;
                         }
                         menüfeld.schließen(modus);
                     });

    if (!ablauf.Main()) return ablauf.exitCode();
    // What the keyboard back end of this session could not use, and how the
    // user mends it: once, now that the log and the notifications exist.
    tastaturdienste.hinweiseAn([&programm, &menüfeld](const QString& titel, const QString& text) {
        // The log line adds its own ", am … Uhr." after the text.
        programm.FehlerLog(0, text.endsWith(QLatin1Char('.')) ? text.chopped(1) : text, titel);
        menüfeld.MeldungAnzeigen(titel, text, 8000);
    });
    // Ended while it was still starting (a signal handled during a wait).
    if (menüfeld.programmEndet() || vorDemLaden) return 0;
    return QApplication::exec();
}
