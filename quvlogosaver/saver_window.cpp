// The saver window: its placement for the mode, the engine on its canvas, input that ends the
// saver behind the password, and the close in the order the close query allows.
#include "quvlogosaver/saver_window.h"

#include <QBackingStore>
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
constexpr int kParentPollMs = 20;

QString windowName(std::uint64_t id)
{
    return QStringLiteral("0x%1").arg(id, 0, 16);
}

} // namespace

QString quv::previewAreaProblem(SaverPlatform& platform, std::uint64_t id)
{
    if (id == 0)
        return SaverWindow::tr("a preview needs the id of the preview area's window, as in "
                               "\"/p 0x2a00007\"");
    if (!platform.canEmbed())
        return SaverWindow::tr("a preview draws into another program's window, which needs X11 "
                               "(or XWayland)");
    if (!platform.windowExists(id))
        return SaverWindow::tr("window %1 does not exist").arg(windowName(id));
    if (!platform.hasParentWindow(id))
        return SaverWindow::tr("window %1 is a top-level window; a preview needs the preview "
                               "area's window")
            .arg(windowName(id));
    return {};
}

SaverWindow::SaverWindow(const SaverCommandLine& command, Services services)
    : m_mode(command.mode), m_parentWindow(command.parentWindow), m_services(std::move(services)),
      m_host(command.host), m_rootWindow(command.rootWindow)
{
    setObjectName(QStringLiteral("LogoSaveForm"));
    setTitle(QStringLiteral("LogoSaveForm"));
    setFlags(Qt::Window | Qt::FramelessWindowHint);
    setSurfaceType(QSurface::RasterSurface);
    setGeometry(10, 606, 112, 101);
    if (!m_rootWindow && !m_services.platform.paintsOwnWindows())
        m_backingStore = std::make_unique<QBackingStore>(this);
    setUpForMode();
    makeCanvas(size());
}

SaverWindow::~SaverWindow()
{
    restoreScreen();
    stopEngine();
    // The root window gets its background back, and the desktop is asked to draw again.
    if (m_rootWindow && m_drawInto != 0)
        m_services.platform.clearWindow(m_drawInto);
}

void SaverWindow::setUpForMode()
{
    m_lastMouseX = -1;
    m_lastMouseY = -1;
    m_inputCloses = true;

    if (m_mode == SaverMode::Run) {
        setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setTitle(tr("Quv Logo Saver"));
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            setGeometry(screen->geometry());
        setWindowStates(Qt::WindowFullScreen);
        m_services.platform.skipTaskbar(this);
        m_services.platform.setScreenSaverRunning(true);
        m_services.platform.captureInput(this);
        m_services.platform.showCursor(false);
        return;
    }
    if (xscreensaver()) {
        // XScreenSaver takes the input and locks the screen itself.
        m_inputCloses = false;
        if (ownWindow()) {
            setFlags(Qt::Window);
            setTitle(tr("Quv Logo Saver"));
            resize(kOwnWindowSize);
            // In the middle of the screen: the window's first place would leave it partly off.
            if (const QScreen* screen = QGuiApplication::primaryScreen())
                setPosition(screen->availableGeometry().center() -
                            QRect(QPoint(0, 0), size()).center());
            return;
        }
    }
    SaverPlatform& platform = m_services.platform;
    m_drawInto = m_rootWindow ? platform.rootWindow() : m_parentWindow;
    if (m_rootWindow && m_drawInto == 0) {
        requestTerminate(tr("-root draws onto the root window of X11, and there is no X11 "
                            "display"));
        return;
    }
    if (!platform.canEmbed()) {
        requestTerminate(
            tr("drawing into window %1 needs X11 (or XWayland)").arg(windowName(m_drawInto)));
        return;
    }
    if (!platform.windowExists(m_drawInto)) {
        requestTerminate(tr("window %1 does not exist").arg(windowName(m_drawInto)));
        return;
    }
    placeInParent();
    if (!m_rootWindow)
        waitForParent();
}

void SaverWindow::requestTerminate(const QString& reason)
{
    m_terminateRequested = true;
    m_terminateReason = reason;
}

void SaverWindow::placeInParent()
{
    SaverPlatform& platform = m_services.platform;
    setGeometry(platform.innerRect(m_drawInto));
    // The preview is a disabled child: no input reaches it, and clicks go to its parent.
    m_acceptsInput = false;
    setFlag(Qt::WindowTransparentForInput);
    if (!m_rootWindow && !platform.embed(this, m_drawInto)) {
        requestTerminate(tr("cannot draw into window %1").arg(windowName(m_drawInto)));
        return;
    }
    platform.watchWindow(
        m_drawInto,
        [this](QSize size) {
            if (m_rootWindow)
                startOnRoot(size);
            else if (xscreensaver())
                onParentResized(size);
        },
        [this] { onParentDestroyed(); });
}

void SaverWindow::waitForParent()
{
    SaverPlatform& platform = m_services.platform;
    while (!m_terminateRequested && !platform.isWindowVisible(m_drawInto)) {
        if (m_services.terminating && m_services.terminating()) {
            requestTerminate({});
            return;
        }
        if (!platform.windowExists(m_drawInto)) {
            requestTerminate(
                tr("window %1 went away before it was shown").arg(windowName(m_drawInto)));
            return;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, kParentPollMs);
        QThread::msleep(kParentPollMs);
    }
}

void SaverWindow::makeCanvas(QSize size)
{
    m_canvas = std::make_unique<SaverCanvas>(size.expandedTo(QSize(1, 1)));
    m_canvas->setVisible(isVisible());
    if (!m_backingStore)
        m_canvas->setFrameAllocator(m_services.platform.frameAllocator());
    connect(m_canvas.get(), &SaverCanvas::changed, this, &SaverWindow::paintChanged);
    connect(m_canvas.get(), &SaverCanvas::frameUpdating, this,
            [this] { m_services.platform.finishPainting(); });
}

void SaverWindow::paintChanged(const QRect& rect)
{
    if (m_rootWindow) {
        paintRoot(rect);
    } else if (m_backingStore) {
        m_unpainted += rect;
        requestUpdate();
    } else if (isExposed() && !m_services.platform.paintWindow(winId(), *m_canvas, rect)) {
        // A visual that takes no 32-bit pixels: Qt converts them.
        m_backingStore = std::make_unique<QBackingStore>(this);
        paintChanged(m_canvas->rect());
    }
}

void SaverWindow::flushBackingStore()
{
    if (!m_backingStore || !isExposed() || m_unpainted.isEmpty())
        return;
    if (m_backingStore->size() != size())
        m_backingStore->resize(size());
    const QRegion region = m_unpainted & QRect(QPoint(0, 0), size());
    m_unpainted = QRegion();
    m_backingStore->beginPaint(region);
    {
        QPainter painter(m_backingStore->paintDevice());
        for (const QRect& rect : region)
            m_canvas->paint(painter, rect);
    }
    m_backingStore->endPaint();
    m_backingStore->flush(region);
}

bool SaverWindow::event(QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest)
        flushBackingStore();
    return QWindow::event(event);
}

void SaverWindow::exposeEvent(QExposeEvent*)
{
    if (isExposed())
        paintChanged(m_canvas->rect());
    flushBackingStore();
}

void SaverWindow::showSaver()
{
    if (m_rootWindow)
        startOnRoot(m_services.platform.innerRect(m_drawInto).size());
    else
        show();
}

void SaverWindow::startOnRoot(QSize size)
{
    if (m_closed || (m_engine && size == m_canvas->size()))
        return;
    stopEngine();
    makeCanvas(size);
    m_canvas->setVisible(true);
    startEngine();
}

void SaverWindow::paintRoot(const QRect& rect)
{
    if (m_rootFailed || m_services.platform.paintWindow(m_drawInto, *m_canvas, rect))
        return;
    // A visual that takes no 32-bit image: nothing can be shown, so the saver ends.
    m_rootFailed = true;
    requestTerminate(tr("the root window's visual takes no 24-bit colour picture"));
    QMetaObject::invokeMethod(this, &SaverWindow::onParentDestroyed, Qt::QueuedConnection);
}

void SaverWindow::showEvent(QShowEvent* event)
{
    QWindow::showEvent(event);
    m_canvas->setVisible(true);
    startIfStopped();
}

void SaverWindow::hideEvent(QHideEvent* event)
{
    QWindow::hideEvent(event);
    m_canvas->setVisible(false);
}

void SaverWindow::startIfStopped()
{
    if (!m_engine)
        startEngine();
}

void SaverWindow::startEngine()
{
    LogoSaverEnvironment environment = m_services.environment;
    if (const QScreen* shownOn = screen())
        environment.refreshRate = shownOn->refreshRate();
    m_engine = LogoSaver::create(*m_canvas, m_canvas->rect(), std::move(environment));
}

void SaverWindow::stopEngine()
{
    if (m_engine) {
        m_engine->terminate();
        m_engine = nullptr;
    }
    m_canvas->endEngines();
}

void SaverWindow::resizeEvent(QResizeEvent* event)
{
    QWindow::resizeEvent(event);
    resizeCanvas(size());
}

void SaverWindow::resizeCanvas(QSize size)
{
    if (!m_canvas || m_canvas->size() == size.expandedTo(QSize(1, 1)))
        return;
    // The engine draws over a fixed area: a new size needs a new canvas and a new engine.
    const bool running = m_engine != nullptr;
    stopEngine();
    makeCanvas(size);
    if (running || isVisible())
        startEngine();
    paintChanged(m_canvas->rect());
}

void SaverWindow::onParentResized(QSize size)
{
    if (!size.isValid() || size == this->size())
        return;
    setGeometry(QRect(QPoint(0, 0), size));
    // The window system tells of the new size later; the picture follows the parent now.
    resizeCanvas(size);
}

void SaverWindow::onParentDestroyed()
{
    // The destroy message runs the close operation; the window goes whatever it answers.
    closeSaver();
    if (!m_closed) {
        m_closed = true;
        emit closed();
    }
}

void SaverWindow::keyPressEvent(QKeyEvent* event)
{
    if (!m_acceptsInput)
        return;
    // As XScreenSaver's hacks do in a window of their own.
    if (ownWindow() && (event->key() == Qt::Key_Q || event->key() == Qt::Key_Escape)) {
        closeSaver();
        return;
    }
    // The key that wakes the prompt, and those typed until it has the keyboard, begin the
    // password.
    if (m_mode == SaverMode::Run && (m_inputCloses || m_checkingPassword))
        m_typedKeys.add(event->text());
    onKeyPressed();
}

void SaverWindow::onKeyPressed()
{
    if (m_inputCloses)
        closeSaver();
}

void SaverWindow::mousePressEvent(QMouseEvent*)
{
    if (m_acceptsInput)
        onMousePressed();
}

void SaverWindow::onMousePressed()
{
    if (m_inputCloses)
        closeSaver();
}

void SaverWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_acceptsInput)
        return;
    const QPoint position = event->position().toPoint();
    onMouseMoved(position.x(), position.y());
}

void SaverWindow::onMouseMoved(int x, int y)
{
    if (m_lastMouseX == -1 && m_lastMouseY == -1) {
        m_lastMouseX = x;
        m_lastMouseY = y;
        return;
    }
    if (std::abs(x - m_lastMouseX) > 4 && std::abs(y - m_lastMouseY) > 4) {
        m_lastMouseX = x;
        m_lastMouseY = y;
        if (m_inputCloses)
            closeSaver();
    }
}

bool SaverWindow::mayClose()
{
    if (m_mode != SaverMode::Run || !m_inputCloses)
        return true;
    m_inputCloses = false;
    m_services.platform.showCursor(true);
    // The prompt may be another program's window, which gets no input while the saver holds it;
    // until it takes the keyboard, the keys come here and follow the wake key.
    m_services.platform.handOverInput(this);
    m_checkingPassword = true;
    const bool verified =
        !m_services.verifyPassword || m_services.verifyPassword(this, m_typedKeys);
    m_checkingPassword = false;
    m_typedKeys.clear();
    if (!verified) {
        m_lastMouseX = -1;
        m_lastMouseY = -1;
        m_services.platform.showCursor(false);
        m_services.platform.captureInput(this);
        m_inputCloses = true;
    }
    return verified;
}

void SaverWindow::terminateEngine()
{
    if (m_engine) {
        m_engine->terminate();
        m_engine = nullptr;
    }
}

bool SaverWindow::closeSaver()
{
    if (m_closed)
        return true;
    if (!mayClose())
        return false;
    terminateEngine();
    m_closed = true;
    close();
    emit closed();
    return true;
}

void SaverWindow::closeEvent(QCloseEvent* event)
{
    // A close message from outside runs the close operation, then the normal handling of the
    // message runs it once more: a refused password is asked a second time at once.
    if (!m_closed && !closeSaver())
        closeSaver();
    event->setAccepted(m_closed);
}

void SaverWindow::restoreScreen()
{
    if (m_mode != SaverMode::Run)
        return;
    m_services.platform.setScreenSaverRunning(false);
    m_services.platform.releaseCapture();
    m_services.platform.showCursor(true);
}
