/*
 * Runs the test animation on a 50 ms timer whose ticks add the step from quv::TestAnimationStep to
 * a shift, and colorTable asks the document for its table turned by that shift. Running means the
 * timer is active, and setRunning alone starts or stops it, announcing runningChanged. The
 * direction on show comes from the run state while running, else from the document, and
 * directionChanged follows each change of it.
 */
#include "quvlogo/test_animation.h"

#include "core/logo_format.h"
#include "document/logo_document.h"

#include <QTimer>
#include <utility>

namespace {
// Twenty frames a second.
constexpr int kFrameInterval = 50;
} // namespace

TestAnimation::TestAnimation(const quv::LogoDocument& document, QObject* parent)
    : QObject(parent), m_document(document), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("testAnimation"));
    m_timer->setObjectName(QStringLiteral("animationTimer"));
    m_timer->setInterval(kFrameInterval);
    connect(m_timer, &QTimer::timeout, this, &TestAnimation::step);
}

bool TestAnimation::isRunning() const
{
    return m_timer->isActive();
}

bool TestAnimation::reverse() const
{
    return isRunning() ? m_state.reverse : m_document.reverse();
}

quv::Bytes TestAnimation::colorTable() const
{
    return m_document.colorTable(m_shift);
}

void TestAnimation::start()
{
    if (isRunning() || !m_document.isLoaded())
        return;
    // The run state is taken afresh from the document's settings on each start.
    m_state = {m_document.reverse(), m_document.noLoop(), 0};
    // A No Loop swing starts at the stored colours, or it would not end where it began.
    if (m_state.noLoop && m_shift != 0) {
        m_shift = 0;
        emit frameChanged();
    }
    // The count comes from the low byte of animStart, as in step.
    quv::StartTestAnimation(m_state, quv::AnimatedColorCount(m_document.animStart() & 0xFF));
    setRunning(true);
    emit directionChanged(m_state.reverse);
}

void TestAnimation::pause()
{
    if (!isRunning())
        return;
    setRunning(false);
    emit directionChanged(m_document.reverse());
}

void TestAnimation::stop()
{
    pause();
    // Only a frame that had moved from the stored colours needs a new frame signal.
    if (m_shift == 0)
        return;
    m_shift = 0;
    emit frameChanged();
}

void TestAnimation::rewind()
{
    // exchange returns the old shift, so the signal goes out only when it was not already 0.
    if (std::exchange(m_shift, 0) != 0)
        emit frameChanged();
}

void TestAnimation::toggle()
{
    if (isRunning())
        pause();
    else
        start();
}

void TestAnimation::setReverse(bool reverse)
{
    if (!isRunning() || m_state.reverse == reverse)
        return;
    m_state.reverse = reverse;
    emit directionChanged(reverse);
}

void TestAnimation::step()
{
    const auto animStart = static_cast<std::uint8_t>(m_document.animStart() & 0xFF);
    // A held view, an unloaded document or a zero low byte of animStart keeps the frame while the
    // timer goes on ticking.
    if (!isRunning() || m_held || !m_document.isLoaded() || animStart == 0)
        return;
    const bool wasReverse = m_state.reverse;
    // The No Loop setting counts as it is now, as the count does.
    m_state.noLoop = m_document.noLoop();
    m_shift += quv::TestAnimationStep(animStart, quv::AnimatedColorCount(animStart), m_state);
    // The step may turn the direction, as a No Loop swing does; the change is reported before the
    // frame.
    if (m_state.reverse != wasReverse)
        emit directionChanged(m_state.reverse);
    emit frameChanged();
}

void TestAnimation::setRunning(bool running)
{
    if (running)
        m_timer->start();
    else
        m_timer->stop();
    emit runningChanged(running);
}
