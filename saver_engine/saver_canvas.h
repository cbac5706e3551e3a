// The picture the saver window shows: black but for the logo's frame at its place, with the
// window's visibility and the timers that step the engines drawing into it.
#pragma once

#include <QImage>
#include <QObject>
#include <QRect>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QTimer;
class Saver;

namespace quv {

// Owned by the saver window, which shows it and repaints what changed() reports. The picture is
// kept as the logo's frame alone, since all around it is black. It and its engines belong to the
// UI thread.
class SaverCanvas : public QObject
{
    Q_OBJECT

public:
    // Makes the 32-bit frames; the window may give one that puts them where its window system
    // reads them without a copy.
    using FrameAllocator = std::function<QImage(QSize)>;

    // An all-black picture of this size that belongs to a window, not yet visible.
    explicit SaverCanvas(const QSize& size, QObject* parent = nullptr);
    // Ends the engines still drawing here.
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

    // The window sets this as it is shown and hidden; steps draw only while it is set.
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // Ends every engine started on this canvas at once: each runs its clean-up and is freed.
    void endEngines();

    // Tells the window which part of the picture a step has changed.
    void notifyChanged(const QRect& rect) { emit changed(rect); }

signals:
    void changed(const QRect& rect);
    // The frame's pixels are about to be rewritten.
    void frameUpdating();

private:
    friend class ::Saver;

    using Clock = std::chrono::steady_clock;
    // An engine stepped by a timer: `step` runs the steps due and says when the next are due;
    // `end` runs the engine's clean-up and frees it. Set, `terminated` ends it at the next wake.
    struct TimedEngine
    {
        std::shared_ptr<const bool> terminated;
        std::function<Clock::time_point()> step;
        std::function<void()> end;
        std::unique_ptr<QTimer> timer;
    };

    // Starts stepping an engine from a timer, first at once.
    void startTimed(std::shared_ptr<const bool> terminated, std::function<Clock::time_point()> step,
                    std::function<void()> end);
    void runTimed(TimedEngine* engine);

    QSize m_size;
    QImage m_frame;
    QRect m_frameRect;
    FrameAllocator m_allocator;
    bool m_visible = false;
    std::vector<std::unique_ptr<TimedEngine>> m_timed;
};

} // namespace quv
