#include "quvlogo/full_screen.h"

#include "quvlogo/image_box.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

TFullScreen::TFullScreen(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FullScreen"));
    setWindowTitle(QStringLiteral("FullScreen"));
    FormCreate();
}

void TFullScreen::FormCreate()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    setWindowState(Qt::WindowFullScreen);
}

void TFullScreen::paintEvent(QPaintEvent*)
{
    FormPaint();
}

void TFullScreen::FormPaint()
{
    QPainter painter(this);
    // Stretched without keeping the aspect ratio: the logo fills the screen as at start-up.
    if (m_source && !m_source->Picture().isNull())
        painter.drawImage(rect(), m_source->Picture());
}

void TFullScreen::mousePressEvent(QMouseEvent*)
{
    FormMouseDown();
}

void TFullScreen::FormMouseDown()
{
    hide();
}

void TFullScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        hide();
    else
        QWidget::keyPressEvent(event);
}
