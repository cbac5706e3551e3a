// The saver window's picture and the workers that draw into it.
#include "saver_engine/saver_canvas.h"

#include <QDeadlineTimer>
#include <QPainter>

namespace quv {

SaverCanvas::SaverCanvas(const QSize& size, QObject* parent) : QObject(parent), m_size(size) {}

SaverCanvas::~SaverCanvas()
{
    for (Worker& worker : m_workers)
        worker.control->terminate();
    for (Worker& worker : m_workers)
        worker.thread.join();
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

QImage SaverCanvas::toImage() const
{
    QImage image(m_size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    paint(painter, rect());
    return image;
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
