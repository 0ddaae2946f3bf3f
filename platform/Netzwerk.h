#pragma once

namespace wexa::plattform {

// Connection state flags, numerically as the classic connection query reports them.
enum Verbindungsflag : int {
    VerbindungModem = 1,
    VerbindungLan = 2,
    VerbindungProxy = 4,
    VerbindungModemBelegt = 8,
};

// How this machine reaches the internet.
class Netzwerk {
public:
    virtual ~Netzwerk() = default;
    // A combination of `Verbindungsflag`; 0 when there is no connection.
    virtual int InternetGetConnectedState() = 0;
};

} // namespace wexa::plattform
