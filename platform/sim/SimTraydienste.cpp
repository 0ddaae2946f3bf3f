/*
 * Session, drive and starter-file doubles that log requests and fail only where their fields say
 * so.
 */
#include "SimTraydienste.h"

namespace wexa::plattform::sim {

bool SimSitzung::Ausschalten(QString* grund) {
    aufrufe << QStringLiteral("Ausschalten");
    // The call is logged even when refused; grund is written only on refusal.
    if (!ausschaltenGelingt && grund) *grund = QStringLiteral("abgelehnt");
    return ausschaltenGelingt;
}

bool SimSitzung::Abmelden(QString* grund) {
    aufrufe << QStringLiteral("Abmelden");
    if (!abmeldenGelingt && grund) *grund = QStringLiteral("abgelehnt");
    return abmeldenGelingt;
}

bool SimLaufwerke::auswerfen(const QString& gerät, QString* fehler) {
    // A failing device is not added to ausgeworfen.
    if (fehlerhaft.contains(gerät)) {
        if (fehler) *fehler = QStringLiteral("Eingabe-/Ausgabefehler");
        return false;
    }
    ausgeworfen << gerät;
    return true;
}

bool SimVerknuepfungen::erstellen(const Verknüpfung& v) {
    // An entry for the same file is replaced, so creating twice keeps the later one.
    dateien.insert(v.datei, v);
    return true;
}

bool SimVerknuepfungen::löschen(const QString& datei) {
    if (!löschenGelingt) return false;
    return dateien.remove(datei) > 0;
}

} // namespace wexa::plattform::sim
