// The yardstick for Wexa's idle cost: a minimal tray program that does only
// the periodic work any tray utility of this design has to do, and nothing
// else. It rewrites 20 menu captions every 500 ms, reads the keyboard state
// every 100 ms and reads the processor counters every 10 s.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

#include <X11/Xlib.h>

#include <array>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Grundlinie"));
    QApplication::setQuitOnLastWindowClosed(false);

    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    Display* anzeige = x11 ? x11->display() : nullptr;
    if (!anzeige) qFatal("Grundlinie braucht X11");

    QMenu menü;
    std::array<QAction*, 20> punkte{};
    for (auto& punkt : punkte)
        punkt = menü.addAction(QString());
    menü.addSeparator();
    QObject::connect(menü.addAction(QStringLiteral("Beenden")), &QAction::triggered, &app,
                     &QCoreApplication::quit);

    QPixmap bild(22, 22);
    bild.fill(QColor(42, 111, 219));
    QSystemTrayIcon symbol{QIcon(bild)};
    symbol.setContextMenu(&menü);
    symbol.show();

    // Captions that change on every tick, as run times and clocks do.
    QElapsedTimer seitStart;
    seitStart.start();
    QTimer beschriften;
    QObject::connect(&beschriften, &QTimer::timeout, [&] {
        const qint64 ms = seitStart.elapsed();
        for (std::size_t i = 0; i < punkte.size(); ++i)
            punkte[i]->setText(QStringLiteral("Wert %1: %2 ms").arg(i).arg(ms + static_cast<qint64>(i)));
    });
    beschriften.start(500);

    std::array<char, 32> tasten{};
    unsigned gedrückt = 0;
    QTimer tastatur;
    QObject::connect(&tastatur, &QTimer::timeout, [&] {
        XQueryKeymap(anzeige, tasten.data());
        for (const char bits : tasten)
            gedrückt += static_cast<unsigned char>(bits) != 0;
    });
    tastatur.start(100);

    QByteArray cpuZeile;
    QTimer last;
    QObject::connect(&last, &QTimer::timeout, [&] {
        QFile stat(QStringLiteral("/proc/stat"));
        if (stat.open(QIODevice::ReadOnly)) cpuZeile = stat.readLine();
    });
    last.start(10000);

    return QApplication::exec();
}
