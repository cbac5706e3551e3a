// A window system for the saver's windows in tests: foreign windows are entries of a table, and
// every call is recorded.
#pragma once

#include "quvlogosaver/saver_platform.h"

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QWidget>
#include <QWindow>
#include <map>

namespace quv::test {

// Each override records its last argument in a public field or answers from the windows table, so
// a test sets up foreign windows, drives the saver and then reads back what it was told to do.
class FakePlatform : public SaverPlatform
{
public:
    struct Window
    {
        // 0 means the window has no parent.
        std::uint64_t parent = 0;
        bool visible = true;
        QSize size;
        // What was painted onto it; white is its background.
        QImage picture;
    };

    // Foreign windows by id; rootWindow() reports 1, which has an entry only if a test adds one.
    std::map<std::uint64_t, Window> windows;
    bool screenSaverRunning = false;
    QWindow* captured = nullptr;
    std::uint64_t embeddedIn = 0;
    std::uint64_t transientFor = 0;
    std::uint64_t brought = 0;
    // "enable ID" and "disable ID", in order.
    QStringList enables;
    // The id given to watchWindow; a test calls resized or destroyed to play that window's
    // changes.
    std::uint64_t watched = 0;
    std::function<void(QSize)> resized;
    std::function<void()> destroyed;
    bool blank = false;
    QWindow* skippingTaskbar = nullptr;
    int clears = 0;

    // A foreign window with a white background.
    void addWindow(std::uint64_t id, std::uint64_t parent, QSize size, bool visible = true)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // A window added again replaces the old entry, picture included.
        windows[id] = {parent, visible, size, picture};
    }

    using SaverPlatform::cursorCount;

    void setScreenSaverRunning(bool running) override { screenSaverRunning = running; }
    void captureInput(QWindow* window) override { captured = window; }
    void releaseCapture() override { captured = nullptr; }
    bool canEmbed() const override { return true; }
    bool windowExists(std::uint64_t id) override { return windows.count(id) != 0; }
    std::uint64_t parentOf(std::uint64_t id) override
    {
        // windowExists is checked before the lookup because the map's operator[] would insert an
        // empty entry for an unknown id and make it exist from then on.
        return windowExists(id) ? windows[id].parent : 0;
    }
    bool isWindowVisible(std::uint64_t id) override
    {
        return windowExists(id) && windows[id].visible;
    }
    QRect innerRect(std::uint64_t id) override
    {
        return windowExists(id) ? QRect(QPoint(0, 0), windows[id].size) : QRect();
    }
    // The root window is always id 1.
    std::uint64_t rootWindow() override { return 1; }
    bool embed(QWindow*, std::uint64_t parent) override
    {
        // The parent is recorded even when embedding fails, so a test can see an attempt made on a
        // window that does not exist.
        embeddedIn = parent;
        return windowExists(parent);
    }
    void skipTaskbar(QWindow* window) override { skippingTaskbar = window; }
    bool paintWindow(std::uint64_t id, const SaverCanvas& canvas, const QRect& rect) override
    {
        if (!windowExists(id))
            return false;
        QPainter painter(&windows[id].picture);
        // Only the part of rect that lies within the canvas is painted.
        canvas.paint(painter, rect & canvas.rect());
        return true;
    }
    void clearWindow(std::uint64_t id) override
    {
        if (windowExists(id))
            windows[id].picture.fill(Qt::white);
        // Every clear is counted, even on an unknown window.
        ++clears;
    }
    void setTransientFor(QWindow*, std::uint64_t owner) override { transientFor = owner; }
    void enableWindow(std::uint64_t id, bool enable) override
    {
        // Each entry reads like "disable 42".
        enables << QStringLiteral("%1 %2").arg(enable ? "enable" : "disable").arg(id);
    }
    void bringToFront(std::uint64_t id) override { brought = id; }
    void watchWindow(std::uint64_t id, std::function<void(QSize)> onResize,
                     std::function<void()> onDestroy) override
    {
        watched = id;
        resized = std::move(onResize);
        destroyed = std::move(onDestroy);
    }

protected:
    // Only the cursor's last state is kept; the count is read through the base class's
    // cursorCount.
    void setCursorBlank(bool isBlank) override { blank = isBlank; }
};

} // namespace quv::test
