// The cursor's show/hide counter, and the choice of the window system's calls.
#include "quvlogosaver/saver_platform.h"

#include "quvlogosaver/x11_window.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace quv {

namespace {

// Wayland and the offscreen platform: no foreign window can be named or entered.
class DetachedPlatform : public SaverPlatform
{
public:
    // The window is kept in a QPointer, which turns null if the window is destroyed, so a later
    // releaseCapture then ungrabs nothing.
    void captureInput(QWindow* window) override
    {
        window->setMouseGrabEnabled(true);
        window->setKeyboardGrabEnabled(true);
        m_window = window;
    }
    void releaseCapture() override
    {
        if (m_window) {
            m_window->setKeyboardGrabEnabled(false);
            m_window->setMouseGrabEnabled(false);
        }
    }
    // Every foreign-window query answers as if no such window existed, and the calls that would
    // act on one do nothing.
    bool canEmbed() const override { return false; }
    bool windowExists(std::uint64_t) override { return false; }
    std::uint64_t parentOf(std::uint64_t) override { return 0; }
    bool isWindowVisible(std::uint64_t) override { return false; }
    QRect innerRect(std::uint64_t) override { return {}; }
    std::uint64_t rootWindow() override { return 0; }
    bool embed(QWindow*, std::uint64_t) override { return false; }
    void skipTaskbar(QWindow*) override {}
    bool paintWindow(std::uint64_t, const SaverCanvas&, const QRect&) override { return false; }
    void clearWindow(std::uint64_t) override {}
    void setTransientFor(QWindow*, std::uint64_t) override {}
    void bringToFront(std::uint64_t) override {}
    void watchWindow(std::uint64_t, std::function<void(QSize)>, std::function<void()>) override {}

private:
    QPointer<QWindow> m_window;
};

} // namespace

// The override cursor is set or restored only when the count crosses 0: from 0, hide gives -1 and
// blanks; another hide gives -2 with no call; show gives -1, still blank; a second show gives 0
// and restores. Each blank thus has exactly one restore.
int SaverPlatform::showCursor(bool show)
{
    const bool wasBlank = m_cursorCount < 0;
    m_cursorCount += show ? 1 : -1;
    if (wasBlank != (m_cursorCount < 0))
        setCursorBlank(m_cursorCount < 0);
    return m_cursorCount;
}

void SaverPlatform::setCursorBlank(bool blank)
{
    if (blank)
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

std::unique_ptr<SaverPlatform> makeSaverPlatform()
{
    // nativeInterface gives null off X11, and a null connection also falls through to the detached
    // platform.
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (x11->connection())
            return std::make_unique<X11SaverPlatform>(x11->connection());
    }
    return std::make_unique<DetachedPlatform>();
}

} // namespace quv
