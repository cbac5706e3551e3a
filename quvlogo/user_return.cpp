// The active window comes from the root window's _NET_ACTIVE_WINDOW, which the window manager
// sets to client windows only; a shuffle of the focus between our windows never names another.
#include "quvlogo/user_return.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <xcb/xcb.h>

namespace quv {

namespace {

quint32 internAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 1, static_cast<quint16>(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const quint32 atom = reply ? reply->atom : quint32(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

bool isOurWindow(quint32 id)
{
    const QWindowList windows = QGuiApplication::allWindows();
    return std::any_of(windows.begin(), windows.end(), [id](const QWindow* window) {
        return window->handle() && window->winId() == id;
    });
}

} // namespace

UserReturnWatch::UserReturnWatch(QObject* parent) : QObject(parent)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // Only a window manager that announces the active window lets us tell.
    m_activeAtom = internAtom(connection, "_NET_ACTIVE_WINDOW");
    if (!screen || m_activeAtom == XCB_ATOM_NONE)
        return;
    m_connection = connection;
    m_root = screen->root;
    // Qt listens to the root window's property changes already; their events pass here first.
    qGuiApp->installNativeEventFilter(this);
}

UserReturnWatch::~UserReturnWatch()
{
    if (m_connection && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

void UserReturnWatch::activeWindowChanged(bool ours)
{
    if (!ours) {
        m_away = true;
        return;
    }
    if (!m_away)
        return;
    m_away = false;
    // Not from inside the event filter: the answer may open a message box with its own loop.
    QMetaObject::invokeMethod(this, &UserReturnWatch::userReturned, Qt::QueuedConnection);
}

void UserReturnWatch::readActiveWindow()
{
    if (!m_connection)
        return;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(m_connection, 0, m_root, m_activeAtom, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, nullptr);
    if (reply && xcb_get_property_value_length(reply) >= 4) {
        const quint32 active = *static_cast<const quint32*>(xcb_get_property_value(reply));
        // None while the focus passes between windows.
        if (active != XCB_WINDOW_NONE)
            activeWindowChanged(isOurWindow(active));
    }
    free(reply);
}

bool UserReturnWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
        const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
        if (property->window == m_root && property->atom == m_activeAtom)
            readActiveWindow();
    }
    return false;
}

} // namespace quv
