#pragma once
#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

namespace wexa {
class Hauptform;
class Programm;
class Währung;
} // namespace wexa

namespace wexa::rechner {

// Seconds split into whole hours, whole minutes and the rest with its fraction.
struct Zeitteile {
    qint64 stunden = 0;
    int minuten = 0;
    double sekunden = 0;
};
// Exact for any finite non-negative input; hours beyond 32 bits raise an overflow.
Zeitteile sekundenZerlegen(double sekunden);

// The week number when weeks begin on Sunday and week 1 holds 1 January.
int wocheAbSonntag(const QDate& datum);
// First (a Sunday) and last day (a Saturday) of week `woche` of `jahr`, by
// the same rule; both may lie in the neighbouring year. Nothing when the
// year has no such week.
std::optional<std::pair<QDate, QDate>> wochenZeitraum(int woche, int jahr);

// The code of a character in the Windows-1252 code page (the one the key
// codes and the "Alt + number" input use); nothing when it has none.
std::optional<int> windows1252Code(char32_t zeichen);
// The character for a code of that page; nothing for 0, undefined codes
// and values beyond a byte.
std::optional<QString> windows1252Zeichen(int code);

// A result box: its title and its text (without the closing question).
struct Bewertung {
    QString titel;
    QString text;
};
// The comments on an average speed, on a fuel consumption and on a BMI.
QString geschwindigkeitText(double km, double minuten, double kmh, const QLocale& g);
Bewertung verbrauchText(float liter, float km, const Währung& verbrauch, const QLocale& g);
QString bmiText(const Währung& bmi, const QLocale& g);

// The eleven quick calculators: chains of input and message boxes that keep
// nothing between runs and leave nothing changed but the tray icon colour.
class Schnellrechner {
public:
    Schnellrechner(Programm& p, Hauptform& f) : m_p(p), m_f(f) {}

    void Sek2Min();
    void Zeit2Min();
    void Tagnummer();
    void Tag2Datum();
    void Datum2KW();
    void KW2Datum();
    void SpeedoMeter();
    void SpritVerbrauch();
    void BMI_Errechnen();
    void ASCII_Zeichen();
    void Zeichen_ASCII();

private:
    enum class Datumsfrage { Tagnummer, Kalenderwoche };
    void datumFragen(Datumsfrage art);
    enum class Zahlfrage { Tag, Woche };
    void zahlUndJahr(Zahlfrage art);

    QString eingabe(const QString& frage, const QString& titel, const QString& vorgabe = {});
    int meldung(const QString& text, int stil, const QString& titel = {});
    void warnung(const QString& text, int symbol);
    void formatHinweis(const QString& hinweis);
    // The result box; true when the user wants another calculation.
    bool ergebnis(const QString& text, const QString& titel = QStringLiteral("Berechnungsergebnis"));
    QString zahl(double wert) const;
    QString zahl(float wert) const;
    QString datum(const QDate& d) const;
    QString wochentag(const QDate& d) const;
    QDate heute() const;

    Programm& m_p;
    Hauptform& m_f;
};

} // namespace wexa::rechner
