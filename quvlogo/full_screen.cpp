// The full-screen view of the logo: 4:3 in the middle of the screen, black around it.
#include "quvlogo/full_screen.h"

#include <QKeyEvent>
#include <QPainter>

FullScreenView::FullScreenView(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fullScreenView"));
    setWindowTitle(QStringLiteral("FullScreen"));
    setWindowState(Qt::WindowFullScreen);
}

void FullScreenView::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void FullScreenView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_picture.isNull())
        return;
    // As Windows shows it on a 4:3 screen; a wider or taller screen gets black bars.
    QSize area(4, 3);
    area.scale(size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), area);
    target.moveCenter(rect().center());
    painter.drawImage(target, m_picture);
}

void FullScreenView::mousePressEvent(QMouseEvent*)
{
    hide();
}

void FullScreenView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        hide();
    else
        QWidget::keyPressEvent(event);
}
