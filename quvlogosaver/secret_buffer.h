// A buffer for a password: kept out of swap and core dumps where the system allows, and wiped
// when it is cleared or freed.
#pragma once

#include <cstddef>
#include <memory>

namespace quv {

class SecretBuffer
{
public:
    // Room for this many bytes and a terminating zero.
    static constexpr std::size_t kCapacity = 511;

    SecretBuffer();
    ~SecretBuffer();
    SecretBuffer(const SecretBuffer&) = delete;
    SecretBuffer& operator=(const SecretBuffer&) = delete;

    // Zero-terminated UTF-8.
    const char* data() const { return m_data.get(); }
    std::size_t size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }

    // False, and nothing added, when the bytes do not fit.
    bool append(const char* bytes, std::size_t count);
    // Removes the last UTF-8 character.
    void chop();
    void clear();

private:
    // Wipes the buffer and gives it back as it was taken: a locked page, or from the heap.
    struct Release
    {
        bool mapped;
        void operator()(char* data) const;
    };

    std::unique_ptr<char, Release> m_data;
    std::size_t m_size = 0;
};

} // namespace quv
