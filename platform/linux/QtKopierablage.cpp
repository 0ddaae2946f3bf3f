/*
 * Gives the program the system clipboard through Qt: text, images and full multi-format contents
 * to read and set, whether this process owns the clipboard, and two counters. A native event
 * filter, installed only when a QGuiApplication exists, counts X11 selection requests for the
 * clipboard's data. A connection to QClipboard::changed counts clipboard changes in m_änderungen.
 * Every set call first resets the request count, so Abholungen tells how often other programs
 * fetched what was last offered.
 */
#include "LinuxTastatur.h"

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <xcb/xcb.h>

namespace wexa::plattform {

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    // With only_if_exists 0 the server creates the atom if needed; a failed reply gives
    // XCB_ATOM_NONE, and for CLIPBOARD that leaves the filter inactive.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name);
    xcb_intern_atom_reply_t* antwort = xcb_intern_atom_reply(c, cookie, nullptr);
    if (!antwort) return XCB_ATOM_NONE;
    const xcb_atom_t a = antwort->atom;
    // xcb allocates the reply, and it must be released with free.
    free(antwort);
    return a;
}

// Counts the requests for the clipboard's data (not its list of formats):
// each one is a program pasting what this program offers.
class Abholzähler final : public QAbstractNativeEventFilter {
public:
    Abholzähler() {
        // Without an X11 connection the atoms stay XCB_ATOM_NONE, and the filter ignores every
        // event.
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (xcb_connection_t* c = x11 ? x11->connection() : nullptr) {
            m_clipboard = atom(c, "CLIPBOARD");
            m_targets = atom(c, "TARGETS");
            m_timestamp = atom(c, "TIMESTAMP");
            m_multiple = atom(c, "MULTIPLE");
        }
    }
    bool nativeEventFilter(const QByteArray& typ, void* nachricht, qintptr*) override {
        if (m_clipboard == XCB_ATOM_NONE || typ != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(nachricht);
        // The high bit of response_type marks events sent by another client, so it is masked off
        // before the comparison.
        if ((e->response_type & 0x7F) != XCB_SELECTION_REQUEST) return false;
        const auto* r = static_cast<const xcb_selection_request_event_t*>(nachricht);
        // Requests for TARGETS, TIMESTAMP and MULTIPLE are left out of the count.
        if (r->selection == m_clipboard && r->target != m_targets && r->target != m_timestamp &&
            r->target != m_multiple)
            ++abholungen;
        return false; // Qt answers the request as always
    }
    int abholungen = 0;

private:
    xcb_atom_t m_clipboard = XCB_ATOM_NONE, m_targets = XCB_ATOM_NONE, m_timestamp = XCB_ATOM_NONE,
               m_multiple = XCB_ATOM_NONE;
};

QClipboard* ablage() {
    return qGuiApp ? QGuiApplication::clipboard() : nullptr;
}

const QMimeData* inhalt() {
    QClipboard* a = ablage();
    return a ? a->mimeData(QClipboard::Clipboard) : nullptr;
}

} // namespace

QtKopierablage::QtKopierablage() {
    if (qGuiApp) {
        m_filter = std::make_unique<Abholzähler>();
        qGuiApp->installNativeEventFilter(m_filter.get());
        // Qt reports a new owner of the selection (through XFixes) as well as
        // this program's own changes.
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, qGuiApp,
                         [this](QClipboard::Mode modus) {
                             // Changes to the primary selection are not counted, only those to the
                             // clipboard proper.
                             if (modus == QClipboard::Clipboard) ++m_änderungen;
                         });
    }
}

QtKopierablage::~QtKopierablage() {
    // The filter must be removed before unique_ptr deletes it; otherwise Qt would keep calling a
    // destroyed object.
    if (m_filter && qGuiApp) qGuiApp->removeNativeEventFilter(m_filter.get());
}

bool QtKopierablage::HatText() {
    const QMimeData* m = inhalt();
    return m && m->hasText();
}

QString QtKopierablage::Text() {
    const QMimeData* m = inhalt();
    return m ? m->text() : QString();
}

bool QtKopierablage::HatBild() {
    const QMimeData* m = inhalt();
    return m && m->hasImage();
}

QImage QtKopierablage::Bild() {
    const QMimeData* m = inhalt();
    // hasImage is checked first, so a clipboard without an image gives a null QImage.
    return m && m->hasImage() ? qvariant_cast<QImage>(m->imageData()) : QImage();
}

void QtKopierablage::SetText(const QString& text) {
    if (QClipboard* a = ablage()) {
        // Resetting before setting means requests are counted only against the new content.
        if (m_filter) static_cast<Abholzähler*>(m_filter.get())->abholungen = 0;
        a->setText(text, QClipboard::Clipboard);
    }
}

void QtKopierablage::SetBild(const QImage& bild) {
    if (QClipboard* a = ablage()) {
        if (m_filter) static_cast<Abholzähler*>(m_filter.get())->abholungen = 0;
        a->setImage(bild, QClipboard::Clipboard);
    }
}

void QtKopierablage::Clear() {
    // Clear does not reset the request count.
    if (QClipboard* a = ablage()) a->clear(QClipboard::Clipboard);
}

namespace {
// Every format as its bytes; a picture once as an image, from which Qt
// offers all picture formats again (fetching each of them from the owner
// could take long for a big one).
std::unique_ptr<QMimeData> kopie(const QMimeData& quelle) {
    auto k = std::make_unique<QMimeData>();
    // When the source holds an image, every image format is left out of the byte copy, and the
    // image is stored once through setImageData.
    const bool bild = quelle.hasImage();
    for (const QString& format : quelle.formats()) {
        if (bild &&
            (format.startsWith(QLatin1String("image/")) || format == QLatin1String("application/x-qt-image")))
            continue;
        k->setData(format, quelle.data(format));
    }
    if (bild) k->setImageData(quelle.imageData());
    return k;
}
} // namespace

std::unique_ptr<QMimeData> QtKopierablage::Inhalt() {
    const QMimeData* m = inhalt();
    // A clipboard with no formats gives nullptr rather than an empty copy.
    if (!m || m->formats().isEmpty()) return nullptr;
    return kopie(*m);
}

void QtKopierablage::SetInhalt(const QMimeData& neu) {
    if (QClipboard* a = ablage()) {
        if (m_filter) static_cast<Abholzähler*>(m_filter.get())->abholungen = 0;
        // QClipboard takes ownership of the mime data, hence release.
        a->setMimeData(kopie(neu).release(), QClipboard::Clipboard);
    }
}

bool QtKopierablage::HältEigenes() {
    QClipboard* a = ablage();
    return a && a->ownsClipboard();
}

int QtKopierablage::Abholungen() {
    // Without an installed filter the count is 0.
    return m_filter ? static_cast<Abholzähler*>(m_filter.get())->abholungen : 0;
}

} // namespace wexa::plattform
