// Read-only mappings whose failed reads turn into zeros instead of a SIGBUS that ends the program.
#include "platform/mapped_file.h"

#include "platform/native_file_io.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quv {

namespace {

// A mapping whose failed reads the bus-error handler answers. The handler may run at any moment,
// so the table is made of lock-free atomics; a range is live while `end` is not 0.
struct Guard
{
    std::atomic<bool> taken{false};
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> failed{false};
};

constexpr int kGuards = 16;
Guard g_guards[kGuards];
struct sigaction g_previousHandler = {};
std::uintptr_t g_pageSize = 4096;

void onBusError(int signal, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Guard& guard : g_guards) {
        const std::uintptr_t end = guard.end.load();
        const std::uintptr_t begin = guard.begin.load();
        if (end == 0 || address < begin || address >= end)
            continue;
        // From the failed page to the end the mapping becomes zeros, and the read is retried.
        const std::uintptr_t page = address & ~(g_pageSize - 1);
        if (::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
            guard.failed.store(true);
            return;
        }
    }
    // Not a read of ours: the program goes on as if this handler were not there.
    if ((g_previousHandler.sa_flags & SA_SIGINFO) && g_previousHandler.sa_sigaction) {
        g_previousHandler.sa_sigaction(signal, info, context);
        return;
    }
    if (!(g_previousHandler.sa_flags & SA_SIGINFO) && g_previousHandler.sa_handler != SIG_DFL &&
        g_previousHandler.sa_handler != SIG_IGN) {
        g_previousHandler.sa_handler(signal);
        return;
    }
    ::signal(SIGBUS, SIG_DFL);
    ::raise(SIGBUS);
}

void installHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        g_pageSize = std::uintptr_t(::sysconf(_SC_PAGESIZE));
        struct sigaction action = {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &g_previousHandler);
    });
}

// A free slot for the range, or -1 when all are taken.
int guardRange(const void* begin, std::size_t length)
{
    for (int k = 0; k < kGuards; ++k) {
        bool expected = false;
        if (g_guards[k].taken.compare_exchange_strong(expected, true)) {
            g_guards[k].failed.store(false);
            g_guards[k].begin.store(reinterpret_cast<std::uintptr_t>(begin));
            g_guards[k].end.store(reinterpret_cast<std::uintptr_t>(begin) + length);
            return k;
        }
    }
    return -1;
}

void unguard(int k)
{
    g_guards[k].end.store(0);
    g_guards[k].begin.store(0);
    g_guards[k].taken.store(false);
}

} // namespace

std::unique_ptr<MappedFile> MappedFile::open(const std::string& path, std::string& reason)
{
    installHandler();
    // Not blocking, so that a FIFO without a writer does not hold the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        reason = std::strerror(errno);
        return nullptr;
    }
    struct stat info = {};
    const int statError = ::fstat(fd, &info) == 0 ? 0 : errno;
    if (statError != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        reason = statError != 0          ? std::strerror(statError)
                 : S_ISDIR(info.st_mode) ? std::strerror(EISDIR)
                                         : "Not a regular file";
        return nullptr;
    }
    std::unique_ptr<MappedFile> file(new MappedFile);
    const auto size = static_cast<std::size_t>(info.st_size);
    void* base = size > 0 ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    ::close(fd);
    if (base != MAP_FAILED) {
        file->m_mappedLength = (size + g_pageSize - 1) / g_pageSize * g_pageSize;
        file->m_guard = guardRange(base, file->m_mappedLength);
        if (file->m_guard >= 0) {
            file->m_bytes = ByteView(static_cast<const std::uint8_t*>(base), size);
            return file;
        }
        ::munmap(base, file->m_mappedLength);
        file->m_mappedLength = 0;
    }
    // An empty file, or one the system cannot map (or guard): read as a whole.
    if (size > 0 && !native::readWholeFile(path, file->m_read, reason))
        return nullptr;
    file->m_bytes = file->m_read;
    return file;
}

MappedFile::~MappedFile()
{
    if (m_mappedLength == 0)
        return;
    unguard(m_guard);
    ::munmap(const_cast<std::uint8_t*>(m_bytes.data()), m_mappedLength);
}

void MappedFile::release(std::uint64_t offset)
{
    const std::size_t end =
        std::size_t(std::min<std::uint64_t>(offset, m_mappedLength)) / g_pageSize * g_pageSize;
    if (m_mappedLength == 0 || end <= m_released)
        return;
    ::madvise(const_cast<std::uint8_t*>(m_bytes.data()) + m_released, end - m_released,
              MADV_DONTNEED);
    m_released = end;
}

bool MappedFile::intact() const
{
    return m_guard < 0 || !g_guards[m_guard].failed.load();
}

} // namespace quv
