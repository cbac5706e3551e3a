// The self-pipe for SIGTERM and SIGINT.
#include "quvlogosaver/signal_pipe.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace quv {

namespace {

// The read end is g_pipe[0] and the write end g_pipe[1]. Both stay -1 until pipe2 succeeds and
// return to -1 in the destructor, and listen and the destructor test g_pipe[0] for that.
int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_signal = 0;

// Async-signal-safe: a flag and write(2), with errno kept for the interrupted code.
void onSignal(int number)
{
    // Only the latest signal is kept: a SIGINT after a SIGTERM leaves SIGINT here for signalNumber
    // and endBySignal.
    g_signal = number;
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // The write end is non-blocking, so a full pipe drops the byte rather than stalling the
    // handler; g_signal still records the signal.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

SignalPipe::SignalPipe(QObject* parent) : QObject(parent)
{
    // When the pipe cannot be made, no handler is installed, the signals keep their default
    // action, and listen does nothing.
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action
    {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART restarts system calls that the handler interrupts, so they do not fail with
    // EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

void SignalPipe::listen()
{
    // A second call keeps the first notifier.
    if (g_pipe[0] < 0 || m_notifier)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &SignalPipe::readSignal);
}

void SignalPipe::stopListening()
{
    m_notifier.reset();
}

SignalPipe::~SignalPipe()
{
    m_notifier.reset();
    if (g_pipe[0] < 0)
        return;
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

int SignalPipe::signalNumber() const
{
    return g_signal;
}

void SignalPipe::endBySignal()
{
    const int number = g_signal;
    // Zero means no signal has arrived.
    if (number == 0)
        return;
    ::signal(number, SIG_DFL);
    ::raise(number);
}

void SignalPipe::readSignal()
{
    unsigned char byte = 0;
    // The loop drains every pending byte until the non-blocking read fails, and emits once per
    // byte: two signals before the loop runs give two emits.
    while (::read(g_pipe[0], &byte, 1) == 1)
        emit signalled(byte);
}

} // namespace quv
