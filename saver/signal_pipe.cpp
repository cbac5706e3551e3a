// The self-pipe for SIGTERM and SIGINT.
#include "saver/signal_pipe.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace quv {

namespace {

// Kept at namespace scope because onSignal has no object to reach; -1 in the read end marks that
// no pipe was made, which the destructor checks before restoring the default handlers and closing.
int g_pipe[2] = {-1, -1};

// Async-signal-safe: only write(2), with errno kept for the interrupted code.
void onSignal(int number)
{
    const int saved = errno;
    // The signal number travels as a single byte, which readSignal hands on as signalled's
    // argument.
    const unsigned char byte = static_cast<unsigned char>(number);
    // The write end is non-blocking, so when the pipe is full the byte is dropped instead of
    // stalling inside the handler.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

SignalPipe::SignalPipe(QObject* parent) : QObject(parent)
{
    // When the pipe cannot be made, no notifier or handler is installed and both signals keep
    // their default action.
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalPipe::readSignal);
    struct sigaction action
    {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls that the handler interrupted resume.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

SignalPipe::~SignalPipe()
{
    if (g_pipe[0] < 0)
        return;
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void SignalPipe::readSignal()
{
    unsigned char byte = 0;
    // Drains the non-blocking pipe, so several signals that arrive before the loop wakes each emit
    // signalled.
    while (::read(g_pipe[0], &byte, 1) == 1) {
        m_received = true;
        emit signalled(byte);
    }
}

} // namespace quv
