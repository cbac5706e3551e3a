// The test animation of the logo on show: the colours to animate cycled over the stored table,
// as the logo would cycle while Windows starts. It is view state only: a frame never edits the
// document.
#pragma once

#include "core/byte_io.h"
#include "core/palette_cycling.h"

#include <QObject>
#include <cstdint>

class QTimer;

namespace quv {
class LogoDocument;
}

class TestAnimation : public QObject
{
    Q_OBJECT

public:
    explicit TestAnimation(const quv::LogoDocument& document, QObject* parent = nullptr);

    bool isRunning() const;
    // The turn of the colours on show against the stored ones; 0 when stopped.
    std::int64_t shift() const { return m_shift; }
    // The direction on show: the running test's, which No Loop turns; else the document's.
    bool reverse() const;
    // The stored colour table turned to the frame on show.
    quv::Bytes colorTable() const;
    // While held (the logo is not on show), ticks keep the frame.
    void setHeld(bool held) { m_held = held; }

public slots:
    // Starts from the frame on show; a No Loop test starts forward from the stored colours.
    void start();
    // Stops and keeps the frame on show.
    void pause();
    // Stops and goes back to the stored colours.
    void stop();
    // Back to the stored colours, as for a new file; a running test goes on from there.
    void rewind();
    // Starts or pauses, as the Test Animation button does.
    void toggle();
    // Turns the running test's direction.
    void setReverse(bool reverse);
    // One frame of the running test.
    void step();

signals:
    // A new frame: the shift changed, or went back to the stored colours.
    void frameChanged();
    void runningChanged(bool running);
    // The direction on show changed.
    void directionChanged(bool reverse);

private:
    void setRunning(bool running);

    const quv::LogoDocument& m_document;
    QTimer* m_timer;
    quv::TestAnimation m_state;
    std::int64_t m_shift = 0;
    bool m_held = false;
};
