// The terminate flag of an engine's worker thread, the sleeps that it cuts short, and the
// synchronous calls by which the worker runs a drawing step on the UI thread.
#pragma once

#include <QObject>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace quv {

// When an engine's worker runs its steps. Each step has its time, one interval after the last;
// the steps due when the worker wakes run together, and it wakes again at the next step's time
// but no sooner than a refresh of the screen later, so that one paint shows them all.
class StepSchedule
{
public:
    using Clock = std::chrono::steady_clock;

    StepSchedule(Clock::time_point start, std::chrono::microseconds paintPeriod);

    // The steps due at `now` (at least one), taken from the schedule.
    int take(Clock::time_point now, std::chrono::milliseconds interval);
    // When the worker should wake after the steps last taken.
    Clock::time_point nextWake() const { return m_wake; }

private:
    std::chrono::microseconds m_paintPeriod;
    Clock::time_point m_due;
    Clock::time_point m_wake;
};

// Shared by the engine, its worker and the canvas that waits for the worker, so that it outlives
// the engine, which frees itself.
class WorkerControl : public std::enable_shared_from_this<WorkerControl>
{
public:
    // Any thread. Wakes a sleep and gives up a call that has not started to run.
    void terminate();
    bool isTerminated() const;

    // Worker thread: waits until `time` or until terminated.
    void sleepUntil(std::chrono::steady_clock::time_point time);

    // Worker thread: has `step` run on the thread of `context`, and returns at once; waitForCall
    // waits until it has run. Once terminated, a call that has not started is given up and never
    // runs; one that is running is waited for.
    void postCall(QObject* context, std::function<void()> step);
    void waitForCall();

    // The worker's last act: after it, nothing of the engine runs any more.
    void markEnded();
    // Waits until markEnded; false after timeoutMs (negative: no limit).
    bool waitEnded(int timeoutMs);

private:
    void runCall(const std::function<void()>& step);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    // Apart from m_wake, so that a finished call wakes no sleep; told only when waited on.
    std::condition_variable m_callDone;
    bool m_terminated = false;
    bool m_callPending = false;
    bool m_callRunning = false;
    bool m_waitingForCall = false;
    bool m_ended = false;
};

} // namespace quv
