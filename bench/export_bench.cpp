// Benchmarks of the animation export: a 640x480 GIF of a logo whose band cycles 20 colours,
// with its file size against the 2 MB it must stay below.
#include "core/logo_format.h"
#include "logo_export/logo_export.h"
#include "tests/support/bitmap_fixture.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

namespace quv {
namespace {

// A sky of 100 shades, a disc of 60 colours, and a band through the 20 cycling entries.
Bytes bandLogo()
{
    Bytes logo = test::makeLogo(236, 0);
    for (int row = 0; row < kLogoHeight; ++row) {
        const int y = kLogoHeight - 1 - row;
        for (int x = 0; x < kLogoWidth; ++x) {
            const double dx = x - 160.0, dy = (y - 170.0) * 0.8;
            std::uint8_t v = std::uint8_t(y * 100 / kLogoHeight);
            if (std::hypot(dx, dy) < 70)
                v = std::uint8_t(100 + (std::abs(int(dx)) + std::abs(int(dy))) % 60);
            if (y > 330 && y < 350)
                v = std::uint8_t(236 + (x / 8) % 20);
            logo[kPixelOffset + std::size_t(row) * kLogoWidth + std::size_t(x)] = v;
        }
    }
    return logo;
}

void exportGif(benchmark::State& state, const ExportSettings& settings)
{
    static const Bytes logo = bandLogo();
    QTemporaryDir dir;
    const QString path = dir.filePath("out.gif");
    ExportResult result;
    for (auto _ : state) {
        result = ExportLogoAnimation(logo, path, settings);
        if (result.status != ExportResult::Written)
            state.SkipWithError(result.error.toStdString().c_str());
    }
    state.counters["frames"] = result.frames;
    state.counters["file_bytes"] = double(result.bytes);
    state.counters["of_2MB"] = double(result.bytes) / (2.0 * 1024 * 1024);
}

void BM_ExportGif640x480_20Colours(benchmark::State& state)
{
    exportGif(state, ExportSettings{});
}
BENCHMARK(BM_ExportGif640x480_20Colours)->Unit(benchmark::kMillisecond);

// The same at the largest size, where every frame's rectangle is 4096 pixels wide.
void BM_ExportGif4096x4096_20Colours(benchmark::State& state)
{
    ExportSettings settings;
    settings.width = settings.height = kMaxExportSide;
    exportGif(state, settings);
}
BENCHMARK(BM_ExportGif4096x4096_20Colours)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quv
