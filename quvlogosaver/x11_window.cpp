// X11 calls for the saver: foreign windows asked about over Qt's xcb connection, input grabs,
// and a watch on the window that XScreenSaver gives to draw into.
#include "quvlogosaver/x11_window.h"

#include <QCoreApplication>
#include <QImage>
#include <QRegion>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <vector>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace quv {

namespace {

// Together with kGrabRetryMs: after the first try in captureInput, the timer tries 20 more times
// 100 ms apart, for about two seconds.
constexpr int kGrabAttempts = 20;
constexpr int kGrabRetryMs = 100;
// Frames under 64 KiB stay on the heap. A 128x128 frame (65536 bytes) is shared; a 120x120 frame
// (57600 bytes) is not.
constexpr std::size_t kLeastSharedBytes = 64 * 1024;

// xcb's replies are the caller's to free with free().
struct FreeReply
{
    void operator()(void* reply) const { std::free(reply); }
};
// A null reply, which xcb gives on an error, is never passed to the deleter.
template <typename Reply> using Freed = std::unique_ptr<Reply, FreeReply>;

// A frame in a shared memory segment that the X server has attached.
struct SharedFrame
{
    xcb_connection_t* connection;
    // The server's id for the attached segment, which releaseSharedFrame detaches.
    xcb_shm_seg_t segment;
    void* address;
    // The platform's note of its shared frame, which goes with it.
    const uchar** current;
};

// Runs when the last QImage on a shared frame goes. It forgets the platform's note only when the
// note still names this frame, so a newer frame stays known. It then detaches on the server
// (flushed so the request is sent) and in this process.
void releaseSharedFrame(void* info)
{
    auto* frame = static_cast<SharedFrame*>(info);
    if (*frame->current == frame->address)
        *frame->current = nullptr;
    xcb_shm_detach(frame->connection, frame->segment);
    xcb_flush(frame->connection);
    shmdt(frame->address);
    delete frame;
}

// X11 ids have 29 bits; a larger number names no window.
bool fitsWindowId(std::uint64_t id)
{
    // For example, 0 and 0x100000000 are both refused before any request is made.
    return id != 0 && id <= std::numeric_limits<std::uint32_t>::max();
}

} // namespace

X11SaverPlatform::X11SaverPlatform(xcb_connection_t* connection) : m_connection(connection)
{
    m_grabRetry.setInterval(kGrabRetryMs);
    QObject::connect(&m_grabRetry, &QTimer::timeout, [this] {
        // The timer stops on a successful grab, or after the 20th timer try fails.
        if (tryGrab() || ++m_grabAttempts >= kGrabAttempts)
            m_grabRetry.stop();
    });
}

X11SaverPlatform::~X11SaverPlatform()
{
    // Releases the grab before the GC it does not need, so input is never left grabbed.
    releaseCapture();
    freePixmap();
    if (m_gc != 0)
        xcb_free_gc(m_connection, m_gc);
}

void X11SaverPlatform::captureInput(QWindow* window)
{
    m_grabWindow = window;
    m_grabAttempts = 0;
    // A window can be grabbed only once it is mapped, which comes after it is shown.
    if (!tryGrab())
        m_grabRetry.start();
}

bool X11SaverPlatform::tryGrab()
{
    // A hidden window cannot be grabbed, so it counts as a failed try.
    if (!m_grabWindow || !m_grabWindow->isVisible())
        return false;
    const auto window = xcb_window_t(m_grabWindow->winId());
    const std::uint16_t pointerEvents =
        XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
    // owner_events is 1: events for this client's own windows arrive as usual. Each reply is
    // awaited, so every try costs two round trips.
    Freed<xcb_grab_pointer_reply_t> pointer{xcb_grab_pointer_reply(
        m_connection,
        xcb_grab_pointer(m_connection, 1, window, pointerEvents, XCB_GRAB_MODE_ASYNC,
                         XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
        nullptr)};
    Freed<xcb_grab_keyboard_reply_t> keyboard{
        xcb_grab_keyboard_reply(m_connection,
                                xcb_grab_keyboard(m_connection, 1, window, XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr)};
    // True only when both grabs succeed. A null reply counts as a failure.
    m_grabbed = pointer && pointer->status == XCB_GRAB_STATUS_SUCCESS && keyboard &&
                keyboard->status == XCB_GRAB_STATUS_SUCCESS;
    return m_grabbed;
}

void X11SaverPlatform::releaseCapture()
{
    // The timer stops first, so a pending retry cannot grab again after the release.
    m_grabRetry.stop();
    m_grabWindow = nullptr;
    if (!m_grabbed)
        return;
    xcb_ungrab_pointer(m_connection, XCB_CURRENT_TIME);
    xcb_ungrab_keyboard(m_connection, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
    m_grabbed = false;
}

void X11SaverPlatform::handOverInput(QWindow* window)
{
    releaseCapture();
    // In the same flush as the ungrab: no key falls between the grab and the focus.
    if (window && window->isVisible()) {
        // revert_to PARENT: if the window stops being viewable, the focus goes to its parent.
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window->winId()),
                            XCB_CURRENT_TIME);
        xcb_flush(m_connection);
    }
}

bool X11SaverPlatform::windowExists(std::uint64_t id)
{
    if (!fitsWindowId(id))
        return false;
    Freed<xcb_get_window_attributes_reply_t> reply{xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, xcb_window_t(id)), nullptr)};
    // A request error gives a null reply, so a reply means the window exists.
    return bool(reply);
}

std::uint64_t X11SaverPlatform::parentOf(std::uint64_t id)
{
    if (!fitsWindowId(id))
        return 0;
    Freed<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(
        m_connection, xcb_query_tree(m_connection, xcb_window_t(id)), nullptr)};
    // A direct child of the root has no parent in the preview sense.
    if (!tree || tree->parent == tree->root)
        return 0;
    // A window manager puts each top-level window into a frame of its own and marks it with
    // WM_STATE: the frame is no parent in the sense of a preview area.
    Freed<xcb_get_property_reply_t> state{
        xcb_get_property_reply(m_connection,
                               xcb_get_property(m_connection, 0, xcb_window_t(id), atom("WM_STATE"),
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
                               nullptr)};
    // Length 0 fetches only the property's type. Any type other than NONE means WM_STATE is set.
    return state && state->type != XCB_ATOM_NONE ? 0 : tree->parent;
}

bool X11SaverPlatform::isWindowVisible(std::uint64_t id)
{
    if (!fitsWindowId(id))
        return false;
    Freed<xcb_get_window_attributes_reply_t> reply{xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, xcb_window_t(id)), nullptr)};
    // VIEWABLE means the window and all its ancestors are mapped; waitForParent polls for it.
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

QRect X11SaverPlatform::innerRect(std::uint64_t id)
{
    if (!fitsWindowId(id))
        return {};
    Freed<xcb_get_geometry_reply_t> geometry{xcb_get_geometry_reply(
        m_connection, xcb_get_geometry(m_connection, xcb_window_t(id)), nullptr)};
    if (!geometry)
        return {};
    // The rectangle is in the window's own coordinates, so its position in its parent is dropped.
    // For example, a 200x150 window at (40,30) gives (0,0,200,150).
    return QRect(0, 0, geometry->width, geometry->height);
}

std::uint64_t X11SaverPlatform::rootWindow()
{
    // Only the first screen of the connection is used.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    return screen ? screen->root : 0;
}

QWindow* X11SaverPlatform::foreignWindow(std::uint64_t id)
{
    // Each id gets its QWindow from fromWinId once; later calls reuse the one kept in m_foreign.
    for (const auto& window : m_foreign) {
        if (window->winId() == WId(id))
            return window.get();
    }
    QWindow* window = QWindow::fromWinId(WId(id));
    if (!window)
        return nullptr;
    m_foreign.emplace_back(window);
    return window;
}

bool X11SaverPlatform::embed(QWindow* window, std::uint64_t parent)
{
    if (!windowExists(parent))
        return false;
    QWindow* foreign = foreignWindow(parent);
    if (!foreign)
        return false;
    window->setParent(foreign);
    return true;
}

std::uint32_t X11SaverPlatform::atom(const char* name)
{
    // only_if_exists is 0, so a missing atom is created. Each call costs a round trip.
    Freed<xcb_intern_atom_reply_t> reply{xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name),
        nullptr)};
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

void X11SaverPlatform::skipTaskbar(QWindow* window)
{
    // Qt keeps the states it finds on a window it maps and adds its own.
    const xcb_atom_t states[] = {atom("_NET_WM_STATE_SKIP_TASKBAR"),
                                 atom("_NET_WM_STATE_SKIP_PAGER")};
    // Format 32 with a count of 2: the two atoms are added after any states already set.
    xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, xcb_window_t(window->winId()),
                        atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 2, states);
    xcb_flush(m_connection);
}

bool X11SaverPlatform::prepareTarget(std::uint32_t window)
{
    // The result is cached per window. A depth of 0 marks a target that failed, so repeated calls
    // for it return false without new requests.
    if (window == m_target)
        return m_targetDepth != 0;
    m_target = window;
    m_targetDepth = 0;
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    Freed<xcb_get_geometry_reply_t> geometry{
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr)};
    // Pixels are sent as the frame holds them, so only depths 24 and 32 on a server that takes
    // bytes least significant first are accepted.
    if (!geometry || (geometry->depth != 24 && geometry->depth != 32) ||
        setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    // The frames' 32-bit pixels go as they are: 24-bit visuals keep them in 32 bits.
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem;
         xcb_format_next(&format)) {
        // Any pixmap format of that depth that does not use 32 bits per pixel rejects the target.
        if (format.data->depth == geometry->depth && format.data->bits_per_pixel != 32)
            return false;
    }
    // A new target gets a new GC and a new pixmap, created against its own window.
    if (m_gc != 0)
        xcb_free_gc(m_connection, m_gc);
    freePixmap();
    m_gc = xcb_generate_id(m_connection);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    // The foreground is the black pixel used for the fills. Graphics exposures are off, so copies
    // raise no exposure events.
    const std::uint32_t values[] = {screen ? screen->black_pixel : 0u, 0u};
    xcb_create_gc(m_connection, m_gc, window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES,
                  values);
    m_targetDepth = geometry->depth;
    return true;
}

bool X11SaverPlatform::paintWindow(std::uint64_t id, const SaverCanvas& canvas, const QRect& rect)
{
    if (!fitsWindowId(id) || !prepareTarget(xcb_window_t(id)))
        return false;
    const auto window = xcb_window_t(id);
    // Only the part of rect that lies inside the canvas is painted.
    const QRect area = rect & canvas.rect();
    const QRect frameRect = canvas.frameRect();
    // All but the frame is black: filled by the server, with no pixels sent.
    std::vector<xcb_rectangle_t> black;
    // For example, on an 800x600 canvas with the frame at (300,200,200,100), a full repaint fills
    // the up to four rectangles around the frame. X rectangles take 16-bit coordinates and sizes.
    for (const QRect& part : QRegion(area) - frameRect) {
        black.push_back({std::int16_t(part.x()), std::int16_t(part.y()),
                         std::uint16_t(part.width()), std::uint16_t(part.height())});
    }
    if (!black.empty())
        xcb_poly_fill_rectangle(m_connection, window, m_gc, std::uint32_t(black.size()),
                                black.data());
    // shown is in canvas coordinates and is moved into frame coordinates for the source. With the
    // frame at (300,200), shown (320,210,50,20) reads from (20,10) and draws at (320,210).
    const QRect shown = area & frameRect;
    if (!shown.isEmpty())
        putFrame(window, canvas.frame(), shown.translated(-frameRect.topLeft()), shown.topLeft());
    xcb_flush(m_connection);
    return true;
}

void X11SaverPlatform::putFrame(std::uint32_t window, const QImage& frame, const QRect& from,
                                QPoint to)
{
    // The shared path is taken only for the frame that is the current shared segment; the server
    // reads the pixels from it. m_sharedBusy tells finishPainting to wait for the server before
    // the frame is drawn again.
    if (m_sharedBits != nullptr && frame.constBits() == m_sharedBits) {
        xcb_shm_put_image(m_connection, window, m_gc, std::uint16_t(frame.width()),
                          std::uint16_t(frame.height()), std::uint16_t(from.x()),
                          std::uint16_t(from.y()), std::uint16_t(from.width()),
                          std::uint16_t(from.height()), std::int16_t(to.x()), std::int16_t(to.y()),
                          m_targetDepth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, m_sharedSegment, 0);
        m_sharedBusy = true;
        return;
    }
    copyFrame(window, frame, from, to);
}

void X11SaverPlatform::freePixmap()
{
    if (m_pixmap != 0)
        xcb_free_pixmap(m_connection, m_pixmap);
    m_pixmap = 0;
    // Emptying m_pixmapFrame makes the next copyFrame see a new size and build the pixmap again.
    m_pixmapFrame = QImage();
}

void X11SaverPlatform::copyFrame(std::uint32_t window, const QImage& frame, const QRect& from,
                                 QPoint to)
{
    // Moving the logo sends no pixels, and cycling colours only the rows that cycle.
    if (m_pixmapFrame.size() != frame.size()) {
        // The first frame, or one of a new size, gets a new server pixmap that receives the whole
        // frame.
        freePixmap();
        m_pixmap = xcb_generate_id(m_connection);
        xcb_create_pixmap(m_connection, m_targetDepth, m_pixmap, window,
                          std::uint16_t(frame.width()), std::uint16_t(frame.height()));
        // A client-side copy of what the pixmap holds, compared row by row with the next frame.
        m_pixmapFrame = QImage(frame.size(), QImage::Format_RGB32);
        // When the copy cannot be allocated, there is no pixmap, and the rectangle goes straight
        // to the window.
        if (m_pixmapFrame.isNull()) {
            freePixmap();
            putRows(window, frame, from, to);
            return;
        }
        putRows(m_pixmap, frame, frame.rect(), QPoint(0, 0));
        // Four bytes per RGB32 pixel, so padding past width*4 is neither copied nor compared.
        for (int y = 0; y < frame.height(); ++y)
            std::memcpy(m_pixmapFrame.scanLine(y), frame.constScanLine(y), frame.width() * 4);
    } else {
        const std::size_t rowBytes = std::size_t(frame.width()) * 4;
        // Each run of changed rows is stored and sent as one band. If only rows 10 to 14 differ, a
        // single 5-row putRows at y=10 is sent.
        for (int y = 0; y < frame.height();) {
            if (std::memcmp(m_pixmapFrame.constScanLine(y), frame.constScanLine(y), rowBytes) ==
                0) {
                ++y;
                continue;
            }
            int end = y;
            for (; end < frame.height() && std::memcmp(m_pixmapFrame.constScanLine(end),
                                                       frame.constScanLine(end), rowBytes) != 0;
                 ++end) {
                std::memcpy(m_pixmapFrame.scanLine(end), frame.constScanLine(end), rowBytes);
            }
            putRows(m_pixmap, frame, QRect(0, y, frame.width(), end - y), QPoint(0, y));
            y = end;
        }
    }
    // The requested part goes from the pixmap to the window on the server, with no pixels sent.
    xcb_copy_area(m_connection, m_pixmap, window, m_gc, std::int16_t(from.x()),
                  std::int16_t(from.y()), std::int16_t(to.x()), std::int16_t(to.y()),
                  std::uint16_t(from.width()), std::uint16_t(from.height()));
}

void X11SaverPlatform::putRows(std::uint32_t drawable, const QImage& frame, const QRect& from,
                               QPoint to)
{
    // A request may carry only so many bytes: the rectangle goes in bands of rows.
    const std::uint64_t maxBytes = std::uint64_t(xcb_get_maximum_request_length(m_connection)) * 4;
    const std::uint64_t rowBytes = std::uint64_t(from.width()) * 4;
    // At least one row per band, even when a single row is larger than the limit.
    const int bandRows = int(std::max<std::uint64_t>(1, (maxBytes - 64) / rowBytes));
    QByteArray band;
    for (int top = 0; top < from.height(); top += bandRows) {
        const int rows = std::min(bandRows, from.height() - top);
        // One buffer is reused for every band; only the last band can be shorter.
        band.resize(qsizetype(rowBytes) * rows);
        for (int row = 0; row < rows; ++row) {
            std::memcpy(band.data() + qsizetype(rowBytes) * row,
                        frame.constScanLine(from.y() + top + row) + from.x() * 4, rowBytes);
        }
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, m_gc,
                      std::uint16_t(from.width()), std::uint16_t(rows), std::int16_t(to.x()),
                      std::int16_t(to.y() + top), 0, m_targetDepth, std::uint32_t(band.size()),
                      reinterpret_cast<const std::uint8_t*>(band.constData()));
    }
}

SaverCanvas::FrameAllocator X11SaverPlatform::frameAllocator()
{
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(m_connection, &xcb_shm_id);
    // Without the MIT-SHM extension, an empty allocator is returned.
    if (!shm || !shm->present)
        return {};
    // The allocator holds this platform, so it must not be used after the platform is gone.
    return [this](QSize size) { return sharedFrame(size); };
}

QImage X11SaverPlatform::sharedFrame(QSize size)
{
    // For example, 1920x1080 needs 8294400 bytes.
    const std::size_t bytes = std::size_t(size.width()) * std::size_t(size.height()) * 4;
    // A small frame costs less to send than to share: sharing needs a round trip before the
    // frame is overwritten.
    if (bytes < kLeastSharedBytes)
        return QImage(size, QImage::Format_RGB32);
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0)
        return QImage(size, QImage::Format_RGB32);
    void* address = shmat(id, nullptr, 0);
    // shmat signals failure with (void*)-1. The segment is then marked for removal so it is not
    // left behind.
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return QImage(size, QImage::Format_RGB32);
    }
    const xcb_shm_seg_t segment = xcb_generate_id(m_connection);
    // The server attaches the segment read-only (1). request_check waits for its answer, so a
    // failure is known before the frame is used.
    Freed<xcb_generic_error_t> error{
        xcb_request_check(m_connection, xcb_shm_attach_checked(m_connection, segment, id, 1))};
    // Removed at once: the segment goes when both the server and this program let it go.
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        // A server on another machine cannot share memory with this one.
        shmdt(address);
        return QImage(size, QImage::Format_RGB32);
    }
    // This frame becomes the current shared one, which putFrame recognises by its bits. A newer
    // frame replaces the note.
    m_sharedBits = static_cast<const uchar*>(address);
    m_sharedSegment = segment;
    m_sharedBusy = false;
    // The image wraps the segment without copying, with a stride of width*4. releaseSharedFrame
    // receives the SharedFrame when the image's last copy goes.
    return QImage(static_cast<uchar*>(address), size.width(), size.height(), size.width() * 4,
                  QImage::Format_RGB32, releaseSharedFrame,
                  new SharedFrame{m_connection, segment, address, &m_sharedBits});
}

void X11SaverPlatform::finishPainting()
{
    // Only a shared put needs the round trip; the other paths send copies of the pixels.
    if (!m_sharedBusy)
        return;
    // The reply comes after the server has carried out every request before it.
    Freed<xcb_get_input_focus_reply_t> reply{
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)};
    m_sharedBusy = false;
}

void X11SaverPlatform::clearWindow(std::uint64_t id)
{
    if (!fitsWindowId(id))
        return;
    // The exposures tell the programs that draw there, such as a desktop, to draw again.
    xcb_clear_area(m_connection, 1, xcb_window_t(id), 0, 0, 0, 0);
    xcb_flush(m_connection);
}

void X11SaverPlatform::setTransientFor(QWindow* window, std::uint64_t owner)
{
    if (!window || !windowExists(owner))
        return;
    // The saver's window becomes transient for the foreign owner, through the same cached QWindow
    // that embed uses.
    if (QWindow* foreign = foreignWindow(owner))
        window->setTransientParent(foreign);
}

void X11SaverPlatform::bringToFront(std::uint64_t id)
{
    if (!windowExists(id))
        return;
    const char name[] = "_NET_ACTIVE_WINDOW";
    Freed<xcb_intern_atom_reply_t> atom{xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, sizeof name - 1, name), nullptr)};
    if (!atom)
        return;
    // The window manager's way to raise and focus a window; source 1 is an application.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(id);
    event.type = atom->atom;
    // The second word is the timestamp; XCB_CURRENT_TIME gives none.
    event.data.data32[0] = 1;
    event.data.data32[1] = XCB_CURRENT_TIME;
    // Sent to the root with the substructure masks, where the window manager listens; propagate is
    // 0.
    xcb_send_event(m_connection, 0, xcb_window_t(rootWindow()),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    // Maps the window, in case it is unmapped, after the request.
    xcb_map_window(m_connection, xcb_window_t(id));
    xcb_flush(m_connection);
}

void X11SaverPlatform::watchWindow(std::uint64_t id, std::function<void(QSize)> resized,
                                   std::function<void()> destroyed)
{
    if (!fitsWindowId(id))
        return;
    // The filter is installed with the first watch.
    if (m_watches.empty())
        QCoreApplication::instance()->installNativeEventFilter(this);
    // Events on the foreign window for this client, added to those Qt selects on the same
    // connection (on the root window, for one); the owner's own selection is untouched.
    Freed<xcb_get_window_attributes_reply_t> attributes{xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, xcb_window_t(id)), nullptr)};
    // your_event_mask is this client's own selection. OR-ing STRUCTURE_NOTIFY keeps events Qt
    // already selected on the window, and other clients' selections are separate.
    const std::uint32_t mask =
        (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, xcb_window_t(id), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
    // A window may have several watches, and every matching one is called.
    m_watches.push_back({xcb_window_t(id), std::move(resized), std::move(destroyed)});
}

bool X11SaverPlatform::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events delivered through SendEvent, so it is cleared before the type is
    // compared.
    const int type = event->response_type & ~0x80;
    if (type == XCB_CONFIGURE_NOTIFY) {
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        // Copied for the same reason as for the destroy events below: a handler may change the
        // platform's list.
        const std::vector<Watch> watches = m_watches;
        for (const Watch& watch : watches) {
            // event equal to window keeps the window's own StructureNotify. A child's configure
            // event, reported to its parent, carries the parent in event.
            if (watch.window == configure->window && configure->event == configure->window &&
                watch.resized) {
                watch.resized(QSize(configure->width, configure->height));
            }
        }
    } else if (type == XCB_DESTROY_NOTIFY) {
        const auto* destroy = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        // A copy: a handler may end the program and with it this platform's list.
        const std::vector<Watch> watches = m_watches;
        for (const Watch& watch : watches) {
            if (watch.window == destroy->window && destroy->event == destroy->window &&
                watch.destroyed)
                watch.destroyed();
        }
    }
    // Returns false, so Qt still handles every event it sees.
    return false;
}

} // namespace quv
