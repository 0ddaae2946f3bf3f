#include "LinuxPlattform.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <memory>

namespace wexa::plattform {

namespace {

// One short-lived Xlib connection per request; the requests are rare.
class Anzeige {
public:
    Anzeige() : m_d(XOpenDisplay(nullptr)) {}
    ~Anzeige() {
        if (m_d) XCloseDisplay(m_d);
    }
    Anzeige(const Anzeige&) = delete;
    Anzeige& operator=(const Anzeige&) = delete;
    bool isValid() const { return m_d != nullptr; }
    Display* d() const { return m_d; }

private:
    Display* m_d;
};

struct XFreeDeleter {
    void operator()(unsigned char* p) const {
        if (p) XFree(p);
    }
};
using XDaten = std::unique_ptr<unsigned char, XFreeDeleter>;

XDaten eigenschaft(Display* d, Window w, Atom name, Atom typ, unsigned long& anzahl, int& format) {
    Atom tatsächlich = None;
    unsigned long rest = 0;
    unsigned char* daten = nullptr;
    anzahl = 0;
    format = 0;
    if (XGetWindowProperty(d, w, name, 0, 1 << 20, False, typ, &tatsächlich, &format, &anzahl, &rest,
                           &daten) != Success)
        return XDaten(nullptr);
    return XDaten(daten);
}

QString fenstertitel(Display* d, Window w) {
    unsigned long n = 0;
    int format = 0;
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    if (auto daten = eigenschaft(d, w, netName, utf8, n, format); daten && format == 8)
        return QString::fromUtf8(reinterpret_cast<const char*>(daten.get()), static_cast<qsizetype>(n));
    if (auto daten = eigenschaft(d, w, XA_WM_NAME, AnyPropertyType, n, format); daten && format == 8)
        return QString::fromLocal8Bit(reinterpret_cast<const char*>(daten.get()), static_cast<qsizetype>(n));
    return {};
}

// The first client window whose title passes `passt`.
template <typename Bedingung> Fensterkennung fensterSuchen(Bedingung passt) {
    Anzeige anzeige;
    if (!anzeige.isValid()) return 0;
    Display* d = anzeige.d();
    unsigned long n = 0;
    int format = 0;
    const Atom liste = XInternAtom(d, "_NET_CLIENT_LIST", False);
    auto daten = eigenschaft(d, DefaultRootWindow(d), liste, XA_WINDOW, n, format);
    if (!daten || format != 32) return 0;
    // Format-32 properties arrive as an array of longs.
    const auto* fenster = reinterpret_cast<const unsigned long*>(daten.get());
    for (unsigned long i = 0; i < n; ++i)
        if (passt(fenstertitel(d, fenster[i]))) return fenster[i];
    return 0;
}

} // namespace

Fensterkennung X11Fenster::FindWindow(const QString& titel) {
    return fensterSuchen([&titel](const QString& t) { return t == titel; });
}

Fensterkennung X11Fenster::FensterMitTitelteil(const QString& teil) {
    return fensterSuchen([&teil](const QString& t) { return t.contains(teil); });
}

bool X11Fenster::SetForegroundWindow(Fensterkennung fenster) {
    if (fenster == 0) return false;
    Anzeige anzeige;
    if (!anzeige.isValid()) return false;
    Display* d = anzeige.d();
    // Ask the window manager to activate it, as a pager would (source 2).
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = fenster;
    e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2;
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XMapRaised(d, fenster);
    XFlush(d);
    return true;
}

// The window manager's idea of the active window; without one, the X input
// focus (a window manager that does not publish it, or none at all).
Fensterkennung X11Fenster::GetForegroundWindow() {
    Anzeige anzeige;
    if (!anzeige.isValid()) return 0;
    Display* d = anzeige.d();
    unsigned long n = 0;
    int format = 0;
    const Atom aktiv = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    if (auto daten = eigenschaft(d, DefaultRootWindow(d), aktiv, XA_WINDOW, n, format);
        daten && format == 32 && n == 1)
        return *reinterpret_cast<const unsigned long*>(daten.get());
    Window fokus = None;
    int zurück = 0;
    XGetInputFocus(d, &fokus, &zurück);
    return fokus == None || fokus == PointerRoot ? 0 : fokus;
}

QStringList X11Fenster::Fensterklasse(Fensterkennung fenster) {
    if (fenster == 0) return {};
    Anzeige anzeige;
    if (!anzeige.isValid()) return {};
    XClassHint hinweis{nullptr, nullptr};
    // The window with the focus may be a frame or child without the hint.
    if (!XGetClassHint(anzeige.d(), fenster, &hinweis)) return {};
    QStringList namen;
    for (char* name : {hinweis.res_name, hinweis.res_class})
        if (name) {
            namen << QString::fromLocal8Bit(name);
            XFree(name);
        }
    return namen;
}

} // namespace wexa::plattform
