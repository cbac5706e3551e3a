// SIGTERM and SIGINT turned into a signal of the event loop through a pipe, so that the saver
// ends cleanly: the handler only writes a byte, the loop does the rest.
#pragma once

#include <QObject>
#include <atomic>

class QSocketNotifier;

namespace quv {

class SignalPipe : public QObject
{
    Q_OBJECT

public:
    // Installs the handlers; one SignalPipe per process.
    explicit SignalPipe(QObject* parent = nullptr);
    ~SignalPipe() override;

    // Whether a signal has arrived; readable from anywhere.
    bool received() const { return m_received.load(); }

signals:
    void signalled(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
    std::atomic<bool> m_received{false};
};

} // namespace quv
