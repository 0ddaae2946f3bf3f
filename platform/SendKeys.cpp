#include "SendKeys.h"

#include <QHash>
#include <vector>

namespace wexa::plattform::sendkeys {

namespace {

enum Umschalter : int { Strg = 1, Umschalt = 2, Alt = 4 };

const QHash<QString, Sondertaste>& namenstabelle() {
    static const QHash<QString, Sondertaste> tabelle = [] {
        QHash<QString, Sondertaste> t{
            {QStringLiteral("BACKSPACE"), Sondertaste::BS},
            {QStringLiteral("BS"), Sondertaste::BS},
            {QStringLiteral("BKSP"), Sondertaste::BS},
            {QStringLiteral("BREAK"), Sondertaste::BREAK},
            {QStringLiteral("CAPSLOCK"), Sondertaste::CAPSLOCK},
            {QStringLiteral("DELETE"), Sondertaste::DEL},
            {QStringLiteral("DEL"), Sondertaste::DEL},
            {QStringLiteral("DOWN"), Sondertaste::DOWN},
            {QStringLiteral("END"), Sondertaste::END},
            {QStringLiteral("ENTER"), Sondertaste::ENTER},
            {QStringLiteral("ESC"), Sondertaste::ESC},
            {QStringLiteral("HELP"), Sondertaste::HELP},
            {QStringLiteral("HOME"), Sondertaste::HOME},
            {QStringLiteral("INSERT"), Sondertaste::INS},
            {QStringLiteral("INS"), Sondertaste::INS},
            {QStringLiteral("LEFT"), Sondertaste::LEFT},
            {QStringLiteral("NUMLOCK"), Sondertaste::NUMLOCK},
            {QStringLiteral("PGDN"), Sondertaste::PGDN},
            {QStringLiteral("PGUP"), Sondertaste::PGUP},
            {QStringLiteral("PRTSC"), Sondertaste::PRTSC},
            {QStringLiteral("RIGHT"), Sondertaste::RIGHT},
            {QStringLiteral("SCROLLLOCK"), Sondertaste::SCROLLLOCK},
            {QStringLiteral("TAB"), Sondertaste::TAB},
            {QStringLiteral("UP"), Sondertaste::UP},
            {QStringLiteral("ADD"), Sondertaste::ADD},
            {QStringLiteral("SUBTRACT"), Sondertaste::SUBTRACT},
            {QStringLiteral("MULTIPLY"), Sondertaste::MULTIPLY},
            {QStringLiteral("DIVIDE"), Sondertaste::DIVIDE},
        };
        for (int i = 0; i < 16; ++i)
            t.insert(QStringLiteral("F%1").arg(i + 1),
                     static_cast<Sondertaste>(static_cast<int>(Sondertaste::F1) + i));
        return t;
    }();
    return tabelle;
}

bool hatBedeutung(char32_t c) {
    switch (c) {
    case U'+':
    case U'^':
    case U'%':
    case U'~':
    case U'(':
    case U')':
    case U'{':
    case U'}':
        return true;
    default:
        return false;
    }
}

QString zeichenText(char32_t c) {
    return QString::fromUcs4(&c, 1);
}

} // namespace

QString name(Sondertaste taste) {
    // The shortest spelling is the canonical one (BS rather than BACKSPACE).
    QString bester;
    const auto& t = namenstabelle();
    for (auto it = t.cbegin(); it != t.cend(); ++it)
        if (it.value() == taste && (bester.isEmpty() || it.key().size() < bester.size() ||
                                    (it.key().size() == bester.size() && it.key() < bester)))
            bester = it.key();
    return bester;
}

Zerlegung zerlegen(const QString& folge) {
    Zerlegung z;
    const std::u32string text = folge.toStdU32String();
    std::vector<int> gruppen; // modifiers held by the open parentheses
    int vorweg = 0;           // modifiers typed in front of the next key
    const auto basis = [&] { return gruppen.empty() ? 0 : gruppen.back(); };
    const auto fehler = [&](const QString& f) {
        z.anschläge.clear();
        z.fehler = f;
        return z;
    };
    const auto ausgeben = [&](Sondertaste taste, char32_t zeichen, int anzahl) {
        const int u = basis() | vorweg;
        for (int i = 0; i < anzahl; ++i)
            z.anschläge.append(Anschlag{taste, taste == Sondertaste::Keine ? zeichen : 0, (u & Strg) != 0,
                                        (u & Umschalt) != 0, (u & Alt) != 0});
        vorweg = 0;
    };

    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        switch (c) {
        case U'+':
            vorweg |= Umschalt;
            continue;
        case U'^':
            vorweg |= Strg;
            continue;
        case U'%':
            vorweg |= Alt;
            continue;
        case U'(':
            gruppen.push_back(basis() | vorweg);
            vorweg = 0;
            continue;
        case U')':
            if (gruppen.empty())
                return fehler(QStringLiteral("Schließende Klammer ohne öffnende an Stelle %1.").arg(i + 1));
            if (vorweg != 0)
                return fehler(
                    QStringLiteral("Vor der schließenden Klammer an Stelle %1 fehlt die Taste.").arg(i + 1));
            gruppen.pop_back();
            continue;
        case U'~':
            ausgeben(Sondertaste::ENTER, 0, 1);
            continue;
        case U'}':
            return fehler(QStringLiteral("Geschweifte Klammer ohne öffnende an Stelle %1.").arg(i + 1));
        case U'{': {
            // "{}}" names the closing brace itself.
            size_t ende = (i + 2 < text.size() && text[i + 1] == U'}' && text[i + 2] == U'}')
                              ? i + 2
                              : text.find(U'}', i + 1);
            if (ende == std::u32string::npos)
                return fehler(
                    QStringLiteral("Geschweifte Klammer an Stelle %1 wird nicht geschlossen.").arg(i + 1));
            const std::u32string innen = text.substr(i + 1, ende - i - 1);
            const QString innenText = QString::fromStdU32String(innen);
            std::u32string name = innen;
            int anzahl = 1;
            // A count follows the name after a blank: "{BS 3}", "{  5}" (five blanks).
            if (const size_t leer = innen.rfind(U' ');
                leer != std::u32string::npos && leer > 0 && leer + 1 < innen.size()) {
                bool zahl = false;
                const int n = QString::fromStdU32String(innen.substr(leer + 1)).toInt(&zahl);
                if (zahl) {
                    if (n < 1 || n > 999)
                        return fehler(QStringLiteral("Ungültige Wiederholungszahl in {%1}.").arg(innenText));
                    anzahl = n;
                    name = innen.substr(0, leer);
                }
            }
            if (name.empty())
                return fehler(QStringLiteral("Leere geschweifte Klammern an Stelle %1.").arg(i + 1));
            if (name.size() == 1) {
                // In braces as outside: a control character has no key to type.
                if (name[0] < 0x20 || name[0] == 0x7F)
                    return fehler(QStringLiteral("Das Steuerzeichen %1 an Stelle %2 lässt sich nicht tippen.")
                                      .arg(static_cast<uint>(name[0]))
                                      .arg(i + 2));
                ausgeben(Sondertaste::Keine, name[0], anzahl);
            } else {
                const QString n = QString::fromStdU32String(name).toUpper();
                const auto it = namenstabelle().constFind(n);
                if (it == namenstabelle().cend())
                    return fehler(
                        QStringLiteral("Unbekannte Taste {%1}.").arg(QString::fromStdU32String(name)));
                ausgeben(it.value(), 0, anzahl);
            }
            i = ende;
            continue;
        }
        case U'\r':
            if (i + 1 < text.size() && text[i + 1] == U'\n') continue;
            [[fallthrough]];
        case U'\n':
            ausgeben(Sondertaste::ENTER, 0, 1);
            continue;
        case U'\t':
            ausgeben(Sondertaste::TAB, 0, 1);
            continue;
        default:
            if (c < 0x20 || c == 0x7F)
                return fehler(QStringLiteral("Das Steuerzeichen %1 an Stelle %2 lässt sich nicht tippen.")
                                  .arg(static_cast<uint>(c))
                                  .arg(i + 1));
            ausgeben(Sondertaste::Keine, c, 1);
        }
    }
    if (vorweg != 0) return fehler(QStringLiteral("Am Ende fehlt die Taste zu Strg, Umschalt oder Alt."));
    if (!gruppen.empty()) return fehler(QStringLiteral("Eine runde Klammer wird nicht geschlossen."));
    return z;
}

QString beschreiben(const Anschlag& a) {
    QString s;
    if (a.strg) s += QLatin1Char('^');
    if (a.umschalt) s += QLatin1Char('+');
    if (a.alt) s += QLatin1Char('%');
    if (a.taste != Sondertaste::Keine) return s + QLatin1Char('{') + name(a.taste) + QLatin1Char('}');
    if (hatBedeutung(a.zeichen)) return s + QLatin1Char('{') + zeichenText(a.zeichen) + QLatin1Char('}');
    return s + zeichenText(a.zeichen);
}

QString beschreiben(const QList<Anschlag>& anschläge) {
    QString s;
    for (const Anschlag& a : anschläge)
        s += beschreiben(a);
    return s;
}

} // namespace wexa::plattform::sendkeys
