// The bitmap checks: codes, the utility's reasons, and the refusals that bound memory.
#include "core/bitmap_check.h"
#include "core/logo_format.h"
#include "core/resource_text.h"
#include "tests/support/bitmap_fixture.h"

#include <gtest/gtest.h>

namespace quv {
namespace {

using test::BitmapFixture;

// Each case damages a fresh copy of this bitmap, whose pixel indices are their column x;
// undamaged, it passes every check with code 0 and an empty reason.
Bytes plainBitmap()
{
    return test::makeBitmap(BitmapFixture{}, [](int x, int) { return std::uint8_t(x); });
}

// One way of damaging the bitmap and what each check must answer: ValidateBitmap gives
// validateCode, CheckBitmap gives checkCode and the utility's reason text.
struct CheckCase
{
    const char* name;
    std::function<void(Bytes&)> damage;
    int validateCode; // the four basic codes only
    int checkCode;
    const char* reason;
};

class CheckBitmapTest : public testing::TestWithParam<CheckCase>
{};

// IsValidBitmap must agree with ValidateBitmap on every case, so a bitmap that only CheckBitmap
// refuses (compression, size) still counts as valid here.
TEST_P(CheckBitmapTest, CodeAndReason)
{
    const CheckCase& c = GetParam();
    Bytes data = plainBitmap();
    c.damage(data);
    EXPECT_EQ(ValidateBitmap(data), c.validateCode);
    EXPECT_EQ(IsValidBitmap(data), c.validateCode == 0);
    const CheckResult result = CheckBitmap(data);
    EXPECT_EQ(result.code, c.checkCode);
    EXPECT_EQ(result.reason, c.reason);
}

void setU32(Bytes& d, std::uint32_t at, std::uint32_t v)
{
    writeU32(d, at, v);
}

// Cases that damage two fields fix which check reports first: planes before colour depth, and
// compression before size.
const CheckCase kCheckCases[] = {
    {"Acceptable", [](Bytes&) {}, 0, 0, ""},
    {"NinetyNineBytes", [](Bytes& d) { d.resize(99); }, 1101, 1101, "Not a Bitmap"},
    {"Empty", [](Bytes& d) { d.clear(); }, 1101, 1101, "Not a Bitmap"},
    {"WrongSignature", [](Bytes& d) { d[1] = 'A'; }, 1101, 1101, "Not a Bitmap"},
    {"Os2Header", [](Bytes& d) { setU32(d, field::kHeaderSize, 12); }, 1102, 1102,
     "Invalid Bitmap Header"},
    {"V4Header", [](Bytes& d) { setU32(d, field::kHeaderSize, 108); }, 1102, 1102,
     "Invalid Bitmap Header"},
    {"TwoPlanes", [](Bytes& d) { writeU16(d, field::kPlanes, 2); }, 1103, 1103,
     "Image planes 2, should be 1"},
    {"TwentyFourBits", [](Bytes& d) { writeU16(d, field::kBitsPerPixel, 24); }, 1104, 1104,
     "Image color depth 24bit, should be 8 bit (256 color)"},
    {"PlanesBeforeDepth",
     [](Bytes& d) {
         // Both planes and depth are wrong; only the planes code 1103 and its text are expected.
         writeU16(d, field::kPlanes, 3);
         writeU16(d, field::kBitsPerPixel, 1);
     },
     1103, 1103, "Image planes 3, should be 1"},
    {"BitFields", [](Bytes& d) { setU32(d, field::kCompression, 3); }, 0, 1105,
     "Unsupported compression 3"},
    {"Rle4OnEightBits", [](Bytes& d) { setU32(d, field::kCompression, 2); }, 0, 1105,
     "Unsupported compression 2"},
    {"Rle8OnFourBits",
     [](Bytes& d) {
         writeU16(d, field::kBitsPerPixel, 4);
         setU32(d, field::kCompression, 1);
     },
     0, 1105, "Unsupported compression 1"},
    {"CompressionBeforeSize",
     [](Bytes& d) {
         // Compression 4 with a zero width gives the compression code 1105, not the size code
         // 1106.
         setU32(d, field::kCompression, 4);
         setU32(d, field::kWidth, 0);
     },
     0, 1105, "Unsupported compression 4"},
    {"ZeroWidth", [](Bytes& d) { setU32(d, field::kWidth, 0); }, 0, 1106, "Invalid Bitmap Size"},
    {"TopDown", [](Bytes& d) { writeU32(d, field::kHeight, std::uint32_t(-4)); }, 0, 1106,
     "Invalid Bitmap Size"},
    {"HugeRle8",
     [](Bytes& d) {
         // 2^15 by 2^13 + 1 pixels is one row of 2^15 bytes past the 2^28 bytes that
         // Rle8AtTheBound is allowed.
         setU32(d, field::kCompression, 1);
         setU32(d, field::kWidth, 1 << 15);
         setU32(d, field::kHeight, (1 << 13) + 1);
     },
     0, 1107, "Image too large"},
    {"HugeFourBit",
     [](Bytes& d) {
         // Width and height near 2^31 give a product far beyond 32 bits, which must still come out
         // as too large.
         writeU16(d, field::kBitsPerPixel, 4);
         setU32(d, field::kWidth, 0x7FFFFFFF);
         setU32(d, field::kHeight, 0x7FFFFFFF);
     },
     0, 1107, "Image too large"},
    // One pixel a row, but each expanded row takes four bytes.
    {"ThinRle8PastTheBound",
     [](Bytes& d) {
         // Each one-pixel row expands to four bytes, so 2^27 rows take 2^29 bytes, twice the 2^28
         // that pass.
         setU32(d, field::kCompression, 1);
         setU32(d, field::kWidth, 1);
         setU32(d, field::kHeight, 1 << 27);
     },
     0, 1107, "Image too large"},
    {"ThinFourBitAtTheBound",
     [](Bytes& d) {
         // Four pixels a row make four bytes a row, so 2^26 rows take exactly 2^28 bytes, which
         // passes.
         writeU16(d, field::kBitsPerPixel, 4);
         setU32(d, field::kWidth, 4);
         setU32(d, field::kHeight, 1 << 26);
     },
     0, 0, ""},
    {"Rle8AtTheBound",
     [](Bytes& d) {
         // 2^14 by 2^14 is exactly 2^28 bytes, the largest RLE8 size these cases accept.
         setU32(d, field::kCompression, 1);
         setU32(d, field::kWidth, 1 << 14);
         setU32(d, field::kHeight, 1 << 14);
     },
     0, 0, ""},
    // Plain 8-bit sources are read where they lie, so their size is not bounded.
    {"HugePlainEightBit",
     [](Bytes& d) {
         setU32(d, field::kWidth, 0x7FFFFFFF);
         setU32(d, field::kHeight, 0x7FFFFFFF);
     },
     0, 0, ""},
};

// Each case's name becomes its test's name, so names must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, CheckBitmapTest, testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Compression 1 alone is not enough: with an OS/2 12-byte header, IsRLEBitmap turns false again
// while compression stays 1.
TEST(BitmapCheck, RleRecognisedOnlyOnValidStreams)
{
    Bytes data = plainBitmap();
    EXPECT_FALSE(IsRLEBitmap(data));
    writeU32(data, field::kCompression, 1);
    EXPECT_TRUE(IsRLEBitmap(data));
    writeU32(data, field::kHeaderSize, 12);
    EXPECT_FALSE(IsRLEBitmap(data));
}

TEST(BitmapCheck, FourBitSourcesPass)
{
    // Four-bit sources with 16 colours pass CheckBitmap both plain and as RLE4 (compression 2),
    // which is refused on an 8-bit source.
    BitmapFixture fixture{.width = 5, .height = 3, .bitsPerPixel = 4, .colors = 16};
    EXPECT_TRUE(CheckBitmap(test::makeBitmap(fixture, [](int x, int) { return x; })).ok());
    fixture.compression = 2;
    EXPECT_TRUE(CheckBitmap(test::makeEncodedBitmap(fixture, {0, 1})).ok());
}

TEST(ResourceText, StringTable)
{
    // Ids outside the table give an empty text, including kNotABitmap, 1053 and 0.
    const std::pair<int, const char*> table[] = {
        {1050, "Resizing Bitmap"},
        {1051, "Converting RLE Bitmap"},
        {1052, "Converting 16 Color Bitmap"},
        // The checks' texts come with their results, not from the table.
        {kNotABitmap, ""},
        {1053, ""},
        {0, ""},
    };
    for (const auto& [id, text] : table)
        EXPECT_EQ(ResourceText(id), text) << id;
}

} // namespace
} // namespace quv
