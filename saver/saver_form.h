// The saver's drawing window: full screen in run mode, a child of a foreign X11 window for the
// preview and for XScreenSaver, or a window of its own under XScreenSaver's -window. It owns
// the canvas the engine draws into and shows it.
#pragma once

#include "saver/command_line.h"
#include "saver/saver_canvas.h"
#include "saver/saver_platform.h"
#include "saver/saver_thread.h"

#include <QWidget>
#include <functional>
#include <memory>

class TLogoSaveForm : public QWidget
{
    Q_OBJECT

public:
    struct Services
    {
        quv::SaverPlatform& platform;
        // VerifyPassword for this window: true when the saver may close.
        std::function<bool(QWidget* window)> verifyPassword;
        // Settings, clock and generator of the engines the window starts.
        quv::LogoSaverEnvironment environment;
        // True once the program has been told to end (a signal); ends the wait for the parent.
        std::function<bool()> terminating;
    };

    // How long the window waits for an engine's worker to end before its canvas goes.
    static constexpr int kEngineWaitMs = 10'000;

    TLogoSaveForm(const quv::SaverCommandLine& command, Services services);
    // Runs FormDestroy, then waits for the engines before the canvas goes away.
    ~TLogoSaveForm() override;

    int LastMouseX = -1;
    int LastMouseY = -1;
    // Never freed here: the engine frees itself after Terminate.
    TLogoSaver* Saver = nullptr;
    bool InputCloses = true;

    const quv::TSaverMode SaverMode;
    const std::uint64_t ParentWindow;

    // Handlers.
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void FormDestroy();
    void FormKeyDown();
    void FormMouseDown();
    void FormMouseMove(int x, int y);

    // The close operation: the close query, and when it allows, FormClose and the end of the
    // program. True when the window closes.
    bool CloseWindow();

    // XScreenSaver's window changed its size: the picture starts again at the new size.
    void ParentResized(QSize size);
    // The foreign parent went away, which closes the window like a destroy message.
    void ParentDestroyed();

    // FormCreate found no parent to draw into; the program ends without showing the window.
    bool terminateRequested() const { return m_terminateRequested; }
    bool isClosed() const { return m_closed; }
    quv::SaverCanvas& canvas() const { return *m_canvas; }
    // Engines this window has started, over its whole life.
    int enginesStarted() const { return m_enginesStarted; }

signals:
    // The window has closed: the program ends.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool xscreensaver() const { return m_host == quv::SaverHost::XScreenSaver; }
    void placeInParent();
    void waitForParent();
    void makeCanvas(QSize size);
    void startEngine();
    void stopEngine();

    Services m_services;
    quv::SaverHost m_host;
    bool m_rootWindow;
    std::unique_ptr<quv::SaverCanvas> m_canvas;
    std::uint64_t m_drawInto = 0;
    bool m_terminateRequested = false;
    bool m_closed = false;
    int m_enginesStarted = 0;
};
