// The check that a stream is a whole logo: what a save and an install write, and nothing else.
#include "core/logo_check.h"
#include "core/logo_format.h"
#include "core/logo_save.h"
#include "tests/support/bitmap_fixture.h"

#include <gtest/gtest.h>

namespace quv {
namespace {

// The exact code and reason text that CheckLogo must give for one stream.
struct LogoCheckCase
{
    const char* name;
    Bytes stream;
    int code;
    const char* reason;
};

// Takes the logo by value, so each case gets its own altered copy.
Bytes withField32(Bytes logo, std::uint32_t offset, std::uint32_t value)
{
    writeU32(logo, offset, value);
    return logo;
}

// Shortens a copy to size bytes; here it is only used to cut logos short.
Bytes cut(Bytes logo, std::size_t size)
{
    logo.resize(size);
    return logo;
}

class LogoCheckTest : public testing::TestWithParam<LogoCheckCase>
{};

TEST_P(LogoCheckTest, CodeAndReason)
{
    const LogoCheckCase& c = GetParam();
    const CheckResult result = CheckLogo(c.stream);
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(result.reason, c.reason);
}

// A truncated stream reports the bytes present out of the 129,078 of the bitmap part, with
// thousands separators. Zeroes fail as "Not a Bitmap" even when the stream is long enough, because
// no header is there.
INSTANTIATE_TEST_SUITE_P(
    Streams, LogoCheckTest,
    testing::Values(
        LogoCheckCase{"logo", test::makeLogo(), kBitmapOk, ""},
        LogoCheckCase{"logoWithTrailer",
                      ComposeLogoFile(test::makeLogo(236), 236, false, {"a", "b", "c"}), kBitmapOk,
                      ""},
        // What a document without a picture saves: zeroes with a trailer behind them.
        LogoCheckCase{"zeroes", Bytes(kBitmapPartSize + 10, 0), kNotABitmap, "Not a Bitmap"},
        LogoCheckCase{"empty", Bytes{}, kNotABitmap, "Not a Bitmap"},
        LogoCheckCase{"otherSize",
                      test::makeBitmap({.width = 64, .height = 48}, [](int, int) { return 1; }),
                      kNotALogo, "Not a 320x400 logo: 64x48, 8 bits per pixel, compression 0"},
        LogoCheckCase{"runLengthEncoded", withField32(test::makeLogo(), field::kCompression, 1),
                      kNotALogo, "Not a 320x400 logo: 320x400, 8 bits per pixel, compression 1"},
        LogoCheckCase{"cutInThePixels", cut(test::makeLogo(), 67584), kTruncatedLogo,
                      "truncated: 67,584 of 129,078 bytes"},
        LogoCheckCase{"oneByteShort", cut(test::makeLogo(), kBitmapPartSize - 1), kTruncatedLogo,
                      "truncated: 129,077 of 129,078 bytes"},
        LogoCheckCase{"justTheHeaders", cut(test::makeLogo(), 100), kTruncatedLogo,
                      "truncated: 100 of 129,078 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the header's shape counts here. A logo cut to 100 bytes passes, while CheckLogo reports the
// same stream as truncated.
TEST(LogoHeader, OnlyTheShapeOfALogo)
{
    EXPECT_TRUE(HasLogoHeader(cut(test::makeLogo(), 100)));
    EXPECT_FALSE(HasLogoHeader(withField32(test::makeLogo(), field::kWidth, 321)));
    // 0xFFFFFE70 read as a signed 32-bit height is -400, a top-down 400-row picture, and it is
    // refused.
    EXPECT_FALSE(HasLogoHeader(withField32(test::makeLogo(), field::kHeight, 0xFFFFFE70)));
    Bytes fourBit = test::makeLogo();
    // A 4-bit header with the right width and height is refused as well.
    writeU16(fourBit, field::kBitsPerPixel, 4);
    EXPECT_FALSE(HasLogoHeader(fourBit));
}

} // namespace
} // namespace quv
