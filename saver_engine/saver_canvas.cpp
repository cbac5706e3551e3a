// The saver window's picture and the workers that draw into it.
#include "saver_engine/saver_canvas.h"

#include <QDeadlineTimer>

namespace quv {

SaverCanvas::SaverCanvas(const QSize& size, QObject* parent)
    : QObject(parent), m_image(size, QImage::Format_RGB32)
{
    m_image.fill(Qt::black);
}

SaverCanvas::~SaverCanvas()
{
    for (Worker& worker : m_workers)
        worker.control->terminate();
    for (Worker& worker : m_workers)
        worker.thread.join();
}

bool SaverCanvas::waitForEngines(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!m_workers.empty()) {
        Worker& worker = m_workers.back();
        if (!worker.control->waitEnded(int(deadline.remainingTime())))
            return false;
        worker.thread.join();
        m_workers.pop_back();
    }
    return true;
}

} // namespace quv
