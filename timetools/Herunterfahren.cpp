/*
 * Asks the session to switch off while the tray icon shows red. On a refusal it logs the reason,
 * shows an error box and sets the icon blue again.
 */
#include "Herunterfahren.h"

#include "core/Hauptform.h"
#include "core/Programm.h"
#include "platform/Sitzung.h"

namespace wexa::zeit {

bool herunterfahren(Programm& p, Hauptform& f, plattform::Sitzung& sitzung, const QString& kontext) {
    f.IconFarbe(QStringLiteral("Rot"));
    QString grund;
    // On success the icon stays red.
    if (sitzung.Ausschalten(&grund)) return true;
    p.FehlerLog(0, grund, kontext);
    p.plattform.dialoge.MsgBox(
        QStringLiteral(
            "PC kann aufgrund mangelndem Verständnis des Betriebssystems nicht heruntergefahren werden!"),
        plattform::vbExclamation, QStringLiteral("Fatal Error"));
    f.IconFarbe(QStringLiteral("Blau"));
    return false;
}

} // namespace wexa::zeit
