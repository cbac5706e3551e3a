// How a conversion tells how far it has read its source, so that a source mapped from a file can
// give back the pages it has passed and a large file costs little memory.
#pragma once

#include <cstdint>

namespace quv {

class SourceRelease
{
public:
    virtual ~SourceRelease() = default;
    // No byte of the source before `offset` will be read again.
    virtual void release(std::uint64_t offset) = 0;
};

// A reader's position, passed on to a SourceRelease once per 4 MiB it moves on, so that
// following it costs a comparison per byte read, and giving pages back a few system calls.
class ReadPosition
{
public:
    explicit ReadPosition(SourceRelease* release) : m_release(release) {}

    // Nothing before `offset` will be read again.
    void passed(std::uint64_t offset)
    {
        if (m_release && offset >= m_next) {
            m_release->release(offset);
            m_next = offset + kStep;
        }
    }

private:
    static constexpr std::uint64_t kStep = std::uint64_t{1} << 22;
    SourceRelease* m_release;
    std::uint64_t m_next = 0;
};

} // namespace quv
