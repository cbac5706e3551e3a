// Benchmarks of the conversion of bitmaps into logos and of the saver's frame table.
#include "core/logo_format.h"
#include "core/normalise.h"
#include "core/palette_cycling.h"
#include "tests/support/bitmap_fixture.h"

#include <benchmark/benchmark.h>

namespace quv {
namespace {

// Each iteration converts the same source afresh. DoNotOptimize on the logo's data keeps the
// result observable, so the conversion cannot be dropped as unused. Bytes processed are counted as
// the source's size times the iterations, so the reported rate is in source bytes per second.
void normalise(benchmark::State& state, const Bytes& source)
{
    for (auto _ : state) {
        const NormalisedLogo result = NormaliseBitmap(source);
        benchmark::DoNotOptimize(result.logo.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(source.size()));
}

void BM_NormalisePlain640x480(benchmark::State& state)
{
    // Static, so the bitmap is built once on the first call and not inside any timed loop; x ^
    // row, cut to a byte, varies the pixels along both axes.
    static const Bytes source = test::makeBitmap(
        {.width = 640, .height = 480}, [](int x, int row) { return std::uint8_t(x ^ row); });
    normalise(state, source);
}
BENCHMARK(BM_NormalisePlain640x480)->Unit(benchmark::kMicrosecond);

void BM_NormalisePlain8000x6000(benchmark::State& state)
{
    static const Bytes source = test::makeBitmap(
        {.width = 8000, .height = 6000}, [](int x, int row) { return std::uint8_t(x ^ row); });
    normalise(state, source);
}
BENCHMARK(BM_NormalisePlain8000x6000)->Unit(benchmark::kMillisecond);

// Rows of 4000 pixels in bands of 250, each row ended by an end-of-line code.
Bytes rle8Codes(int width, int height)
{
    Bytes codes;
    for (int row = 0; row < height; ++row) {
        // Each band is one code pair: a count of 250 and the colour (x / 250 + row) cut to a byte.
        // A row of 4000 gives 16 pairs, then 0,0 ends the line; the final 0,1 ends the bitmap.
        for (int x = 0; x < width; x += 250)
            codes.insert(codes.end(), {250, std::uint8_t(x / 250 + row)});
        codes.insert(codes.end(), {0, 0});
    }
    codes.insert(codes.end(), {0, 1});
    return codes;
}

void BM_NormaliseRle8_4000x3000(benchmark::State& state)
{
    static const Bytes source = test::makeEncodedBitmap(
        {.width = 4000, .height = 3000, .compression = 1, .colors = 64}, rle8Codes(4000, 3000));
    normalise(state, source);
}
BENCHMARK(BM_NormaliseRle8_4000x3000)->Unit(benchmark::kMillisecond);

// One saver frame: the counter update and the rotated copy of the colour table.
void BM_SaverFrameTable(benchmark::State& state)
{
    // The counter carries over from one iteration to the next, so the iterations step through
    // consecutive frames rather than repeating the first.
    const Bytes logo = test::makeLogo(56, 1);
    std::int32_t counter = 0;
    Bytes table(kPaletteSize);
    for (auto _ : state) {
        const SaverFrame frame =
            NextSaverFrame(logo[kAnimStartOffset], logo[kNoLoopOffset], dmAdvance, counter);
        counter = frame.counter;
        // The table is copied back from the logo before each rotation, so every frame rotates the
        // stored colours and shifts do not build on each other.
        std::copy_n(logo.begin() + kPaletteOffset, kPaletteSize, table.begin());
        RotateToShift(table, logo[kAnimStartOffset], frame.shift);
        benchmark::DoNotOptimize(table.data());
    }
}
BENCHMARK(BM_SaverFrameTable);

} // namespace
} // namespace quv
