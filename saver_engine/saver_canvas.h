// The picture the saver window shows: black but for the logo's frame at its place, with the
// window's visibility and the workers of the engines that draw into it.
#pragma once

#include "saver_engine/worker_control.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QPainter;
class QTimer;
class TSaver;

namespace quv {

// Owned by the saver window, which shows it and repaints what changed() reports. The picture is
// kept as the logo's frame alone, since all around it is black. Everything but hasWindow()
// belongs to the UI thread.
class SaverCanvas : public QObject
{
    Q_OBJECT

public:
    // Makes the 32-bit frames; the window may give one that puts them where its window system
    // reads them without a copy.
    using FrameAllocator = std::function<QImage(QSize)>;

    // An all-black picture of this size that belongs to a window, not yet visible.
    explicit SaverCanvas(const QSize& size, QObject* parent = nullptr);
    // Terminates the engines still drawing here and waits for their workers to end.
    ~SaverCanvas() override;

    QSize size() const { return m_size; }
    QRect rect() const { return QRect(QPoint(0, 0), m_size); }

    // The logo's frame, shown at frameRect(); a null image while none is shown.
    const QImage& frame() const { return m_frame; }
    QRect frameRect() const { return m_frameRect; }
    // The frame to draw into, of this size (reallocated only when the size changes); the
    // window is told first, so that it stops reading the old contents.
    QImage& beginFrameUpdate(QSize size);
    // Shows the frame with its top left at `place`; returns the area that changed.
    QRect placeFrame(QPoint place);
    void setFrameAllocator(FrameAllocator allocator) { m_allocator = std::move(allocator); }

    // Paints the part `area` of the picture.
    void paint(QPainter& painter, const QRect& area) const;
    // The whole picture as an image.
    QImage toImage() const;

    // The window sets this as it is shown and hidden; steps draw only while it is set.
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // Whether a window still holds the canvas; any thread may ask.
    bool hasWindow() const { return m_hasWindow.load(); }
    // Called by the window as it goes away: no further step is started.
    void detachWindow() { m_hasWindow.store(false); }

    // Engines started from now on run their steps from a timer of the UI thread instead of a
    // worker thread, on the same schedule: one wake-up per paint and no switch between threads,
    // which matters most where the picture is small.
    void setStepsOnUiThread(bool onUiThread) { m_stepsOnUiThread = onUiThread; }
    bool stepsOnUiThread() const { return m_stepsOnUiThread; }

    // Waits until every engine started on this canvas has left its loop and freed itself; false
    // after timeoutMs (negative: no limit). Call it after Terminate and before the canvas goes.
    // Engines on the UI thread's timer are ended and freed at once.
    bool waitForEngines(int timeoutMs = -1);

    // Tells the window which part of the picture a step has changed.
    void notifyChanged(const QRect& rect) { emit changed(rect); }

signals:
    void changed(const QRect& rect);
    // The frame's pixels are about to be rewritten.
    void frameUpdating();

private:
    friend class ::TSaver;

    struct Worker
    {
        std::shared_ptr<WorkerControl> control;
        std::thread thread;
    };

    using Clock = std::chrono::steady_clock;
    // An engine stepped by a timer of the UI thread: `step` runs the steps due and says when
    // the next are due; `end` runs the engine's clean-up and frees it.
    struct TimedEngine
    {
        std::shared_ptr<WorkerControl> control;
        std::function<Clock::time_point()> step;
        std::function<void()> end;
        std::unique_ptr<QTimer> timer;
    };

    // Starts an engine's worker thread running body; the canvas joins it.
    template <typename Body> void startWorker(std::shared_ptr<WorkerControl> control, Body body)
    {
        std::thread thread([control, body = std::move(body)]() mutable {
            body();
            control->markEnded();
        });
        m_workers.push_back({std::move(control), std::move(thread)});
    }
    // Starts stepping an engine from a timer of the UI thread, first at once.
    void startTimed(std::shared_ptr<WorkerControl> control,
                    std::function<Clock::time_point()> step, std::function<void()> end);
    void runTimed(TimedEngine* engine);
    void endTimed();

    QSize m_size;
    QImage m_frame;
    QRect m_frameRect;
    FrameAllocator m_allocator;
    bool m_visible = false;
    std::atomic<bool> m_hasWindow{true};
    std::vector<Worker> m_workers;
    bool m_stepsOnUiThread = false;
    std::vector<std::unique_ptr<TimedEngine>> m_timed;
};

} // namespace quv
