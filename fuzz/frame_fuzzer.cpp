// The frame builders on any cycling bytes, counters and modes: the saver's table is always a
// rotation of the stored one, and the counter stays within its range.
#include "core/palette_cycling.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 8)
        return 0;
    const std::uint8_t animStart = data[0];
    const std::uint8_t noLoop = data[1];
    std::int32_t counter;
    std::memcpy(&counter, data + 2, sizeof counter);
    const int n = 256 - animStart;

    std::vector<std::uint8_t> table(1024);
    for (int k = 0; k < 1024; ++k)
        table[k] = std::uint8_t(k / 4);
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
        if (!std::is_permutation(copy.begin(), copy.end(), table.begin()))
            std::abort();
    }
    quv::TestAnimation state{.reverse = bool(data[1] & 1), .noLoop = bool(data[1] & 2)};
    quv::StartTestAnimation(state, n);
    for (std::size_t k = 6; k < size; ++k)
        quv::TestAnimationTick(table, animStart, data[k], state);
    return 0;
}
