// Rotation rule and its two variants.
#include "core/palette_cycling.h"

#include <algorithm>

namespace quv {

// Rotates the cycling range of a colour table, entries animStart to 255, and decides the rotation
// for each frame. The test animation keeps its direction and countdown in a TestAnimation, which
// StartTestAnimation must reset before the ticks. The saver keeps only a counter and turns it into
// a shift with SaverShift.
void RotateToShift(std::span<std::uint8_t> table, std::uint8_t animStart, std::int64_t shift)
{
    if (animStart == 0 || table.size() < 1024)
        return;
    const std::int64_t n = 256 - animStart;
    // Wraps a negative or large shift into 0 to n - 1. With animStart 250 (n 6), a shift of -1
    // becomes 5.
    const std::int64_t s = ((shift % n) + n) % n;
    const auto first = table.begin() + 4 * animStart;
    // Rotating left by 4s bytes puts entry animStart + s first, so each entry takes the colour s
    // places ahead.
    std::rotate(first, first + 4 * s, table.begin() + 1024);
}

void StartTestAnimation(TestAnimation& state, int colorsToAnimate)
{
    if (state.noLoop)
        state.reverse = false;
    state.countdown = colorsToAnimate;
}

int TestAnimationStep(std::uint8_t animStart, int colorsToAnimate, TestAnimation& state)
{
    if (animStart == 0)
        return 0;
    // With colorsToAnimate 4, the countdown starts at 4. The first flip comes on the fourth tick,
    // and later flips come every three ticks.
    if (state.noLoop && --state.countdown <= 0) {
        state.reverse = !state.reverse;
        state.countdown = colorsToAnimate - 1;
    }
    return state.reverse ? -1 : 1;
}

void TestAnimationTick(std::span<std::uint8_t> table, std::uint8_t animStart, int colorsToAnimate,
                       TestAnimation& state)
{
    RotateToShift(table, animStart, TestAnimationStep(animStart, colorsToAnimate, state));
}

int SaverShift(std::int32_t counter, int rangeSize)
{
    return rangeSize > 0 ? ((counter % rangeSize) + rangeSize) % rangeSize : 0;
}

SaverFrame NextSaverFrame(std::uint8_t animStart, std::uint8_t noLoopByte, std::uint8_t mode,
                          std::int32_t counter)
{
    if (mode == dmPlain)
        return {0, 0};
    if (animStart == 0)
        return {counter, 0};
    const int n = 256 - animStart;
    const bool looping = noLoopByte != 1;
    std::int32_t e = counter;
    if (mode == dmAdvance) {
        // Advance wraps a looping counter after n - 1 (n 6: 5 becomes 0) and a No Loop counter
        // after 2n. Redraw only resets a counter that has gone out of range.
        if (e >= 2 * n || (looping && e >= n - 1))
            e = 0;
        else
            ++e;
    } else if (e > 2 * n || (looping && e > n)) {
        e = 0;
    }
    return {e, e == 0 ? 0 : SaverShift(e, n)};
}

} // namespace quv
