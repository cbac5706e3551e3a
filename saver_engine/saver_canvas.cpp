// The saver window's picture and the timers that step the engines drawing into it.
#include "saver_engine/saver_canvas.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace quv {

SaverCanvas::SaverCanvas(const QSize& size, QObject* parent) : QObject(parent), m_size(size) {}

SaverCanvas::~SaverCanvas()
{
    endEngines();
}

QImage& SaverCanvas::beginFrameUpdate(QSize size)
{
    emit frameUpdating();
    if (m_frame.size() != size) {
        // The old frame goes before the new one comes, so that the two are never held at once.
        m_frame = QImage();
        if (!size.isEmpty())
            m_frame = m_allocator ? m_allocator(size) : QImage(size, QImage::Format_RGB32);
    }
    return m_frame;
}

QRect SaverCanvas::placeFrame(QPoint place)
{
    const QRect old = m_frameRect;
    m_frameRect = m_frame.isNull() ? QRect() : QRect(place, m_frame.size());
    return old | m_frameRect;
}

void SaverCanvas::paint(QPainter& painter, const QRect& area) const
{
    const QRegion black = QRegion(area) - m_frameRect;
    for (const QRect& part : black)
        painter.fillRect(part, Qt::black);
    const QRect shown = area & m_frameRect;
    if (!shown.isEmpty())
        painter.drawImage(shown.topLeft(), m_frame, shown.translated(-m_frameRect.topLeft()));
}

void SaverCanvas::startTimed(std::shared_ptr<const bool> terminated,
                             std::function<Clock::time_point()> step, std::function<void()> end)
{
    auto engine = std::make_unique<TimedEngine>(
        TimedEngine{std::move(terminated), std::move(step), std::move(end), nullptr});
    engine->timer = std::make_unique<QTimer>();
    engine->timer->setSingleShot(true);
    engine->timer->setTimerType(Qt::PreciseTimer);
    TimedEngine* started = engine.get();
    connect(engine->timer.get(), &QTimer::timeout, this, [this, started] { runTimed(started); });
    m_timed.push_back(std::move(engine));
    started->timer->start(0);
}

void SaverCanvas::runTimed(TimedEngine* engine)
{
    if (*engine->terminated) {
        const auto found =
            std::find_if(m_timed.begin(), m_timed.end(),
                         [engine](const auto& timed) { return timed.get() == engine; });
        std::unique_ptr<TimedEngine> ended = std::move(*found);
        m_timed.erase(found);
        // Its own timer is the caller: it goes once the call has returned.
        ended->timer.release()->deleteLater();
        ended->end();
        return;
    }
    const Clock::time_point next = engine->step();
    // Rounded up: a timer that fired early would run a step before its time.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now());
    engine->timer->start(int(std::max<std::int64_t>(0, wait.count())));
}

void SaverCanvas::endEngines()
{
    // Taken out first: an engine's clean-up may not find itself still listed.
    std::vector<std::unique_ptr<TimedEngine>> timed = std::move(m_timed);
    m_timed.clear();
    for (const auto& engine : timed) {
        engine->timer->stop();
        engine->end();
    }
}

} // namespace quv
