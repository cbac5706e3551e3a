// The terminate flag of an engine's worker thread, the sleeps that it cuts short, and the
// synchronous calls by which the worker runs a drawing step on the UI thread.
#pragma once

#include <QObject>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace quv {

// Shared by the engine, its worker and the canvas that waits for the worker, so that it outlives
// the engine, which frees itself.
class WorkerControl : public std::enable_shared_from_this<WorkerControl>
{
public:
    // Any thread. Wakes a sleep and gives up a call that has not started to run.
    void terminate();
    bool isTerminated() const;

    // Worker thread: waits `ms` milliseconds or until terminated.
    void sleep(int ms);

    // Worker thread: runs `step` on the thread of `context` and waits until it has run. Once
    // terminated, a call that has not started is given up and never runs; one that is running
    // is waited for.
    void callOnThreadOf(QObject* context, std::function<void()> step);

    // The worker's last act: after it, nothing of the engine runs any more.
    void markEnded();
    // Waits until markEnded; false after timeoutMs (negative: no limit).
    bool waitEnded(int timeoutMs);

private:
    void runCall(const std::function<void()>& step);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_terminated = false;
    bool m_callPending = false;
    bool m_callRunning = false;
    bool m_ended = false;
};

} // namespace quv
