// Palette cycling: the rotation rule, the utility's test animation and the saver's counter.
#include "core/palette_cycling.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace quv {
namespace {

using Table = std::array<std::uint8_t, 1024>;

// Each entry's first byte holds its own index, so after a rotation it names the stored entry now
// shown there. The other three bytes follow their own patterns, so a whole-table comparison
// catches any byte that moved apart from its entry.
Table storedTable()
{
    Table t{};
    for (int k = 0; k < 256; ++k) {
        t[4 * k] = std::uint8_t(k);
        t[4 * k + 1] = std::uint8_t(255 - k);
        t[4 * k + 2] = std::uint8_t(k * 3);
        t[4 * k + 3] = std::uint8_t(k ^ 0x11);
    }
    return t;
}

// The stored entry whose colour entry `k` of `table` shows.
int sourceOf(const Table& table, int k)
{
    // This is only meaningful on a table built from storedTable by moving whole entries, because
    // it relies on byte 0 still holding the stored index.
    return table[4 * k];
}

// The shift of the frame on show, checked against the rotation rule over the whole table.
int shiftOf(const Table& table, int animStart)
{
    // The whole table is rebuilt from the stored one, so the comparison below fails if any entry
    // in or out of the range does not fit a single shift.
    const Table stored = storedTable();
    const int n = 256 - animStart;
    // The shift is worked out from which stored entry now sits at animStart; adding n keeps the
    // dividend from going negative. Example: animStart 246 gives n = 10. If entry 246 shows stored
    // 247, then s = (247 - 246 + 10) % 10 = 1; if it shows 246 again, s = 0.
    const int s = (sourceOf(table, animStart) - animStart + n) % n;
    Table expected = stored;
    RotateToShift(expected, std::uint8_t(animStart), s);
    EXPECT_EQ(table, expected) << "not a rotation of the stored table";
    return s;
}

TEST(Rotation, ShiftOneMovesColoursTowardsLowerEntries)
{
    Table t = storedTable();
    // With shift 1 each entry in 246..255 shows the next stored entry, and the last entry wraps
    // round to show 246.
    RotateToShift(t, 246, 1);
    EXPECT_EQ(sourceOf(t, 246), 247);
    EXPECT_EQ(sourceOf(t, 254), 255);
    EXPECT_EQ(sourceOf(t, 255), 246);
    EXPECT_EQ(sourceOf(t, 245), 245);
    EXPECT_EQ(t[4 * 255 + 3], 246 ^ 0x11); // the reserved byte travels with its entry

    Table unchanged = storedTable();
    // With AnimStart 0 and AnimStart 255 the table is left unchanged.
    RotateToShift(unchanged, 0, 5);
    RotateToShift(unchanged, 255, 3);
    EXPECT_EQ(unchanged, storedTable());
}

// Each tick works on the same table and the same state, so a shift reflects every tick before it.
// The reverse flag is read after each tick, which shows when a swing turns.
std::vector<int> tickShifts(int animStart, bool noLoop, bool reverse, int ticks,
                            std::vector<bool>* reverseAfter = nullptr)
{
    Table t = storedTable();
    TestAnimation state{.reverse = reverse, .noLoop = noLoop};
    const int count = 256 - animStart;
    // The state is started from the range length before the first tick. The test below relies on
    // this start to clear Reverse when No Loop is set.
    StartTestAnimation(state, count);
    std::vector<int> shifts;
    for (int k = 0; k < ticks; ++k) {
        TestAnimationTick(t, std::uint8_t(animStart), count, state);
        shifts.push_back(shiftOf(t, animStart));
        if (reverseAfter)
            reverseAfter->push_back(state.reverse);
    }
    return shifts;
}

TEST(TestAnimation, LoopingForwardAndBackward)
{
    // With a 10-entry range the forward shift wraps from 9 back to 0 on tick 10. Reverse runs the
    // other way, starting at 9.
    EXPECT_EQ(tickShifts(246, false, false, 11),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));
    EXPECT_EQ(tickShifts(246, false, true, 11),
              (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9}));
}

TEST(TestAnimation, NoLoopSwingsBetweenTheEnds)
{
    std::vector<bool> reversed;
    // Reverse ticked at the start is cleared by a No Loop start.
    const std::vector<int> shifts = tickShifts(246, true, true, 28, &reversed);
    const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4,
                                       3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8};
    EXPECT_EQ(shifts, expected);
    // The swing turns at shift 9 on tick 10 and at shift 0 on tick 19, and the reverse flag flips
    // on exactly those ticks.
    EXPECT_FALSE(reversed[8]);
    EXPECT_TRUE(reversed[9]); // tick 10
    EXPECT_TRUE(reversed[17]);
    EXPECT_FALSE(reversed[18]); // tick 19
}

TEST(TestAnimation, SmallRanges)
{
    // A 2-entry range alternates between shifts 1 and 0 in both modes. A 1-entry range always
    // stays at shift 0.
    EXPECT_EQ(tickShifts(254, true, false, 5), (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(tickShifts(254, false, true, 3), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(tickShifts(255, true, false, 4), (std::vector<int>{0, 0, 0, 0}));
}

TEST(TestAnimation, ReverseTakesEffectAtTheNextTick)
{
    Table t = storedTable();
    TestAnimation state;
    StartTestAnimation(state, 10);
    TestAnimationTick(t, 246, 10, state);
    TestAnimationTick(t, 246, 10, state);
    // Reverse is read at each tick rather than at start, so this third tick steps back from shift
    // 2 to shift 1.
    state.reverse = true;
    TestAnimationTick(t, 246, 10, state);
    EXPECT_EQ(shiftOf(t, 246), 1);
}

TEST(TestAnimation, NoCyclingChangesNothing)
{
    Table t = storedTable();
    TestAnimation state{.noLoop = true, .countdown = 1};
    // A count of 0 means no cycling. The tick leaves the table untouched and does not spend the
    // countdown.
    TestAnimationTick(t, 0, 0, state);
    EXPECT_EQ(t, storedTable());
    EXPECT_EQ(state.countdown, 1);
    EXPECT_FALSE(state.reverse);
}

std::vector<int> advanceCounters(std::uint8_t animStart, std::uint8_t noLoop, int steps,
                                 std::vector<int>* shifts = nullptr)
{
    std::vector<int> counters;
    std::int32_t counter = 0;
    for (int k = 0; k < steps; ++k) {
        // Each frame's counter is fed into the next call, starting from 0, so the result is the
        // counter sequence the saver would step through.
        const SaverFrame frame = NextSaverFrame(animStart, noLoop, dmAdvance, counter);
        counter = frame.counter;
        counters.push_back(counter);
        if (shifts)
            shifts->push_back(frame.shift);
    }
    return counters;
}

TEST(SaverCounter, LoopingRunsOneTurn)
{
    std::vector<int> shifts;
    EXPECT_EQ(advanceCounters(246, 0, 11, &shifts),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));
    EXPECT_EQ(shifts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));
    // Any NoLoop byte but 1 loops.
    EXPECT_EQ(advanceCounters(246, 2, 11), advanceCounters(246, 0, 11));
}

TEST(SaverCounter, NoLoopRunsTwoTurnsThenRests)
{
    std::vector<int> shifts;
    // With range 3 the counter climbs to 2 × 3 = 6 and then rests at 0. The shift is the counter
    // modulo 3, so it runs 1, 2, 0 twice.
    EXPECT_EQ(advanceCounters(253, 1, 7, &shifts), (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
    EXPECT_EQ(shifts, (std::vector<int>{1, 2, 0, 1, 2, 0, 0}));

    std::vector<int> longShifts;
    const std::vector<int> counters = advanceCounters(246, 1, 22, &longShifts);
    // With range 10 the counter stops at 20, that is, two turns, and returns to 0 on step 21.
    EXPECT_EQ(counters[19], 20);
    EXPECT_EQ(counters[20], 0);
    EXPECT_EQ(longShifts[9], 0);              // counter 10
    EXPECT_EQ(longShifts[10], longShifts[0]); // counter 11 shows what counter 1 showed
}

TEST(SaverCounter, RedrawPlainAndNoCycling)
{
    struct Case
    {
        const char* name;
        std::uint8_t animStart, noLoop, mode;
        std::int32_t counter;
        SaverFrame expected;
    };
    // Example from these cases: counter 15 is past a looping range of 10 and resets, but under No
    // Loop it is kept and shows 15 mod 10 = 5. Counter 21 is past the two turns and resets. Mode 7
    // is not a known mode and behaves like a redraw.
    const Case cases[] = {
        {"RedrawLoopingOutOfRange", 246, 0, dmRedraw, 15, {0, 0}},
        {"RedrawNoLoopKeeps", 246, 1, dmRedraw, 15, {15, 5}},
        {"RedrawNoLoopPastTwoTurns", 246, 1, dmRedraw, 21, {0, 0}},
        {"UnknownModeRedraws", 246, 0, 7, 4, {4, 4}},
        {"PlainResets", 246, 0, dmPlain, 7, {0, 0}},
        {"NoCyclingKeepsCounter", 0, 0, dmAdvance, 7, {7, 0}},
        {"OneEntryRange", 255, 0, dmAdvance, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        const SaverFrame f = NextSaverFrame(c.animStart, c.noLoop, c.mode, c.counter);
        EXPECT_EQ(f.counter, c.expected.counter) << c.name;
        EXPECT_EQ(f.shift, c.expected.shift) << c.name;
    }
}

} // namespace
} // namespace quv
