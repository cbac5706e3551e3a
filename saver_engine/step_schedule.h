// When an engine's steps run: at their own interval, those that fall into one refresh of the
// screen together.
#pragma once

#include <chrono>

namespace quv {

// Each step has its time, one interval after the last; the steps due at a wake-up run together,
// and the next wake-up comes at the next step's time but no sooner than a refresh of the screen
// later, so that one paint shows them all.
class StepSchedule
{
public:
    using Clock = std::chrono::steady_clock;

    StepSchedule(Clock::time_point start, std::chrono::microseconds paintPeriod);

    // The steps due at `now` (at least one), taken from the schedule.
    int take(Clock::time_point now, std::chrono::milliseconds interval);
    // When to wake after the steps last taken.
    Clock::time_point nextWake() const { return m_wake; }

private:
    std::chrono::microseconds m_paintPeriod;
    Clock::time_point m_due;
    Clock::time_point m_wake;
};

} // namespace quv
