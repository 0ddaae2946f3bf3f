#pragma once
#include <QDateTime>
#include <QString>

namespace wexa::update {

// What a copy found out about a failure, in the classic error numbers the
// reports show (53 file not found, 70 no rights, 75 path/file access error).
struct Kopierfehler {
    int nummer = 0;
    QString text;
};

// Copies `quelle` over `ziel` so that no reader ever sees half a file: the
// bytes go to a temporary file in the target's folder, which is synced, checked
// (the size the source had when it was looked at; an executable must be a
// Linux program), given the source's modification time and mode 0755 for a
// program (a share often drops the x bits) or the source's mode otherwise,
// and only then renamed over the target. Any failure removes the temporary
// file and leaves the target as it was. A symbolic link at either end is
// refused. `größe` is the size the caller saw, -1 to take it now.
bool atomarKopieren(const QString& quelle, const QString& ziel, bool programm, qint64 größe = -1,
                    Kopierfehler* fehler = nullptr);

// True when the file begins like a Linux program (ELF).
bool istProgramm(const QString& pfad);

} // namespace wexa::update
