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

    void captureInput(QWindow* window) override;
    void releaseCapture() override;
    void handOverInput(QWindow* window) override;
    bool canEmbed() const override { return true; }
    bool windowExists(std::uint64_t id) override;
    std::uint64_t parentOf(std::uint64_t id) override;
    bool isWindowVisible(std::uint64_t id) override;
    QRect innerRect(std::uint64_t id) override;
    std::uint64_t rootWindow() override;
    bool embed(QWindow* window, std::uint64_t parent) override;
    void skipTaskbar(QWindow* window) override;
    bool paintWindow(std::uint64_t id, const SaverCanvas& canvas, const QRect& rect) override;
    bool paintsOwnWindows() const override { return true; }
    SaverCanvas::FrameAllocator frameAllocator() override;
    void finishPainting() override;
    void clearWindow(std::uint64_t id) override;
    void setTransientFor(QWindow* window, std::uint64_t owner) override;
    void bringToFront(std::uint64_t id) override;
    void watchWindow(std::uint64_t id, std::function<void(QSize)> resized,
                     std::function<void()> destroyed) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override;
    bool tryGrab();
    // Checks the window's visual once and makes the graphics context for it.
    bool prepareTarget(std::uint32_t window);
    QImage sharedFrame(QSize size);
    void putFrame(std::uint32_t window, const QImage& frame, const QRect& from, QPoint to);
    // Copies the part `from` of a frame that is not shared to the window from a pixmap of the
    // server's, after sending the pixmap only the rows that changed since the last paint.
    void copyFrame(std::uint32_t window, const QImage& frame, const QRect& from, QPoint to);
    void putRows(std::uint32_t drawable, const QImage& frame, const QRect& from, QPoint to);
    void freePixmap();
    QWindow* foreignWindow(std::uint64_t id);
    std::uint32_t atom(const char* name);

    struct Watch
    {
        std::uint32_t window;
        std::function<void(QSize)> resized;
        std::function<void()> destroyed;
    };

    xcb_connection_t* m_connection;
    // The window paintWindow drew into last, its depth, and the graphics context for it.
    std::uint32_t m_target = 0;
    std::uint8_t m_targetDepth = 0;
    std::uint32_t m_gc = 0;
    // The frame in memory shared with the X server, and whether the server may still read it.
    const uchar* m_sharedBits = nullptr;
    std::uint32_t m_sharedSegment = 0;
    bool m_sharedBusy = false;
    // A small frame's copy on the server, and what it holds: a copy of the frame as it was sent.
    std::uint32_t m_pixmap = 0;
    QImage m_pixmapFrame;
    std::vector<std::unique_ptr<QWindow>> m_foreign;
    std::vector<Watch> m_watches;
    QPointer<QWindow> m_grabWindow;
    QTimer m_grabRetry;
    int m_grabAttempts = 0;
    bool m_grabbed = false;
};

} // namespace quv
