#include "Funktionsplaetze.h"

namespace wexa::fern {

const std::array<Funktionsplatz, platzAnzahl>& funktionsplätze() {
    using W = Wiederholung;
    static const std::array<Funktionsplatz, platzAnzahl> plätze = {{
        {QStringLiteral("Herunterfahren"), QStringLiteral("Herunterfahren (Taste 2 Sek. gedrückt halten!)"),
         W::Halten},
        {QStringLiteral("Play/Pause"), QStringLiteral("Play/Pause"), W::Einmal},
        {QStringLiteral("Nächster Titel"), QStringLiteral("NächsterTitel"), W::Wiederholt},
        {QStringLiteral("Vorheriger Titel"), QStringLiteral("VorherigerTitel"), W::Wiederholt},
        {QStringLiteral("Starten/Schließen"), QStringLiteral("Starten/Schließen"), W::Einmal},
        {QStringLiteral("Arbeitsplatz öffnen"), QStringLiteral("Arbeitsplatz Öffnen"), W::Einmal},
        {QStringLiteral("Bildschirmschoner"), QStringLiteral("Bildschirmschoner"), W::Einmal},
        {QStringLiteral("Enter"), QStringLiteral("Enter"), W::Einmal},
        {QStringLiteral("Löschen (Backspace)"), QStringLiteral("Löschen"), W::Wiederholt},
        {QStringLiteral("Pfeil Links"), QStringLiteral("Pfeil Links"), W::Wiederholt},
        {QStringLiteral("Pfeil Rechts"), QStringLiteral("Pfeil Rechts"), W::Wiederholt},
        {QStringLiteral("Pfeil Oben"), QStringLiteral("Pfeil Oben"), W::Wiederholt},
        {QStringLiteral("Pfeil Unten"), QStringLiteral("Pfeil Unten"), W::Wiederholt},
        {QStringLiteral("Escape (Esc)"), QStringLiteral("Escape"), W::Einmal},
        {QStringLiteral("Fernbedienung aussch."), QStringLiteral("Fernbedienung ausschalten"), W::Einmal},
        {QStringLiteral("Alt+Tab"), QStringLiteral("Alt+Tab"), W::Einmal},
        {QStringLiteral("Alt+F4"), QStringLiteral("Alt+F4"), W::Einmal},
        {QStringLiteral("Ausführen"), QStringLiteral("Ausführen"), W::Einmal},
        {QStringLiteral("Ausführen"), QStringLiteral("Ausführen"), W::Einmal},
        {QStringLiteral("Tastenkombination"), QStringLiteral("Tastenkombination"), W::Einmal},
        {QStringLiteral("Tastenkombination"), QStringLiteral("Tastenkombination"), W::Einmal},
        {QStringLiteral("Lauter"), QStringLiteral("Lauter"), W::Wiederholt},
        {QStringLiteral("Leiser"), QStringLiteral("Leiser"), W::Wiederholt},
    }};
    return plätze;
}

QString leer() {
    return QStringLiteral("leer");
}

QStringList felderLesen(const QString& liste, int anzahl) {
    QStringList felder{QString()};
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (liste.mid(i, 3) == QLatin1String("{|}")) {
            felder.last() += QStringLiteral("{|}");
            i += 2;
        } else if (liste[i] == QLatin1Char('|')) {
            if (felder.size() == anzahl) break;
            felder.append(QString());
        } else {
            felder.last() += liste[i];
        }
    }
    return felder;
}

QString hexByte(int wert) {
    return QStringLiteral("%1").arg(wert & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

QString tastenZumSpeichern(const QString& folge) {
    QString aus;
    for (qsizetype i = 0; i < folge.size(); ++i) {
        // Already quoted in braces: keep as it is.
        if (folge.mid(i, 3) == QLatin1String("{|}")) {
            aus += QStringLiteral("{|}");
            i += 2;
        } else if (folge[i] == QLatin1Char('|')) {
            aus += QStringLiteral("{|}");
        } else {
            aus += folge[i];
        }
    }
    return aus;
}

} // namespace wexa::fern
