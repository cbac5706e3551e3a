// The picture the saver window shows: an image that the engine paints into on the UI thread,
// with the window's visibility and the workers of the engines that draw into it.
#pragma once

#include "saver_engine/worker_control.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class TSaver;

namespace quv {

// Owned by the saver window, which shows image() and repaints on changed(). Everything but
// hasWindow() belongs to the UI thread.
class SaverCanvas : public QObject
{
    Q_OBJECT

public:
    // A black image of this size that belongs to a window, not yet visible.
    explicit SaverCanvas(const QSize& size, QObject* parent = nullptr);
    // Terminates the engines still drawing here and waits for their workers to end.
    ~SaverCanvas() override;

    QImage& image() { return m_image; }
    const QImage& image() const { return m_image; }

    // The window sets this as it is shown and hidden; steps draw only while it is set.
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // Whether a window still holds the canvas; any thread may ask.
    bool hasWindow() const { return m_hasWindow.load(); }
    // Called by the window as it goes away: no further step is started.
    void detachWindow() { m_hasWindow.store(false); }

    // Waits until every engine started on this canvas has left its loop and freed itself; false
    // after timeoutMs (negative: no limit). Call it after Terminate and before the image goes.
    bool waitForEngines(int timeoutMs = -1);

    // Tells the window which part of the image a step has changed.
    void notifyChanged(const QRect& rect) { emit changed(rect); }

signals:
    void changed(const QRect& rect);

private:
    friend class ::TSaver;

    struct Worker
    {
        std::shared_ptr<WorkerControl> control;
        std::thread thread;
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

    QImage m_image;
    bool m_visible = false;
    std::atomic<bool> m_hasWindow{true};
    std::vector<Worker> m_workers;
};

} // namespace quv
