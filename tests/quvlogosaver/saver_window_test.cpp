// The saver window with a fake window system and a fake password check: placement per mode,
// the input rules, the close query and its pairing with setUpForMode and restoreScreen.
#include "quvlogosaver/password.h"
#include "quvlogosaver/password_dialog.h"
#include "quvlogosaver/saver_window.h"
#include "tests/quvlogosaver/fake_platform.h"
#include "tests/quvlogosaver/saver_window_probe.h"
#include "tests/saver_engine/saver_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace quv;
using test::FakePlatform;

namespace {

// These window ids exist in the fake platform only after a test adds them with addWindow. Several
// tests register the preview area as a child of the display-settings window.
constexpr std::uint64_t kPreviewArea = 0x2a00007;
constexpr std::uint64_t kDisplaySettings = 0x2a00001;

} // namespace

// Each test builds a SaverWindow over a fresh FakePlatform and registry and drives it with
// synthetic events. It then reads the window's public calls, its private state through
// SaverWindowProbe, and the fields the fake records.
class SaverWindowTest : public QObject
{
    Q_OBJECT

    FakePlatform platform;
    // Recreated in init, so each test starts with an empty settings store.
    std::unique_ptr<test::SaverRegistry> registry;
    // Answers of the password check, and how often it was asked.
    bool passwordAnswer = true;
    // Counts the calls to the password callback that makeForm passes to the window.
    int passwordAsked = 0;
    // Whether the saver still held the input when the password was asked last.
    bool capturedWhileAsked = false;
    // When set, the window's password check.
    std::function<bool(QWindow*, TypedKeys&)> verifyPassword;
    // The typed keys the check was given, as it began.
    QByteArray typedWhenAsked;
    // The lines the engines gave for want of a logo: each engine gives its line once.
    QStringList linesTold;

    // Parent 0 means no parent window. The settings come from the registry, and nothingToShow
    // appends to linesTold. The password callback records the call, the capture state and the
    // typed keys, then defers to verifyPassword when set and otherwise returns passwordAnswer.
    std::unique_ptr<SaverWindow> makeForm(SaverMode mode, std::uint64_t parent = 0,
                                          SaverHost host = SaverHost::Windows,
                                          bool rootWindow = false)
    {
        SaverCommandLine command;
        command.mode = mode;
        command.parentWindow = parent;
        command.host = host;
        command.rootWindow = rootWindow;
        LogoSaverEnvironment environment;
        environment.settings = registry->store();
        environment.nothingToShow = [this](const QString& line) { linesTold << line; };
        return std::make_unique<SaverWindow>(
            command, SaverWindow::Services{platform,
                                           [this](QWindow* window, TypedKeys& typed) {
                                               ++passwordAsked;
                                               // The fake keeps captured set while a window holds
                                               // the input, so null here shows that the window let
                                               // go before asking.
                                               capturedWhileAsked = platform.captured != nullptr;
                                               // The keys are copied at once, because the check
                                               // itself may clear the buffer later.
                                               typedWhenAsked =
                                                   QByteArray(typed.keys().data(),
                                                              qsizetype(typed.keys().size()));
                                               if (verifyPassword)
                                                   return verifyPassword(window, typed);
                                               return passwordAnswer;
                                           },
                                           environment,
                                           {}});
    }

    // sendEvent delivers the move synchronously, so the window has finished handling it when this
    // returns and the test can assert straight away.
    static void moveMouse(QWindow* window, QPoint position)
    {
        QMouseEvent event(QEvent::MouseMove, position, window->mapToGlobal(position), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    }

private slots:
    // Runs before each test function and before each data row.
    void init()
    {
        test::isolateFromWine();
        // A fresh fake drops the windows, capture and counters left by earlier tests.
        platform = FakePlatform();
        registry = std::make_unique<test::SaverRegistry>();
        passwordAnswer = true;
        passwordAsked = 0;
        capturedWhileAsked = false;
        verifyPassword = nullptr;
        typedWhenAsked.clear();
        linesTold.clear();
    }

    // In Run mode the window covers the primary screen, grabs the input, blanks the screen and
    // hides the cursor (count -1). Destroying it undoes each of these, and the cursor count
    // returns to 0.
    void runModeTakesTheScreenAndGivesItBack()
    {
        auto form = makeForm(SaverMode::Run);
        QCOMPARE(form->geometry(), QGuiApplication::primaryScreen()->geometry());
        QCOMPARE(form->title(), QStringLiteral("Quv Logo Saver"));
        // skippingTaskbar records which window asked to stay off the taskbar.
        QCOMPARE(platform.skippingTaskbar, form.get());
        QVERIFY(platform.screenSaverRunning);
        QCOMPARE(platform.captured, form.get());
        QCOMPARE(platform.cursorCount(), -1);
        QVERIFY(platform.blank);
        QVERIFY(form->inputCloses());
        // (-1, -1) means no reference point has been recorded yet.
        QCOMPARE(form->lastMousePosition(), QPoint(-1, -1));
        form.reset();
        QVERIFY(!platform.screenSaverRunning);
        QVERIFY(!platform.captured);
        QCOMPARE(platform.cursorCount(), 0);
        QVERIFY(!platform.blank);
    }

    // A close needs both axes at least 5 pixels away from the reference set by the first move.
    // Smaller moves leave the reference in place, so small steps add up. For example, (100,100)
    // then (105,95) gives dx 5 and dy 5, closes and makes (105,95) the reference; (105,104) has dy
    // 4 and does not close.
    void pointerMoves_data()
    {
        QTest::addColumn<QList<QPoint>>("moves");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QPoint>("reference");

        QTest::newRow("first move only records")
            << QList<QPoint>{{100, 100}} << false << QPoint(100, 100);
        QTest::newRow("4 pixels on both axes")
            << QList<QPoint>{{100, 100}, {104, 96}} << false << QPoint(100, 100);
        QTest::newRow("5 pixels on both axes")
            << QList<QPoint>{{100, 100}, {105, 95}} << true << QPoint(105, 95);
        QTest::newRow("far, but only horizontal")
            << QList<QPoint>{{100, 100}, {600, 100}} << false << QPoint(100, 100);
        QTest::newRow("far, but only vertical")
            << QList<QPoint>{{100, 100}, {100, 500}} << false << QPoint(100, 100);
        QTest::newRow("small moves keep the reference")
            << QList<QPoint>{{100, 100}, {103, 103}, {104, 104}, {105, 105}} << true
            << QPoint(105, 105);
        QTest::newRow("5 on one axis, 4 on the other")
            << QList<QPoint>{{100, 100}, {105, 104}} << false << QPoint(100, 100);
    }

    // With passwordAnswer true, each close asks for the password once and emits closed once.
    void pointerMoves()
    {
        QFETCH(QList<QPoint>, moves);
        QFETCH(bool, closes);
        QFETCH(QPoint, reference);

        auto form = makeForm(SaverMode::Run);
        QSignalSpy closed(form.get(), &SaverWindow::closed);
        for (const QPoint& move : moves)
            moveMouse(form.get(), move);
        // isClosed reads the window's private closed flag through the probe.
        QCOMPARE(SaverWindowProbe::isClosed(*form), closes);
        QCOMPARE(closed.size(), closes ? 1 : 0);
        QCOMPARE(form->lastMousePosition(), reference);
        QCOMPARE(passwordAsked, closes ? 1 : 0);
    }

    void keyOrButtonCloses_data()
    {
        QTest::addColumn<bool>("key");
        QTest::newRow("key") << true;
        QTest::newRow("mouse button") << false;
    }

    // Once the engine runs, either a key press or a button click closes the window. Afterwards the
    // engine is gone and input no longer closes.
    void keyOrButtonCloses()
    {
        QFETCH(bool, key);
        auto form = makeForm(SaverMode::Run);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(form->engine());
        QSignalSpy closed(form.get(), &SaverWindow::closed);
        if (key)
            QTest::keyClick(form.get(), Qt::Key_Space);
        else
            QTest::mouseClick(form.get(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(closed.size(), 1);
        QVERIFY(SaverWindowProbe::isClosed(*form));
        QVERIFY(!form->isVisible());
        QVERIFY(!form->engine());
        QVERIFY(!form->inputCloses());
        // The cursor stays shown while the window closes; restoreScreen shows it once more.
        QCOMPARE(platform.cursorCount(), 0);
        // Destroying the window runs restoreScreen: the cursor count goes up to 1, and both
        // capture and the screen-saver flag are released.
        form.reset();
        QCOMPARE(platform.cursorCount(), 1);
        QVERIFY(!platform.captured);
        QVERIFY(!platform.screenSaverRunning);
    }

    // A refused password leaves the window open with the same engine. It takes the input back and
    // resets the movement reference to (-1,-1), so the next move only records a point.
    void refusedPasswordKeepsTheSaverRunning()
    {
        passwordAnswer = false;
        auto form = makeForm(SaverMode::Run);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Kept so the test can check later that the very same engine still runs.
        LogoSaver* engine = form->engine();
        QVERIFY(engine);
        // The two moves are 20 pixels apart on each axis, which is enough to close.
        moveMouse(form.get(), {10, 10});
        moveMouse(form.get(), {30, 30});
        QCOMPARE(passwordAsked, 1);
        // The check ran while the window did not hold the input, and the capture is back after the
        // refusal.
        QVERIFY(!capturedWhileAsked);
        QCOMPARE(platform.captured, form.get());
        QVERIFY(!SaverWindowProbe::isClosed(*form));
        QVERIFY(form->isVisible());
        QCOMPARE(form->engine(), engine);
        QVERIFY(form->inputCloses());
        QCOMPARE(form->lastMousePosition(), QPoint(-1, -1));
        QCOMPARE(platform.cursorCount(), -1);
        // The next movement, however far, only records a new reference.
        moveMouse(form.get(), {300, 300});
        QCOMPARE(passwordAsked, 1);
        QCOMPARE(form->lastMousePosition(), QPoint(300, 300));
        // Escape still starts the check again after a refusal.
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QCOMPARE(passwordAsked, 2);
        QVERIFY(!SaverWindowProbe::isClosed(*form));
    }

    // Each row gives a key, its text and the bytes expected in the typed buffer when the check
    // begins. Printable keys give the UTF-8 of their text; Enter, Esc and a lone modifier give
    // nothing.
    void wakeKeyBeginsThePassword_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("typed");
        QTest::newRow("a letter") << int(Qt::Key_S) << "s" << QByteArray("s");
        QTest::newRow("a capital") << int(Qt::Key_S) << "S" << QByteArray("S");
        QTest::newRow("beyond ASCII")
            << int(Qt::Key_Eacute) << QString::fromUtf8("\u00e9") << QByteArray("\xc3\xa9");
        QTest::newRow("space") << int(Qt::Key_Space) << " " << QByteArray(" ");
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << QByteArray();
        QTest::newRow("Esc") << int(Qt::Key_Escape) << "\x1b" << QByteArray();
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << "" << QByteArray();
    }

    // The key that wakes the saver reaches the check as the start of the password.
    void wakeKeyBeginsThePassword()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QByteArray, typed);
        passwordAnswer = false;
        auto form = makeForm(SaverMode::Run);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The event is sent directly with explicit text, so the window sees exactly that text for
        // the key.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(form.get(), &press);
        QCOMPARE(passwordAsked, 1);
        QCOMPARE(typedWhenAsked, typed);
        // Handed on once: the next wake starts afresh.
        moveMouse(form.get(), {10, 10});
        moveMouse(form.get(), {30, 30});
        QCOMPARE(passwordAsked, 2);
        QCOMPARE(typedWhenAsked, QByteArray());
    }

    // The check runs inside the key press that woke the saver. Keys clicked on the window
    // meanwhile arrive through TypedKeys::typed, and take moves them into handedOn and clears the
    // buffer. The wake key 's' plus "ecret" gives "secret", and Return adds nothing.
    void keysTypedWhileThePromptStartsFollow()
    {
        auto form = makeForm(SaverMode::Run);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QByteArray handedOn;
        verifyPassword = [&](QWindow*, TypedKeys& typed) {
            const auto take = [&] {
                handedOn += QByteArray(typed.keys().data(), qsizetype(typed.keys().size()));
                typed.clear();
            };
            take();
            connect(&typed, &TypedKeys::typed, form.get(), take);
            // Until the prompt has the keyboard, the keys reach the saver's window.
            for (const char c : {'e', 'c', 'r', 'e', 't'})
                QTest::keyClick(form.get(), c);
            QTest::keyClick(form.get(), Qt::Key_Return);
            // Disconnects before returning, so take, which refers to handedOn and typed, is not
            // called after this check has returned.
            disconnect(&typed, nullptr, form.get(), nullptr);
            return false;
        };
        QTest::keyClick(form.get(), Qt::Key_S);
        QCOMPARE(passwordAsked, 1);
        QCOMPARE(handedOn, QByteArray("secret"));
        QVERIFY(!SaverWindowProbe::isClosed(*form));
    }

    // If the password is refused, the window asks a second time at once, so there are two checks.
    // If it is accepted, there is one check and the window closes.
    void closeMessageRunsTheCloseTwice_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("asked");
        QTest::newRow("refused: asked again at once") << false << 2;
        QTest::newRow("accepted: asked once") << true << 1;
    }

    void closeMessageRunsTheCloseTwice()
    {
        QFETCH(bool, answer);
        QFETCH(int, asked);
        passwordAnswer = answer;
        auto form = makeForm(SaverMode::Run);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // close() returns whether the window accepted the close, which here follows the password
        // answer.
        QCOMPARE(form->close(), answer);
        QCOMPARE(passwordAsked, asked);
        QCOMPARE(SaverWindowProbe::isClosed(*form), answer);
        QCOMPARE(form->isVisible(), !answer);
    }

    // Uses the real promptForPassword. A zero-delay timer fires inside the prompt's event loop. It
    // finds the modal dialog, records its transient parent, waits up to five seconds for three
    // canvas changes, then types the right password and clicks OK.
    void passwordPromptStaysOverTheRunningSaver()
    {
        registry->setLogos({registry->writeFile("one.sys", test::uniformLogo(7))});
        auto form = makeForm(SaverMode::Run);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The QPointer turns null if the dialog is deleted.
        QPointer<PasswordDialog> prompt;
        QWindow* owner = nullptr;
        bool drewBehind = false;
        verifyPassword = [&](QWindow* window, TypedKeys&) {
            QTimer::singleShot(0, [&] {
                prompt = qobject_cast<PasswordDialog*>(QApplication::activeModalWidget());
                if (!prompt)
                    return;
                owner = prompt->windowHandle()->transientParent();
                // The engine's steps go on in the prompt's event loop.
                int changes = 0;
                const auto counter =
                    connect(&SaverWindowProbe::canvas(*form), &SaverCanvas::changed, prompt,
                            [&changes] { ++changes; });
                // qWaitFor spins the event loop, so the counted changes show that the engine keeps
                // drawing while the modal prompt is up.
                drewBehind = QTest::qWaitFor([&changes] { return changes >= 3; }, 5000);
                disconnect(counter);
                QTest::keyClicks(prompt->findChild<PasswordEdit*>("password"),
                                 QStringLiteral("right"));
                QTest::mouseClick(prompt->findChild<QPushButton*>("okButton"), Qt::LeftButton);
            });
            // Accepts only the bytes "right".
            return promptForPassword(window, [](const SecretBuffer& typed) {
                return QByteArray(typed.data(), qsizetype(typed.size())) == "right";
            });
        };
        QTest::keyClick(form.get(), Qt::Key_Space);
        // owner stays null if no modal PasswordDialog was found when the timer fired.
        QCOMPARE(owner, form.get());
        QVERIFY(drewBehind);
        QVERIFY(SaverWindowProbe::isClosed(*form));
    }

    // Hiding and showing again keeps the single engine. No line is told before the first show, and
    // only one after both shows, so no second engine was started.
    void showingTwiceStartsOneEngine()
    {
        auto form = makeForm(SaverMode::Run);
        QVERIFY(linesTold.isEmpty());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->hide();
        QVERIFY(!SaverWindowProbe::canvas(*form).isVisible());
        form->show();
        QVERIFY(SaverWindowProbe::canvas(*form).isVisible());
        QCOMPARE(linesTold.size(), 1);
        QVERIFY(form->engine());
    }

    // With one uniform logo and LogoSize 6, the middle pixel of both the canvas and the grabbed
    // window becomes the colour of entry 7, while the corner stays black. QTRY_COMPARE retries
    // until the engine has drawn.
    void engineDrawsIntoTheWindowsCanvas()
    {
        const QString logo = registry->writeFile("one.sys", test::uniformLogo(7));
        registry->setLogos({logo});
        registry->setValue("LogoSize", 6);
        auto form = makeForm(SaverMode::Run);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The canvas takes the window's size.
        QCOMPARE(SaverWindowProbe::canvas(*form).size(), form->size());
        const QPoint middle(form->width() / 2, form->height() / 2);
        QTRY_COMPARE(test::pixelAt(test::canvasImage(SaverWindowProbe::canvas(*form)), middle.x(),
                                   middle.y()),
                     test::entryColor(7));
        // What the window shows: the logo in the middle, black at the edge.
        const auto shown = [&form](QPoint at) {
            return test::pixelAt(
                QGuiApplication::primaryScreen()->grabWindow(form->winId()).toImage(), at.x(),
                at.y());
        };
        QTRY_COMPARE(shown(middle), test::entryColor(7));
        QCOMPARE(shown(QPoint(0, 0)), qRgb(0, 0, 0));
    }

    // Preview mode embeds the window in the given parent and takes the parent's size. It ignores
    // input, does not capture and leaves the cursor alone. When the watched parent is reported
    // destroyed, closed is emitted once and the engine is dropped without a password check.
    void previewIsADisabledChildOfItsParent()
    {
        platform.addWindow(kDisplaySettings, 0, QSize(400, 300));
        platform.addWindow(kPreviewArea, kDisplaySettings, QSize(152, 112));
        auto form = makeForm(SaverMode::Preview, kPreviewArea);
        QVERIFY(!form->terminateRequested());
        QCOMPARE(platform.embeddedIn, kPreviewArea);
        QCOMPARE(form->geometry(), QRect(0, 0, 152, 112));
        QCOMPARE(SaverWindowProbe::canvas(*form).size(), QSize(152, 112));
        QVERIFY(form->flags().testFlag(Qt::WindowTransparentForInput));
        QVERIFY(!platform.captured);
        QCOMPARE(platform.cursorCount(), 0);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTest::keyClick(form.get(), Qt::Key_A);
        QVERIFY(!SaverWindowProbe::isClosed(*form));
        // Destroying the parent ends the preview.
        QSignalSpy closed(form.get(), &SaverWindow::closed);
        // watched records which window the platform monitors for destruction.
        QCOMPARE(platform.watched, kPreviewArea);
        platform.destroyed();
        QCOMPARE(closed.size(), 1);
        QVERIFY(!form->engine());
        QCOMPARE(passwordAsked, 0);
    }

    // This test adds no windows, so both ids are unknown to the fake. Termination is requested
    // with a reason that names the id in hex, and no line is told, because no engine started.
    void previewWithoutAParentEnds_data()
    {
        QTest::addColumn<quint64>("parent");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no handle") << quint64(0) << "window 0x0 does not exist";
        QTest::newRow("not a window") << quint64(kPreviewArea) << "window 0x2a00007 does not exist";
    }

    void previewWithoutAParentEnds()
    {
        QFETCH(quint64, parent);
        QFETCH(QString, reason);
        auto form = makeForm(SaverMode::Preview, parent);
        QVERIFY(form->terminateRequested());
        QCOMPARE(form->terminateReason(), reason);
        QVERIFY(linesTold.isEmpty());
    }

    // previewAreaProblem returns an empty string for a usable id and a message otherwise. The rows
    // check only how the message starts, so more text may follow.
    void previewAreaProblems_data()
    {
        QTest::addColumn<quint64>("id");
        QTest::addColumn<QString>("problem");
        QTest::newRow("the preview area") << quint64(kPreviewArea) << "";
        QTest::newRow("no id") << quint64(0)
                               << "a preview needs the id of the preview area's window";
        QTest::newRow("no such window") << quint64(0x77) << "window 0x77 does not exist";
        QTest::newRow("top-level")
            << quint64(kDisplaySettings)
            << "window 0x2a00001 is a top-level window; a preview needs the preview area's window";
    }

    void previewAreaProblems()
    {
        QFETCH(quint64, id);
        QFETCH(QString, problem);
        platform.addWindow(kDisplaySettings, 0, QSize(400, 300));
        platform.addWindow(kPreviewArea, kDisplaySettings, QSize(152, 112));
        const QString found = previewAreaProblem(platform, id);
        // On failure, QVERIFY2 prints the text that was actually found.
        QVERIFY2(problem.isEmpty() ? found.isEmpty() : found.startsWith(problem),
                 qPrintable(found));
    }

    // With XScreenSaver as host, an unknown window id also ends the saver with a reason.
    void xscreensaverWithoutItsWindowSaysWhy()
    {
        auto form = makeForm(SaverMode::Preview, 0x3e00007, SaverHost::XScreenSaver);
        QVERIFY(form->terminateRequested());
        QCOMPARE(form->terminateReason(), QStringLiteral("window 0x3e00007 does not exist"));
    }

    // Under XScreenSaver the window follows an existing window: it takes that window's size. A
    // resize gives both window and canvas the new size and starts a new engine, seen as a second
    // line in linesTold.
    void xscreensaverFollowsItsWindow()
    {
        platform.addWindow(kPreviewArea, 1, QSize(320, 200));
        auto form = makeForm(SaverMode::Preview, kPreviewArea, SaverHost::XScreenSaver);
        QVERIFY(!form->inputCloses());
        QCOMPARE(form->size(), QSize(320, 200));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(linesTold.size(), 1);
        // resized reports a new size for the watched window.
        platform.resized(QSize(640, 400));
        QCOMPARE(form->size(), QSize(640, 400));
        QCOMPARE(SaverWindowProbe::canvas(*form).size(), QSize(640, 400));
        QCOMPARE(linesTold.size(), 2);
        QVERIFY(form->engine());
        // Input never ends it: XScreenSaver decides.
        form->onKeyPressed();
        form->onMousePressed();
        QVERIFY(!SaverWindowProbe::isClosed(*form));
        QCOMPARE(passwordAsked, 0);
    }

    // In its own window only q (in either case) and Esc close the saver; other keys do nothing. No
    // password check is ever made.
    void xscreensaverOwnWindow_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::newRow("q") << int(Qt::Key_Q) << int(Qt::NoModifier) << true;
        QTest::newRow("Q") << int(Qt::Key_Q) << int(Qt::ShiftModifier) << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
        QTest::newRow("a") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
        QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << false;
    }

    void xscreensaverOwnWindow()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        // Parent 0 under XScreenSaver gives the saver a window of its own, 600 by 480, centred in
        // the available screen area.
        auto form = makeForm(SaverMode::Preview, 0, SaverHost::XScreenSaver);
        QVERIFY(!form->terminateRequested());
        QCOMPARE(form->size(), QSize(600, 480));
        QCOMPARE(form->title(), QStringLiteral("Quv Logo Saver"));
        // In the middle of the screen, wholly on it.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(form->geometry().center(), screen.center());
        QVERIFY(screen.contains(form->geometry()));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QSignalSpy closed(form.get(), &SaverWindow::closed);
        QTest::keyClick(form.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(SaverWindowProbe::isClosed(*form), closes);
        QCOMPARE(closed.size(), closes ? 1 : 0);
        QCOMPARE(passwordAsked, 0);
    }

    // With the root flag, the saver draws into the root window's picture held by the fake, and its
    // own window stays hidden. The logo is LOGO.SYS written after drive C is mapped. Destroying
    // the window clears the root once, after which its corner pixel is white.
    void rootWindowIsDrawnOnAndClearedAfter()
    {
        constexpr std::uint64_t kRoot = 1;
        platform.addWindow(kRoot, 0, QSize(400, 300));
        registry->mapDriveC();
        registry->writeFile(QStringLiteral("LOGO.SYS"), test::uniformLogo(7));
        auto form = makeForm(SaverMode::Preview, 0, SaverHost::XScreenSaver, true);
        QVERIFY(!form->terminateRequested());
        QCOMPARE(platform.watched, kRoot);
        form->showSaver();
        QVERIFY(!form->isVisible());
        // The logo appears on the root window itself, on black.
        const auto logoPixels = [&] {
            const QImage& root = platform.windows[kRoot].picture;
            return std::count(reinterpret_cast<const QRgb*>(root.constBits()),
                              reinterpret_cast<const QRgb*>(root.constBits()) +
                                  root.width() * root.height(),
                              test::entryColor(7));
        };
        QTRY_VERIFY(platform.windows[kRoot].picture.pixel(0, 0) == qRgb(0, 0, 0));
        QTRY_VERIFY(logoPixels() > 100 * 75);
        // A new size of the root starts again at that size: a new engine draws a larger logo
        // than the whole of the old one.
        platform.addWindow(kRoot, 0, QSize(640, 480));
        platform.resized(QSize(640, 480));
        QCOMPARE(SaverWindowProbe::canvas(*form).size(), QSize(640, 480));
        QTRY_VERIFY(logoPixels() > 200 * 150);
        // No clear happens while the saver runs, even across the resize.
        QCOMPARE(platform.clears, 0);
        form.reset();
        QCOMPARE(platform.clears, 1);
        QCOMPARE(platform.windows[kRoot].picture.pixel(0, 0), qRgb(255, 255, 255));
    }
};

QTEST_MAIN(SaverWindowTest)
#include "saver_window_test.moc"
