/*
 * Supplies the behaviour behind the program-wide state: version numbers from macros the build must
 * define (the #error stops a build without them), the Programm constructor that opens the event
 * log in the program folder, two helpers that keep the event loop turning, settings resets that
 * copy from a freshly built default Einstellungen, and the split of the start time into caption
 * parts.
 */
#include "Programm.h"

#include "Formate.h"

#include <QCoreApplication>
#include <cmath>

#ifndef WEXA_VERSION_MAJOR
#error "the build defines the version record"
#endif

namespace wexa {

int Version::major() {
    return WEXA_VERSION_MAJOR;
}
int Version::minor() {
    return WEXA_VERSION_MINOR;
}
int Version::revision() {
    return WEXA_VERSION_REVISION;
}
QString Version::text() {
    return QStringLiteral("%1.%2.%3").arg(major()).arg(minor()).arg(revision());
}

Programm::Programm(plattform::Plattform p, const QString& ordner)
    : plattform(p), gebietsschema(p.system.Gebietsschema()), programmordner(ordner),
      protokoll(ordner + QStringLiteral("/WexaLogger.txt"), p.uhr, p.system.Gebietsschema()) {}

void Programm::DoEvents() const {
    // Without a QCoreApplication, as in tests, no events are processed.
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Measured on the tick count rather than the time of day, so a wait that
// spans midnight ends on time.
void Programm::Warten(qint32 ms) const {
    auto& uhr = plattform.uhr;
    const qint64 anfang = uhr.GetTickCount();
    // With <= the loop runs at least once, so Warten(0) still sleeps 10 ms and handles events.
    while (uhr.GetTickCount() - anfang <= ms) {
        DoEvents();
        uhr.Sleep(10);
        DoEvents();
    }
}

void Einstellungen::benutzerwerteZurücksetzen() {
    const Einstellungen standard;
    mpBallGröße = standard.mpBallGröße;
    mpBallSpeed = standard.mpBallSpeed;
    mpPaddelSpeed = standard.mpPaddelSpeed;
    mpTopPunkteVomBenutzer = standard.mpTopPunkteVomBenutzer;
    fernbedienungAn = standard.fernbedienungAn;
    zuneigung = standard.zuneigung;
    preis = standard.preis;
    cdHintergrund = standard.cdHintergrund;
    cdSchrift = standard.cdSchrift;
    cdSchatten = standard.cdSchatten;
    umrechner = standard.umrechner;
}

void Einstellungen::grundwerteZurücksetzen() {
    benutzerwerteZurücksetzen();
    // Everything else, such as kwhGesamt or standardPreis, keeps its current value.
    leistung = Einstellungen().leistung;
}

void Startzustand::zeitAufteilen() {
    // Example: 45296 seconds give hour 12, rest 2096, 34 minutes and 56 seconds, so "12:34:56";
    // fractions of a second are dropped by floor.
    startStunde = static_cast<int>(std::floor(startzeit / 3600.0f));
    const float rest = startzeit - static_cast<float>(startStunde) * 3600.0f;
    const int minuten = static_cast<int>(std::floor(rest / 60.0f));
    const int sekunden = static_cast<int>(std::floor(rest - static_cast<float>(minuten) * 60.0f));
    startMinuten = QString::number(minuten);
    startSekunden = QString::number(sekunden);
    startzeitText = QString::number(startStunde) + QLatin1Char(':') + zweistellig(minuten) +
                    QLatin1Char(':') + zweistellig(sekunden);
}

QString großschreiben(const QString& text) {
    QString s = text;
    for (QChar& c : s)
        c = c.toUpper();
    return s;
}

} // namespace wexa
