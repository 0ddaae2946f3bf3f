#include "Befehle.h"

#include "core/Hauptform.h"
#include "core/Programm.h"
#include "platform/Tastensender.h"

#include <QApplication>
#include <QUrl>
#include <QWidget>

namespace wexa::shell {

const Suchseite& googleSuche() {
    static const Suchseite s{QStringLiteral("Google"),
                             QStringLiteral("Bitte Suchbegriff für die Google-Suche eingeben."),
                             QStringLiteral("https://www.google.de/search?q="),
                             QStringLiteral("&start=0&ie=utf-8&oe=utf-8&meta=lr%3Dlang_de")};
    return s;
}

const Suchseite& wikiSuche() {
    static const Suchseite s{QStringLiteral("Wikipedia"),
                             QStringLiteral("Bitte Suchbegriff für die Wikipedia-Suche eingeben."),
                             QStringLiteral("https://de.wikipedia.org/wiki/Spezial:Search?search="),
                             QStringLiteral("&fulltext=fulltext")};
    return s;
}

Befehlstabelle befehlstabelle() {
    Befehlstabelle t{};
    const auto zeile = [&t](int i, const char* wort, const QString& beschreibung) {
        t[i] = {QString::fromUtf8(wort), beschreibung};
    };
    const QString suche = QStringLiteral("Sucht nach dem daraufhin eingegebenen Suchbegriff bei ");
    zeile(0, "calc", QStringLiteral("Taschenrechner öffnen"));
    zeile(1, "rechner", t[0][1]);
    zeile(2, "editor", QStringLiteral("Notepad (Editor) öffnen"));
    zeile(3, "notepad", t[2][1]);
    zeile(4, "saver", QStringLiteral("Startet den eingestellten Bildschirmschoner"));
    zeile(5, "cmd", QStringLiteral("Öffnet die Eingabeaufforderung"));
    zeile(7, "dazara", QStringLiteral("Die Dazara einschalten"));
    zeile(8, "count", QStringLiteral("Startet den Countdown von Wexa®"));
    zeile(10, "chatter", QStringLiteral("Öffnet die 'net send-Steuerung' von Wexa®"));
    zeile(11, "[SPACE]qmt", QStringLiteral("Ergänzt [ qmt] zu [Quandor]"));
    zeile(13, "google", suche + googleSuche().name);
    zeile(14, "wiki", suche + wikiSuche().name);
    zeile(16, "runterfahren",
          QStringLiteral("Zeigt Dialog zum Runterfahren an, Enter drücken zum Bestätigen."));
    return t;
}

namespace {
// Typed inside a longer word ("herunterfahren") it would ask to power the
// machine off while the user writes a text.
bool mussAlleinStehen(const QString& wort) {
    return wort == QLatin1String("runterfahren");
}
} // namespace

int befehlSuchen(const Befehlstabelle& tabelle, const QString& puffer, bool vorneGekürzt) {
    const QString text = puffer.toUpper();
    for (int i = 0; i < static_cast<int>(tabelle.size()); ++i) {
        const QString& wort = tabelle[i][0];
        if (wort.isEmpty()) continue;
        const QString gesucht = wort.toUpper();
        if (!mussAlleinStehen(wort)) {
            if (text.contains(gesucht)) return i;
            continue;
        }
        for (qsizetype stelle = text.indexOf(gesucht); stelle >= 0;
             stelle = text.indexOf(gesucht, stelle + 1))
            if (stelle == 0 ? !vorneGekürzt : !text[stelle - 1].isLetter()) return i;
    }
    return -1;
}

QString befehlsübersicht(const Befehlstabelle& tabelle) {
    QStringList zeilen;
    for (const auto& zeile : tabelle)
        if (!zeile[0].isEmpty()) zeilen << zeile[0].toUpper() + QStringLiteral(" ---> ") + zeile[1];
    return zeilen.join(QLatin1Char('\r'));
}

QString suchbegriff(const QString& eingabe) {
    const QString getrimmt = eingabe.trimmed();
    if (getrimmt.isEmpty()) return {};
    QStringList teile;
    for (const QString& wort : getrimmt.toLower().split(QLatin1Char(' ')))
        teile << QString::fromLatin1(QUrl::toPercentEncoding(wort));
    return teile.join(QLatin1Char('+'));
}

Befehlsausführer::Befehlsausführer(Hauptform& form, plattform::Tastensender& sender)
    : m_f(form), m_p(form.programm()), m_sender(sender) {}

void Befehlsausführer::ausführen(const QString& wort) {
    using plattform::Rolle;
    auto& starter = m_p.plattform.starter;
    if (wort == QLatin1String("CALC") || wort == QLatin1String("RECHNER")) {
        starter.starteRolle(Rolle::Rechner, {});
    } else if (wort == QLatin1String("EDITOR") || wort == QLatin1String("NOTEPAD")) {
        starter.starteRolle(Rolle::Editor, {});
    } else if (wort == QLatin1String("[SPACE]QMT")) {
        // The "qmt" typed after a blank becomes the company's name.
        m_sender.SendKeys(QStringLiteral("{BS 3}"), true);
        m_sender.SendKeys(QStringLiteral("Quandor"), true);
    } else if (wort == QLatin1String("SAVER")) {
        m_f.Screensvr_Click();
    } else if (wort == QLatin1String("CMD")) {
        starter.starteRolle(Rolle::Terminal, {});
    } else if (wort == QLatin1String("COUNT")) {
        m_f.Countdown_Click();
        wexaFensterVorholen();
    } else if (wort == QLatin1String("DAZARA")) {
        m_f.dazaraEinschalten();
    } else if (wort == QLatin1String("CHATTER")) {
        m_f.netsend_Click();
        wexaFensterVorholen();
    } else if (wort == QLatin1String("GOOGLE")) {
        suchen(googleSuche());
    } else if (wort == QLatin1String("WIKI")) {
        suchen(wikiSuche());
    } else if (wort == QLatin1String("RUNTERFAHREN")) {
        m_f.Ausschalt_Click();
        wexaFensterVorholen();
    }
}

void Befehlsausführer::suchen(const Suchseite& seite) {
    const QString antwort = m_p.plattform.dialoge.InputBox(
        seite.eingabe, QStringLiteral("Suche bei ") + seite.name + QStringLiteral(" starten"));
    const QString begriff = suchbegriff(antwort);
    if (begriff.isEmpty()) return;
    m_p.plattform.starter.ShellExecute(seite.adresse + begriff + seite.suffix);
}

void Befehlsausführer::wexaFensterVorholen() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    const auto passt = [](const QWidget* w) {
        return w && w->isVisible() && w->windowTitle().startsWith(QLatin1String("Wexa")) &&
               !w->testAttribute(Qt::WA_ShowWithoutActivating);
    };
    // An open dialog first; otherwise the window shown last.
    QWidget* ziel = passt(QApplication::activeModalWidget()) ? QApplication::activeModalWidget() : nullptr;
    if (!ziel) {
        const QWidgetList fenster = QApplication::topLevelWidgets();
        for (auto it = fenster.crbegin(); it != fenster.crend() && !ziel; ++it)
            if (passt(*it)) ziel = *it;
    }
    if (ziel) m_p.plattform.fenster.SetForegroundWindow(ziel->winId());
}

} // namespace wexa::shell
