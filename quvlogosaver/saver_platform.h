// The window-system calls of the saver's windows: input capture, the cursor's show/hide
// counter, the screen-saver-running flag, and foreign windows named by X11 window ids.
// X11SaverPlatform makes them on X11; tests give their own.
#pragma once

#include "saver_engine/saver_canvas.h"

#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>

class QWindow;

namespace quv {

class SaverPlatform
{
public:
    virtual ~SaverPlatform() = default;

    // The system's "a screen saver runs" flag; Linux has none to set.
    virtual void setScreenSaverRunning(bool) {}
    // Mouse and keyboard go to this window until released.
    virtual void captureInput(QWindow* window) = 0;
    virtual void releaseCapture() = 0;
    // Releases the capture, but the keyboard's focus stays on the window: the keys typed until
    // another program's window takes them still reach it.
    virtual void handOverInput(QWindow*) { releaseCapture(); }

    // One show or hide on the cursor's counter, as on Windows: the cursor is blank while the
    // count is below 0. Returns the new count.
    int showCursor(bool show);

    // Whether a window of this program can be made a child of a foreign window.
    virtual bool canEmbed() const = 0;
    virtual bool windowExists(std::uint64_t id) = 0;
    // True when the window's parent is a window other than the root.
    bool hasParentWindow(std::uint64_t id) { return parentOf(id) != 0; }
    // The parent window, or 0 for a top-level window or no window at all.
    virtual std::uint64_t parentOf(std::uint64_t id) = 0;
    // Mapped, with every ancestor mapped.
    virtual bool isWindowVisible(std::uint64_t id) = 0;
    // The window's inside, without its border, placed at (0, 0): where a child can draw.
    virtual QRect innerRect(std::uint64_t id) = 0;
    // The root window of the default screen; 0 without X11.
    virtual std::uint64_t rootWindow() = 0;
    // Makes window a native child of the foreign window at (0, 0).
    virtual bool embed(QWindow* window, std::uint64_t parent) = 0;
    // Asks the window manager to leave the window, not yet shown, out of task bars and pagers.
    virtual void skipTaskbar(QWindow* window) = 0;
    // Puts the part rect of the canvas onto the window at the same place; false when the
    // window's visual takes no 24-bit colour picture.
    virtual bool paintWindow(std::uint64_t id, const SaverCanvas& canvas, const QRect& rect) = 0;
    // Whether paintWindow draws into this program's own windows too; where not, they paint
    // through Qt.
    virtual bool paintsOwnWindows() const { return false; }
    // Frames that paintWindow puts on the screen without copying them; empty: plain images.
    virtual SaverCanvas::FrameAllocator frameAllocator() { return {}; }
    // Waits until the window system has read the frames that paintWindow gave it, before they
    // are overwritten.
    virtual void finishPainting() {}
    // Repaints the foreign window's background over everything drawn on it.
    virtual void clearWindow(std::uint64_t id) = 0;
    // The window manager keeps window above the foreign owner.
    virtual void setTransientFor(QWindow* window, std::uint64_t owner) = 0;
    // Enabling and disabling a foreign window; X11 has no such state.
    virtual void enableWindow(std::uint64_t, bool) {}
    virtual void bringToFront(std::uint64_t id) = 0;
    // Calls resized with the new inner size and destroyed when the foreign window goes away.
    virtual void watchWindow(std::uint64_t id, std::function<void(QSize)> resized,
                             std::function<void()> destroyed) = 0;

protected:
    // Blanks or restores the cursor as the counter crosses 0.
    virtual void setCursorBlank(bool blank);
    int cursorCount() const { return m_cursorCount; }

private:
    int m_cursorCount = 0;
};

// X11 when the application runs on it; otherwise a platform that embeds nothing and knows no
// foreign window, so that a preview ends at once.
std::unique_ptr<SaverPlatform> makeSaverPlatform();

} // namespace quv
