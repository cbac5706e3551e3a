// Copies out of a byte buffer at any offset: what lies past its end reads as zero, and no
// pointer is formed outside it (the sanitizer build reports one that is).
#include "core/byte_io.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace quv {
namespace {

struct CopyOutCase
{
    const char* name;
    std::size_t bufferSize;
    std::uint64_t offset;
    Bytes expected;
};

class CopyOut : public testing::TestWithParam<CopyOutCase>
{};

TEST_P(CopyOut, BytesPastTheEndAreZero)
{
    const CopyOutCase& c = GetParam();
    Bytes buffer(c.bufferSize);
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = std::uint8_t(i + 1);
    Bytes to(4, 0xEE);
    copyOut(buffer, c.offset, to);
    EXPECT_EQ(to, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, CopyOut,
    testing::Values(CopyOutCase{"inside", 10, 2, {3, 4, 5, 6}},
                    CopyOutCase{"acrossTheEnd", 10, 8, {9, 10, 0, 0}},
                    CopyOutCase{"atTheEnd", 10, 10, {0, 0, 0, 0}},
                    CopyOutCase{"pastTheEnd", 10, 1078, {0, 0, 0, 0}},
                    CopyOutCase{"emptyBuffer", 0, 54, {0, 0, 0, 0}},
                    CopyOutCase{"halfTheAddressSpace", 10, std::uint64_t{1} << 63, {0, 0, 0, 0}},
                    CopyOutCase{"largestOffset", 10, UINT64_MAX, {0, 0, 0, 0}}),
    [](const testing::TestParamInfo<CopyOutCase>& info) { return info.param.name; });

} // namespace
} // namespace quv
