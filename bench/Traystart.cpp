// Starts a program and reports how long it took until its tray icon was
// docked: the moment the tray host reparents one of the program's windows
// into a window of its own. The X server reports every reparenting of a
// top-level window to whoever watches the root window's substructure, so
// nothing has to be polled.
//
//   traystart [-t SEKUNDEN] [-a AUSGABE] PROGRAMM [ARG...]
//
// Prints "PID MILLISEKUNDEN ANFANG", ANFANG being the exec moment in ms on the
// monotonic clock (for setting the program's own timings against), and leaves the program running, its output
// going to AUSGABE (default /dev/null), so a caller reading ours is not held up by it. Exit code 1 when the
// icon did not dock within the time limit (default 30 s), 2 on bad use.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

namespace {

double jetztMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

bool fensterDesTrays(Display* d, Window w) {
    XClassHint klasse{};
    if (!XGetClassHint(d, w, &klasse)) return false;
    const auto enthält = [](const char* s) {
        if (!s) return false;
        std::string klein(s);
        for (char& c : klein)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return klein.find("trayer") != std::string::npos;
    };
    const bool tray = enthält(klasse.res_name) || enthält(klasse.res_class);
    XFree(klasse.res_name);
    XFree(klasse.res_class);
    return tray;
}

// True when W or one of its ancestors belongs to the tray host.
bool imTray(Display* d, Window w) {
    const Window wurzel = DefaultRootWindow(d);
    while (w && w != wurzel) {
        if (fensterDesTrays(d, w)) return true;
        Window root = 0, eltern = 0, *kinder = nullptr;
        unsigned anzahl = 0;
        if (!XQueryTree(d, w, &root, &eltern, &kinder, &anzahl)) return false;
        if (kinder) XFree(kinder);
        w = eltern;
    }
    return false;
}

long prozessVon(Display* d, Window w) {
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
    if (pidAtom == None) return -1;
    Atom typ = None;
    int format = 0;
    unsigned long anzahl = 0, rest = 0;
    unsigned char* daten = nullptr;
    long pid = -1;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &typ, &format, &anzahl, &rest, &daten) ==
            Success &&
        daten && format == 32 && anzahl == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(daten));
    if (daten) XFree(daten);
    return pid;
}

int gestoert(Display*, XErrorEvent*) {
    return 0;
} // windows may vanish while we look

} // namespace

int main(int argc, char* argv[]) {
    int erstes = 1;
    double grenzeMs = 30000;
    const char* ausgabe = "/dev/null";
    while (erstes + 1 < argc && argv[erstes][0] == '-') {
        const std::string_view option(argv[erstes]);
        if (option == "-t")
            grenzeMs = std::atof(argv[erstes + 1]) * 1000;
        else if (option == "-a")
            ausgabe = argv[erstes + 1];
        else
            break;
        erstes += 2;
    }
    if (erstes >= argc || grenzeMs <= 0) {
        std::fprintf(stderr, "Aufruf: traystart [-t SEKUNDEN] [-a AUSGABE] PROGRAMM [ARG...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "traystart: keine Verbindung zum X-Server\n");
        return 2;
    }
    XSetErrorHandler(gestoert);
    const Window wurzel = DefaultRootWindow(d);
    XSelectInput(d, wurzel, SubstructureNotifyMask);
    XSync(d, False);

    const double anfang = jetztMs();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("traystart: fork");
        return 2;
    }
    if (pid == 0) {
        close(ConnectionNumber(d));
        const int fd = open(ausgabe, O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0) {
            std::fprintf(stderr, "traystart: %s: %s\n", ausgabe, std::strerror(errno));
            _exit(127);
        }
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        close(fd);
        execvp(argv[erstes], argv + erstes);
        std::fprintf(stderr, "traystart: %s: %s\n", argv[erstes], std::strerror(errno));
        _exit(127);
    }

    pollfd pf{ConnectionNumber(d), POLLIN, 0};
    for (;;) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type != ReparentNotify || e.xreparent.parent == wurzel) continue;
            const double ms = jetztMs() - anfang;
            if (prozessVon(d, e.xreparent.window) == pid && imTray(d, e.xreparent.parent)) {
                std::printf("%d %.1f %.1f\n", static_cast<int>(pid), ms, anfang);
                return 0;
            }
        }
        const double übrig = grenzeMs - (jetztMs() - anfang);
        if (übrig <= 0) break;
        if (poll(&pf, 1, static_cast<int>(übrig) + 1) < 0 && errno != EINTR) break;
    }
    std::printf("%d -\n", static_cast<int>(pid));
    return 1;
}
