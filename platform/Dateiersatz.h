#pragma once
#include <QByteArray>
#include <QString>

namespace wexa::plattform {

// The one way files the user relies on are rewritten. The new content goes
// to a temporary file beside the old one, unbuffered so every short write is
// seen, is synced to the disk and only then renamed over the old file. Any
// failure (full disk, size limit, no rights) discards the temporary file and
// leaves the old file whole; `fehler` then receives a German reason.
//
// A symbolic link at `pfad` is never written through: in a folder shared
// with others, a link planted there would make the save overwrite whatever
// file it points to. The save is refused and reported instead.
bool dateiErsetzen(const QString& pfad, const QByteArray& inhalt, QString* fehler = nullptr);

// True when `pfad` itself is a symbolic link (dangling or not).
bool istVerknüpfung(const QString& pfad);

} // namespace wexa::plattform
