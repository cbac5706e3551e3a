// The saver's engine. Saver paces drawing steps by a timer of the UI thread; LogoSaver bounces
// a logo about the canvas with its colours cycling and changes logos on time.
#pragma once

#include "core/byte_io.h"
#include "core/palette_cycling.h"
#include "platform/drive_map.h"
#include "platform/settings_store.h"
#include "saver_engine/logo_frame_cache.h"
#include "saver_engine/saver_canvas.h"
#include "saver_engine/saver_settings.h"
#include "saver_engine/step_schedule.h"

#include <QRect>
#include <QSize>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace quv {

// What the engine takes from its surroundings; tests give their own clock and generator.
struct LogoSaverEnvironment
{
    SettingsStore settings = SettingsStore();
    // Milliseconds on a monotonic clock, wrapping at 2^32. Empty: the system's.
    std::function<std::uint32_t()> tickCount;
    // A uniform integer from 0 to n - 1, for n > 0. Empty: a generator seeded from the clock.
    std::function<int(int n)> random;
    // Values of the command line that replace the stored ones.
    SettingsOverrides overrides;
    // Refreshes per second of the window's screen; 0 when unknown, taken as 60.
    double refreshRate = 0;
    // How long one paint may spend passing over listed files that cannot be shown; the search
    // for a usable one goes on at the next paint, so that input is answered meanwhile.
    std::chrono::microseconds searchBudget{5'000};
    // How the user chooses logos, which ends the line shown when there is nothing to show;
    // empty: with the options dialog.
    QString chooseLogos{};
    // Told that line each time it changes.
    std::function<void(const QString& line)> nothingToShow{};
};

// The sleep between two steps: it divides both delays with a remainder of at most 2 ms.
int stepInterval(int movementDelay, int animationDelay);

// The logo's size in an area, for a logo size of 0 to 6: a 4:3 picture whose height is the
// area's divided by logoSizeDivisor(size), or, in an area narrower than 4:3, whose width is.
QSize logoExtent(QSize area, int logoSize);

// The host path of a listed logo: one with a drive letter goes through the drive map (empty
// when the drive is not mapped); any other is already a host path.
QString logoHostPath(const DriveMap& drives, const QString& path);

} // namespace quv

// An engine over a rectangle of a canvas, stepped by a timer of the UI thread. start() hands it to
// the canvas, which owns it from then on and frees it once terminated: whoever started it keeps
// a pointer only to call terminate(), and drops it there.
class Saver
{
public:
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;
    virtual ~Saver();

    // Ends the engine at the canvas's next wake-up; drop the pointer.
    void terminate();

protected:
    Saver(quv::SaverCanvas& canvas, const QRect& rect);

    // Hands the engine to its canvas, whose timer runs the steps due every m_interval milliseconds,
    // those due by one refresh of the screen together, until terminated; then finish().
    static void start(std::unique_ptr<Saver> engine);

    // One drawing step.
    virtual void drawStep() {}
    // Steps that came due together: by default drawStep() for each.
    virtual void drawSteps(int count);
    // Clean-up after the last step.
    virtual void finish() {}

    void resetClearRect();

    // Filled black by the next step while y() + height() > 0; emptied by every step.
    QRect m_clearRect;
    quv::SaverCanvas* m_canvas;
    int m_left;
    int m_top;
    int m_width;
    int m_height;
    // Milliseconds between two steps.
    int m_interval = 1;
    // The least time between two runs of steps, a refresh of the screen; set before start().
    std::chrono::microseconds m_paintPeriod{16'667};

private:
    // Shared with the canvas, which ends the engine once it is set.
    std::shared_ptr<bool> m_terminated;
};

// The logo bouncing engine.
class LogoSaver : public Saver
{
public:
    // Builds the engine over rect of the canvas (canvas coordinates), reads the settings and
    // the list once, starts looking for the first logo and hands the engine to the canvas
    // (start()).
    static LogoSaver* create(quv::SaverCanvas& canvas, const QRect& rect,
                             quv::LogoSaverEnvironment environment = {});

protected:
    LogoSaver(quv::SaverCanvas& canvas, const QRect& rect, quv::LogoSaverEnvironment environment);

    // One step and its drawing.
    void drawStep() override;
    // The steps one after the other, and one drawing of where they left the logo.
    void drawSteps(int count) override;
    void finish() override;
    // Starts replacing the logo with the next usable one of the list (entries that cannot be
    // read or are no logo are passed over), or with C:\LOGO.SYS when the list gives none. The
    // current logo stays until then. The search runs within the paint's budget and goes on at
    // the next paints; when it ends with nothing to show, a line says why.
    void nextLogo();
    // Whether a search for the next logo goes on.
    bool isSearching() const { return m_search.active; }
    // The line shown for want of a logo; empty while a logo is shown or looked for.
    const QString& nothingToShow() const { return m_nothingToShow; }

    int m_dx = 1;
    int m_dy = 1;
    int m_x = 0;
    int m_y = 0;
    bool m_randomOrder = false;
    int m_logoIndex = -1;
    std::int32_t m_animCounter = 0;
    int m_movementDelay = 5;
    int m_animationDelay = 25;
    // Milliseconds; 0 stops the changes.
    int m_changeTime = 30'000;
    int m_moveElapsed = 0;
    int m_animElapsed = 0;
    std::uint32_t m_lastChange = 0;
    int m_logoHeight = 0;
    int m_logoWidth = 0;
    quv::Bytes m_logoData;

private:
    using SearchClock = std::chrono::steady_clock;

    // A change of logo under way: the entries of the list still to try, from `start` on.
    struct LogoSearch
    {
        bool active = false;
        int start = 0;
        int step = 0;
        int previous = -1;
        // In random order the previous logo comes last, so that it repeats only when alone.
        bool previousLast = false;
    };

    void runStep();
    bool changeDue() const;
    void readList(const quv::SettingsStore& settings);
    // Tries entries until one loads, the list is done or the paint's budget is spent.
    void continueSearch();
    int nextCandidate();
    // Ends the search: with C:\LOGO.SYS when the list gave nothing, then the line for want of
    // a logo, or none.
    void endSearch(bool found);
    // Loads the logo of a listed path into m_candidate; false when it cannot be read or is no
    // logo.
    bool loadEntry(const std::optional<QString>& path);
    QString missingLogoReason(const QString& fallback) const;
    void showNothingToShow(const QString& reason);
    // Says on stderr, after the program's name, what failed (`doing`, a translatable text whose
    // %1 takes the reason); once for each line.
    void reportFailure(const char* doing, const std::exception& error);
    // Updates the frame counter for a draw in `mode` and notes the draw for present().
    void drawLogo(quv::DrawMode mode);
    // Puts what the steps drew onto the canvas and tells the window.
    void present();
    bool renderFrame(QSize size);
    QRect logoRect() const;
    int random(int n);

    // The command line's list of files and folders; empty: the stored list.
    QStringList m_logoFiles;
    // The list as read at the start: its files, nullopt for an entry that is not a string.
    QList<std::optional<QString>> m_list;
    // Whether the settings have a list at all, even an empty one (the command line's counts).
    bool m_hasList = false;
    quv::DriveMap m_drives;
    std::function<std::uint32_t()> m_tickCount;
    std::function<int(int)> m_random;
    quv::LogoFrameCache m_frames;
    LogoSearch m_search;
    std::chrono::microseconds m_searchBudget;
    SearchClock::time_point m_searchUntil;
    quv::Bytes m_candidate;
    QString m_chooseLogos;
    std::function<void(const QString&)> m_nothingToShowTold;
    QString m_nothingToShow;
    QStringList m_failuresSaid;
    // What the steps since the last present() drew: an area filled black, and the logo's place
    // with the shift of its colours.
    QRect m_cleared;
    bool m_drawDue = false;
    QRect m_drawRect;
    int m_drawShift = 0;
    // The shift of the logo's colours in the canvas's frame; -1 when it shows another logo.
    int m_shownShift = -1;
};
