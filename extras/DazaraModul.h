#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

namespace wexa {
class Programm;
}

namespace wexa::extras {

// What the chat window has to do after a reply.
struct DazaraAntwort {
    QString antwort;             // empty: no reply line
    bool verlaufLöschen = false; // empty the transcript box
    bool verstecken = false;     // hide the window as its close box does
    bool verkleinern = false;    // minimise it (the sulk)
};

// Dazara's reply routine: keyword groups over the words of one line, the
// affection kept in the settings, the tools it starts by action name, and
// the transcript the settings writer files per user.
class DazaraModul {
public:
    explicit DazaraModul(Programm& p) : m_p(p) {}

    DazaraAntwort antworten(const QString& eingabe);

    // The index of the first word that equals (`genau`) or contains the
    // keyword, letter case ignored; -1 when none does.
    static int WortSuchen(const QStringList& wörter, const QString& wort, bool genau);
    // The transcript box's colour for an affection; nothing for values out of range.
    static std::optional<QColor> farbe(int zuneigung);

private:
    bool enthält(const QStringList& wörter, std::initializer_list<const char*> wörterListe) const;

    Programm& m_p;
};

} // namespace wexa::extras
