// The password buffer: one locked page of its own, wiped before it is released.
#include "quvlogosaver/secret_buffer.h"

#include <cstring>
#include <sys/mman.h>

namespace quv {

namespace {

constexpr std::size_t kBytes = SecretBuffer::kCapacity + 1;

// explicit_bzero: the compiler may not drop a wipe of memory that is about to be freed.
void wipe(char* data, std::size_t count)
{
    explicit_bzero(data, count);
}

} // namespace

SecretBuffer::SecretBuffer()
{
    void* page =
        ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page != MAP_FAILED) {
        m_data = {static_cast<char*>(page), Release{true}};
        // Both may fail (RLIMIT_MEMLOCK, an old kernel); the buffer works without them.
        ::mlock(page, kBytes);
        ::madvise(page, kBytes, MADV_DONTDUMP);
    } else {
        m_data = {new char[kBytes], Release{false}};
    }
    std::memset(m_data.get(), 0, kBytes);
}

SecretBuffer::~SecretBuffer() = default;

void SecretBuffer::Release::operator()(char* data) const
{
    wipe(data, kBytes);
    if (mapped) {
        ::munlock(data, kBytes);
        ::munmap(data, kBytes);
    } else {
        delete[] data;
    }
}

bool SecretBuffer::append(const char* bytes, std::size_t count)
{
    if (count > kCapacity - m_size)
        return false;
    std::memcpy(m_data.get() + m_size, bytes, count);
    m_size += count;
    m_data.get()[m_size] = '\0';
    return true;
}

void SecretBuffer::chop()
{
    // Back over continuation bytes (10xxxxxx) to the first byte of the last character.
    while (m_size > 0) {
        const auto byte = static_cast<unsigned char>(m_data.get()[--m_size]);
        m_data.get()[m_size] = '\0';
        if ((byte & 0xC0) != 0x80)
            break;
    }
}

void SecretBuffer::clear()
{
    wipe(m_data.get(), kBytes);
    m_size = 0;
}

} // namespace quv
