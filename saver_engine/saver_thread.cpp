// The saver's pacing thread and the logo bouncing engine.
#include "saver_engine/saver_thread.h"

#include "platform/file_io.h"
#include "saver_engine/logo_tools.h"
#include "saver_engine/saver_settings.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <exception>
#include <random>

namespace quv {

namespace {

std::uint32_t systemTickCount()
{
    using namespace std::chrono;
    return std::uint32_t(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::function<int(int)> clockSeededRandom()
{
    auto generator = std::make_shared<std::mt19937>(
        std::uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
    return [generator](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*generator); };
}

// The saver is silent about a file it cannot read: it passes over it.
bool readLogoFile(const QString& path, Bytes& data)
{
    QString error;
    return readWholeFile(path, data, error);
}

// An accumulator that is never reset must not overflow.
void addSaturated(int& value, int amount)
{
    value = value > INT_MAX - amount ? INT_MAX : value + amount;
}

} // namespace

int stepInterval(int movementDelay, int animationDelay)
{
    const int small = std::min(movementDelay, animationDelay);
    const int large = std::max(movementDelay, animationDelay);
    if (small < 1)
        return 1;
    if (large % small < 2)
        return small;
    for (int d = small - 1; d > 1; --d) {
        if (small % d <= 2 && large % d <= 2)
            return d;
    }
    return 1;
}

QSize logoExtent(QSize area, int logoSize)
{
    const double divisor = logoSizeDivisor(logoSize);
    // The default rounding mode takes halves to the even neighbour.
    const auto rounded = [](double value) { return int(std::nearbyint(value)); };
    // A logo is a 4:3 picture: on a wide area its height decides, on a narrow one its width.
    if (std::int64_t(area.height()) * 4 <= std::int64_t(area.width()) * 3) {
        const double height = area.height() / divisor;
        return QSize(rounded(height * 4.0 / 3.0), rounded(height));
    }
    const double width = area.width() / divisor;
    return QSize(rounded(width), rounded(width * 3.0 / 4.0));
}

QString logoHostPath(const DriveMap& drives, const QString& path)
{
    const bool hasDrive =
        path.size() >= 2 && path[1] == u':' &&
        ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'));
    if (!hasDrive)
        return path;
    const HostPath host = drives.toHostPath(path);
    return host.ok() ? host.path : QString();
}

} // namespace quv

using namespace quv;

TSaver::TSaver(SaverCanvas& canvas, const QRect& rect)
    : ClearRect(rect), Canvas(&canvas), Left(rect.x()), Top(rect.y()), Width(rect.width()),
      Height(rect.height()), m_control(std::make_shared<WorkerControl>())
{}

TSaver::~TSaver() = default;

void TSaver::Terminate()
{
    m_control->terminate();
}

void TSaver::Start(std::unique_ptr<TSaver> engine)
{
    TSaver& started = *engine;
    if (started.Canvas->stepsOnUiThread()) {
        // The worker's schedule, kept by a timer of the UI thread that runs the steps itself.
        auto schedule =
            std::make_shared<StepSchedule>(StepSchedule::Clock::now(), started.PaintPeriod);
        auto owned = std::make_shared<std::unique_ptr<TSaver>>(std::move(engine));
        started.Canvas->startTimed(
            started.m_control,
            [owned, schedule] {
                TSaver& saver = **owned;
                const int count = schedule->take(StepSchedule::Clock::now(),
                                                 std::chrono::milliseconds(saver.Interval.load()));
                if (saver.Canvas->hasWindow())
                    saver.DrawSteps(count);
                return schedule->nextWake();
            },
            [owned] {
                if (*owned) {
                    (*owned)->Finish();
                    owned->reset();
                }
            });
        return;
    }
    started.Canvas->startWorker(started.m_control, [engine = std::move(engine)]() mutable {
        engine->Execute();
        // Freed before the worker counts as ended, so that waiting for it waits for this too.
        engine.reset();
    });
}

void TSaver::Execute()
{
    StepSchedule schedule(StepSchedule::Clock::now(), PaintPeriod);
    while (!m_control->isTerminated()) {
        const int count =
            schedule.take(StepSchedule::Clock::now(), std::chrono::milliseconds(Interval.load()));
        // Asked again when the call runs: the window may have gone while the call waited.
        if (Canvas->hasWindow()) {
            m_control->postCall(Canvas, [this, count] {
                if (Canvas->hasWindow())
                    DrawSteps(count);
            });
        }
        m_control->sleepUntil(schedule.nextWake());
        // One call at a time: the steps have mostly run while the worker slept.
        m_control->waitForCall();
    }
    Finish();
}

void TSaver::DrawSteps(int count)
{
    for (int i = 0; i < count; ++i)
        DrawStep();
}

void TSaver::ResetClearRect()
{
    ClearRect = QRect();
}

TLogoSaver* TLogoSaver::Create(SaverCanvas& canvas, const QRect& rect,
                               LogoSaverEnvironment environment)
{
    std::unique_ptr<TLogoSaver> saver(new TLogoSaver(canvas, rect, std::move(environment)));
    if (!saver->FirstLogoLoaded())
        return nullptr;
    TLogoSaver* started = saver.get();
    Start(std::move(saver));
    return started;
}

TLogoSaver::TLogoSaver(SaverCanvas& canvas, const QRect& rect, LogoSaverEnvironment environment)
    : TSaver(canvas, rect), m_settings(environment.settings), m_drives(m_settings),
      m_tickCount(environment.tickCount ? std::move(environment.tickCount) : systemTickCount),
      m_random(std::move(environment.random))
{
    Interval = 5;
    const EngineSettings settings =
        applyOverrides(readEngineSettings(m_settings), environment.overrides);
    m_logoFiles = environment.overrides.logos;
    MovementDelay = settings.movementDelay;
    AnimationDelay = settings.animationDelay;
    ChangeTime = settings.changeTime;
    RandomOrder = settings.randomOrder;

    const QSize logo = logoExtent(QSize(Width, Height), settings.logoSize);
    LogoHeight = logo.height();
    LogoWidth = logo.width();

    if (!m_random)
        m_random = clockSeededRandom();
    // A rate below 20 Hz is taken for a screen that does not know its own.
    const double refreshRate = environment.refreshRate >= 20 ? environment.refreshRate : 60.0;
    PaintPeriod = std::chrono::microseconds(std::llround(1e6 / refreshRate));

    if (settings.logoSize == 6) {
        MovementDelay = AnimationDelay;
        Interval = AnimationDelay;
        // As high or as wide as the area: it stays in the middle.
        X = (Width - LogoWidth) / 2;
        Y = (Height - LogoHeight) / 2;
    } else {
        X = random(Width - LogoWidth);
        Y = random(Height - LogoHeight);
        Interval = stepInterval(MovementDelay, AnimationDelay);
    }

    try {
        m_firstLogoLoaded = NextLogo();
    } catch (const std::exception&) {
        m_firstLogoLoaded = false;
    }
}

void TLogoSaver::DrawStep()
{
    DrawSteps(1);
}

void TLogoSaver::DrawSteps(int count)
{
    if (!Canvas->isVisible())
        return;
    // The saver is silently robust: whatever fails in a step ends only that step.
    for (int i = 0; i < count; ++i) {
        try {
            runStep();
        } catch (const std::exception&) {
        }
        ResetClearRect();
    }
    try {
        present();
    } catch (const std::exception&) {
    }
}

void TLogoSaver::runStep()
{
    if (changeDue()) {
        // What was drawn of the old logo is shown before it goes.
        present();
        if (!NextLogo())
            return;
    }

    if (ClearRect.y() + ClearRect.height() > 0) {
        if (Canvas->hasWindow())
            m_cleared |= ClearRect;
        ResetClearRect();
        if (Canvas->hasWindow())
            drawLogo(dmRedraw);
        return;
    }

    DrawMode pending = dmPlain;
    addSaturated(MoveElapsed, Interval);
    addSaturated(AnimElapsed, Interval);
    // A logo as wide or as high as the area has no room to move.
    if (MoveElapsed >= MovementDelay && LogoWidth < Width && LogoHeight < Height) {
        X += DX;
        if (X >= Width - LogoWidth || X <= 0)
            DX = -DX;
        Y += DY;
        if (Y >= Height - LogoHeight || Y <= 0)
            DY = -DY;
        MoveElapsed = 0;
        pending = dmRedraw;
    }
    if (AnimElapsed >= AnimationDelay) {
        AnimElapsed = 0;
        pending = dmAdvance;
    }
    if (pending != dmPlain && Canvas->isVisible())
        drawLogo(pending);
}

bool TLogoSaver::changeDue() const
{
    // Unsigned difference: right across the wrap of the tick counter.
    return ChangeTime != 0 && m_tickCount() - LastChange > std::uint32_t(ChangeTime);
}

// A logo that cannot be drawn is left out.
void TLogoSaver::drawLogo(DrawMode mode)
{
    if (const std::optional<int> shift = NextLogoShift(LogoData, mode, AnimCounter)) {
        m_drawDue = true;
        m_drawRect = logoRect();
        m_drawShift = *shift;
    }
}

void TLogoSaver::present()
{
    QRect changed = m_cleared;
    m_cleared = QRect();
    if (m_drawDue) {
        m_drawDue = false;
        // Inside the logo's frame of two black pixels, which the black all around stands for.
        const QRect inside = m_drawRect.adjusted(2, 2, -2, -2);
        if (renderFrame(inside.isValid() ? inside.size() : QSize()))
            changed |= Canvas->placeFrame(inside.topLeft());
    }
    if (!changed.isEmpty())
        Canvas->notifyChanged(changed);
}

bool TLogoSaver::renderFrame(QSize size)
{
    if (Canvas->frame().size() == size && (size.isEmpty() || m_shownShift == m_drawShift))
        return true;
    QImage& frame = Canvas->beginFrameUpdate(size);
    m_shownShift = -1;
    if (frame.isNull())
        return true;
    if (!m_frames.renderSameStream(LogoData, m_drawShift, frame))
        return false;
    m_shownShift = m_drawShift;
    return true;
}

QRect TLogoSaver::logoRect() const
{
    return QRect(X, Y, LogoWidth, LogoHeight);
}

int TLogoSaver::random(int n)
{
    return n > 0 ? m_random(n) : 0;
}

bool TLogoSaver::NextLogo()
{
    m_shownShift = -1;
    // The frames are rendered without comparing the stream: they start afresh with each load.
    m_frames.clear();
    LogoData.clear();
    AnimCounter = 0;
    bool read = false;
    // The fallback is tried whatever became of the list.
    try {
        read = loadFromList();
    } catch (const std::exception&) {
        read = false;
    }
    if (!IsValidBitmap(LogoData)) {
        const QString fallback = logoHostPath(m_drives, QStringLiteral("C:\\LOGO.SYS"));
        if (!fallback.isEmpty() && QFileInfo::exists(fallback)) {
            ChangeTime = 0;
            if (!readLogoFile(fallback, LogoData))
                read = false;
        }
    }
    return read;
}

bool TLogoSaver::loadFromList()
{
    // The listed paths, read one by one from the settings; nullopt where one cannot be read.
    std::function<std::optional<QString>(int)> pathAt;
    QStringList names;
    std::optional<SettingsKey> key;
    if (!m_logoFiles.isEmpty()) {
        names = expandLogoList(m_logoFiles);
        pathAt = [&names](int index) { return std::optional<QString>(names[index]); };
    } else {
        key = m_settings.openKey(saverLogosKey(), false);
        if (!key)
            return true;
        names = key->valueNames();
        pathAt = [&key, &names](int index) { return key->readString(names[index]); };
    }
    const int count = int(names.size());
    if (count < 2)
        ChangeTime = 0;
    else
        LastChange = m_tickCount();
    if (count < 1)
        return true;

    const int previous = LogoIndex;
    if (RandomOrder && count >= 2) {
        do
            LogoIndex = random(count);
        while (LogoIndex == previous);
    } else {
        ++LogoIndex;
    }
    if (LogoIndex > count - 1)
        LogoIndex = 0;

    // An entry that cannot be shown is passed over at once, in list order from the one chosen;
    // in random order the previous logo comes last, so that it repeats only when alone.
    QList<int> order;
    for (int i = 0; i < count; ++i) {
        const int index = (LogoIndex + i) % count;
        if (!(RandomOrder && index == previous))
            order << index;
    }
    if (order.size() < count)
        order << previous;
    bool readFailed = false;
    for (const int index : order) {
        if (loadEntry(pathAt(index), readFailed)) {
            LogoIndex = index;
            return true;
        }
    }
    return !readFailed;
}

bool TLogoSaver::loadEntry(const std::optional<QString>& path, bool& readFailed)
{
    LogoData.clear();
    if (!path) {
        readFailed = true;
        return false;
    }
    const QString file = logoHostPath(m_drives, *path);
    if (file.isEmpty() || !QFileInfo::exists(file))
        return false;
    if (!readLogoFile(file, LogoData)) {
        readFailed = true;
        return false;
    }
    if (IsValidBitmap(LogoData))
        return true;
    LogoData.clear();
    return false;
}

void TLogoSaver::Finish()
{
    LogoData = Bytes();
    m_frames.clear();
    TSaver::Finish();
}
