#include "quvlogo/full_screen.h"

#include "quvlogo/image_box.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

FullScreenView::FullScreenView(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FullScreen"));
    setWindowTitle(QStringLiteral("FullScreen"));
    FormCreate();
}

void FullScreenView::FormCreate()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    setWindowState(Qt::WindowFullScreen);
}

void FullScreenView::paintEvent(QPaintEvent*)
{
    FormPaint();
}

void FullScreenView::FormPaint()
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_source || m_source->Picture().isNull())
        return;
    // As Windows shows it on a 4:3 screen; a wider or taller screen gets black bars.
    QSize area(4, 3);
    area.scale(size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), area);
    target.moveCenter(rect().center());
    painter.drawImage(target, m_source->Picture());
}

void FullScreenView::mousePressEvent(QMouseEvent*)
{
    FormMouseDown();
}

void FullScreenView::FormMouseDown()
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
