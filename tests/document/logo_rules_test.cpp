// The save rule in two parts, made in the stream's own bytes, writes the same file as in one.
#include "core/logo_format.h"
#include "document/logo_rules.h"
#include "tests/support/bitmap_fixture.h"

#include <gtest/gtest.h>

namespace quv {
namespace {

TEST(LogoRules, PartsMakeTheSameFile)
{
    // The logo gets nine more bytes after it, so this stream carries a trailer past its bitmap
    // that both ways of composing must handle alike.
    Bytes withTrailer = test::makeLogo(200, 1);
    withTrailer.insert(withTrailer.end(), {'/', '/', '/', 'Q', 'u', 'v', 0, 0, 0});
    // This stream is 1000 bytes shorter than the bitmap part, filled with the value 7, yet its
    // bitmap part must still come out at exactly kBitmapPartSize.
    const Bytes shortStream(kBitmapPartSize - 1000, 7);
    const std::pair<const char*, Bytes> streams[] = {
        {"logo", test::makeLogo(230, 0)},
        {"withTrailer", withTrailer},
        {"short", shortStream},
    };
    for (const auto& [name, stream] : streams) {
        // Three streams in both orders make six cases, each traced by name and order when it
        // fails.
        for (const bool reverse : {false, true}) {
            LogoFields fields = ReadLogoFields(stream);
            fields.reverse = reverse;
            // The author is a two-byte UTF-8 character, the description has a line break and the
            // date is short, so text fields of each kind go through both paths.
            fields.author = "Zo\xC3\xAB";
            fields.description = "a\nb";
            fields.date = "1/2/99";
            const DocumentFileParts parts = ComposeDocumentFileParts(stream, fields);
            Bytes joined = parts.bitmapPart;
            joined.insert(joined.end(), parts.trailer.begin(), parts.trailer.end());
            // Bitmap part followed by trailer must equal, byte for byte, the file composed in one
            // call.
            EXPECT_EQ(joined, ComposeDocumentFile(stream, fields)) << name << " " << reverse;
            EXPECT_EQ(parts.bitmapPart.size(), kBitmapPartSize) << name;
        }
    }
}

} // namespace
} // namespace quv
