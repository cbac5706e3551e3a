// Times QuvLogo's load of a 48 MB 8000x6000 plain 8-bit bitmap through the main window's own
// loadLogo: until its progress window shows, and until the logo is painted; next to reading the
// whole file into memory in the same process, and with the growth of the process's peak memory.
#include "platform/file_io.h"
#include "quvlogo/progress_dialog.h"
#include "quvlogo/splash_screen.h"
#include "quvlogo/utility_windows.h"
#include "tests/support/bitmap_fixture.h"
#include "tests/support/scripted_dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRuns = 9;
constexpr double kGoalMs = 500;

class FixedClock : public quv::Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 16), QTime(9, 30)); }
};

// Notes when the first progress window of a load is shown.
class ProgressWatch : public QObject
{
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<ProgressDialog*>(object) && shownMs < 0)
            shownMs = double(timer.nsecsElapsed()) / 1e6;
        return false;
    }

    QElapsedTimer timer;
    double shownMs = -1;
};

long peakKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.bmp"));
    // Built in a child process, so that this process's peak memory stays its own.
    if (fork() == 0) {
        const quv::Bytes source =
            quv::test::makeBitmap({.width = 8000, .height = 6000}, [](int x, int row) {
                return std::uint8_t((x / 5 + row / 3) % 200);
            });
        std::ofstream(path.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(source.data()), std::streamsize(source.size()));
        _exit(0);
    }
    wait(nullptr);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    quv::ScriptedDialogs dialogs;
    FixedClock clock;
    const UtilityWindows windows = CreateUtilityWindows(
        {dialogs, quv::SettingsStore(dir.filePath(QStringLiteral("user.reg"))), clock, {}},
        std::make_unique<SplashScreen>());
    MainWindow* main = windows.mainWindow.get();
    main->show();
    QApplication::processEvents();
    ProgressWatch watch;
    app.installEventFilter(&watch);

    std::vector<double> progressMs;
    std::vector<double> logoMs;
    const long peakBefore = peakKb();
    for (int run = 0; run < kRuns; ++run) {
        watch.shownMs = -1;
        watch.timer.start();
        main->loadLogo(path);
        main->repaint();
        logoMs.push_back(double(watch.timer.nsecsElapsed()) / 1e6);
        progressMs.push_back(watch.shownMs);
        if (main->document().fileName() != path) {
            std::fprintf(stderr, "load_bench: the file was not loaded\n");
            return 1;
        }
    }
    const long peakAfter = peakKb();
    // The anchor runs after the loads, so that its buffer is not in their peak.
    std::vector<double> readMs;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        quv::Bytes data;
        QString error;
        quv::readWholeFile(path, data, error);
        readMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("\nQuvLogo: loadLogo of a 48 MB 8000x6000 plain 8-bit BMP (median of %d, "
                "page cache warm)\n",
                kRuns);
    std::printf("  progress window shown after %8.1f ms   (goal: within %.0f ms)\n",
                median(progressMs), kGoalMs);
    std::printf("  logo painted after          %8.1f ms   (goal: within %.0f ms)\n", median(logoMs),
                kGoalMs);
    std::printf("  anchor: reading the whole file into memory %8.1f ms; load / read %.3f\n",
                median(readMs), median(logoMs) / median(readMs));
    std::printf("  the process's peak memory grew by %.1f MB over the loads\n",
                double(peakAfter - peakBefore) * 1024 / 1e6);
    main->close();
    return 0;
}
