// The terminate flag, sleeps and UI-thread calls of an engine's worker.
#include "saver_engine/worker_control.h"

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

void WorkerControl::terminate()
{
    {
        std::lock_guard lock(m_mutex);
        m_terminated = true;
    }
    m_wake.notify_all();
    m_callDone.notify_all();
}

bool WorkerControl::isTerminated() const
{
    std::lock_guard lock(m_mutex);
    return m_terminated;
}

void WorkerControl::sleepUntil(std::chrono::steady_clock::time_point time)
{
    std::unique_lock lock(m_mutex);
    m_wake.wait_until(lock, time, [this] { return m_terminated; });
}

void WorkerControl::postCall(QObject* context, std::function<void()> step)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_terminated)
            return;
        m_callPending = true;
    }
    // The call holds the control, not the engine: a call given up must find it still there.
    QMetaObject::invokeMethod(
        context, [control = shared_from_this(), step = std::move(step)] { control->runCall(step); },
        Qt::QueuedConnection);
}

void WorkerControl::waitForCall()
{
    std::unique_lock lock(m_mutex);
    m_waitingForCall = true;
    m_callDone.wait(lock, [this] { return !m_callPending || (m_terminated && !m_callRunning); });
    m_waitingForCall = false;
    m_callPending = false;
}

void WorkerControl::runCall(const std::function<void()>& step)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_callPending || m_terminated)
            return;
        m_callRunning = true;
    }
    // Clears the flags also when the step throws, so that the worker is never left waiting.
    struct Done
    {
        WorkerControl* control;
        ~Done()
        {
            bool waited = false;
            {
                std::lock_guard lock(control->m_mutex);
                control->m_callRunning = false;
                control->m_callPending = false;
                waited = control->m_waitingForCall;
            }
            if (waited)
                control->m_callDone.notify_all();
        }
    } done{this};
    step();
}

void WorkerControl::markEnded()
{
    {
        std::lock_guard lock(m_mutex);
        m_ended = true;
    }
    m_wake.notify_all();
}

bool WorkerControl::waitEnded(int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    if (timeoutMs < 0) {
        m_wake.wait(lock, [this] { return m_ended; });
        return true;
    }
    return m_wake.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_ended; });
}

} // namespace quv
