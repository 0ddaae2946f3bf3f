#include "XkbBelegung.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <xkbcommon/xkbcommon.h>

namespace wexa::plattform {

namespace {

// KEY="value" lines of a shell-style file such as /etc/default/keyboard.
QString shellWert(const QString& text, const QString& schlüssel) {
    const QRegularExpression muster(
        QStringLiteral("^\\s*%1\\s*=\\s*\"?([^\"\\n]*)\"?\\s*$").arg(QRegularExpression::escape(schlüssel)),
        QRegularExpression::MultilineOption);
    const auto treffer = muster.match(text);
    return treffer.hasMatch() ? treffer.captured(1).trimmed() : QString();
}

// The [Layout] group of kxkbrc, parsed without touching the user's file.
Rmlvo ausKxkbrc(const QString& text) {
    Rmlvo r;
    bool inLayout = false, benutzt = false;
    for (const QString& roh : text.split(QLatin1Char('\n'))) {
        const QString zeile = roh.trimmed();
        if (zeile.startsWith(QLatin1Char('['))) {
            inLayout = zeile == QLatin1String("[Layout]");
            continue;
        }
        const int gleich = zeile.indexOf(QLatin1Char('='));
        if (!inLayout || gleich < 0) continue;
        const QString k = zeile.left(gleich).trimmed(), v = zeile.mid(gleich + 1).trimmed();
        if (k == QLatin1String("Use"))
            benutzt = v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        else if (k == QLatin1String("LayoutList"))
            r.layout = v;
        else if (k == QLatin1String("VariantList"))
            r.variant = v;
        else if (k == QLatin1String("Model"))
            r.model = v;
        else if (k == QLatin1String("Options"))
            r.options = v;
    }
    return benutzt ? r : Rmlvo{};
}

// "[('xkb', 'de+nodeadkeys'), ('ibus', 'anthy'), ('xkb', 'us')]" → "de,us" and ",", keeping
// only XKB sources; "['compose:ralt', 'caps:none']" → "compose:ralt,caps:none".
Rmlvo ausGnome(const QString& quellen, const QString& optionen) {
    Rmlvo r;
    QStringList layouts, varianten;
    static const QRegularExpression paar(QStringLiteral("\\(\\s*'xkb'\\s*,\\s*'([^']*)'\\s*\\)"));
    for (auto it = paar.globalMatch(quellen); it.hasNext();) {
        const QString name = it.next().captured(1);
        const int plus = name.indexOf(QLatin1Char('+'));
        layouts << (plus < 0 ? name : name.left(plus));
        varianten << (plus < 0 ? QString() : name.mid(plus + 1));
    }
    if (layouts.isEmpty()) return r;
    r.layout = layouts.join(QLatin1Char(','));
    if (std::any_of(varianten.begin(), varianten.end(), [](const QString& v) { return !v.isEmpty(); }))
        r.variant = varianten.join(QLatin1Char(','));
    QStringList opts;
    static const QRegularExpression option(QStringLiteral("'([^']*)'"));
    for (auto it = option.globalMatch(optionen); it.hasNext();)
        opts << it.next().captured(1);
    r.options = opts.join(QLatin1Char(','));
    return r;
}

QString gsettings(const QString& schlüssel) {
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (programm.isEmpty()) return {};
    QProcess p;
    p.start(programm, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.input-sources"), schlüssel});
    if (!p.waitForFinished(500)) {
        p.kill();
        p.waitForFinished(100);
        return {};
    }
    return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

QString dateitext(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.read(64 * 1024));
}

} // namespace

Rmlvo belegungWählen(const Belegungsquellen& q) {
    if (!q.umgebungLayout.isEmpty())
        return {q.umgebungRegeln, q.umgebungModell, q.umgebungLayout, q.umgebungVariante, q.umgebungOptionen};
    if (const Rmlvo kde = ausKxkbrc(q.kxkbrc); !kde.layout.isEmpty()) return kde;
    if (const Rmlvo gnome = ausGnome(q.gnomeQuellen, q.gnomeOptionen); !gnome.layout.isEmpty()) return gnome;
    Rmlvo system{{},
                 shellWert(q.systemTastatur, QStringLiteral("XKBMODEL")),
                 shellWert(q.systemTastatur, QStringLiteral("XKBLAYOUT")),
                 shellWert(q.systemTastatur, QStringLiteral("XKBVARIANT")),
                 shellWert(q.systemTastatur, QStringLiteral("XKBOPTIONS"))};
    if (!system.layout.isEmpty()) return system;
    return {};
}

Belegungsquellen belegungsquellenLesen() {
    Belegungsquellen q;
    q.umgebungLayout = qEnvironmentVariable("XKB_DEFAULT_LAYOUT");
    q.umgebungVariante = qEnvironmentVariable("XKB_DEFAULT_VARIANT");
    q.umgebungModell = qEnvironmentVariable("XKB_DEFAULT_MODEL");
    q.umgebungOptionen = qEnvironmentVariable("XKB_DEFAULT_OPTIONS");
    q.umgebungRegeln = qEnvironmentVariable("XKB_DEFAULT_RULES");
    if (!q.umgebungLayout.isEmpty()) return q;
    const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toUpper();
    if (desktop.contains(QLatin1String("KDE")))
        q.kxkbrc = dateitext(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                             QStringLiteral("/kxkbrc"));
    if (desktop.contains(QLatin1String("GNOME"))) {
        q.gnomeQuellen = gsettings(QStringLiteral("sources"));
        q.gnomeOptionen = gsettings(QStringLiteral("xkb-options"));
    }
    q.systemTastatur = dateitext(QStringLiteral("/etc/default/keyboard"));
    return q;
}

Xkbkarte::Xkbkarte(const Rmlvo& namen) : m_kontext(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
    if (!m_kontext) return;
    const QByteArray r = namen.rules.toUtf8(), m = namen.model.toUtf8(), l = namen.layout.toUtf8(),
                     v = namen.variant.toUtf8(), o = namen.options.toUtf8();
    const auto feld = [](const QByteArray& b) { return b.isEmpty() ? nullptr : b.constData(); };
    const xkb_rule_names n{feld(r), feld(m), feld(l), feld(v), feld(o)};
    m_karte = xkb_keymap_new_from_names(m_kontext, &n, XKB_KEYMAP_COMPILE_NO_FLAGS);
}

Xkbkarte::~Xkbkarte() {
    if (m_karte) xkb_keymap_unref(m_karte);
    if (m_kontext) xkb_context_unref(m_kontext);
}

} // namespace wexa::plattform
