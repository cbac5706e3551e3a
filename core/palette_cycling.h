// Palette cycling: the rotation of a logo's upper colour-table entries, as the utility's test
// animation steps it and as the saver derives each frame from a counter.
#pragma once

#include <cstdint>
#include <span>

namespace quv {

// Rotates the cycling range (entries animStart to 255) of a 1,024-byte colour table so that
// entry animStart + i takes the colour of entry animStart + ((i + shift) mod N), N = 256 -
// animStart. A shift of 1 is one step forward. Nothing changes when animStart is 0.
void RotateToShift(std::span<std::uint8_t> table, std::uint8_t animStart, std::int64_t shift);

// The state of the utility's test animation: the "Reverse" and "No Loop" boxes and the No Loop
// countdown.
struct TestAnimation
{
    bool reverse = false;
    bool noLoop = false;
    int countdown = 0;
};

// Starts a test as its button does, with the table back at the stored colours: a No Loop test
// always starts forward, and the countdown starts at the "Colors to Animate" value.
void StartTestAnimation(TestAnimation& state, int colorsToAnimate);

// One tick of the test animation as a change of shift: in No Loop mode the countdown may turn
// the direction first; then 1 (forward) or -1 (backward while reversed). 0 when animStart is 0.
int TestAnimationStep(std::uint8_t animStart, int colorsToAnimate, TestAnimation& state);

// One tick of the test animation on the current table: the range rotated by TestAnimationStep.
void TestAnimationTick(std::span<std::uint8_t> table, std::uint8_t animStart, int colorsToAnimate,
                       TestAnimation& state);

// How the saver draws: advance a frame, redraw the current one, or draw the stored colours.
enum DrawMode : std::uint8_t
{
    dmAdvance = 0,
    dmRedraw = 1,
    dmPlain = 2
};

// The saver's choice for one draw: the counter after the update and the shift of the table to
// draw (0: the stored colours).
struct SaverFrame
{
    std::int32_t counter = 0;
    int shift = 0;
};

// Updates the saver's frame counter for one draw in `mode` of a logo with these cycling bytes.
// The counter stays within 0 to N - 1 for a looping logo and 0 to 2N with a NoLoop byte of 1.
SaverFrame NextSaverFrame(std::uint8_t animStart, std::uint8_t noLoopByte, std::uint8_t mode,
                          std::int32_t counter);

// The shift that counter value `counter` selects in a range of `rangeSize` entries.
int SaverShift(std::int32_t counter, int rangeSize);

} // namespace quv
