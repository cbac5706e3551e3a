// The trailer, the overwrite test and the cycling count.
#include "core/logo_format.h"
#include "tests/support/bitmap_fixture.h"

#include <gtest/gtest.h>

namespace quv {
namespace {

// Appends the given bytes after the file's end, on a copy.
Bytes withTail(Bytes file, std::initializer_list<std::uint8_t> tail)
{
    file.insert(file.end(), tail);
    return file;
}

TEST(LogoInfo, FilesWithoutTrailer)
{
    const Bytes logo = test::makeLogo();
    EXPECT_FALSE(ReadLogoInfo(logo));
    // The tag and one zero byte are not enough: the five-byte trailer further down is the shortest
    // that reads.
    EXPECT_FALSE(ReadLogoInfo(withTail(logo, {'Q', 'u', 'v', 0}))); // 129,082 bytes
    // A tag other than 'Q', 'u', 'v' is not taken as a trailer.
    EXPECT_FALSE(ReadLogoInfo(withTail(logo, {'Q', 'u', 'x', 0, 0, 0, 0, 'a', 0}))); // foreign
    // Shorter than the bitmap part, so there is no place for a trailer.
    EXPECT_FALSE(ReadLogoInfo(Bytes(100, 'Q')));
}

TEST(LogoInfo, ReadsTextsAndToleratesCuts)
{
    const Bytes logo = test::makeLogo();
    const Bytes full =
        withTail(logo, {'Q', 'u', 'v', 9, 9, 9, 9, 'A', 'l', 0, 'a', 13, 10, 'b', 0, '1', '2', 0});
    EXPECT_EQ(ReadLogoInfo(full), (LogoInfo{"Al", "a\r\nb", "12"}));

    // The second text lacks its NUL at the end of the stream and the third is missing; both still
    // read, the missing one as empty.
    const Bytes cut = withTail(logo, {'Q', 'u', 'v', 0, 0, 0, 0, 'A', 'l', 0, 'x'});
    EXPECT_EQ(ReadLogoInfo(cut), (LogoInfo{"Al", "x", ""}));

    // A trailer cut inside its four skipped bytes reads as three empty texts.
    const Bytes minimal = withTail(logo, {'Q', 'u', 'v', 0, 0});
    EXPECT_EQ(ReadLogoInfo(minimal), LogoInfo{});
}

TEST(LogoInfo, BuildRoundTrips)
{
    const LogoInfo info{"Me", "a\r\nb", "12/16/26"};
    // Builds the three tag bytes, four zero bytes, then each text followed by a NUL.
    const Bytes trailer = BuildLogoInfo(info);
    const Bytes expected = {'Q',  'u', 'v', 0,   0,   0,   0,   'M', 'e', 0,   'a', '\r',
                            '\n', 'b', 0,   '1', '2', '/', '1', '6', '/', '2', '6', 0};
    EXPECT_EQ(trailer, expected);

    Bytes file = test::makeLogo();
    file.insert(file.end(), trailer.begin(), trailer.end());
    EXPECT_EQ(ReadLogoInfo(file), info);

    // An empty info adds 3 + 4 + 3 bytes, so 129,078 + 10 = 129,088.
    EXPECT_EQ(BuildLogoInfo({}).size() + kBitmapPartSize, 129088u);
    // A NUL inside a text is written as '?'. Byte 8 is the text's second character, after 7 bytes
    // of tag and zeroes and the 'a' at byte 7.
    EXPECT_EQ(BuildLogoInfo({std::string("a\0b", 3), "", ""})[8], '?');
}

// With a logo header, 129,001 and 129,999 bytes may be replaced while 129,000 and 130,000 may not.
// Without one, only exactly kBitmapPartSize passes among these files.
TEST(OverwriteTest, WhichFilesALogoSaveMayReplace)
{
    const Bytes logo = test::makeLogo();
    const Bytes smallBitmap = test::makeBitmap({}, [](int, int) { return 1; });
    Bytes longLogo = logo;
    longLogo.resize(129999, 'x');
    Bytes tooLongLogo = logo;
    tooLongLogo.resize(130000, 'x');
    Bytes garbage(129500, 'x');
    Bytes garbageOfLogoSize(kBitmapPartSize, 'x');
    Bytes justAbove = logo;
    justAbove.resize(129001);
    Bytes justBelow = logo;
    justBelow.resize(129000);

    EXPECT_FALSE(IsReplaceableByLogo(smallBitmap.size(), smallBitmap));
    EXPECT_TRUE(IsReplaceableByLogo(logo.size(), logo));
    EXPECT_TRUE(IsReplaceableByLogo(garbageOfLogoSize.size(), garbageOfLogoSize));
    EXPECT_TRUE(IsReplaceableByLogo(longLogo.size(), longLogo));
    EXPECT_FALSE(IsReplaceableByLogo(tooLongLogo.size(), tooLongLogo));
    EXPECT_FALSE(IsReplaceableByLogo(garbage.size(), garbage));
    EXPECT_TRUE(IsReplaceableByLogo(justAbove.size(), justAbove));
    EXPECT_FALSE(IsReplaceableByLogo(justBelow.size(), justBelow));
}

TEST(OverwriteTest, TrailerTextsUpTo911CharactersStayReplaceable)
{
    // The trailer for 911 characters is 7 + 911 + 2 + 1 = 921 bytes, making 129,999 bytes in all.
    // One character more reaches 130,000, which is refused.
    for (const auto& [chars, replaceable] : {std::pair{911, true}, std::pair{912, false}}) {
        Bytes file = test::makeLogo();
        const Bytes trailer = BuildLogoInfo({std::string(chars - 1, 'a'), "b", ""});
        file.insert(file.end(), trailer.begin(), trailer.end());
        EXPECT_EQ(IsReplaceableByLogo(file.size(), file), replaceable) << chars;
    }
}

TEST(CyclingCount, CountAndAnimStart)
{
    // Both 0 and 256 mean nothing cycles, while 1 to 255 give 256 - count. The out-of-range counts
    // -1 and 300 map to 1 and 212 as listed.
    const std::pair<int, int> countToAnimStart[] = {{0, 0},   {256, 0},   {1, 255}, {20, 236},
                                                    {255, 1}, {300, 212}, {-1, 1}};
    for (const auto& [count, animStart] : countToAnimStart)
        EXPECT_EQ(AnimStartForCount(count), animStart) << count;
    // The inverse count: animStart 236 gives 20 colours, and 0 gives none.
    EXPECT_EQ(AnimatedColorCount(0), 0);
    EXPECT_EQ(AnimatedColorCount(236), 20);
    EXPECT_EQ(AnimatedColorCount(255), 1);
}

} // namespace
} // namespace quv
