/*
 * ImageBox keeps a picture and paints it into pictureRect, which is either the whole box or, once
 * an aspect is set, the largest rectangle of that aspect centred in it; its size hint follows the
 * same aspect. DropPanel is a sunken frame filled with a chosen colour under a wrapped, centred
 * caption. When drops are enabled, it accepts a drag only if the drag carries at least one local
 * file, and it reports the local paths of a drop through filesDropped.
 */
#include "quvlogo/image_box.h"

#include "platform/file_name.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {}

void ImageBox::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void ImageBox::setColorTable(const QList<QRgb>& table)
{
    m_picture.setColorTable(table);
    update();
}

void ImageBox::setAspect(const QSize& aspect)
{
    m_aspect = aspect;
    // The size hint depends on the aspect, so the layout must be told that it changed.
    updateGeometry();
    update();
}

QRect ImageBox::pictureRect() const
{
    if (m_aspect.isEmpty())
        return rect();
    // A 4:3 aspect in a 500 by 300 box scales to 400 by 300, placed at x 50, y 0.
    const QSize size = m_aspect.scaled(this->size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

QSize ImageBox::sizeHint() const
{
    // The logo at its size on a 320 by 240 screen.
    return m_aspect.isEmpty() ? QWidget::sizeHint()
                              : m_aspect.scaled(320, 240, Qt::KeepAspectRatio);
}

QSize ImageBox::minimumSizeHint() const
{
    // Layouts cannot squeeze the box below its preferred size.
    return sizeHint();
}

void ImageBox::paintEvent(QPaintEvent*)
{
    // With no picture nothing is painted, leaving the parent's background showing.
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(pictureRect(), m_picture);
}

void ImageBox::mouseDoubleClickEvent(QMouseEvent*)
{
    emit doubleClicked();
}

DropPanel::DropPanel(const QString& caption, QWidget* parent) : QFrame(parent), m_caption(caption)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAutoFillBackground(true);
}

void DropPanel::setColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void DropPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, m_caption);
}

namespace {

// URLs that are not local files are skipped, so a drag carrying only those counts as no files.
QStringList localFiles(const QMimeData* mime)
{
    QStringList paths;
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile())
            paths << quv::localFileOf(url);
    }
    return paths;
}

} // namespace

void DropPanel::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag without local files is left unaccepted, so no drop is offered.
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void DropPanel::dropEvent(QDropEvent* event)
{
    const QStringList paths = localFiles(event->mimeData());
    if (paths.isEmpty())
        return;
    // Accepted only when there are paths, so the signal never carries an empty list.
    event->acceptProposedAction();
    emit filesDropped(paths);
}
