// SIGTERM and SIGINT turned into a signal of the event loop through a pipe, so that the saver
// ends cleanly: the handler only notes the signal and writes a byte, the loop does the rest.
#pragma once

#include <QObject>
#include <memory>

class QSocketNotifier;

namespace quv {

class SignalPipe : public QObject
{
    Q_OBJECT

public:
    // Installs the handlers, also before the application object exists; one SignalPipe per
    // process.
    explicit SignalPipe(QObject* parent = nullptr);
    ~SignalPipe() override;

    // Emits signalled from the event loop from now on; needs the application object, and
    // stopListening before it goes.
    void listen();
    void stopListening();

    // Whether a signal has arrived, also one the event loop has not seen yet; readable from
    // anywhere.
    bool received() const { return signalNumber() != 0; }
    // The last signal that arrived; 0 for none.
    int signalNumber() const;

    // Puts back the default action of the signal that arrived and raises it again, so that the
    // program ends by it as its parent expects; returns when none arrived.
    void endBySignal();

signals:
    void signalled(int signalNumber);

private:
    void readSignal();

    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace quv
