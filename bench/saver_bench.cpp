// Benchmarks of the saver's drawing step on a full-HD screen with the default settings: a
// 960x540 logo that moves every step and takes a new animation frame every fifth; and of its
// start past a list of files that do not exist, which grows with the list, not with its square.
#include "core/logo_format.h"
#include "saver_engine/logo_frame_cache.h"
#include "saver_engine/logo_tools.h"
#include "saver_engine/saver_settings.h"
#include "saver_engine/saver_thread.h"
#include "tests/support/bitmap_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace quv {
namespace {

const QSize kScreen(1920, 1080);

QByteArray benchLogo()
{
    const Bytes logo = test::makeLogo(56, 0);
    return QByteArray(reinterpret_cast<const char*>(logo.data()), qsizetype(logo.size()));
}

// An engine whose steps the benchmark runs itself.
class BenchSaver : public LogoSaver
{
public:
    BenchSaver(SaverCanvas& canvas, const QRect& rect, LogoSaverEnvironment environment)
        : LogoSaver(canvas, rect, std::move(environment))
    {}
    ~BenchSaver() override = default;
    using LogoSaver::drawStep;
};

// A settings file that lists one logo and keeps every other setting at its default.
class BenchSettings
{
public:
    BenchSettings()
    {
        const QString logo = m_dir.filePath(QStringLiteral("bench.sys"));
        QFile file(logo);
        const QByteArray bytes = benchLogo();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(logo));
        file.close();
        auto key = store().openKey(saverLogosKey(), true);
        if (!key || !key->writeString(QStringLiteral("0"), logo))
            qFatal("cannot write the settings");
    }
    SettingsStore store() const
    {
        return SettingsStore(m_dir.filePath(QStringLiteral("user.reg")));
    }

private:
    QTemporaryDir m_dir;
};

// The engine's step as the canvas's timer runs it; nothing but the clock is left out.
void BM_SaverStepFullScreen(benchmark::State& state)
{
    BenchSettings settings;
    SaverCanvas canvas(kScreen);
    canvas.setVisible(true);
    BenchSaver saver(canvas, QRect(QPoint(0, 0), kScreen),
                     {settings.store(), [] { return std::uint32_t(1000); }, {}, {}});
    saver.drawStep(); // the first step clears the screen
    for (auto _ : state)
        saver.drawStep();
}
BENCHMARK(BM_SaverStepFullScreen)->Unit(benchmark::kMicrosecond);

// The same steps without the frame cache, decoding and stretching every time.
void BM_SaverStepFullScreenUncached(benchmark::State& state)
{
    const QByteArray logo = benchLogo();
    QImage image(kScreen, QImage::Format_RGB32);
    image.fill(Qt::black);
    std::int32_t counter = 0;
    int step = 0;
    QRect rect(100, 100, 960, 540);
    for (auto _ : state) {
        rect.translate(1, 1);
        QPainter painter(&image);
        DrawAnimatedLogo(painter, rect, byteView(logo), ++step % 5 == 0 ? dmAdvance : dmRedraw,
                         counter);
    }
}
BENCHMARK(BM_SaverStepFullScreenUncached)->Unit(benchmark::kMicrosecond);

// A step that takes a new animation frame: the cached picture recoloured.
void BM_SaverAnimationFrame(benchmark::State& state)
{
    const QByteArray logo = benchLogo();
    QImage image(kScreen, QImage::Format_RGB32);
    image.fill(Qt::black);
    LogoFrameCache cache;
    std::int32_t counter = 0;
    const QRect rect(100, 100, 960, 540);
    for (auto _ : state) {
        QPainter painter(&image);
        DrawAnimatedLogo(painter, rect, byteView(logo), dmAdvance, counter, &cache);
    }
}
BENCHMARK(BM_SaverAnimationFrame)->Unit(benchmark::kMicrosecond);

// The engine's start when the list holds N files that do not exist before its logo: the settings
// read once and every entry passed over, in one search.
void BM_SaverStartPastMissingFiles(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString logo = dir.filePath(QStringLiteral("bench.sys"));
    QFile file(logo);
    const QByteArray bytes = benchLogo();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(logo));
    file.close();
    const auto missing = int(state.range(0));
    SettingsBatch list;
    for (int i = 0; i < missing; ++i)
        list.writeString(saverLogosKey(), QString::number(i),
                         dir.filePath(QStringLiteral("gone%1.sys").arg(i)));
    list.writeString(saverLogosKey(), QString::number(missing), logo);
    const SettingsStore store(dir.filePath(QStringLiteral("user.reg")));
    if (!store.apply(list))
        qFatal("cannot write the settings");
    SaverCanvas canvas(kScreen);
    canvas.setVisible(true);
    LogoSaverEnvironment environment{store, [] { return std::uint32_t(1000); }, {}, {}};
    environment.searchBudget = std::chrono::hours(1);
    for (auto _ : state) {
        BenchSaver saver(canvas, QRect(QPoint(0, 0), kScreen), environment);
        benchmark::DoNotOptimize(saver);
    }
    state.SetComplexityN(missing);
}
BENCHMARK(BM_SaverStartPastMissingFiles)
    ->Arg(1'000)
    ->Arg(5'000)
    ->Arg(10'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quv
