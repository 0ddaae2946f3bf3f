#include "LinuxZeitdienste.h"

#include <QGuiApplication>

#include <X11/Xlib.h>

namespace wexa::plattform {

void X11Signalton::Beep() {
    // The application's own connection when it runs on X11; a short-lived one
    // otherwise (the bell belongs to the display, not to a window).
    Display* d = nullptr;
    if (qGuiApp)
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) d = x11->display();
    if (d) {
        XBell(d, 0);
        XFlush(d);
        return;
    }
    if (Display* eigen = XOpenDisplay(nullptr)) {
        XBell(eigen, 0);
        XFlush(eigen);
        XCloseDisplay(eigen);
    }
}

} // namespace wexa::plattform
