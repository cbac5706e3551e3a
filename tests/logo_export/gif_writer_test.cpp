// The GIF encoder passes its output on frame by frame, and stops when the output fails.
#include "logo_export/gif_writer.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

namespace quv {
namespace {

// A 64x48 frame of indices, three tables of 1024 bytes each and a 12-frame animation whose
// changing area covers the whole frame. The animation points at this fixture's tables, so it is
// valid only while this Fixture lives.
struct Fixture
{
    Bytes indices = Bytes(64 * 48);
    std::vector<Bytes> tables;
    GifAnimation animation;

    Fixture()
    {
        for (std::size_t k = 0; k < indices.size(); ++k)
            indices[k] = std::uint8_t(k * 7 % 251);
        for (int t = 0; t < 3; ++t) {
            Bytes table(1024);
            for (int k = 0; k < 1024; ++k)
                table[std::size_t(k)] = std::uint8_t(k + 50 * t);
            tables.push_back(table);
        }
        animation = {.width = 64,
                     .height = 48,
                     .indices = indices,
                     .tables = &tables,
                     .frameCount = 12,
                     .changing = {0, 0, 64, 48}};
    }
};

TEST(GifWriter, PassesEachFrameOnBeforeTheNext)
{
    Fixture f;
    Bytes out;
    std::vector<std::size_t> passedAtFrame;
    QString error;
    const GifResult result = EncodeGif(
        f.animation,
        [&](ByteView piece) {
            out.insert(out.end(), piece.begin(), piece.end());
            return true;
        },
        error,
        [&](int, int) {
            // Records how many bytes have reached the sink at each progress call. Strictly growing
            // sizes show that each frame's bytes were passed on before the next call.
            passedAtFrame.push_back(out.size());
            return true;
        });
    ASSERT_EQ(result, GifResult::Written) << error.toStdString();
    ASSERT_EQ(passedAtFrame.size(), 12u);
    for (std::size_t k = 1; k < passedAtFrame.size(); ++k)
        EXPECT_GT(passedAtFrame[k], passedAtFrame[k - 1]) << k;

    QByteArray bytes(reinterpret_cast<const char*>(out.data()), qsizetype(out.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "gif");
    // Decodes the collected bytes with Qt's GIF reader to check that they form a valid 12-frame
    // 64x48 image.
    EXPECT_EQ(reader.imageCount(), 12);
    EXPECT_EQ(reader.read().size(), QSize(64, 48));
}

TEST(GifWriter, StopsWhenTheOutputFails)
{
    Fixture f;
    std::size_t taken = 0;
    int framesDone = 0;
    QString error;
    const GifResult result = EncodeGif(
        f.animation,
        [&](ByteView piece) {
            taken += piece.size();
            // The sink fails once the running total reaches 3000 bytes, so a piece taking it from
            // 2900 to 3100 returns false.
            return taken < 3000;
        },
        error,
        [&](int done, int) {
            framesDone = done;
            return true;
        });
    EXPECT_EQ(result, GifResult::Failed);
    EXPECT_EQ(error, "the write failed");
    // Progress must stop before the last frame, showing that encoding ended at the failed write.
    EXPECT_LT(framesDone, 12);
}

} // namespace
} // namespace quv
