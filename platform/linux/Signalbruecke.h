#pragma once
#include <QObject>
#include <QSocketNotifier>

namespace wexa::plattform {

// Turns the ways the desktop asks a program to end into close modes on the
// event loop: SIGINT = 0, SIGHUP, session end and system shut-down = 2,
// SIGTERM (what task managers send) = 3. The signal handler only writes a
// byte to a socket; everything else runs on the event loop.
class Signalbruecke final : public QObject {
    Q_OBJECT
public:
    explicit Signalbruecke(QObject* parent = nullptr);
    ~Signalbruecke() override;

    static int modusFürSignal(int signal);

Q_SIGNALS:
    void beendenAngefordert(int modus);

private Q_SLOTS:
    void signalLesen();
    void herunterfahren(bool beginnt);

private:
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace wexa::plattform
