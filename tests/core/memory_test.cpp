// Converting a large bitmap holds no copy of it: beyond the source, only the 129,078-byte logo (and
// for run-length and 4-bit sources, the logo's pixels once more) is allocated, whatever size the
// source declares. Counts every allocation of the test.
#include "core/logo_format.h"
#include "core/normalise.h"
#include "tests/support/bitmap_fixture.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void* allocate(std::size_t size)
{
    // The size is kept in front of the block so that delete can count it back.
    auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
    if (!block)
        throw std::bad_alloc();
    *block = size;
    const std::size_t live = g_live += size;
    std::size_t peak = g_peak;
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
    return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}

void release(void* p) noexcept
{
    if (!p)
        return;
    auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - sizeof(std::max_align_t));
    g_live -= *block;
    std::free(block);
}

} // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}
void* operator new[](std::size_t size)
{
    return allocate(size);
}
void operator delete(void* p) noexcept
{
    release(p);
}
void operator delete[](void* p) noexcept
{
    release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    release(p);
}

namespace quv {
namespace {

TEST(Memory, PlainSourceIsReadWhereItLies)
{
    for (const std::uint32_t colors : {256u, 16u}) {
        const Bytes source = test::makeBitmap({.width = 3000, .height = 2000, .colors = colors},
                                              [](int x, int row) { return std::uint8_t(x + row); });
        const std::size_t before = g_live;
        g_peak = before;
        const NormalisedLogo result = NormaliseBitmap(source);
        ASSERT_TRUE(result.check.ok());
        EXPECT_LE(g_peak - before, kBitmapPartSize + 16 * 1024) << colors << " colours";
        EXPECT_EQ(result.logo.size(), kBitmapPartSize);
    }
}

// A few kilobytes that declare a picture one pixel wide and millions of rows tall.
Bytes tallSource(std::uint16_t bitsPerPixel, std::uint32_t compression, std::int32_t height)
{
    Bytes codes;
    for (int k = 0; k < 800; ++k)
        codes.insert(codes.end(), {1, std::uint8_t(k), 0, 0});
    return test::makeEncodedBitmap({.width = 1,
                                    .height = height,
                                    .bitsPerPixel = bitsPerPixel,
                                    .compression = compression,
                                    .colors = bitsPerPixel == 4 ? 16u : 256u},
                                   codes);
}

TEST(Memory, TallRunLengthAndFourBitSourcesCostTheLogoOnly)
{
    struct Case
    {
        const char* name;
        Bytes source;
        int code;
    };
    const Case cases[] = {
        {"rle8", tallSource(8, 1, 1 << 26), kBitmapOk},
        {"rle4", tallSource(4, 2, 1 << 26), kBitmapOk},
        {"fourBit", tallSource(4, 0, 1 << 26), kBitmapOk},
        // Its expanded rows would take four bytes each: a gigabyte.
        {"rle8PastTheBound", tallSource(8, 1, 1 << 28), kImageTooLarge},
    };
    for (const Case& c : cases) {
        const std::size_t before = g_live;
        g_peak = before;
        EXPECT_EQ(NormaliseBitmap(c.source).check.code, c.code) << c.name;
        EXPECT_LE(g_peak - before, 2 * kBitmapPartSize + 16 * 1024) << c.name;
    }
}

} // namespace
} // namespace quv
