#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace wexa::textdatei {

// Files are Windows-1252 so files of older installations read correctly;
// text that does not fit is written as UTF-8, so nothing typed is lost.
QByteArray kodieren(const QString& text);
// Per line: valid UTF-8 with non-ASCII bytes is UTF-8, anything else 1252.
QString dekodieren(const QByteArray& zeile);

// Longest line handed to a reader; the rest of a longer line is skipped.
inline constexpr qsizetype maxZeilenlänge = 64 * 1024;

// Calls `zeile` for every line (CR/LF stripped) until it returns false.
// Returns false when the file could not be opened or read; `fehler` then
// receives the reason.
bool jedeZeile(const QString& pfad, const std::function<bool(const QString&)>& zeile,
               QString* fehler = nullptr);

// Appends each line followed by CR LF; opens, writes and closes.
bool anhängen(const QString& pfad, const QStringList& zeilen);
// Appends raw text as it stands.
bool anhängenRoh(const QString& pfad, const QString& text);

// Replaces the file atomically: a crash, a kill or a full disk leaves either
// the old or the new file, never a mixture. `fehler` receives the reason.
bool ersetzen(const QString& pfad, const QString& text, QString* fehler = nullptr);

// Creates an empty file unless it exists.
bool leerAnlegen(const QString& pfad);

} // namespace wexa::textdatei
