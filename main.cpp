#include "calc/Rechenfunktionen.h"
#include "core/Programm.h"
#include "core/Start.h"
#include "extras/Extrafunktionen.h"
#include "monitor/CpuLoad.h"
#include "platform/linux/LinuxPlattform.h"
#include "platform/linux/LinuxProzessorlast.h"
#include "platform/linux/LinuxTastatur.h"
#include "platform/linux/LinuxTraydienste.h"
#include "platform/linux/LinuxZeitdienste.h"
#include "shell/LadeFenster.h"
#include "shell/Menuebaum.h"
#include "shell/Menuefeld.h"
#include "shell/Signalbruecke.h"
#include "shell/TraySchale.h"
#include "shell/TraySymbol.h"

#include <QAction>
#include <QApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QRandomGenerator>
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

    // The extras register theirs; the animation's pictures go to the tray icon
    // once it exists.
    wexa::extras::Extrafunktionen extras(
        programm, menüfeld,
        [&menüfeld](const QIcon& bild) {
            if (auto* tray = menüfeld.tray())
                if (auto* symbol = tray->symbol()) symbol->bild(bild);
        },
        [] { return QRandomGenerator::global()->generateDouble(); });

    wexa::Starthaken haken;
    // The quote window at start (extras.quoteBeimStart) is wired once the
    // end-to-end harness closes it or starts with quotes switched off.
    haken.cpuStapelgröße = [&cpuLast](int n) { cpuLast.setStackSize(n); };
    wexa::Startablauf ablauf(programm, menüfeld, lade, std::move(haken));
    menüfeld.setStartablauf(&ablauf);
    wexa::plattform::LinuxTraydienste traydienste;
    menüfeld.trayEinrichten(traydienste.dienste());
    // The calculators register their actions in the action table.
    wexa::rechner::Rechenfunktionen rechner(programm, menüfeld);
    // Temporary, until the tray runs them by name: a new colour ends an
    // animation, and switching quotes on shows one.
    menüfeld.tray()->anbindung().AnimationStoppen = [&programm] {
        programm.aktionen.ausführen(QStringLiteral("AnimationStoppen"));
    };
    menüfeld.tray()->anbindung().QuoteZeigen = [&programm] {
        programm.aktionen.ausführen(QStringLiteral("QuoteZeigen"));
    };
    menüfeld.tray()->anbindung().DazaraFensterUmschalten = [&programm] {
        programm.aktionen.ausführen(QStringLiteral("DazaraAkt"));
        return programm.aktionen.häkchen(QStringLiteral("DazaraAkt")).value_or(false);
    };
    {
        // Temporary: the tray's generic connection of every item to the action
        // table replaces this block.
        static const char* const namen[] = {
            "EUmrechner",    "PrimV2",        "Sek2Min",      "Zeit2Min",    "Tagnummer",
            "Tag2Datum",     "Datum2KW",      "KW2Datum",     "SpeedoMeter", "SpritVerbrauch",
            "BMI_Errechnen", "ASCII_Zeichen", "Zeichen_ASCII"};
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
        // The chat window hides itself too; its mark follows when the menu opens.
        QObject::connect(baum.mnBar(), &QMenu::aboutToShow, &menüfeld, [&baum, &programm] {
            if (const auto an = programm.aktionen.häkchen(QStringLiteral("DazaraAkt")))
                baum.setzeHäkchen(QStringLiteral("DazaraAkt"), *an);
        });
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
    // Ended while the start's quote window shows: nothing is loaded yet, so
    // the program leaves at once and writes nothing over the user's files.
    bool vorDemLaden = false;
    QObject::connect(&signale, &wexa::shell::Signalbruecke::beendenAngefordert, &menüfeld,
                     [&menüfeld, &extras, &vorDemLaden](int modus) {
                         if (extras.startQuoteOffen()) {
                             vorDemLaden = true;
                             QCoreApplication::exit(0);
                             return;
                         }
                         menüfeld.schließen(modus);
                     });

    if (!ablauf.Main()) return ablauf.exitCode();
    // Ended while it was still starting (a signal handled during a wait).
    if (menüfeld.programmEndet() || vorDemLaden) return 0;
    return QApplication::exec();
}
