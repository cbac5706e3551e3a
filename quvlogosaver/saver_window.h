// The saver's drawing window: full screen in run mode, a child of a foreign X11 window for the
// preview and for XScreenSaver, or a window of its own under XScreenSaver's -window. It owns
// the canvas the engine draws into and shows it: on X11 by drawing straight into its window,
// elsewhere through a backing store of Qt's. It needs no widgets.
#pragma once

#include "quvlogosaver/command_line.h"
#include "quvlogosaver/saver_platform.h"
#include "quvlogosaver/typed_keys.h"
#include "saver_engine/saver_canvas.h"
#include "saver_engine/saver_thread.h"

#include <QRegion>
#include <QWindow>
#include <functional>
#include <memory>

namespace quv {

// Why a preview cannot be shown in the window id, in a sentence for the user; empty when the
// window is a preview area (a window with a parent).
QString previewAreaProblem(SaverPlatform& platform, std::uint64_t id);

} // namespace quv

class QBackingStore;
class SaverWindowProbe;

class SaverWindow : public QWindow
{
    Q_OBJECT

public:
    struct Services
    {
        quv::SaverPlatform& platform;
        // VerifyPassword for this window: true when the saver may close. The typed keys begin
        // the password: the key that woke the prompt, and those typed while it starts.
        std::function<bool(QWindow* window, quv::TypedKeys& typed)> verifyPassword;
        // Settings, clock and generator of the engines the window starts.
        quv::LogoSaverEnvironment environment;
        // True once the program has been told to end (a signal); ends the wait for the parent.
        std::function<bool()> terminating;
    };

    SaverWindow(const quv::SaverCommandLine& command, Services services);
    // Runs restoreScreen, then waits for the engines before the canvas goes away.
    ~SaverWindow() override;

    // Shows the window and starts the engine; on the root window, starts drawing there.
    void showSaver();

    // The close operation: the close query, and when it allows, terminateEngine and the end of
    // the program. True when the window closes.
    bool closeSaver();

    // setUpForMode found no parent to draw into; the program ends without showing the window.
    bool terminateRequested() const { return m_terminateRequested; }
    // Why, in a sentence for the user; empty when the program was told to end.
    QString terminateReason() const { return m_terminateReason; }

    // The running engine; none before the window is shown and once it closes.
    LogoSaver* engine() const { return m_engine; }
    // Whether a key, a click or a move of the mouse closes the saver now.
    bool inputCloses() const { return m_inputCloses; }
    // Where the mouse was first seen or last moved far; (-1, -1) until it is seen.
    QPoint lastMousePosition() const { return {m_lastMouseX, m_lastMouseY}; }

signals:
    // The window has closed: the program ends.
    void closed();

public slots:
    // A key or a click: closes the saver when input closes it.
    void onKeyPressed();
    void onMousePressed();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Tests read the canvas and whether the window has closed.
    friend class ::SaverWindowProbe;

    void setUpForMode();
    void startIfStopped();
    bool mayClose();
    void terminateEngine();
    void restoreScreen();
    void onMouseMoved(int x, int y);
    // XScreenSaver's window changed its size: the picture starts again at the new size.
    void onParentResized(QSize size);
    // The foreign parent went away, which closes the window like a destroy message.
    void onParentDestroyed();

    bool xscreensaver() const { return m_host == quv::SaverHost::XScreenSaver; }
    // XScreenSaver's -window: a window of its own, which q, Q and Esc close.
    bool ownWindow() const { return xscreensaver() && m_parentWindow == 0 && !m_rootWindow; }
    void requestTerminate(const QString& reason);
    void placeInParent();
    void startOnRoot(QSize size);
    void paintRoot(const QRect& rect);
    // Puts the changed part of the canvas onto the window.
    void paintChanged(const QRect& rect);
    void flushBackingStore();
    void waitForParent();
    void makeCanvas(QSize size);
    void resizeCanvas(QSize size);
    void startEngine();
    void stopEngine();

    const quv::SaverMode m_mode;
    const std::uint64_t m_parentWindow;
    int m_lastMouseX = -1;
    int m_lastMouseY = -1;
    // The running engine, kept to call Terminate: the canvas owns it (Saver::Start).
    LogoSaver* m_engine = nullptr;
    bool m_inputCloses = true;
    Services m_services;
    quv::TypedKeys m_typedKeys;
    // While the close query asks for the password.
    bool m_checkingPassword = false;
    quv::SaverHost m_host;
    // -root without XScreenSaver's window: the picture goes onto the root window itself.
    bool m_rootWindow;
    std::unique_ptr<quv::SaverCanvas> m_canvas;
    std::uint64_t m_drawInto = 0;
    bool m_terminateRequested = false;
    QString m_terminateReason;
    bool m_rootFailed = false;
    bool m_closed = false;
    // False for a preview, which is a disabled child: no key or mouse input reaches the saver.
    bool m_acceptsInput = true;
    // Where the platform draws no window of this program: Qt's backing store, and what of it
    // waits to be painted.
    std::unique_ptr<QBackingStore> m_backingStore;
    QRegion m_unpainted;
};
