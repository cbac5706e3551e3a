// An animated logo preview.
#include "quvlogo/logo_preview.h"

#include "core/logo_format.h"
#include "core/logo_save.h"
#include "quvlogo/logo_image.h"

#include <QPixmap>
#include <QTimer>

namespace {

// A logo is 320x400 pixels that a 4:3 screen shows at 400x300.
constexpr QSize kShownSize(400, 300);

} // namespace

LogoPreview::LogoPreview(QWidget* parent) : QLabel(parent)
{
    setFixedSize(kShownSize);
    setFrameStyle(QFrame::Box);
    AnimationTimer = new QTimer(this);
    AnimationTimer->setObjectName(QStringLiteral("PreviewAnimation"));
    AnimationTimer->setInterval(50);
    connect(AnimationTimer, &QTimer::timeout, this, &LogoPreview::tick);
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
        AnimationTimer->start();
    else
        AnimationTimer->stop();
    present();
}

void LogoPreview::tick()
{
    const std::uint8_t animStart = m_logo[quv::kAnimStartOffset];
    quv::TestAnimationTick(m_table, animStart, quv::AnimatedColorCount(animStart), m_state);
    QList<QRgb> colors;
    for (int k = 0; k < 256; ++k)
        colors << qRgb(m_table[4 * k + 2], m_table[4 * k + 1], m_table[4 * k]);
    m_frame.setColorTable(colors);
    present();
}

void LogoPreview::present()
{
    setPixmap(
        QPixmap::fromImage(m_frame.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}
