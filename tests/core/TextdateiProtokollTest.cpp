#include "core/Ereignisprotokoll.h"
#include "core/Textdatei.h"
#include "support/Kindprozess.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace wexa;
using wexa::test::Testumgebung;

TEST(Kodierung, windows1252WoMöglichSonstUtf8) {
    EXPECT_EQ(textdatei::kodieren(QStringLiteral("Größe €")), QByteArray("Gr\xF6\xDF"
                                                                         "e \x80"));
    // A character outside the code page must not be lost: the text goes out as UTF-8.
    EXPECT_EQ(textdatei::kodieren(QStringLiteral("Haken ✓ ä")), QStringLiteral("Haken ✓ ä").toUtf8());
    EXPECT_EQ(textdatei::dekodieren("Gr\xF6\xDF"
                                    "e \x80"),
              QStringLiteral("Größe €"));
    EXPECT_EQ(textdatei::dekodieren(QStringLiteral("Größe ✓").toUtf8()), QStringLiteral("Größe ✓"));
    EXPECT_EQ(textdatei::dekodieren("plain"), QStringLiteral("plain"));
}

class Textdatei : public Testumgebung {};

TEST_F(Textdatei, zeilenweiseGemischteKodierungUndÜberlangeZeilen) {
    QByteArray inhalt = "a=\xE4\r\n" + QStringLiteral("b=✓").toUtf8() + "\r\n";
    inhalt += QByteArray(textdatei::maxZeilenlänge + 10, 'x') + "\nende\n";
    schreibe(QStringLiteral("t.txt"), inhalt);
    const QStringList z = zeilen(QStringLiteral("t.txt"));
    ASSERT_EQ(z.size(), 4);
    EXPECT_EQ(z[0], QStringLiteral("a=ä"));
    EXPECT_EQ(z[1], QStringLiteral("b=✓"));
    EXPECT_EQ(z[2].size(), textdatei::maxZeilenlänge);
    EXPECT_EQ(z[3], QStringLiteral("ende"));
}

TEST_F(Textdatei, crLfUndCrAlleinBeendenEineZeile) {
    const struct {
        QByteArray inhalt;
        QStringList zeilen;
    } fälle[] = {
        {"a\rb\r\nc\nd", {"a", "b", "c", "d"}},
        {"a\r\rb\r", {"a", "", "b"}},
        {"\r\n\n", {"", ""}},
        // CR as the last byte of one read block, LF as the first of the next.
        {QByteArray(64 * 1024 - 1, 'x') + "\r\nende", {QString(64 * 1024 - 1, QLatin1Char('x')), "ende"}},
    };
    for (const auto& f : fälle) {
        schreibe(QStringLiteral("t.txt"), f.inhalt);
        EXPECT_EQ(zeilen(QStringLiteral("t.txt")), f.zeilen) << f.inhalt.left(20).toStdString();
    }
    EXPECT_TRUE(textdatei::hatSteuerzeichen(QStringLiteral("/srv/a\tb")));
    EXPECT_TRUE(textdatei::hatSteuerzeichen(QStringLiteral("/srv/a\x7f")));
    EXPECT_FALSE(textdatei::hatSteuerzeichen(QStringLiteral("/srv/Größe €")));
}

TEST_F(Textdatei, ersetzenLässtBeiFehlerDieAlteDateiStehen) {
    schreibe(QStringLiteral("Wexa.ini"), "alt\r\n");
    ASSERT_TRUE(textdatei::ersetzen(datei(QStringLiteral("Wexa.ini")), QStringLiteral("neu\r\n")));
    EXPECT_EQ(lies(QStringLiteral("Wexa.ini")), QByteArray("neu\r\n"));
    // A folder standing where the file should go cannot be replaced: nothing else changes.
    QString fehler;
    EXPECT_FALSE(
        textdatei::ersetzen(ordner() + QStringLiteral("/gibtsnicht/x.ini"), QStringLiteral("x"), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_EQ(lies(QStringLiteral("Wexa.ini")), QByteArray("neu\r\n"));
}

TEST_F(Textdatei, ersetzenUnterEinerGrößengrenzeLässtDieAlteDateiGanzUndMeldetEs) {
    // A size limit refuses writes past it the way a full disk does. Short
    // texts matter most: they fit a write buffer and fail only at its flush.
    const QByteArray alt = "Leistung= 250\r\nkWh_Gesamt= 1234,5\r\n";
    const struct {
        qsizetype länge;
        bool gelingt;
    } fälle[] = {{300, true}, {513, false}, {4000, false}, {200000, false}};
    for (const auto& f : fälle) {
        schreibe(QStringLiteral("Wexa.ini"), alt);
        const QString neu(f.länge, QLatin1Char('x'));
        const int ergebnis = test::imKind(
            [&] {
                QString fehler;
                const bool ok = textdatei::ersetzen(datei(QStringLiteral("Wexa.ini")), neu, &fehler);
                if (ok != f.gelingt) return 1;
                return ok || !fehler.isEmpty() ? 0 : 2;
            },
            512);
        EXPECT_EQ(ergebnis, 0) << f.länge;
        EXPECT_TRUE(lies(QStringLiteral("Wexa.ini")) == (f.gelingt ? neu.toLatin1() : alt)) << f.länge;
        // No temporary file is left behind.
        EXPECT_EQ(QDir(ordner()).entryList(QDir::Files), QStringList{QStringLiteral("Wexa.ini")}) << f.länge;
    }
}

TEST_F(Textdatei, keinSchreibenDurchSymbolischeVerknüpfungen) {
    // A link planted in a shared folder must not lead a save into the file it
    // points to, nor create that file when it is missing.
    schreibe(QStringLiteral("fremd.txt"), "fremd\r\n");
    ASSERT_TRUE(QFile::link(datei(QStringLiteral("fremd.txt")), datei(QStringLiteral("bert.ini"))));
    ASSERT_TRUE(QFile::link(datei(QStringLiteral("neu.txt")), datei(QStringLiteral("offen.ini"))));
    for (const char* name : {"bert.ini", "offen.ini"}) {
        const QString pfad = datei(QString::fromLatin1(name));
        QString fehler;
        EXPECT_FALSE(textdatei::ersetzen(pfad, QStringLiteral("neu\r\n"), &fehler)) << name;
        EXPECT_TRUE(fehler.contains(QStringLiteral("Verknüpfung"))) << fehler.toStdString();
        EXPECT_FALSE(textdatei::anhängen(pfad, {QStringLiteral("neu")})) << name;
        EXPECT_TRUE(QFileInfo(pfad).isSymLink()) << name;
    }
    EXPECT_FALSE(textdatei::leerAnlegen(datei(QStringLiteral("offen.ini"))));
    EXPECT_EQ(lies(QStringLiteral("fremd.txt")), QByteArray("fremd\r\n"));
    EXPECT_FALSE(QFileInfo::exists(datei(QStringLiteral("neu.txt"))));
}

TEST_F(Textdatei, anhängenLegtAnUndHängtMitCrLfAn) {
    const QString pfad = datei(QStringLiteral("log.txt"));
    EXPECT_TRUE(textdatei::anhängen(pfad, {QStringLiteral("eins")}));
    EXPECT_TRUE(textdatei::anhängen(pfad, {QStringLiteral("zwei"), QStringLiteral("drei")}));
    EXPECT_EQ(lies(QStringLiteral("log.txt")), QByteArray("eins\r\nzwei\r\ndrei\r\n"));
}

class Protokoll : public Testumgebung {
protected:
    Protokoll() { sim.uhr.setzen(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7))); }
    QString letzte() {
        return zeilen(QStringLiteral("WexaLogger.txt"))
            .value(zeilen(QStringLiteral("WexaLogger.txt")).size() - 1);
    }
};

TEST_F(Protokoll, fehlerzeilenMitUndOhneKontext) {
    programm->FehlerLog(75, QStringLiteral("Pfad-/Dateizugriffsfehler"), QStringLiteral("WriteIni"));
    EXPECT_EQ(letzte(),
              QStringLiteral(
                  "Fehler: WriteIni, Nr. 75, Pfad-/Dateizugriffsfehler, am 02.03.2026 um 09:05:07 Uhr."));
    programm->FehlerLog(0, QString(), QString());
    EXPECT_EQ(letzte(), QStringLiteral("Fehler Nr. 0, , am 02.03.2026 um 09:05:07 Uhr."));
}

TEST_F(Protokoll, endeZeilenJeSchließmodus) {
    const auto& p = programm->protokoll;
    const struct {
        int modus;
        const char* ende;
    } fälle[] = {{0, "Uhr durch einen Schließen-Button."},
                 {1, "Uhr durch sich selbst."},
                 {2, "Uhr weil der PC heruntergefahren wurde."},
                 {3, "Uhr durch den Taskmanager...."},
                 {4, "Uhr durch ein übergeordnetes MDI-Formular."},
                 {5, "Uhr durch eine übergeordnete Komponente."},
                 {9, "Uhr ."}};
    for (const auto& f : fälle) {
        const QStringList z = p.beendet(1234, 12.5f, f.modus);
        ASSERT_EQ(z.size(), 3);
        EXPECT_EQ(z[0], QStringLiteral("Insgesamt gedrückte Tasten: 1234"));
        EXPECT_EQ(z[1], QStringLiteral("Durchschnittliche CPU-Auslastung: 12,5%"));
        EXPECT_EQ(z[2], QStringLiteral("Beendet am 02.03.2026 um 09:05:07 ") + QString::fromUtf8(f.ende))
            << f.modus;
    }
    EXPECT_EQ(p.unglücklichBeendet(),
              QStringLiteral("Unglücklich beendet am 02.03.2026 um 09:05:07 Uhr mittels Taskmanager."));
    EXPECT_EQ(p.gestartet(QStringLiteral("anna")),
              QStringLiteral("Gestartet von anna am 02.03.2026 um 09:05:07 Uhr."));
    EXPECT_EQ(Ereignisprotokoll::trennlinie(), QString(24, QLatin1Char('-')));
    EXPECT_EQ(
        p.benutzerwechsel(QStringLiteral("anna"), 17, QStringLiteral("bert")),
        (QStringList{QStringLiteral("anna drückte bis zum Wechsel 17 Tasten."),
                     QStringLiteral("Benutzerwechsel von anna auf bert am 02.03.2026 um 09:05:07 Uhr.")}));
    EXPECT_EQ(p.updateAufVersion(QStringLiteral("1.0.1")),
              QStringLiteral("Update am 02.03.2026 um 09:05:07 Uhr auf Version 1.0.1."));
}

TEST_F(Protokoll, schreibfehlerWerdenIgnoriert) {
    // The log path is a folder: the write fails silently and the caller carries on.
    QDir(ordner()).mkdir(QStringLiteral("WexaLogger.txt"));
    programm->FehlerLog(1, QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_TRUE(QFileInfo(datei(QStringLiteral("WexaLogger.txt"))).isDir());
}
