#pragma once
#include <QString>

namespace wexa::hauptpfad {

// On this system the main path is a mounted folder (NFS, CIFS, autofs, a
// gvfs path): usable when it is absolute, not the root itself and free of
// control characters.
bool gültig(const QString& pfad);

// A drive or network path as older installations stored it ("K:\…", "\\server\…").
bool altesFormat(const QString& pfad);

// Trimmed, without trailing "/" or "\" (a root stays as it is).
QString bereinigt(const QString& pfad);

} // namespace wexa::hauptpfad
