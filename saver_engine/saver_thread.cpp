// The saver's step pacing and the logo bouncing engine.
#include "saver_engine/saver_thread.h"

#include "platform/file_io.h"
#include "saver_engine/logo_tools.h"
#include "saver_engine/saver_message.h"
#include "saver_engine/saver_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <exception>
#include <new>
#include <random>

namespace quv {

namespace {

// Paces a logo animation in steps and moves a logo bitmap about an area, or shows a line of text
// when there is no logo to show. Saver::start hands the engine to the canvas's timer: each
// callback asks a StepSchedule how many steps are due, draws them, and returns the next wake, and
// the finish callback releases the engine. LogoSaver reads one settings snapshot in its
// constructor. Each drawSteps call then resumes any pending logo search, runs the due steps and
// presents once. A search walks the list from a chosen index under a time budget, so a long run of
// unreadable entries is spread over several calls.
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
    // The generator is shared, so its state carries across calls; the result lies in 0 to n - 1,
    // and n must be at least 1, which random() ensures.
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
    // With value at INT_MAX - 3 and amount 5 the result is INT_MAX; amount is the step interval,
    // which is at least 1.
    value = value > INT_MAX - amount ? INT_MAX : value + amount;
}

} // namespace

int stepInterval(int movementDelay, int animationDelay)
{
    // Picks one tick that serves both delays, with a remainder of up to 2 allowed. (5, 25) gives
    // 5. For (7, 25), 25 % 7 = 4, so d counts down and 6 fits, since 7 % 6 = 1 and 25 % 6 = 1. For
    // (10, 33), 9 fails on 33 % 9 = 6 and 8 fits.
    const int small = std::min(movementDelay, animationDelay);
    const int large = std::max(movementDelay, animationDelay);
    if (small < 1)
        return 1;
    // A remainder below 2 means the larger delay is a multiple of the smaller, or one more.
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
    // Only a path that starts with a drive letter goes through the drive map; an unmapped drive
    // gives an empty path, which callers treat as no file.
    if (!hasDrive)
        return path;
    const HostPath host = drives.toHostPath(path);
    return host.ok() ? host.path : QString();
}

} // namespace quv

using namespace quv;

Saver::Saver(SaverCanvas& canvas, const QRect& rect)
    : m_clearRect(rect), m_canvas(&canvas), m_left(rect.x()), m_top(rect.y()),
      m_width(rect.width()), m_height(rect.height()), m_terminated(std::make_shared<bool>(false))
{}

Saver::~Saver() = default;

void Saver::terminate()
{
    *m_terminated = true;
}

void Saver::start(std::unique_ptr<Saver> engine)
{
    Saver& started = *engine;
    // The schedule reads m_paintPeriod here, so a derived constructor must set it before start is
    // called, as LogoSaver::create ensures.
    auto schedule =
        std::make_shared<StepSchedule>(StepSchedule::Clock::now(), started.m_paintPeriod);
    // Ownership moves into a shared pointer held by both callbacks; the engine lives until the
    // finish callback resets it.
    auto owned = std::make_shared<std::unique_ptr<Saver>>(std::move(engine));
    started.m_canvas->startTimed(
        started.m_terminated,
        [owned, schedule] {
            Saver& saver = **owned;
            // The interval is read again at each wake, and the count says how many steps are due
            // since the last one.
            const int count = schedule->take(StepSchedule::Clock::now(),
                                             std::chrono::milliseconds(saver.m_interval));
            saver.drawSteps(count);
            return schedule->nextWake();
        },
        [owned] {
            // The null check makes a second finish call do nothing.
            if (*owned) {
                (*owned)->finish();
                owned->reset();
            }
        });
}

void Saver::drawSteps(int count)
{
    for (int i = 0; i < count; ++i)
        drawStep();
}

void Saver::resetClearRect()
{
    // An empty rectangle means nothing is left to clear.
    m_clearRect = QRect();
}

LogoSaver* LogoSaver::create(SaverCanvas& canvas, const QRect& rect,
                             LogoSaverEnvironment environment)
{
    std::unique_ptr<LogoSaver> saver(new LogoSaver(canvas, rect, std::move(environment)));
    // The pointer stays valid only until the canvas's finish callback releases the engine.
    LogoSaver* started = saver.get();
    start(std::move(saver));
    return started;
}

LogoSaver::LogoSaver(SaverCanvas& canvas, const QRect& rect, LogoSaverEnvironment environment)
    : Saver(canvas, rect), m_drives(SettingsStore()),
      m_tickCount(environment.tickCount ? std::move(environment.tickCount) : systemTickCount),
      m_random(std::move(environment.random)), m_searchBudget(environment.searchBudget),
      m_chooseLogos(std::move(environment.chooseLogos)),
      m_nothingToShowTold(std::move(environment.nothingToShow))
{
    m_interval = 5;
    // The settings file is read once, however long the list: what the engine keeps of it is the
    // list and the drive map.
    const SettingsStore settings =
        environment.settings.snapshot({saverSettingsKey(), saverLogosKey(), DriveMap::drivesKey()});
    m_drives = DriveMap(settings.snapshot({DriveMap::drivesKey()}));
    const EngineSettings engine =
        applyOverrides(readEngineSettings(settings), environment.overrides);
    m_logoFiles = environment.overrides.logos;
    readList(settings);
    m_movementDelay = engine.movementDelay;
    m_animationDelay = engine.animationDelay;
    m_changeTime = engine.changeTime;
    m_randomOrder = engine.randomOrder;

    const QSize logo = logoExtent(QSize(m_width, m_height), engine.logoSize);
    m_logoHeight = logo.height();
    m_logoWidth = logo.width();

    if (!m_random)
        m_random = clockSeededRandom();
    // A rate below 20 Hz is taken for a screen that does not know its own.
    const double refreshRate = environment.refreshRate >= 20 ? environment.refreshRate : 60.0;
    m_paintPeriod = std::chrono::microseconds(std::llround(1e6 / refreshRate));

    // Size 6 makes the divisor 1, so the logo fills the height or the width. Both delays become
    // the animation delay, and the logo is centred: on 1920x1080 it is 1440x1080 at x 240, y 0.
    if (engine.logoSize == 6) {
        m_movementDelay = m_animationDelay;
        m_interval = m_animationDelay;
        // As high or as wide as the area: it stays in the middle.
        m_x = (m_width - m_logoWidth) / 2;
        m_y = (m_height - m_logoHeight) / 2;
    } else {
        // random() returns 0 when the logo leaves no room.
        m_x = random(m_width - m_logoWidth);
        m_y = random(m_height - m_logoHeight);
        m_interval = stepInterval(m_movementDelay, m_animationDelay);
    }

    // A search that runs out of budget stays active and resumes in drawSteps.
    m_searchUntil = SearchClock::now() + m_searchBudget;
    try {
        nextLogo();
    } catch (const std::exception& error) {
        reportFailure(QT_TRANSLATE_NOOP("LogoSaver", "looking for a logo failed: %1"), error);
    }
}

void LogoSaver::readList(const SettingsStore& settings)
{
    // A list given on the command line replaces the stored one, with folders expanded to their
    // files.
    if (!m_logoFiles.isEmpty()) {
        m_hasList = true;
        for (const QString& file : expandLogoList(m_logoFiles))
            m_list << file;
        return;
    }
    const auto key = settings.openKey(saverLogosKey(), false);
    // A stored key counts as a list even when empty. A value that is not a string stays in as an
    // empty entry, which loadEntry rejects.
    m_hasList = key.has_value();
    if (!key)
        return;
    for (const QString& name : key->valueNames())
        m_list << key->readString(name);
}

void LogoSaver::drawStep()
{
    drawSteps(1);
}

void LogoSaver::drawSteps(int count)
{
    // While the canvas is hidden nothing advances, the search included.
    if (!m_canvas->isVisible())
        return;
    m_searchUntil = SearchClock::now() + m_searchBudget;
    // Whatever fails in a step ends only that step: the saver goes on with the next.
    if (m_search.active) {
        try {
            continueSearch();
        } catch (const std::exception& error) {
            reportFailure(QT_TRANSLATE_NOOP("LogoSaver", "looking for a logo failed: %1"), error);
        }
    }
    for (int i = 0; i < count; ++i) {
        try {
            runStep();
        } catch (const std::exception& error) {
            reportFailure(QT_TRANSLATE_NOOP("LogoSaver", "a step of the animation failed: %1"),
                          error);
        }
        // Reset even when the step threw, so a clear rectangle is handled at most once.
        resetClearRect();
    }
    try {
        present();
    } catch (const std::exception& error) {
        reportFailure(QT_TRANSLATE_NOOP("LogoSaver", "showing the picture failed: %1"), error);
    }
}

void LogoSaver::reportFailure(const char* doing, const std::exception& error)
{
    // Memory exhaustion gets a translated reason; other errors give their own text, decoded as
    // local 8-bit.
    const QString reason = dynamic_cast<const std::bad_alloc*>(&error)
                               ? QCoreApplication::translate("LogoSaver", "not enough memory")
                               : QString::fromLocal8Bit(error.what());
    const QString line = QCoreApplication::translate("LogoSaver", doing).arg(reason);
    // A step runs up to 200 times a second: each failure is said once.
    if (m_failuresSaid.contains(line))
        return;
    // Every distinct failure line is kept for the life of the engine.
    m_failuresSaid << line;
    QTextStream(stderr) << QCoreApplication::applicationName() << ": " << line << "\n";
}

void LogoSaver::runStep()
{
    // A due change is handled before the clear rectangle, so the new logo is the one redrawn.
    if (changeDue()) {
        // What was drawn of the old logo is shown before it goes.
        present();
        nextLogo();
    }

    // A null rectangle gives 0 and is passed over. A pending clear merges into the area to
    // present, redraws the logo where it stands, and skips movement for this step.
    if (m_clearRect.y() + m_clearRect.height() > 0) {
        m_cleared |= m_clearRect;
        resetClearRect();
        drawLogo(dmRedraw);
        return;
    }

    DrawMode pending = dmPlain;
    // With interval 5, movement delay 5 and animation delay 25, the logo moves each step and
    // animates every fifth.
    addSaturated(m_moveElapsed, m_interval);
    addSaturated(m_animElapsed, m_interval);
    // A logo as wide or as high as the area has no room to move.
    if (m_moveElapsed >= m_movementDelay && m_logoWidth < m_width && m_logoHeight < m_height) {
        m_x += m_dx;
        // The direction flips on reaching or passing an edge; the position is not pulled back, so
        // it can pass the edge by one step.
        if (m_x >= m_width - m_logoWidth || m_x <= 0)
            m_dx = -m_dx;
        m_y += m_dy;
        if (m_y >= m_height - m_logoHeight || m_y <= 0)
            m_dy = -m_dy;
        m_moveElapsed = 0;
        pending = dmRedraw;
    }
    if (m_animElapsed >= m_animationDelay) {
        m_animElapsed = 0;
        // When both fall due, the one draw is an advance, at the new position.
        pending = dmAdvance;
    }
    // Nothing is drawn on a step with neither a move nor an advance.
    if (pending != dmPlain && m_canvas->isVisible())
        drawLogo(pending);
}

bool LogoSaver::changeDue() const
{
    // Unsigned difference: right across the wrap of the tick counter.
    return !m_search.active && m_changeTime != 0 &&
           m_tickCount() - m_lastChange > std::uint32_t(m_changeTime);
}

// A logo that cannot be drawn is left out.
void LogoSaver::drawLogo(DrawMode mode)
{
    // When no shift comes back, the draw already pending is left as it was.
    if (const std::optional<int> shift = NextLogoShift(m_logoData, mode, m_animCounter)) {
        m_drawDue = true;
        m_drawRect = logoRect();
        m_drawShift = *shift;
    }
}

void LogoSaver::present()
{
    // The cleared area and the placed frame go out in one change notice.
    QRect changed = m_cleared;
    m_cleared = QRect();
    if (m_drawDue) {
        m_drawDue = false;
        // Inside the logo's frame of two black pixels, which the black all around stands for.
        const QRect inside = m_drawRect.adjusted(2, 2, -2, -2);
        if (renderFrame(inside.isValid() ? inside.size() : QSize()))
            changed |= m_canvas->placeFrame(inside.topLeft());
    }
    if (!changed.isEmpty())
        m_canvas->notifyChanged(changed);
}

bool LogoSaver::renderFrame(QSize size)
{
    // Nothing is rendered again when the size is unchanged and the same shift is already shown; an
    // empty size needs no render.
    if (m_canvas->frame().size() == size && (size.isEmpty() || m_shownShift == m_drawShift))
        return true;
    QImage& frame = m_canvas->beginFrameUpdate(size);
    // -1 marks no shift shown, so a null frame or a failed render is tried again at the next
    // present.
    m_shownShift = -1;
    if (frame.isNull())
        return true;
    // On failure the frame is not placed.
    if (!m_frames.renderSameStream(m_logoData, m_drawShift, frame))
        return false;
    m_shownShift = m_drawShift;
    return true;
}

QRect LogoSaver::logoRect() const
{
    return QRect(m_x, m_y, m_logoWidth, m_logoHeight);
}

int LogoSaver::random(int n)
{
    return n > 0 ? m_random(n) : 0;
}

void LogoSaver::nextLogo()
{
    const int count = int(m_list.size());
    // Each new search starts from a fresh state.
    m_search = LogoSearch();
    if (m_hasList) {
        // A list of fewer than two entries turns changing off; otherwise the change clock
        // restarts.
        if (count < 2)
            m_changeTime = 0;
        else
            m_lastChange = m_tickCount();
    }
    if (count < 1) {
        endSearch(false);
        return;
    }
    const int previous = m_logoIndex;
    if (m_randomOrder && count >= 2) {
        // Picks again until the index differs from the previous one, which ends because count is
        // at least 2.
        do
            m_logoIndex = random(count);
        while (m_logoIndex == previous);
    } else {
        ++m_logoIndex;
    }
    // The wrap back to the start: with 3 entries, index 2 moves to 3 and then to 0.
    if (m_logoIndex > count - 1)
        m_logoIndex = 0;
    m_search.active = true;
    m_search.start = m_logoIndex;
    m_search.previous = previous;
    // In random order the logo shown before is tried last, so another one is preferred.
    m_search.previousLast = m_randomOrder && previous >= 0 && previous < count;
    continueSearch();
}

int LogoSaver::nextCandidate()
{
    const int count = int(m_list.size());
    // An entry that cannot be shown is passed over at once, in list order from the one chosen.
    while (m_search.step < count) {
        // From start 2 of 4, the entries tried are 2, 3, 0, 1.
        const int index = (m_search.start + m_search.step++) % count;
        if (!(m_search.previousLast && index == m_search.previous))
            return index;
    }
    if (m_search.previousLast) {
        m_search.previousLast = false;
        return m_search.previous;
    }
    return -1;
}

void LogoSaver::continueSearch()
{
    // Each entry costs a look at one file: the list is in memory.
    for (;;) {
        const int index = nextCandidate();
        if (index < 0) {
            endSearch(false);
            return;
        }
        if (loadEntry(m_list[index])) {
            m_logoIndex = index;
            endSearch(true);
            return;
        }
        // The deadline is checked only after a failed load, so every call tries at least one
        // entry.
        if (SearchClock::now() >= m_searchUntil)
            return;
    }
}

void LogoSaver::endSearch(bool found)
{
    m_search.active = false;
    m_shownShift = -1;
    // The frames are rendered without comparing the stream: they start afresh with each load.
    m_frames.clear();
    m_animCounter = 0;
    if (found) {
        std::swap(m_logoData, m_candidate);
    } else {
        m_logoData.clear();
        // With no logo found, C:\LOGO.SYS through the drive map is the fallback, and finding it
        // turns changing off.
        const QString fallback = logoHostPath(m_drives, QStringLiteral("C:\\LOGO.SYS"));
        if (!fallback.isEmpty() && QFileInfo::exists(fallback)) {
            m_changeTime = 0;
            readLogoFile(fallback, m_logoData);
        }
        // The return skips clearing m_nothingToShow, so showNothingToShow does not redraw the same
        // line on the next failed search.
        if (!IsValidBitmap(m_logoData)) {
            showNothingToShow(missingLogoReason(fallback));
            return;
        }
    }
    m_candidate = Bytes();
    // Cleared so that a later failure shows its line again.
    m_nothingToShow.clear();
}

bool LogoSaver::loadEntry(const std::optional<QString>& path)
{
    // Emptied first, so a rejected entry leaves no stale bytes.
    m_candidate.clear();
    if (!path)
        return false;
    const QString file = logoHostPath(m_drives, *path);
    if (file.isEmpty() || !QFileInfo::exists(file) || !readLogoFile(file, m_candidate))
        return false;
    return IsValidBitmap(m_candidate);
}

QString LogoSaver::missingLogoReason(const QString& fallback) const
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("LogoSaver", text); };
    // The reason looks first at --logo, then at the stored list, then at the fallback.
    if (m_logoFiles.size() == 1) {
        const QFileInfo given(m_logoFiles.first());
        const QString name = QDir::toNativeSeparators(given.filePath());
        if (!given.exists())
            return tr("%1 does not exist").arg(name);
        return (given.isDir() ? tr("%1 holds no logo") : tr("%1 is not a logo")).arg(name);
    }
    if (!m_logoFiles.isEmpty())
        return tr("None of the files given with --logo is a logo");
    // An empty entry is a stored value that was not a string.
    if (m_list.size() == 1 && !m_list.first())
        return tr("The only logo in the list is not stored as a file name in the settings");
    if (m_list.size() == 1)
        return tr("The listed logo %1 cannot be shown").arg(*m_list.first());
    if (m_list.size() > 1)
        return tr("None of the %1 listed logos can be shown").arg(m_list.size());
    if (fallback.isEmpty())
        return tr("No logos are listed, and drive C: is not mapped");
    if (!QFileInfo::exists(fallback))
        return tr("No logos are listed, and there is no C:\\LOGO.SYS");
    return tr("No logos are listed, and C:\\LOGO.SYS is not a logo");
}

void LogoSaver::showNothingToShow(const QString& reason)
{
    const QString line =
        reason + QStringLiteral("; ") +
        (m_chooseLogos.isEmpty()
             ? QCoreApplication::translate("LogoSaver", "choose logos with \"QuvLogoSaver /c\"")
             : m_chooseLogos);
    // The same line is not drawn twice in a row.
    if (line == m_nothingToShow)
        return;
    m_nothingToShow = line;
    m_drawDue = false;
    m_shownShift = -1;
    const QImage text = messageLine(line, QSize(m_width, m_height));
    // The frame takes the size of the text, which is drawn at its origin.
    QImage& frame = m_canvas->beginFrameUpdate(text.size());
    if (!frame.isNull()) {
        QPainter painter(&frame);
        painter.drawImage(0, 0, text);
    }
    // Centred in the area and offset by its origin: text 400x26 in a 1920x1080 area at 0,0 lands
    // at 760, 527.
    const QPoint place(m_left + (m_width - text.width()) / 2,
                       m_top + (m_height - text.height()) / 2);
    m_canvas->notifyChanged(m_canvas->placeFrame(place));
    if (m_nothingToShowTold)
        m_nothingToShowTold(line);
}

void LogoSaver::finish()
{
    // The logo bytes and frames are released before the base class finishes.
    m_logoData = Bytes();
    m_candidate = Bytes();
    m_frames.clear();
    Saver::finish();
}
