// The saver window: its placement for the mode, the engine on its canvas, input that ends the
// saver behind the password, and the close in the order the close query allows.
#include "saver/saver_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <cstdlib>

using namespace quv;

namespace {

// XScreenSaver's own default size for a hack in a window of its own.
constexpr QSize kOwnWindowSize(600, 480);
// Serves both as the longest event-processing slice and as the sleep between visibility checks, so
// each poll of the parent takes up to about 40 ms.
constexpr int kParentPollMs = 20;

} // namespace

// The placeholder geometry lasts only when FormCreate keeps it. The canvas is made afterwards so
// it matches the final size, and resizeEvent skips while m_canvas is still null.
TLogoSaveForm::TLogoSaveForm(const SaverCommandLine& command, Services services)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), SaverMode(command.SaverMode),
      ParentWindow(command.ParentWindow), m_services(std::move(services)), m_host(command.host),
      m_rootWindow(command.rootWindow)
{
    setObjectName(QStringLiteral("LogoSaveForm"));
    setWindowTitle(QStringLiteral("LogoSaveForm"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setGeometry(10, 606, 112, 101);
    FormCreate();
    makeCanvas(size());
}

// FormDestroy first gives back the cursor, capture and screen-saver state that run mode took. Then
// the engine is stopped before the canvas goes.
TLogoSaveForm::~TLogoSaveForm()
{
    FormDestroy();
    stopEngine();
}

void TLogoSaveForm::FormCreate()
{
    LastMouseX = -1;
    LastMouseY = -1;
    InputCloses = true;

    // The run-mode settings are undone in FormDestroy, and only there.
    if (SaverMode == smRun) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            setGeometry(screen->geometry());
        setWindowState(Qt::WindowFullScreen);
        m_services.platform.setScreenSaverRunning(true);
        m_services.platform.captureInput(this);
        m_services.platform.ShowCursor(false);
        return;
    }
    if (xscreensaver()) {
        // XScreenSaver takes the input and locks the screen itself.
        InputCloses = false;
        if (ParentWindow == 0 && !m_rootWindow) {
            setWindowFlags(Qt::Window);
            setWindowTitle(tr("Quv Logo Saver"));
            resize(kOwnWindowSize);
            return;
        }
    }
    m_drawInto = m_rootWindow ? m_services.platform.rootWindow() : ParentWindow;
    // With no target, such as a Windows mode with no window id, the form only flags termination.
    if (m_drawInto == 0 || !m_services.platform.canEmbed() ||
        !m_services.platform.windowExists(m_drawInto)) {
        m_terminateRequested = true;
        return;
    }
    placeInParent();
    waitForParent();
}

void TLogoSaveForm::placeInParent()
{
    SaverPlatform& platform = m_services.platform;
    setGeometry(platform.outerRect(m_drawInto));
    // The preview is a disabled child: no input reaches it.
    setEnabled(false);
    if (m_rootWindow) {
        // Over the whole root, where no window manager moves it.
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        // The geometry is applied again after the flags change, which recreates the window.
        setGeometry(platform.outerRect(m_drawInto));
    } else if (!platform.embed(this, m_drawInto)) {
        m_terminateRequested = true;
        return;
    }
    // Resizes are followed only under XScreenSaver, but the target's destruction always closes the
    // form.
    platform.watchWindow(
        m_drawInto,
        [this](QSize size) {
            if (xscreensaver())
                ParentResized(size);
        },
        [this] { ParentDestroyed(); });
}

void TLogoSaveForm::waitForParent()
{
    SaverPlatform& platform = m_services.platform;
    // Blocks with a poll loop until the target is visible. It gives up with termination if the
    // target vanishes or the terminating callback answers true.
    while (!m_terminateRequested && !platform.isWindowVisible(m_drawInto)) {
        if (!platform.windowExists(m_drawInto) ||
            (m_services.terminating && m_services.terminating())) {
            m_terminateRequested = true;
            return;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, kParentPollMs);
        QThread::msleep(kParentPollMs);
    }
}

void TLogoSaveForm::makeCanvas(QSize size)
{
    // Kept at least 1x1, so a zero-sized widget still has an image to draw on.
    m_canvas = std::make_unique<SaverCanvas>(size.expandedTo(QSize(1, 1)));
    m_canvas->setVisible(isVisible());
    connect(m_canvas.get(), &SaverCanvas::changed, this,
            [this](const QRect& rect) { update(rect); });
}

void TLogoSaveForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_canvas->setVisible(true);
    FormShow();
}

void TLogoSaveForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_canvas->setVisible(false);
}

void TLogoSaveForm::FormShow()
{
    if (!Saver)
        startEngine();
}

void TLogoSaveForm::startEngine()
{
    // The engine covers the whole canvas, which is why a resize needs a new one. m_enginesStarted
    // counts only successful starts.
    Saver = TLogoSaver::Create(*m_canvas, m_canvas->image().rect(), m_services.environment);
    if (Saver)
        ++m_enginesStarted;
}

void TLogoSaveForm::stopEngine()
{
    if (Saver) {
        Saver->Terminate();
        Saver = nullptr;
    }
    // The window is detached, then the engines are waited for up to kEngineWaitMs, before the
    // caller replaces or frees the canvas.
    m_canvas->detachWindow();
    m_canvas->waitForEngines(kEngineWaitMs);
}

void TLogoSaveForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize to the same size keeps the running engine.
    if (!m_canvas || m_canvas->image().size() == size())
        return;
    // The engine draws over a fixed area: a new size needs a new canvas and a new engine.
    const bool running = Saver != nullptr;
    stopEngine();
    makeCanvas(size());
    if (running || isVisible())
        startEngine();
    update();
}

void TLogoSaveForm::ParentResized(QSize size)
{
    // The form sits at the parent's origin, so only the size is taken from it.
    if (size.isValid() && size != this->size())
        setGeometry(QRect(QPoint(0, 0), size));
}

void TLogoSaveForm::ParentDestroyed()
{
    // The destroy message runs the close operation; the window goes whatever it answers.
    CloseWindow();
    // CloseWindow may be refused, yet Closed is still emitted, and only once.
    if (!m_closed) {
        m_closed = true;
        emit Closed();
    }
}

void TLogoSaveForm::keyPressEvent(QKeyEvent*)
{
    FormKeyDown();
}

void TLogoSaveForm::FormKeyDown()
{
    if (InputCloses)
        CloseWindow();
}

void TLogoSaveForm::mousePressEvent(QMouseEvent*)
{
    FormMouseDown();
}

void TLogoSaveForm::FormMouseDown()
{
    if (InputCloses)
        CloseWindow();
}

void TLogoSaveForm::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    FormMouseMove(position.x(), position.y());
}

void TLogoSaveForm::FormMouseMove(int x, int y)
{
    if (LastMouseX == -1 && LastMouseY == -1) {
        LastMouseX = x;
        LastMouseY = y;
        return;
    }
    // Both axes must move more than 4 pixels. From (100,100), a move to (106,102) is ignored,
    // while (106,106) closes and becomes the new origin.
    if (std::abs(x - LastMouseX) > 4 && std::abs(y - LastMouseY) > 4) {
        LastMouseX = x;
        LastMouseY = y;
        if (InputCloses)
            CloseWindow();
    }
}

bool TLogoSaveForm::FormCloseQuery()
{
    // Only run mode with input enabled asks for the password. Clearing InputCloses keeps input
    // during the prompt from calling CloseWindow again.
    if (SaverMode != smRun || !InputCloses)
        return true;
    InputCloses = false;
    m_services.platform.ShowCursor(true);
    // With no verifier set, the close is always allowed.
    const bool verified = !m_services.verifyPassword || m_services.verifyPassword(this);
    if (!verified) {
        // Resetting the origin makes the next move only record the position, so it does not close
        // at once.
        LastMouseX = -1;
        LastMouseY = -1;
        m_services.platform.ShowCursor(false);
        InputCloses = true;
    }
    return verified;
}

void TLogoSaveForm::FormClose()
{
    if (Saver) {
        Saver->Terminate();
        Saver = nullptr;
    }
}

bool TLogoSaveForm::CloseWindow()
{
    // Once closed, every later call succeeds without asking again.
    if (m_closed)
        return true;
    if (!FormCloseQuery())
        return false;
    FormClose();
    m_closed = true;
    // m_closed is already true, so the closeEvent this causes accepts without a second query.
    close();
    emit Closed();
    return true;
}

void TLogoSaveForm::closeEvent(QCloseEvent* event)
{
    // A close message from outside runs the close operation, then the normal handling of the
    // message runs it once more: a refused password is asked a second time at once.
    if (!m_closed && !CloseWindow())
        CloseWindow();
    // The window closes only if one of the attempts went through.
    event->setAccepted(m_closed);
}

void TLogoSaveForm::FormDestroy()
{
    // Only run mode took platform state to give back.
    if (SaverMode != smRun)
        return;
    m_services.platform.setScreenSaverRunning(false);
    m_services.platform.releaseCapture();
    m_services.platform.ShowCursor(true);
}

void TLogoSaveForm::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Only the damaged rectangle is copied, at the same coordinates in the canvas image and the
    // widget.
    painter.drawImage(event->rect(), m_canvas->image(), event->rect());
}
