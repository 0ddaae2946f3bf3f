#pragma once
#include <QString>

namespace wexa::plattform {

// Power and session of the logged-in user.
class Sitzung {
public:
    virtual ~Sitzung() = default;
    // Asks the system to power off. True when the request was accepted; false
    // when it was refused or nobody could be asked. `grund` receives why not.
    virtual bool Ausschalten(QString* grund = nullptr) = 0;
    // Ends the user's own session (logs the user off); same answer as above.
    virtual bool Abmelden(QString* grund = nullptr) = 0;
};

} // namespace wexa::plattform
