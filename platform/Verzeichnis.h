#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace wexa::plattform {

// The error of a directory search: the directory's result code and its text.
struct Verzeichnisfehler {
    int nummer = 0;
    QString text;
};

// The network's directory of computers (the domain's directory service).
class Verzeichnis {
public:
    using Namen = std::function<void(const QStringList& namen)>;
    using Fertig = std::function<void(const std::optional<Verzeichnisfehler>& fehler)>;
    virtual ~Verzeichnis() = default;
    // Starts a search for the names of all computer objects. `namen` runs
    // for every batch found, in the directory's order; `fertig` once at the
    // end, with the error when the search failed (the batches already
    // handed over stand). Both run later on the event loop; the search
    // itself never blocks it. A new search drops a running one.
    virtual void computerSuchen(Namen namen, Fertig fertig) = 0;
};

} // namespace wexa::plattform
