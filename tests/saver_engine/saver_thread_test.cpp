// The logo bouncing engine: settings, geometry, the interval search, moves and bounces, the
// first step, logo changes in list and random order with their fallback, and the timer that
// steps it.
#include "saver_engine/logo_tools.h"
#include "saver_engine/saver_thread.h"
#include "tests/saver_engine/saver_fixture.h"

#include <QSignalSpy>
#include <QTemporaryFile>
#include <QThread>
#include <QtTest>
#include <cstdio>
#include <deque>
#include <memory>
#include <new>
#include <stdexcept>
#include <unistd.h>

using namespace quv;
using test::entryColor;
using test::logoBytes;
using test::pixelAt;
using test::SaverRegistry;
using test::uniformLogo;

namespace {

// An engine that is not started: the test runs its steps.
class ProbeSaver : public LogoSaver
{
public:
    // The constructor already reads the settings, takes its position from the random function and
    // loads the first logo, as `defaults` shows; only stepping is left to the test.
    ProbeSaver(SaverCanvas& canvas, const QRect& rect, LogoSaverEnvironment environment)
        : LogoSaver(canvas, rect, std::move(environment))
    {}
    ~ProbeSaver() override = default;

    // Copies the loaded logo stream; empty while nothing is loaded.
    QByteArray logoData() const { return test::toQByteArray(m_logoData); }

    using LogoSaver::drawStep;
    using LogoSaver::drawSteps;
    using LogoSaver::isSearching;
    using LogoSaver::m_animationDelay;
    using LogoSaver::m_animCounter;
    using LogoSaver::m_animElapsed;
    using LogoSaver::m_changeTime;
    using LogoSaver::m_dx;
    using LogoSaver::m_dy;
    using LogoSaver::m_lastChange;
    using LogoSaver::m_logoHeight;
    using LogoSaver::m_logoIndex;
    using LogoSaver::m_logoWidth;
    using LogoSaver::m_moveElapsed;
    using LogoSaver::m_movementDelay;
    using LogoSaver::m_randomOrder;
    using LogoSaver::m_x;
    using LogoSaver::m_y;
    using LogoSaver::nothingToShow;
    using Saver::m_clearRect;
    using Saver::m_height;
    using Saver::m_interval;
    using Saver::m_width;
};

// What a started engine did, kept outside it because the canvas frees it.
struct StepLog
{
    // Sum of the counts passed to drawSteps, so a run of several steps adds all of them.
    int steps = 0;
    bool stepOffUiThread = false;
    // -1 until finish runs, then the step count at that moment, so a later step would show as
    // steps above it.
    int stepsAtFinish = -1;
    bool finishOffUiThread = false;
    // Set by the destructor; it lives in StepLog because the engine itself is freed by the canvas.
    bool freed = false;
};

class CountingSaver : public ProbeSaver
{
public:
    CountingSaver(SaverCanvas& canvas, const QRect& rect, LogoSaverEnvironment environment,
                  StepLog& log)
        : ProbeSaver(canvas, rect, std::move(environment)), m_log(log)
    {}
    ~CountingSaver() override { m_log.freed = true; }

    // Hands the engine to the canvas, as LogoSaver::create does.
    static CountingSaver* Started(SaverCanvas& canvas, const QRect& rect,
                                  LogoSaverEnvironment environment, StepLog& log)
    {
        // start takes ownership, so the raw pointer returned stays valid only until the canvas
        // frees the engine.
        auto saver = std::make_unique<CountingSaver>(canvas, rect, std::move(environment), log);
        CountingSaver* started = saver.get();
        start(std::move(saver));
        return started;
    }

protected:
    // Records the thread and count before the real steps run, so a step that throws is counted
    // too.
    void drawSteps(int count) override
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            m_log.stepOffUiThread = true;
        m_log.steps += count;
        ProbeSaver::drawSteps(count);
    }
    void finish() override
    {
        // Snapshots the count, so the test can prove no step ran after the clean-up.
        m_log.stepsAtFinish = m_log.steps;
        m_log.finishOffUiThread =
            QThread::currentThread() != QCoreApplication::instance()->thread();
        ProbeSaver::finish();
    }

private:
    StepLog& m_log;
};

// A settings file, a canvas, a clock the test sets and a generator it scripts.
class Rig
{
public:
    // The canvas is made visible because steps on a hidden window change nothing, as
    // hiddenWindowStepChangesNothing checks.
    explicit Rig(QSize area = QSize(800, 600)) : canvas(area) { canvas.setVisible(true); }

    LogoSaverEnvironment environment()
    {
        // The clock returns `now`, which the test sets; the generator logs each bound it is asked
        // for in `requests` and returns the next scripted value, or 0 once the script is empty.
        // The lambdas capture this, so the Rig must outlive each engine made from it.
        LogoSaverEnvironment environment{registry.store(), [this] { return now; },
                                         [this](int n) {
                                             requests.push_back(n);
                                             if (script.empty())
                                                 return 0;
                                             const int value = script.front();
                                             script.pop_front();
                                             return value;
                                         },
                                         overrides};
        environment.searchBudget = searchBudget;
        // Each line the engine gives when it has no logo is kept, so a test can count how often it
        // was given.
        environment.nothingToShow = [this](const QString& line) { told << line; };
        return environment;
    }

    std::unique_ptr<ProbeSaver> engine()
    {
        // Each engine covers the canvas's whole rectangle.
        return std::make_unique<ProbeSaver>(canvas, canvas.rect(), environment());
    }

    // Lists logo files under drive C:, named 0.sys, 1.sys, ...
    QStringList listLogos(const QList<QByteArray>& logos)
    {
        QStringList paths;
        for (qsizetype i = 0; i < logos.size(); ++i)
            paths << registry.writeFile(QStringLiteral("%1.sys").arg(i), logos[i]);
        // The stored list holds host paths, so these entries need no drive mapping.
        registry.setLogos(paths);
        return paths;
    }

    SaverRegistry registry;
    SaverCanvas canvas;
    // Starts at 1000; listOrderWraps checks that the constructor records it as the time of the
    // last change.
    std::uint32_t now = 1000;
    // Consumed in request order: the x and y positions first, then any picks of random order.
    std::deque<int> script;
    QList<int> requests;
    SettingsOverrides overrides;
    // Unlimited unless a test sets it: a search ends within the step that starts it.
    std::chrono::microseconds searchBudget = std::chrono::hours(1);
    // The lines the engine gave for want of a logo.
    QStringList told;
};

// Three logos told apart by their cycling start.
QList<QByteArray> threeLogos()
{
    // Their animStart bytes 10, 20 and 30 let loadedLogo tell which one is loaded.
    return {logoBytes(10), logoBytes(20), logoBytes(30)};
}

// The middle of the picture's column x in a 539-pixel-wide logo (535 inside its frame).
int pictureColumn(int x)
{
    // For x = 0, (0.5 × 535) / 320 = 0.84 gives column 0; for x = 246, 246.5 × 535 / 320 = 412.1
    // gives 412; for x = 319 it gives 534, the last inside 535.
    return int((x + 0.5) * 535 / 320);
}

// What this process writes to stderr while it lives.
class CapturedStderr
{
public:
    CapturedStderr()
    {
        // The temporary file must open before its handle can replace descriptor 2.
        QVERIFY(m_file.open());
        // Output still buffered for the old stderr is flushed first, so it does not land in the
        // capture.
        std::fflush(stderr);
        // The original descriptor is kept in m_saved for the destructor to put back.
        m_saved = dup(STDERR_FILENO);
        QVERIFY(m_saved >= 0 && dup2(m_file.handle(), STDERR_FILENO) >= 0);
    }
    ~CapturedStderr()
    {
        // Flushes what was written during capture into the file before descriptor 2 is restored.
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    // Copying is deleted because a copy would restore and close the same saved descriptor a second
    // time.
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    QString text()
    {
        // Flushes pending output into the file, then reads the file from its start, so each call
        // returns everything captured so far.
        std::fflush(stderr);
        m_file.seek(0);
        return QString::fromLocal8Bit(m_file.readAll());
    }

private:
    QTemporaryFile m_file;
    int m_saved = -1;
};

int loadedLogo(const ProbeSaver& saver)
{
    const QByteArray data = saver.logoData();
    // -1 when nothing is loaded or the data is too short to hold the animStart byte.
    return data.size() > kAnimStartOffset ? std::uint8_t(data[kAnimStartOffset]) : -1;
}

} // namespace

class SaverThreadTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaults();
    void interval_data();
    void interval();
    void logoSize_data();
    void logoSize();
    void bounce_data();
    void bounce();
    void bouncesTouchBothEdges();
    void firstStepClearsAndDrawsTheStoredColours();
    void stepsMoveEveryStepAndAnimateEveryFifth();
    void stepsRunTogetherDrawWhatSingleStepsDraw_data();
    void stepsRunTogetherDrawWhatSingleStepsDraw();
    void schedule_data();
    void schedule();
    void scheduleAfterAStall();
    void hiddenWindowStepChangesNothing();
    void listOrderWraps();
    void changeTiming_data();
    void changeTiming();
    void nextLogoShowsItsOwnColours();
    void randomOrderDrawsAgainUntilAnotherLogo();
    void randomOrderNeverRepeats_data();
    void randomOrderNeverRepeats();
    void listOfOneIsNeverReplaced();
    void fallback_data();
    void fallback();
    void listedFileDeletedWhileRunning();
    void unusableEntriesArePassedOverInRandomOrder();
    void commandLineOverridesTheSettings();
    void withNothingToLoadEveryDueStepTriesAgain();
    void unreadableOnlyEntryLeavesALine();
    void nothingToShowSaysWhatIsMissing_data();
    void nothingToShowSaysWhatIsMissing();
    void lineFitsANarrowArea();
    void passingOverUnusableEntriesKeepsToItsBudget();
    void currentLogoGoesOnWhileTheNextIsLookedFor();
    void listIsReadOnce();
    void failureIsReportedOnceAndTheSaverGoesOn_data();
    void failureIsReportedOnceAndTheSaverGoesOn();
    void terminatedEngineEndsAtItsNextWakeUp();
    void canvasEndsTheEnginesItOutlives();
    void startedEngineDrawsWhatTheStepsDraw_data();
    void startedEngineDrawsWhatTheStepsDraw();
    void canvasCleansUpTheEnginesItOutlives();
};

void SaverThreadTest::initTestCase()
{
    // Drives not mapped by the test stay unmapped, and the settings variable points at a path that
    // does not exist.
    test::isolateFromWine();
    qputenv("QUV_REGISTRY", QByteArray("/nonexistent/quv-test/user.reg"));
}

void SaverThreadTest::defaults()
{
    Rig rig(QSize(1024, 768));
    // The bounds asked for are the room each way, 1024 − 512 and 768 − 384; the scripted 511 and
    // 383 become the position.
    rig.script = {511, 383};
    const auto saver = rig.engine();
    QVERIFY(!saver->isSearching());
    QCOMPARE(saver->m_movementDelay, 5);
    QCOMPARE(saver->m_animationDelay, 25);
    QCOMPARE(saver->m_changeTime, 30'000);
    // With 5 and 25 ms delays the step interval is 5.
    QCOMPARE(saver->m_interval, 5);
    QCOMPARE(saver->m_randomOrder, false);
    QCOMPARE(saver->m_logoWidth, 512);
    QCOMPARE(saver->m_logoHeight, 384);
    QCOMPARE(rig.requests, (QList<int>{512, 384}));
    QCOMPARE(saver->m_x, 511);
    QCOMPARE(saver->m_y, 383);
    QCOMPARE(saver->m_dx, 1);
    QCOMPARE(saver->m_dy, 1);
    // No list and no mapped C: leave no logo: the index is -1 and the data empty.
    QCOMPARE(saver->m_logoIndex, -1);
    // The clear rectangle starts as the whole area, so the first step blacks everything out.
    QCOMPARE(saver->m_clearRect, QRect(0, 0, 1024, 768));
    QVERIFY(saver->logoData().isEmpty());
}

// The rows fix exact results rather than a formula: equal delays give that delay, 5 with 25 gives
// 5, but 10 with 25 gives 8 and 13 with 29 gives 4.
void SaverThreadTest::interval_data()
{
    QTest::addColumn<int>("movement");
    QTest::addColumn<int>("animation");
    QTest::addColumn<int>("interval");
    QTest::newRow("5, 25") << 5 << 25 << 5;
    QTest::newRow("5, 20") << 5 << 20 << 5;
    QTest::newRow("7, 25") << 7 << 25 << 6;
    QTest::newRow("10, 25") << 10 << 25 << 8;
    QTest::newRow("30, 45") << 30 << 45 << 15;
    QTest::newRow("100, 45") << 100 << 45 << 11;
    QTest::newRow("13, 29") << 13 << 29 << 4;
    QTest::newRow("17, 1000") << 17 << 1000 << 8;
    QTest::newRow("1000, 1000") << 1000 << 1000 << 1000;
    QTest::newRow("1, 37") << 1 << 37 << 1;
}

void SaverThreadTest::interval()
{
    QFETCH(int, movement);
    QFETCH(int, animation);
    QFETCH(int, interval);
    QCOMPARE(stepInterval(movement, animation), interval);
    // The result must not depend on which delay comes first.
    QCOMPARE(stepInterval(animation, movement), interval);

    Rig rig;
    // The engine must reach the same interval from delays it reads from the settings.
    rig.registry.setValue(QStringLiteral("MovementDelay"), movement);
    rig.registry.setValue(QStringLiteral("AnimationDelay"), animation);
    const auto saver = rig.engine();
    QCOMPARE(saver->m_interval, interval);
    QCOMPARE(saver->m_movementDelay, movement);
    QCOMPARE(saver->m_animationDelay, animation);
}

void SaverThreadTest::logoSize_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("size");
    // The rows agree with a share of 2 / (8 − size) of the limiting side: size 4 of 800x600 gives
    // 400x300, size 0 of 154 high gives 38.5, cut to 38, with width 4/3 × 38.5 = 51.
    QTest::addColumn<QRect>("logo"); // a null position: a random one
    const QPoint random;
    QTest::newRow("height 38.5 to 38, width 4/3 of 38.5")
        << QSize(300, 154) << 0 << QRect(random, QSize(51, 38));
    QTest::newRow("narrow: width 38.5 to 38, height 3/4 of it")
        << QSize(154, 200) << 0 << QRect(random, QSize(38, 29));
    QTest::newRow("1024x768 at 5") << QSize(1024, 768) << 5 << QRect(random, QSize(683, 512));
    QTest::newRow("640x480 at 1") << QSize(640, 480) << 1 << QRect(random, QSize(183, 137));
    QTest::newRow("800x600 at 4") << QSize(800, 600) << 4 << QRect(random, QSize(400, 300));
    QTest::newRow("16:9 keeps 4:3") << QSize(1920, 1080) << 3 << QRect(random, QSize(576, 432));
    QTest::newRow("5:4 keeps 4:3") << QSize(1280, 1024) << 4 << QRect(random, QSize(640, 480));
    // A stored 9 acts as 6, the largest size, which fills the whole 1024x768 area.
    QTest::newRow("9 as 6") << QSize(1024, 768) << 9 << QRect(0, 0, 1024, 768);
    // At size 6 on 1920x1080 the logo is 1440x1080, centred at x = (1920 − 1440) / 2 = 240.
    QTest::newRow("6 on 16:9, in the middle")
        << QSize(1920, 1080) << 6 << QRect(240, 0, 1440, 1080);
    // On 1280x1024 it is 1280x960, centred at y = (1024 − 960) / 2 = 32.
    QTest::newRow("6 on 5:4, in the middle") << QSize(1280, 1024) << 6 << QRect(0, 32, 1280, 960);
}

void SaverThreadTest::logoSize()
{
    QFETCH(QSize, area);
    QFETCH(int, size);
    QFETCH(QRect, logo);

    Rig rig(area);
    rig.registry.setValue(QStringLiteral("LogoSize"), size);
    rig.registry.setValue(QStringLiteral("MovementDelay"), 7);
    rig.registry.setValue(QStringLiteral("AnimationDelay"), 40);
    const auto saver = rig.engine();
    QCOMPARE(QSize(saver->m_logoWidth, saver->m_logoHeight), logo.size());
    // At size 6 or more there is no room to move, so no position is drawn and movement takes the
    // animation's 40 ms.
    if (size >= 6) {
        // As large as the area allows: it stays in the middle and the step waits for the
        // animation.
        QVERIFY(rig.requests.isEmpty());
        QCOMPARE(saver->m_movementDelay, 40);
        QCOMPARE(saver->m_interval, 40);
        for (int i = 0; i < 4; ++i)
            saver->drawStep();
        QCOMPARE(QPoint(saver->m_x, saver->m_y), logo.topLeft());
        // Four steps of 40 ms, of which the first only clears, add 3 × 40 = 120 ms of movement
        // time without moving the logo.
        QCOMPARE(saver->m_moveElapsed, 120);
    } else {
        QCOMPARE(rig.requests,
                 (QList<int>{area.width() - logo.width(), area.height() - logo.height()}));
        // With room to move, 7 and 40 ms give a 5 ms interval.
        QCOMPARE(saver->m_interval, 5); // 7 and 40
    }
}

void SaverThreadTest::bounce_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("stepAfter");
    // The logo has 100 pixels of room each way.
    QTest::newRow("onto the far edge") << 99 << 1 << 100 << -1;
    QTest::newRow("off the far edge") << 100 << -1 << 99 << -1;
    QTest::newRow("onto the near edge") << 1 << -1 << 0 << 1;
    QTest::newRow("off the near edge") << 0 << 1 << 1 << 1;
    QTest::newRow("in between") << 50 << -1 << 49 << -1;
}

void SaverThreadTest::bounce()
{
    QFETCH(int, from);
    QFETCH(int, step);
    QFETCH(int, to);
    QFETCH(int, stepAfter);

    // Size 4 of 200x175 gives 100 pixels of room each way, which the two checks below confirm.
    Rig rig(QSize(200, 175));
    const auto saver = rig.engine();
    QCOMPARE(saver->m_width - saver->m_logoWidth, 100);
    QCOMPARE(saver->m_height - saver->m_logoHeight, 100);
    // The state is set only after the first step, since that step clears and does not move.
    saver->drawStep(); // the first step only clears
    saver->m_x = from;
    saver->m_y = from;
    saver->m_dx = step;
    saver->m_dy = step;
    saver->drawStep();
    QCOMPARE(saver->m_x, to);
    QCOMPARE(saver->m_y, to);
    QCOMPARE(saver->m_dx, stepAfter);
    QCOMPARE(saver->m_dy, stepAfter);
}

void SaverThreadTest::bouncesTouchBothEdges()
{
    Rig rig(QSize(160, 130));
    // Starting at (17, 3), 400 steps are enough for each axis to reach both 0 and its room; a
    // value past either would show as a minimum or maximum out of range.
    rig.script = {17, 3};
    const auto saver = rig.engine();
    const int roomX = saver->m_width - saver->m_logoWidth;
    const int roomY = saver->m_height - saver->m_logoHeight;
    QList<int> xs;
    QList<int> ys;
    for (int i = 0; i < 400; ++i) {
        saver->drawStep();
        xs << saver->m_x;
        ys << saver->m_y;
    }
    QCOMPARE(*std::min_element(xs.begin(), xs.end()), 0);
    QCOMPARE(*std::max_element(xs.begin(), xs.end()), roomX);
    QCOMPARE(*std::min_element(ys.begin(), ys.end()), 0);
    QCOMPARE(*std::max_element(ys.begin(), ys.end()), roomY);
}

void SaverThreadTest::firstStepClearsAndDrawsTheStoredColours()
{
    // Size 4 of 1080x808 gives a 539x404 logo: the picture's rows are drawn one to one.
    Rig rig(QSize(1080, 808));
    // animStart 246 is chosen so that entries 246 to 255 cycle while entry 245 and below keep
    // their colour.
    rig.listLogos({logoBytes(246)});
    rig.script = {10, 20};
    const auto saver = rig.engine();
    QSignalSpy changed(&rig.canvas, &SaverCanvas::changed);
    saver->drawStep();

    // The first step empties the clear rectangle, places the logo at the scripted (10, 20) and
    // starts every counter at 0.
    QCOMPARE(saver->m_clearRect, QRect());
    QCOMPARE(QPoint(saver->m_x, saver->m_y), QPoint(10, 20));
    QCOMPARE(saver->m_animCounter, 0);
    QCOMPARE(saver->m_moveElapsed, 0);
    QCOMPARE(saver->m_animElapsed, 0);
    const QImage image = test::canvasImage(rig.canvas);
    for (const QPoint p : {QPoint(0, 0), QPoint(1079, 807), QPoint(9, 300), QPoint(500, 19)})
        QCOMPARE(pixelAt(image, p.x(), p.y()), QRgb(0xFF000000));
    // The logo's own corner is black too: the picture sits inside a frame.
    QCOMPARE(pixelAt(image, 10, 20), QRgb(0xFF000000));
    // The bottom row of the picture shows entry x at column x, in its stored colour.
    for (const int entry : {0, 245, 246, 250, 255})
        QCOMPARE(pixelAt(image, 12 + pictureColumn(entry), 22 + 399), entryColor(entry));
    QVERIFY(!changed.isEmpty());
    QRect reported;
    for (const QList<QVariant>& signal : changed)
        reported |= signal.at(0).toRect();
    // The union of the repaint requests covers the whole area, because the first step cleared all
    // of it.
    QCOMPARE(reported, QRect(0, 0, 1080, 808));
}

void SaverThreadTest::stepsMoveEveryStepAndAnimateEveryFifth()
{
    Rig rig(QSize(1080, 808));
    rig.listLogos({logoBytes(246)});
    rig.script = {10, 20};
    const auto saver = rig.engine();
    saver->drawStep();
    QList<int> counters;
    QList<int> xs;
    for (int i = 0; i < 10; ++i) {
        saver->drawStep();
        counters << saver->m_animCounter;
        xs << saver->m_x;
    }
    // With a 5 ms interval and 25 ms animation, the counter goes up every fifth step, at steps 5
    // and 10.
    QCOMPARE(counters, (QList<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2}));
    QCOMPARE(xs, (QList<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    // Drawn where it moved, in the colours of counter 2: entry 246 shows entry 248.
    const QImage image = test::canvasImage(rig.canvas);
    // With counter 2, the cycling entry 246 shows the colour of entry 248.
    QCOMPARE(pixelAt(image, 20 + 2 + pictureColumn(246), 30 + 2 + 399), entryColor(248));
    // Column 21 at the logo's new x of 20 lies within its frame, which stays black.
    QCOMPARE(pixelAt(image, 20 + 1, 30 + 100), QRgb(0xFF000000));
}

void SaverThreadTest::stepsRunTogetherDrawWhatSingleStepsDraw_data()
{
    QTest::addColumn<int>("together");
    QTest::addColumn<int>("size");
    QTest::newRow("two, size 4") << 2 << 4;
    QTest::newRow("four, size 4") << 4 << 4;
    QTest::newRow("seven, size 0") << 7 << 0;
    QTest::newRow("three, size 6 (no moves)") << 3 << 6;
}

void SaverThreadTest::stepsRunTogetherDrawWhatSingleStepsDraw()
{
    QFETCH(int, together);
    QFETCH(int, size);
    // Two engines alike; one runs its steps one by one, the other in runs of `together`, across
    // bounces, frames of the animation and changes of logo.
    Rig single(QSize(300, 230));
    Rig batched(QSize(300, 230));
    // The logos add a second with noLoop set and a uniform one whose single entry lies in its
    // cycling range, so the runs cover both kinds.
    QList<QByteArray> logos{logoBytes(246), logoBytes(200, 1), uniformLogo(250, 240)};
    for (Rig* rig : {&single, &batched}) {
        rig->registry.setValue(QStringLiteral("LogoSize"), size);
        rig->listLogos(logos);
        rig->script = {140, 7};
    }
    const auto one = single.engine();
    const auto many = batched.engine();
    QRect reported;
    connect(&batched.canvas, &SaverCanvas::changed, this,
            [&reported](const QRect& rect) { reported |= rect; });
    // Position, direction, counter and logo index must match after every run.
    const auto state = [](const ProbeSaver& saver) {
        return QList<int>{saver.m_x,  saver.m_y,           saver.m_dx,
                          saver.m_dy, saver.m_animCounter, saver.m_logoIndex};
    };
    for (int run = 0; run < 60; ++run) {
        // At runs 19, 39 and 59 the clock moves 30 001 ms, past the change time, three changes in
        // all.
        if (run % 20 == 19) {
            single.now += 30'001;
            batched.now += 30'001;
        }
        const QImage before = test::canvasImage(batched.canvas);
        reported = QRect();
        for (int i = 0; i < together; ++i)
            one->drawStep();
        many->drawSteps(together);
        // drawSteps(n) must leave the same state as n calls of drawStep.
        QCOMPARE(state(*many), state(*one));
        const QImage after = test::canvasImage(batched.canvas);
        QVERIFY2(after == test::canvasImage(single.canvas),
                 qPrintable(QStringLiteral("run %1").arg(run)));
        // Whatever changed lies in what the window was told to repaint.
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                // Each pixel that differs from before must lie within the union of the rectangles
                // reported this run.
                if (after.pixel(x, y) != before.pixel(x, y) && !reported.contains(x, y))
                    QFAIL(qPrintable(QStringLiteral("run %1: (%2, %3) changed unreported")
                                         .arg(run)
                                         .arg(x)
                                         .arg(y)));
            }
        }
    }
    // Three changes through a list of three come back to the first entry.
    QCOMPARE(many->m_logoIndex, 0); // three changes: round the list once
}

void SaverThreadTest::schedule_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<double>("refreshRate");
    QTest::addColumn<int>("lateMs"); // how late each wake comes
    QTest::addColumn<int>("runs");   // in a second
    QTest::addColumn<int>("most");   // steps in one run
    // At 60 Hz a refresh is 16.667 ms, so 5 ms steps come three or four to a wake, at most 4; at
    // 144 Hz, 6.94 ms holds up to 7 one-millisecond steps.
    QTest::newRow("5 ms at 60 Hz") << 5 << 60.0 << 0 << 60 << 4;
    // Waking 3 ms late makes a cycle of 19.667 ms, so about 1000 / 19.667 ≈ 51 runs in a second.
    QTest::newRow("5 ms at 60 Hz, every wake 3 ms late") << 5 << 60.0 << 3 << 51 << 4;
    QTest::newRow("1 ms at 144 Hz") << 1 << 144.0 << 0 << 144 << 7;
    // With 25 ms steps no wake takes more than one, and there are 40 runs, one per step, not 60.
    QTest::newRow("25 ms at 60 Hz: one a run") << 25 << 60.0 << 0 << 40 << 1;
    QTest::newRow("8 ms at 30 Hz") << 8 << 30.0 << 0 << 30 << 5;
}

void SaverThreadTest::schedule()
{
    QFETCH(int, interval);
    QFETCH(double, refreshRate);
    QFETCH(int, lateMs);
    QFETCH(int, runs);
    QFETCH(int, most);
    using namespace std::chrono;
    const StepSchedule::Clock::time_point start{};
    // The refresh period in microseconds: 1e6 / 60 rounds to 16 667.
    StepSchedule schedule(start, microseconds(std::llround(1e6 / refreshRate)));
    int steps = 0;
    int runsTaken = 0;
    int mostTaken = 0;
    auto last = start;
    // Each wake after the first comes at the time the schedule asks for, plus the row's lateness.
    for (auto now = start; now < start + seconds(1);
         now = schedule.nextWake() + milliseconds(lateMs)) {
        const int count = schedule.take(now, milliseconds(interval));
        steps += count;
        mostTaken = std::max(mostTaken, count);
        ++runsTaken;
        last = now;
    }
    // Every step due by the last run has run, none twice, whenever the wakes came.
    QCOMPARE(steps, 1 + int((last - start) / milliseconds(interval)));
    // Wake counts may differ by one from the row, depending on where the second ends.
    QVERIFY2(std::abs(runsTaken - runs) <= 1, qPrintable(QString::number(runsTaken)));
    QCOMPARE(mostTaken, most);
}

void SaverThreadTest::scheduleAfterAStall()
{
    using namespace std::chrono;
    const StepSchedule::Clock::time_point start{};
    StepSchedule schedule(start, microseconds(16'667));
    // The first take returns just the step due at the start.
    QCOMPARE(schedule.take(start, milliseconds(5)), 1);
    // Ten seconds later: a run no longer than two refreshes' worth, then steps as before.
    const auto later = start + seconds(10);
    // Ten seconds are 2000 steps due, but the run is held to two refreshes' worth, 2 × 16.667 / 5
    // = 6.67, so 6.
    QCOMPARE(schedule.take(later, milliseconds(5)), 6);
    QCOMPARE(schedule.nextWake(), later + microseconds(16'667));
    // After the stall, one refresh again holds 16.667 / 5 = 3.33, so 3 steps.
    QCOMPARE(schedule.take(schedule.nextWake(), milliseconds(5)), 3);
}

void SaverThreadTest::hiddenWindowStepChangesNothing()
{
    Rig rig;
    rig.listLogos(threeLogos());
    const auto saver = rig.engine();
    saver->drawStep();
    saver->drawStep();
    rig.canvas.setVisible(false);
    // The clock passes the change time too, so a change is due while hidden.
    rig.now += 100'000; // a change is due, too
    const QImage before = test::canvasImage(rig.canvas);
    const auto state = [&] {
        return QList<int>{saver->m_x,           saver->m_y,           saver->m_dx,
                          saver->m_dy,          saver->m_moveElapsed, saver->m_animElapsed,
                          saver->m_animCounter, saver->m_logoIndex,   int(saver->m_lastChange)};
    };
    const QList<int> stateBefore = state();
    for (int i = 0; i < 7; ++i)
        saver->drawStep();
    // Hidden steps move nothing, count no time and make no change, not even the due one.
    QCOMPARE(state(), stateBefore);
    QCOMPARE(test::canvasImage(rig.canvas), before);

    rig.canvas.setVisible(true);
    saver->drawStep();
    // Shown again, the first step makes the change that was due.
    QCOMPARE(saver->m_logoIndex, 1);
}

void SaverThreadTest::listOrderWraps()
{
    Rig rig;
    rig.listLogos(threeLogos());
    const auto saver = rig.engine();
    QCOMPARE(saver->m_logoIndex, 0);
    // The constructor loads entry 0 and records the clock, 1000, as the last change.
    QCOMPARE(saver->m_lastChange, 1000u);
    QList<int> shown{loadedLogo(*saver)};
    for (int i = 0; i < 4; ++i) {
        rig.now += 30'001;
        saver->drawStep();
        shown << loadedLogo(*saver);
        QCOMPARE(saver->m_lastChange, rig.now);
        // Each change resets the animation counter.
        QCOMPARE(saver->m_animCounter, 0);
    }
    // List order: 10, 20, 30, then back to 10 and 20.
    QCOMPARE(shown, (QList<int>{10, 20, 30, 10, 20}));
}

void SaverThreadTest::changeTiming_data()
{
    QTest::addColumn<uint>("start");
    QTest::addColumn<uint>("later");
    QTest::addColumn<bool>("changes");
    // The change time is 30 000 ms: exactly 30 000 later is not yet due; 30 001 is.
    QTest::newRow("at the change time") << 1000u << 31'000u << false;
    QTest::newRow("past the change time") << 1000u << 31'001u << true;
    // From 0xFFFFF000, 4096 ms remain before the 32-bit clock wraps: 4096 + 24 904 = 29 000 ms,
    // not due; 4096 + 25 905 = 30 001, due.
    QTest::newRow("before the wrap, not yet") << 0xFFFF'F000u << 24'904u << false;
    QTest::newRow("across the wrap") << 0xFFFF'F000u << 25'905u << true;
    // From 0xFFFFFFFF to 30 000 is 30 001 ms across the wrap, so a change.
    QTest::newRow("just before the wrap") << 0xFFFF'FFFFu << 30'000u << true;
}

void SaverThreadTest::changeTiming()
{
    QFETCH(uint, start);
    QFETCH(uint, later);
    QFETCH(bool, changes);

    Rig rig;
    rig.listLogos(threeLogos());
    rig.now = start;
    const auto saver = rig.engine();
    saver->drawStep();
    rig.now = later;
    saver->drawStep();
    QCOMPARE(saver->m_logoIndex, changes ? 1 : 0);
}

void SaverThreadTest::nextLogoShowsItsOwnColours()
{
    Rig rig;
    // Streams of the same size that differ only in their pixels' colour entries.
    rig.listLogos({uniformLogo(9), uniformLogo(20)});
    const auto saver = rig.engine();
    saver->drawStep();
    QCOMPARE(pixelAt(test::canvasImage(rig.canvas), 270, 200), entryColor(9));
    rig.now += 30'001;
    saver->drawStep();
    QCOMPARE(saver->m_logoIndex, 1);
    QCOMPARE(pixelAt(test::canvasImage(rig.canvas), 270, 200), entryColor(20));
}

void SaverThreadTest::randomOrderDrawsAgainUntilAnotherLogo()
{
    Rig rig;
    rig.registry.setValue(QStringLiteral("Random"), 1);
    rig.listLogos({logoBytes(10), logoBytes(20)});
    // Positions first, then the picks: the first may be any; a repeat is drawn again.
    rig.script = {0, 0, 1, 1, 1, 0};
    const auto saver = rig.engine();
    QVERIFY(saver->m_randomOrder);
    QCOMPARE(saver->m_logoIndex, 1);
    rig.now += 30'001;
    saver->drawStep();
    QCOMPARE(saver->m_logoIndex, 0);
    QCOMPARE(loadedLogo(*saver), 10);
    // Every pick asks for a bound of 2, the list's length: the first at construction and three at
    // the change.
    QCOMPARE(rig.requests.mid(2), (QList<int>{2, 2, 2, 2}));
}

void SaverThreadTest::randomOrderNeverRepeats_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("two alternate") << 2;
    QTest::newRow("three") << 3;
    QTest::newRow("five") << 5;
}

void SaverThreadTest::randomOrderNeverRepeats()
{
    QFETCH(int, count);
    Rig rig;
    rig.registry.setValue(QStringLiteral("Random"), 1);
    QList<QByteArray> logos;
    for (int i = 0; i < count; ++i)
        logos << logoBytes(std::uint8_t(10 * (i + 1)));
    rig.listLogos(logos);
    LogoSaverEnvironment environment = rig.environment();
    // A null function leaves the engine to its own generator.
    environment.random = nullptr; // the engine's own generator
    ProbeSaver saver(rig.canvas, QRect(0, 0, 800, 600), environment);
    QList<int> picks{saver.m_logoIndex};
    for (int i = 0; i < 40; ++i) {
        rig.now += 30'001;
        saver.drawStep();
        QVERIFY(saver.m_logoIndex >= 0 && saver.m_logoIndex < count);
        QCOMPARE(loadedLogo(saver), 10 * (saver.m_logoIndex + 1));
        // In random order no change shows the logo just shown; with two logos they must alternate.
        QVERIFY2(saver.m_logoIndex != picks.last(), qPrintable(QStringLiteral("change %1").arg(i)));
        if (count == 2)
            QCOMPARE(saver.m_logoIndex, 1 - picks.last());
        picks << saver.m_logoIndex;
    }
}

void SaverThreadTest::listOfOneIsNeverReplaced()
{
    Rig rig;
    const QByteArray logo = logoBytes(40);
    rig.listLogos({logo});
    const auto saver = rig.engine();
    // A list of one has no change time, so it is never replaced, even after 3 000 000 ms.
    QCOMPARE(saver->m_changeTime, 0);
    QCOMPARE(saver->logoData(), logo);
    for (int i = 0; i < 3; ++i) {
        rig.now += 1'000'000;
        saver->drawStep();
    }
    QCOMPARE(saver->m_logoIndex, 0);
    QCOMPARE(saver->logoData(), logo);
}

void SaverThreadTest::fallback_data()
{
    QTest::addColumn<QStringList>("listed"); // "$C" stands for drive C:'s host folder
    QTest::addColumn<bool>("listKey");
    QTest::addColumn<bool>("mapC");
    QTest::addColumn<QByteArray>("logoSys"); // null: no C:\LOGO.SYS
    QTest::addColumn<QByteArray>("loaded");
    QTest::addColumn<int>("changeTime");

    // logoBytes 1, 2 and 3 give a.sys, C:\LOGO.SYS and b.sys distinct contents to compare.
    const QByteArray listed = logoBytes(1);
    const QByteArray installed = logoBytes(2);
    const QByteArray second = logoBytes(3);
    const QByteArray notALogo = QByteArray(200, 'x');
    // A usable list keeps the 30 000 ms change time; a fallback to C:\LOGO.SYS sets it to 0, with
    // no more changes.
    QTest::newRow("listed file found")
        << QStringList{"$C/a.sys", "$C/b.sys"} << true << true << installed << listed << 30'000;
    // An entry that cannot be shown gives way at once to the next usable one.
    QTest::newRow("listed file missing: the next")
        << QStringList{"$C/gone.sys", "$C/b.sys"} << true << true << installed << second << 30'000;
    QTest::newRow("listed file not a logo: the next")
        << QStringList{"$C/bad.sys", "$C/b.sys"} << true << true << installed << second << 30'000;
    // Host paths need no mapping: b.sys is found with C: unmapped.
    QTest::newRow("two unusable, then a logo")
        << QStringList{"$C/gone.sys", "$C/bad.sys", "$C/b.sys"} << true << false << installed
        << second << 30'000;
    // c:\A.SYS names a.sys through the mapping of C:, with the drive letter and file name in other
    // case.
    QTest::newRow("Windows path through the drive map")
        << QStringList{"c:\\A.SYS", "$C/b.sys"} << true << true << installed << listed << 30'000;
    QTest::newRow("Windows path on an unmapped drive: the next")
        << QStringList{"D:\\A.SYS", "$C/b.sys"} << true << true << installed << second << 30'000;
    QTest::newRow("nothing usable listed")
        << QStringList{"$C/gone.sys", "$C/bad.sys"} << true << true << installed << installed << 0;
    QTest::newRow("no list key") << QStringList{} << false << true << installed << installed << 0;
    QTest::newRow("empty list key") << QStringList{} << true << true << installed << installed << 0;
    // Without C: nothing is loaded and the change time stays 30 000, so later steps look again.
    QTest::newRow("no list key, no C:")
        << QStringList{} << false << false << installed << QByteArray() << 30'000;
    QTest::newRow("empty list key, no LOGO.SYS")
        << QStringList{} << true << true << QByteArray() << QByteArray() << 0;
    QTest::newRow("nothing usable, no C:") << QStringList{"$C/gone.sys", "$C/bad.sys"} << true
                                           << false << installed << QByteArray() << 30'000;
    // A LOGO.SYS that is no logo is still loaded, with no further changes; it is not drawn.
    QTest::newRow("LOGO.SYS not a logo")
        << QStringList{"$C/gone.sys", "$C/bad.sys"} << true << true << notALogo << notALogo << 0;
}

void SaverThreadTest::fallback()
{
    QFETCH(QStringList, listed);
    QFETCH(bool, listKey);
    QFETCH(bool, mapC);
    QFETCH(QByteArray, logoSys);
    QFETCH(QByteArray, loaded);
    QFETCH(int, changeTime);

    Rig rig;
    rig.registry.writeFile(QStringLiteral("a.sys"), logoBytes(1));
    rig.registry.writeFile(QStringLiteral("b.sys"), logoBytes(3));
    rig.registry.writeFile(QStringLiteral("bad.sys"), QByteArray(129'078, 'x'));
    if (!logoSys.isNull())
        rig.registry.writeFile(QStringLiteral("LOGO.SYS"), logoSys);
    if (mapC)
        rig.registry.mapDriveC();
    if (listKey)
        rig.registry.setLogos(listed.replaceInStrings(QStringLiteral("$C"), rig.registry.driveC()));

    const auto saver = rig.engine();
    QVERIFY(!saver->isSearching());
    QCOMPARE(saver->logoData(), loaded);
    QCOMPARE(saver->m_changeTime, changeTime);
    // Without a logo, a line says why.
    QCOMPARE(saver->nothingToShow().isEmpty(), IsValidBitmap(byteView(loaded)));
    // The first step draws the logo when it is one, and nothing else when not.
    saver->drawStep();
    // A drawn logo makes the centre of its rectangle other than black.
    const bool drawn = pixelAt(test::canvasImage(rig.canvas), saver->m_x + saver->m_logoWidth / 2,
                               saver->m_y + saver->m_logoHeight / 2) != QRgb(0xFF000000);
    QCOMPARE(drawn, IsValidBitmap(byteView(loaded)));
}

void SaverThreadTest::listedFileDeletedWhileRunning()
{
    Rig rig;
    rig.registry.mapDriveC();
    const QByteArray installed = logoBytes(99);
    rig.registry.writeFile(QStringLiteral("LOGO.SYS"), installed);
    const QStringList paths = rig.listLogos(threeLogos());
    const auto saver = rig.engine();
    QCOMPARE(loadedLogo(*saver), 10);
    QVERIFY(QFile::remove(paths[1]));
    rig.now += 30'001;
    saver->drawStep();
    // At the change, entry 1 is gone, so entry 2 comes straight after entry 0.
    QCOMPARE(saver->m_logoIndex, 2);
    QCOMPARE(loadedLogo(*saver), 30);
    QCOMPARE(saver->m_changeTime, 30'000);
    // With none of the list left, C:\LOGO.SYS, and no more changes.
    QVERIFY(QFile::remove(paths[0]));
    QVERIFY(QFile::remove(paths[2]));
    rig.now += 30'001;
    saver->drawStep();
    QCOMPARE(saver->logoData(), installed);
    // With none of the list left, the mapped C:\LOGO.SYS is loaded, and a change time of 0 stops
    // further changes.
    QCOMPARE(saver->m_changeTime, 0);
    rig.now += 100'000;
    saver->drawStep();
    QCOMPARE(saver->logoData(), installed);
}

void SaverThreadTest::unusableEntriesArePassedOverInRandomOrder()
{
    Rig rig;
    rig.registry.setValue(QStringLiteral("Random"), 1);
    const QStringList paths =
        rig.listLogos({logoBytes(10), logoBytes(20), QByteArray(129'078, 'x'), logoBytes(40)});
    // Positions, then the first pick (0); then a pick of the entry that is no logo, after which
    // the following entry comes; then the previous one is skipped for the one after.
    rig.script = {0, 0, 0, 2};
    const auto saver = rig.engine();
    QCOMPARE(saver->m_logoIndex, 0);
    rig.now += 30'001;
    saver->drawStep();
    // Entry 2 is passed over for entry 3, the logo with animStart 40.
    QCOMPARE(saver->m_logoIndex, 3);
    QCOMPARE(loadedLogo(*saver), 40);
    // Alone usable with the previous one gone: it comes again rather than nothing.
    QVERIFY(QFile::remove(paths[0]));
    QVERIFY(QFile::remove(paths[1]));
    rig.script = {2};
    rig.now += 30'001;
    saver->drawStep();
    // With entries 0 and 1 gone and 2 no logo, entry 3, though just shown, comes again, and
    // changes continue every 30 000 ms.
    QCOMPARE(saver->m_logoIndex, 3);
    QCOMPARE(loadedLogo(*saver), 40);
    QCOMPARE(saver->m_changeTime, 30'000);
}

void SaverThreadTest::commandLineOverridesTheSettings()
{
    Rig rig(QSize(1024, 768));
    rig.registry.setValue(QStringLiteral("LogoSize"), 1);
    rig.registry.setValue(QStringLiteral("MovementDelay"), 50);
    rig.registry.setValue(QStringLiteral("AnimationDelay"), 60);
    rig.registry.setValue(QStringLiteral("ChangeSeconds"), 100);
    rig.listLogos({logoBytes(10), logoBytes(20)});
    // A file, a folder (its files in name order, one of them no logo) and a missing file.
    QTemporaryDir folder;
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    };
    // b.sys is written before a.sys, so creation order differs from name order.
    write(folder.filePath("b.sys"), logoBytes(40));
    write(folder.filePath("a.sys"), logoBytes(30));
    write(folder.filePath("c.txt"), "no logo");
    write(folder.filePath("single.sys"), logoBytes(50));
    QVERIFY(QDir(folder.path()).mkdir("logos"));
    // b.sys, a.sys and c.txt move into the "logos" folder; single.sys stays beside it.
    for (const QString name : {"b.sys", "a.sys", "c.txt"})
        QVERIFY(QFile::rename(folder.filePath(name), folder.filePath("logos/" + name)));
    rig.overrides.logoSize = 5;
    rig.overrides.animationDelay = 20;
    rig.overrides.changeSeconds = 5;
    rig.overrides.logos = {folder.filePath("single.sys"), folder.filePath("logos"),
                           folder.filePath("gone.sys")};

    const auto saver = rig.engine();
    // Size 5 of 1024x768 gives 683x512, overriding the stored size 1.
    QCOMPARE(QSize(saver->m_logoWidth, saver->m_logoHeight), QSize(683, 512));
    QCOMPARE(saver->m_movementDelay, 50); // stored, not overridden
    QCOMPARE(saver->m_animationDelay, 20);
    // 5 overriding seconds become 5 000 ms, replacing the stored 100.
    QCOMPARE(saver->m_changeTime, 5'000);
    QList<int> shown{loadedLogo(*saver)};
    for (int i = 0; i < 4; ++i) {
        rig.now += 5'001;
        saver->drawStep();
        shown << loadedLogo(*saver);
    }
    // The given files replace the stored list: single.sys, then the folder's logos in name order,
    // a.sys before b.sys, with c.txt and the missing gone.sys passed over.
    QCOMPARE(shown, (QList<int>{50, 30, 40, 50, 30}));
}

void SaverThreadTest::withNothingToLoadEveryDueStepTriesAgain()
{
    Rig rig;
    rig.now = 20'000;
    rig.registry.mapDriveC();
    const auto saver = rig.engine();
    QVERIFY(saver->logoData().isEmpty());
    // With nothing loaded, the last change is 0, not the clock's 20 000, so the first retry falls
    // due once the clock passes 30 000.
    QCOMPARE(saver->m_lastChange, 0u);
    saver->drawStep();
    // Once the clock passes the change time, a step loads what has appeared meanwhile.
    const QByteArray installed = logoBytes(5);
    rig.registry.writeFile(QStringLiteral("LOGO.SYS"), installed);
    saver->drawStep();
    // LOGO.SYS exists by now, but no retry is due yet at 20 000 ms.
    QVERIFY(saver->logoData().isEmpty());
    rig.now = 30'001;
    saver->drawStep();
    // At 30 001 the retry loads LOGO.SYS, and its change time of 0 ends further changes.
    QCOMPARE(saver->logoData(), installed);
    QCOMPARE(saver->m_changeTime, 0);
    QVERIFY(saver->nothingToShow().isEmpty());
    // The line was given once, though every step looked again.
    QCOMPARE(rig.told.size(), 1);
}

void SaverThreadTest::unreadableOnlyEntryLeavesALine()
{
    Rig rig;
    rig.listLogos(threeLogos());
    auto key = rig.registry.store().openKey(saverLogosKey(), false);
    QVERIFY(key);
    // Entry 0 is overwritten with an integer; reading it as a file name fails.
    QVERIFY(key->writeInteger(QStringLiteral("0"), 5)); // not a string: its read fails
    // An entry that cannot be read gives way to the next one.
    {
        const auto saver = rig.engine();
        QCOMPARE(saver->m_logoIndex, 1);
        QCOMPARE(loadedLogo(*saver), 20);
        QVERIFY(saver->nothingToShow().isEmpty());
    }
    // When it is the only one, the engine runs and shows the line that says so.
    for (const QString name : {"1", "2"})
        QVERIFY(key->deleteValue(name));
    QSignalSpy changed(&rig.canvas, &SaverCanvas::changed);
    // Even with nothing to show, create returns an engine, which paints the line at once.
    LogoSaver* saver = LogoSaver::create(rig.canvas, QRect(0, 0, 800, 600), rig.environment());
    QVERIFY(saver);
    QVERIFY(!changed.isEmpty());
    QVERIFY(!rig.canvas.frame().isNull());
    QCOMPARE(rig.told.size(), 1);
    QVERIFY2(rig.told.first().startsWith(QLatin1String(
                 "The only logo in the list is not stored as a file name in the settings;")),
             qPrintable(rig.told.first()));
    // terminate then endEngines ends the started engine before the Rig goes.
    saver->terminate();
    rig.canvas.endEngines();
}

void SaverThreadTest::nothingToShowSaysWhatIsMissing_data()
{
    QTest::addColumn<QStringList>("listed"); // "$C" stands for drive C:'s host folder
    QTest::addColumn<bool>("listKey");
    QTest::addColumn<bool>("mapC");
    QTest::addColumn<QByteArray>("logoSys"); // null: no C:\LOGO.SYS
    QTest::addColumn<QStringList>("given");  // --logo; "$T" stands for a folder of the test
    QTest::addColumn<QString>("line");

    const QByteArray none;
    const QString choose = QStringLiteral("; choose logos with \"QuvLogoSaver /c\"");
    // Each line ends in the same advice, and names the first thing missing: the list, then C:
    // mapping, then LOGO.SYS or its contents.
    QTest::newRow("no list, C: not mapped")
        << QStringList() << false << false << none << QStringList()
        << "No logos are listed, and drive C: is not mapped" + choose;
    QTest::newRow("empty list, no LOGO.SYS")
        << QStringList() << true << true << none << QStringList()
        << "No logos are listed, and there is no C:\\LOGO.SYS" + choose;
    QTest::newRow("no list, LOGO.SYS no logo")
        << QStringList() << false << true << QByteArray(300, 'x') << QStringList()
        << "No logos are listed, and C:\\LOGO.SYS is not a logo" + choose;
    QTest::newRow("one listed, missing")
        << QStringList{"/gone/a.sys"} << true << false << none << QStringList()
        << "The listed logo /gone/a.sys cannot be shown" + choose;
    // With more than one listed entry the line gives their count instead of a name.
    QTest::newRow("three listed, none usable")
        << QStringList{"/gone/a.sys", "$C/bad.sys", "/gone/c.sys"} << true << false << none
        << QStringList() << "None of the 3 listed logos can be shown" + choose;
    QTest::newRow("--logo missing")
        << QStringList() << false << false << none << QStringList{"$T/gone.sys"}
        << "$T/gone.sys does not exist" + choose;
    QTest::newRow("--logo not a logo")
        << QStringList() << false << false << none << QStringList{"$T/bad.sys"}
        << "$T/bad.sys is not a logo" + choose;
    QTest::newRow("--logo folder without logos")
        << QStringList() << false << false << none << QStringList{"$T"}
        << "$T holds no logo" + choose;
    QTest::newRow("two --logo") << QStringList() << false << false << none
                                << QStringList{"$T/gone.sys", "$T/bad.sys"}
                                << "None of the files given with --logo is a logo" + choose;
}

void SaverThreadTest::nothingToShowSaysWhatIsMissing()
{
    QFETCH(QStringList, listed);
    QFETCH(bool, listKey);
    QFETCH(bool, mapC);
    QFETCH(QByteArray, logoSys);
    QFETCH(QStringList, given);
    QFETCH(QString, line);

    Rig rig;
    QTemporaryDir folder;
    // bad.sys of 129 078 bytes of 'x' is written both in the test's folder and under drive C:, so
    // the "$T" and "$C" rows each find one.
    QFile bad(folder.filePath(QStringLiteral("bad.sys")));
    QVERIFY(bad.open(QIODevice::WriteOnly) && bad.write(QByteArray(129'078, 'x')) == 129'078);
    bad.close();
    rig.registry.writeFile(QStringLiteral("bad.sys"), QByteArray(129'078, 'x'));
    if (!logoSys.isNull())
        rig.registry.writeFile(QStringLiteral("LOGO.SYS"), logoSys);
    if (mapC)
        rig.registry.mapDriveC();
    if (listKey)
        rig.registry.setLogos(listed.replaceInStrings(QStringLiteral("$C"), rig.registry.driveC()));
    // An empty `given` leaves the overrides' list empty, and those rows fall back to the stored
    // list.
    rig.overrides.logos = given.replaceInStrings(QStringLiteral("$T"), folder.path());
    line.replace(QStringLiteral("$T"), folder.path());

    const auto saver = rig.engine();
    QCOMPARE(saver->nothingToShow(), line);
    // The line goes to the nothingToShow function once, at construction.
    QCOMPARE(rig.told, QStringList{line});
    // The line stands in the middle of the black area, in place of a logo.
    saver->drawStep();
    const QRect shown = rig.canvas.frameRect();
    QVERIFY(!shown.isEmpty());
    QVERIFY(shown.width() < 800 && shown.height() < 60);
    // The line's frame is centred on (400, 300) to within a pixel.
    QVERIFY(std::abs(shown.center().x() - 400) <= 1 && std::abs(shown.center().y() - 300) <= 1);
    const QImage image = test::canvasImage(rig.canvas);
    int lit = 0;
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        for (int x = shown.left(); x <= shown.right(); ++x)
            lit += qGray(image.pixel(x, y)) > 128;
    }
    // More than 50 pixels brighter than mid-grey show the text was drawn light on the black area.
    QVERIFY2(lit > 50, qPrintable(QString::number(lit)));
}

void SaverThreadTest::lineFitsANarrowArea()
{
    Rig rig(QSize(160, 120));
    const auto saver = rig.engine();
    QVERIFY(!saver->nothingToShow().isEmpty());
    saver->drawStep();
    // In a 160x120 area the line's frame must stay inside the area.
    QVERIFY(QRect(0, 0, 160, 120).contains(rig.canvas.frameRect()));
}

void SaverThreadTest::passingOverUnusableEntriesKeepsToItsBudget()
{
    // Many entries that cannot be shown before a logo: each paint looks at one of them when it
    // has no time to spare, and the logo comes at the paint that reaches it.
    Rig rig;
    // A zero budget lets each step look at just one entry.
    rig.searchBudget = std::chrono::microseconds(0);
    QStringList paths;
    for (int i = 0; i < 40; ++i)
        paths << rig.registry.driveC() + QStringLiteral("/gone%1.sys").arg(i);
    paths << rig.registry.writeFile(QStringLiteral("good.sys"), logoBytes(77));
    rig.registry.setLogos(paths);
    const auto saver = rig.engine();
    QVERIFY(saver->isSearching());
    QVERIFY(saver->logoData().isEmpty());
    // While searching, there is no line: the search is not yet a failure.
    QVERIFY(saver->nothingToShow().isEmpty());
    int paints = 0;
    while (saver->isSearching() && paints < 100) {
        saver->drawStep();
        ++paints;
    }
    // Entries 0 to 39 are missing, so the logo at index 40 comes at the 40th paint.
    QCOMPARE(paints, 40);
    QCOMPARE(loadedLogo(*saver), 77);
    QCOMPARE(saver->m_logoIndex, 40);
    // Found at last, it is drawn.
    saver->drawStep();
    QVERIFY(!rig.canvas.frame().isNull());
    QVERIFY(rig.told.isEmpty());
}

void SaverThreadTest::currentLogoGoesOnWhileTheNextIsLookedFor()
{
    Rig rig;
    // With a zero budget, the change cannot finish within the step that starts it.
    rig.searchBudget = std::chrono::microseconds(0);
    const QStringList paths = rig.listLogos({logoBytes(10), logoBytes(20), logoBytes(30)});
    QVERIFY(QFile::remove(paths[1]));
    const auto saver = rig.engine();
    QCOMPARE(loadedLogo(*saver), 10);
    saver->drawStep();
    rig.now += 30'001;
    const int x = saver->m_x;
    saver->drawStep(); // starts the change, passes over the missing entry, moves the old logo
    QVERIFY(saver->isSearching());
    QCOMPARE(loadedLogo(*saver), 10);
    // The old logo keeps moving, one pixel, during the step that passes over the missing entry 1.
    QCOMPARE(saver->m_x, x + 1);
    saver->drawStep();
    QVERIFY(!saver->isSearching());
    // The next step reaches entry 2, whose animStart is 30.
    QCOMPARE(loadedLogo(*saver), 30);
}

void SaverThreadTest::listIsReadOnce()
{
    Rig rig;
    rig.listLogos(threeLogos());
    const auto saver = rig.engine();
    QCOMPARE(loadedLogo(*saver), 10);
    // A list stored meanwhile takes effect at the next start.
    rig.registry.setLogos({rig.registry.writeFile(QStringLiteral("new.sys"), logoBytes(90))});
    rig.now += 30'001;
    saver->drawStep();
    // The list read at construction goes on: entry 1 comes next, not new.sys.
    QCOMPARE(loadedLogo(*saver), 20);
    QCOMPARE(saver->m_changeTime, 30'000);
}

void SaverThreadTest::failureIsReportedOnceAndTheSaverGoesOn_data()
{
    // "creation" fails the clock during construction, "steps" fails it while stepping, and "paint"
    // fails the canvas's frame allocator.
    QTest::addColumn<QString>("failing"); // what throws while the fault lasts
    QTest::addColumn<bool>("outOfMemory");
    QTest::addColumn<QString>("line");
    QTest::newRow("the first search")
        << "creation" << false << "looking for a logo failed: clock stopped";
    QTest::newRow("a step") << "steps" << false << "a step of the animation failed: clock stopped";
    QTest::newRow("a step out of memory")
        << "steps" << true << "a step of the animation failed: not enough memory";
    QTest::newRow("the paint") << "paint" << false << "showing the picture failed: clock stopped";
}

void SaverThreadTest::failureIsReportedOnceAndTheSaverGoesOn()
{
    QFETCH(QString, failing);
    QFETCH(bool, outOfMemory);
    QFETCH(QString, line);
    Rig rig;
    rig.listLogos({logoBytes(10), logoBytes(20)});
    bool fault = false;
    // Throws only while `fault` is set, so the same functions work again once it is cleared.
    const auto fail = [&fault, outOfMemory] {
        if (!fault)
            return;
        if (outOfMemory)
            throw std::bad_alloc();
        throw std::runtime_error("clock stopped");
    };
    LogoSaverEnvironment environment = rig.environment();
    if (failing != QLatin1String("paint")) {
        environment.tickCount = [&rig, fail] {
            fail();
            return rig.now;
        };
    } else {
        rig.canvas.setFrameAllocator([fail](QSize size) {
            fail();
            return QImage(size, QImage::Format_RGB32);
        });
    }

    // Capture starts before construction, so a failure while the engine is made is caught too.
    CapturedStderr captured;
    // For "creation" the fault lasts only through the constructor; for the others it starts once
    // the engine is made.
    fault = failing == QLatin1String("creation");
    ProbeSaver saver(rig.canvas, rig.canvas.rect(), std::move(environment));
    fault = true;
    if (failing != QLatin1String("creation")) {
        for (int i = 0; i < 5; ++i)
            saver.drawStep();
    }
    // Five failing steps give one line, prefixed by the application's name.
    QCOMPARE(captured.text(), QCoreApplication::applicationName() + ": " + line + "\n");

    // Once the fault is over, the next change of logo shows one.
    fault = false;
    rig.now += 30'001;
    // After the fault, a change falls due; two steps load a logo and paint a frame.
    saver.drawStep();
    saver.drawStep();
    QVERIFY(loadedLogo(saver) >= 0);
    QVERIFY(!rig.canvas.frame().isNull());
    // Still only one line: recovery reports nothing more.
    QCOMPARE(captured.text().count(u'\n'), 1);
}

void SaverThreadTest::terminatedEngineEndsAtItsNextWakeUp()
{
    Rig rig;
    rig.listLogos({logoBytes(200)});
    StepLog log;
    auto* saver = CountingSaver::Started(rig.canvas, QRect(0, 0, 800, 600), rig.environment(), log);
    // The started engine steps on its own timer while QTRY runs the event loop; up to 10 seconds
    // are allowed.
    QTRY_VERIFY_WITH_TIMEOUT(log.steps >= 5, 10'000);
    QVERIFY(pixelAt(test::canvasImage(rig.canvas), 400, 300) != QRgb(0xFF000000));

    // Left to its timer, without endEngines: the engine runs its clean-up and goes.
    saver->terminate();
    // Without endEngines the engine ends at its next wake and is freed through the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(log.freed, 10'000);
    // Steps and clean-up all run on the thread of the application.
    QVERIFY(!log.stepOffUiThread);
    QVERIFY(!log.finishOffUiThread);
    const int steps = log.steps;
    QCOMPARE(log.stepsAtFinish, steps);
    // 100 ms later the count is unchanged: no step came after the clean-up.
    QTest::qWait(100);
    QCOMPARE(log.steps, steps);
}

void SaverThreadTest::canvasEndsTheEnginesItOutlives()
{
    SaverRegistry registry;
    registry.setLogos({registry.writeFile(QStringLiteral("a.sys"), uniformLogo(9, 200))});
    // Only the store is set; the clock, generator and overrides are left empty.
    LogoSaverEnvironment environment{registry.store(), {}, {}, {}};
    int changes = 0;
    {
        SaverCanvas canvas(QSize(300, 200));
        canvas.setVisible(true);
        connect(&canvas, &SaverCanvas::changed, this, [&changes] { ++changes; });
        LogoSaver* saver = LogoSaver::create(canvas, QRect(0, 0, 300, 200), environment);
        QVERIFY(saver);
        // Three repaint requests show the engine running by its own timer.
        QTRY_VERIFY_WITH_TIMEOUT(changes >= 3, 10'000);
        // Leaving the scope without terminate(): the canvas ends the engine.
    }
    QVERIFY(changes >= 3);
}

void SaverThreadTest::startedEngineDrawsWhatTheStepsDraw_data()
{
    QTest::addColumn<int>("leastSteps");
    QTest::newRow("the first paint") << 1;
    QTest::newRow("a few paints") << 12;
    // The logo, 539 wide, bounces off the right edge of 800 after 261 moves.
    QTest::newRow("past a bounce") << 300;
}

void SaverThreadTest::startedEngineDrawsWhatTheStepsDraw()
{
    QFETCH(int, leastSteps);
    Rig rig;
    rig.listLogos({logoBytes(200)});
    StepLog log;
    auto* saver = CountingSaver::Started(rig.canvas, QRect(0, 0, 800, 600), rig.environment(), log);
    QTRY_VERIFY_WITH_TIMEOUT(log.steps >= leastSteps, 20'000);
    // Ended and freed at once, on this thread, with no step after its clean-up.
    saver->terminate();
    // endEngines frees the terminated engine at once, so `freed` is set with no event loop in
    // between.
    rig.canvas.endEngines();
    QVERIFY(log.freed);
    QVERIFY(!log.stepOffUiThread);
    QVERIFY(!log.finishOffUiThread);
    const int steps = log.steps;
    QCOMPARE(log.stepsAtFinish, steps);
    QTest::qWait(50);
    QCOMPARE(log.steps, steps);

    // The same steps run by hand leave the same picture: place, size and colours.
    Rig reference;
    reference.listLogos({logoBytes(200)});
    // The clock stays at 1000 and the script is empty in both rigs, so the same number of steps
    // run by hand must give the same frame and the same picture.
    reference.engine()->drawSteps(steps);
    QCOMPARE(rig.canvas.frameRect(), reference.canvas.frameRect());
    QCOMPARE(test::canvasImage(rig.canvas), test::canvasImage(reference.canvas));
}

void SaverThreadTest::canvasCleansUpTheEnginesItOutlives()
{
    StepLog log;
    {
        Rig rig;
        rig.listLogos({logoBytes(200)});
        // The returned pointer is not kept: the canvas owns the engine.
        CountingSaver::Started(rig.canvas, QRect(0, 0, 800, 600), rig.environment(), log);
        QTRY_VERIFY_WITH_TIMEOUT(log.steps >= 3, 10'000);
        QVERIFY(!log.freed);
    }
    // Destroying the Rig, and its canvas with it, ran the engine's clean-up and freed it, with no
    // step after that clean-up.
    QVERIFY(log.freed);
    QCOMPARE(log.stepsAtFinish, log.steps);
}

// QTEST_MAIN makes the application object whose event loop the timer-driven engines and QTRY waits
// run on.
QTEST_MAIN(SaverThreadTest)
#include "saver_thread_test.moc"
