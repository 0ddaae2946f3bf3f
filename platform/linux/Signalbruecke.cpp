/*
 * Turns SIGINT, SIGHUP and SIGTERM, the session manager's commit-data request, and logind's
 * shut-down announcement into beendenAngefordert on the event loop. The signal handler writes the
 * signal number as one byte into one end of a socket pair. A QSocketNotifier on the other end
 * calls signalLesen, which maps the byte with modusFürSignal. The handlers are installed only when
 * the socket pair could be created.
 */
#include "Signalbruecke.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QSessionManager>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace wexa::plattform {

namespace {
int g_socket[2] = {-1, -1}; // the one process-wide resource a signal handler may touch

extern "C" void signalAbfangen(int signal) {
    const unsigned char b = static_cast<unsigned char>(signal);
    // write may be called from a signal handler; its result is ignored because a handler has no
    // way to report a failure.
    [[maybe_unused]] const ssize_t n = ::write(g_socket[0], &b, 1);
}
} // namespace

int Signalbruecke::modusFürSignal(int signal) {
    switch (signal) {
    case SIGINT:
        return 0;
    case SIGHUP:
        return 2;
    case SIGTERM:
        return 3;
    default:
        return -1;
    }
}

Signalbruecke::Signalbruecke(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_socket) == 0) {
        m_notifier = new QSocketNotifier(g_socket[1], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &Signalbruecke::signalLesen);
        struct sigaction sa {};
        sa.sa_handler = signalAbfangen;
        sigemptyset(&sa.sa_mask);
        // SA_RESTART lets system calls interrupted by one of these signals resume instead of
        // failing with EINTR.
        sa.sa_flags = SA_RESTART;
        for (int s : {SIGINT, SIGHUP, SIGTERM})
            sigaction(s, &sa, nullptr);
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { Q_EMIT beendenAngefordert(2); });
    }
    // logind announces a shut-down or reboot before it happens.
    QDBusConnection::systemBus().connect(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForShutdown"), this,
        SLOT(herunterfahren(bool)));
}

// Default handlers are restored before the sockets close, so a late signal cannot write into a
// closed descriptor.
Signalbruecke::~Signalbruecke() {
    for (int s : {SIGINT, SIGHUP, SIGTERM})
        std::signal(s, SIG_DFL);
    for (int& fd : g_socket) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void Signalbruecke::signalLesen() {
    unsigned char b = 0;
    // Each notifier activation reads one byte, that is one signal; any further bytes trigger
    // further activations.
    if (::read(g_socket[1], &b, 1) == 1) {
        const int modus = modusFürSignal(b);
        if (modus >= 0) Q_EMIT beendenAngefordert(modus);
    }
}

// PrepareForShutdown also arrives with false when a shut-down is over or cancelled; only true asks
// the program to end.
void Signalbruecke::herunterfahren(bool beginnt) {
    if (beginnt) Q_EMIT beendenAngefordert(2);
}

} // namespace wexa::plattform
