// The saver's window-system calls on X11, made through Qt's xcb connection.
#pragma once

#include "quvlogosaver/saver_platform.h"

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <vector>

struct xcb_connection_t;

namespace quv {

class X11SaverPlatform : public SaverPlatform, private QAbstractNativeEventFilter
{
public:
    // connection: Qt's own; the platform only borrows it.
    explicit X11SaverPlatform(xcb_connection_t* connection);
    ~X11SaverPlatform() override;

    void captureInput(QWidget* window) override;
    void releaseCapture() override;
    bool canEmbed() const override { return true; }
    bool windowExists(std::uint64_t id) override;
    std::uint64_t parentOf(std::uint64_t id) override;
    bool isWindowVisible(std::uint64_t id) override;
    QRect innerRect(std::uint64_t id) override;
    std::uint64_t rootWindow() override;
    bool embed(QWidget* window, std::uint64_t parent) override;
    void skipTaskbar(QWidget* window) override;
    bool paintWindow(std::uint64_t id, const QImage& image, const QRect& rect) override;
    void clearWindow(std::uint64_t id) override;
    void setTransientFor(QWidget* window, std::uint64_t owner) override;
    void bringToFront(std::uint64_t id) override;
    void watchWindow(std::uint64_t id, std::function<void(QSize)> resized,
                     std::function<void()> destroyed) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override;
    bool tryGrab();
    QWindow* foreignWindow(std::uint64_t id);
    std::uint32_t atom(const char* name);

    struct Watch
    {
        std::uint32_t window;
        std::function<void(QSize)> resized;
        std::function<void()> destroyed;
    };

    xcb_connection_t* m_connection;
    // The graphics context for paintWindow, made on first use.
    std::uint32_t m_gc = 0;
    std::vector<std::unique_ptr<QWindow>> m_foreign;
    std::vector<Watch> m_watches;
    QPointer<QWidget> m_grabWindow;
    QTimer m_grabRetry;
    int m_grabAttempts = 0;
    bool m_grabbed = false;
};

} // namespace quv
