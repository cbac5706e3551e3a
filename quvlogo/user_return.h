// Tells the user's return to the program from another program's window apart from the focus
// passing between our own windows, such as a message box that closes.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

struct xcb_connection_t;

namespace quv {

class UserReturnWatch : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // Watches the window manager's active window when the program runs on X11.
    explicit UserReturnWatch(QObject* parent = nullptr);
    ~UserReturnWatch() override;

    // The active window changed to `ours` or another program's; a return is announced, queued.
    void activeWindowChanged(bool ours);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // One of our windows became active after a window of another program was.
    void userReturned();

private:
    void readActiveWindow();

    xcb_connection_t* m_connection = nullptr;
    quint32 m_root = 0;
    quint32 m_activeAtom = 0;
    bool m_away = false;
};

} // namespace quv
