// When an engine's steps run.
#include "saver_engine/step_schedule.h"

#include <algorithm>
#include <chrono>

namespace quv {

StepSchedule::StepSchedule(Clock::time_point start, std::chrono::microseconds paintPeriod)
    : m_paintPeriod(paintPeriod), m_due(start), m_wake(start)
{}

int StepSchedule::take(Clock::time_point now, std::chrono::milliseconds interval)
{
    interval = std::max(interval, std::chrono::milliseconds(1));
    int count = 1 + int(std::max(now - m_due, Clock::duration::zero()) / interval);
    m_due += count * interval;
    // After a stall (a busy UI thread, a suspended machine) the steps go on from now rather than
    // run all that was missed at once.
    if (const int most = std::max(1, int(2 * m_paintPeriod / interval)); count > most) {
        count = most;
        m_due = now + interval;
    }
    m_wake = std::max(m_due, now + m_paintPeriod);
    return count;
}

} // namespace quv
