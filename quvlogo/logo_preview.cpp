// An animated logo preview.
#include "quvlogo/logo_preview.h"

#include "core/logo_format.h"
#include "core/logo_save.h"
#include "quvlogo/logo_image.h"

#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

// A logo is 320x400 pixels that a 4:3 screen shows at 400x300.
constexpr QSize kShownSize(400, 300);

// The height that keeps a 4:3 screen's proportions at `width`, frame included.
int shownHeight(int width, int frame)
{
    return (width - frame) * kShownSize.height() / kShownSize.width() + frame;
}

} // namespace

LogoPreview::LogoPreview(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("preview"));
    setFrameStyle(QFrame::Box);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFocusPolicy(Qt::NoFocus);
    m_animationTimer = new QTimer(this);
    m_animationTimer->setObjectName(QStringLiteral("previewAnimation"));
    m_animationTimer->setInterval(50);
    connect(m_animationTimer, &QTimer::timeout, this, &LogoPreview::tick);
}

void LogoPreview::setLogo(quv::Bytes logo)
{
    m_logo = std::move(logo);
    m_table.assign(m_logo.begin() + quv::kPaletteOffset, m_logo.begin() + quv::kPixelOffset);
    m_frame = quv::DecodeLogoImage(m_logo);
    const quv::CyclingSettings cycling = quv::ReadCyclingSettings(m_logo);
    m_state = quv::TestAnimation{.noLoop = cycling.noLoop};
    quv::StartTestAnimation(m_state, quv::AnimatedColorCount(cycling.animStart));
    if (cycling.animStart != 0)
        m_animationTimer->start();
    else
        m_animationTimer->stop();
    update();
}

void LogoPreview::stopAnimation()
{
    m_animationTimer->stop();
}

bool LogoPreview::isAnimating() const
{
    return m_animationTimer->isActive();
}

void LogoPreview::startPicking()
{
    m_picking = true;
    setCursor(Qt::CrossCursor);
    // Esc comes here instead of closing the dialog.
    setFocusPolicy(Qt::ClickFocus);
    setFocus(Qt::OtherFocusReason);
}

void LogoPreview::cancelPicking()
{
    if (!m_picking)
        return;
    m_picking = false;
    unsetCursor();
    setFocusPolicy(Qt::NoFocus);
    emit pickingEnded();
}

QRect LogoPreview::shownRect() const
{
    // The largest 4:3 rectangle in the middle of the frame.
    const QRect inside = contentsRect();
    QSize size = kShownSize.scaled(inside.size(), Qt::KeepAspectRatio);
    return QRect(inside.topLeft() + QPoint((inside.width() - size.width()) / 2,
                                           (inside.height() - size.height()) / 2),
                 size);
}

QPoint LogoPreview::logoPixelAt(const QPoint& position) const
{
    const QRect shown = shownRect();
    const int x = (position.x() - shown.left()) * quv::kLogoWidth / std::max(1, shown.width());
    const int y = (position.y() - shown.top()) * quv::kLogoHeight / std::max(1, shown.height());
    return {std::clamp(x, 0, quv::kLogoWidth - 1), std::clamp(y, 0, quv::kLogoHeight - 1)};
}

void LogoPreview::mousePressEvent(QMouseEvent* event)
{
    if (!m_picking || event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    const QPoint pixel = logoPixelAt(event->position().toPoint());
    cancelPicking();
    emit colorPicked(m_frame.pixelColor(pixel));
}

void LogoPreview::keyPressEvent(QKeyEvent* event)
{
    if (m_picking && event->key() == Qt::Key_Escape) {
        cancelPicking();
        return;
    }
    QFrame::keyPressEvent(event);
}

void LogoPreview::tick()
{
    const std::uint8_t animStart = m_logo[quv::kAnimStartOffset];
    quv::TestAnimationTick(m_table, animStart, quv::AnimatedColorCount(animStart), m_state);
    QList<QRgb> colors;
    for (int k = 0; k < 256; ++k)
        colors << qRgb(m_table[4 * k + 2], m_table[4 * k + 1], m_table[4 * k]);
    m_frame.setColorTable(colors);
    update();
}

QSize LogoPreview::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return kShownSize + QSize(frame, frame);
}

QSize LogoPreview::minimumSizeHint() const
{
    const int frame = 2 * frameWidth();
    return kShownSize / 2 + QSize(frame, frame);
}

void LogoPreview::shrinkToFitScreen()
{
    QWidget* top = window();
    const QScreen* screen = top->screen();
    if (!screen)
        return;
    // The window's frame, as far as the window system tells it before the window shows.
    top->winId();
    const QMargins frameMargins = top->windowHandle()->frameMargins();
    const QSize room =
        screen->availableGeometry().size() - QSize(frameMargins.left() + frameMargins.right(),
                                                   frameMargins.top() + frameMargins.bottom());
    // The sizes the style gives, as the window will show them.
    top->ensurePolished();
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize over = top->sizeHint() - room;
    const int frame = 2 * frameWidth();
    int width = sizeHint().width() - std::max(0, over.width());
    if (over.height() > 0) {
        const int height = sizeHint().height() - over.height();
        width =
            std::min(width, (height - frame) * kShownSize.width() / kShownSize.height() + frame);
    }
    width = std::max(width, minimumSizeHint().width());
    setMaximumSize(width, shownHeight(width, frame));
    // The layouts that hold the preview forget the size they took from it.
    for (QLayout* layout : top->findChildren<QLayout*>())
        layout->invalidate();
    // The window's own size, not the part of the screen that a window takes by default.
    QSize size = top->sizeHint();
    // Wrapped texts take the height they need at that width.
    if (QLayout* layout = top->layout(); layout && layout->hasHeightForWidth())
        size.setHeight(layout->totalHeightForWidth(size.width()));
    top->resize(size);
}

void LogoPreview::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_frame.isNull())
        return;
    QPainter painter(this);
    // Each logo pixel a block of screen pixels, as the screen shows it.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(shownRect(), m_frame);
}
