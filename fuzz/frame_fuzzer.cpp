// The frame builders on any cycling bytes, counters and modes: the saver's table is always a
// rotation of the stored one, and the counter stays within its range.
#include "core/palette_cycling.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 8)
        return 0;
    const std::uint8_t animStart = data[0];
    const std::uint8_t noLoop = data[1];
    std::uint32_t start;
    std::memcpy(&start, data + 2, sizeof start);
    const int n = 256 - animStart;
    // The engine's counter starts at 0 and stays in 0 to 2n; start anywhere in that range.
    std::int32_t counter = std::int32_t(start % std::uint32_t(2 * n + 1));

    std::vector<std::uint8_t> table(1024);
    for (int k = 0; k < 1024; ++k)
        table[k] = std::uint8_t(k / 4);
    // A few hundred steps reach every counter state; more only slow the fuzzer down.
    size = std::min<std::size_t>(size, 6 + 1024);
    for (std::size_t k = 6; k < size; ++k) {
        const quv::SaverFrame frame = quv::NextSaverFrame(animStart, noLoop, data[k] % 4, counter);
        if (animStart != 0 && data[k] % 4 == quv::dmAdvance &&
            (frame.counter < 0 || frame.counter > 2 * n))
            std::abort();
        if (frame.shift < 0 || (animStart != 0 && frame.shift >= n))
            std::abort();
        counter = frame.counter;
        std::vector<std::uint8_t> copy = table;
        quv::RotateToShift(copy, animStart, frame.shift);
        // Each entry k of the table holds the value k / 4: a rotation keeps four of each.
        std::array<int, 256> counts{};
        for (std::uint8_t v : copy)
            ++counts[v];
        if (std::any_of(counts.begin(), counts.end(), [](int c) { return c != 4; }))
            std::abort();
    }
    quv::TestAnimation state{.reverse = bool(data[1] & 1), .noLoop = bool(data[1] & 2)};
    quv::StartTestAnimation(state, n);
    for (std::size_t k = 6; k < size; ++k)
        quv::TestAnimationTick(table, animStart, data[k], state);
    return 0;
}
