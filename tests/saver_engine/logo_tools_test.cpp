// The saver's drawing functions: which files it draws and lists, the framed and stretched
// picture, the frames of the palette animation with their counter, the frame cache, and the bevel.
#include "saver_engine/listed_logo.h"
#include "saver_engine/logo_frame_cache.h"
#include "saver_engine/logo_tools.h"
#include "tests/saver_engine/saver_fixture.h"

#include <QGuiApplication>
#include <QtTest>

using namespace quv;
using test::entryColor;
using test::logoBytes;
using test::pixelAt;
using test::uniformLogo;

namespace {

// Opaque colour filled into every canvas; a pixel still holding it counts as untouched.
constexpr QRgb kBackground = 0xFFFF00FF;

// An RGB32 canvas of one colour, so a whole-image comparison against a fresh blankCanvas shows
// whether anything was painted.
QImage blankCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

// Writes value little-endian into size bytes starting at offset and returns the changed copy; e.g.
// offset 14, value 108, size 4 sets bytes 14 to 17 to 0x6C, 0, 0, 0.
QByteArray withField(QByteArray bytes, std::uint32_t offset, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + i] = char(value >> (8 * i) & 0xFF);
    return bytes;
}

// A 320 by 400 picture at 4 bits per pixel with 16 colours, entry (x + row) % 16, and byte50
// written at kAnimStartOffset; the rows use it as a stream that is drawn but neither listed nor
// animated.
QByteArray fourBitLogo(std::uint8_t byte50)
{
    Bytes bitmap = test::makeBitmap({.width = 320, .height = 400, .bitsPerPixel = 4, .colors = 16},
                                    [](int x, int row) { return std::uint8_t((x + row) % 16); });
    bitmap[kAnimStartOffset] = byte50;
    return test::toQByteArray(bitmap);
}

// The fixture logo's colour entry at picture pixel (x, y), y = 0 being the top row.
int fixtureIndex(int x, int y)
{
    // With 399 - y the bottom row y = 399 holds entry x and each row up adds one; e.g. (100, 37)
    // gives (100 + 362) & 0xFF = 206, and the top-left pixel gives 399 & 0xFF = 143.
    return (x + 399 - y) & 0xFF;
}

// 'D' for the dark colour, 'L' for the light one, '.' for untouched.
QStringList bevelPicture(const QImage& image, QRgb dark, QRgb light)
{
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = pixelAt(image, x, y);
            row += c == dark ? u'D' : c == light ? u'L' : c == kBackground ? u'.' : u'?';
        }
        rows.append(row);
    }
    return rows;
}

// Selects which drawing call frameAndPictureFillTheRectangle makes: the framed still picture, or
// the animated one without or with a LogoFrameCache.
enum class Drawing
{
    Framed,
    Animated,
    AnimatedCached
};

} // namespace

Q_DECLARE_METATYPE(Drawing)

class LogoToolsTest : public QObject
{
    Q_OBJECT

private slots:
    void drawnAndListed_data();
    void drawnAndListed();
    void rejectedStreamDrawsNothing_data();
    void rejectedStreamDrawsNothing();
    void frameAndPictureFillTheRectangle_data();
    void frameAndPictureFillTheRectangle();
    void drawLogoFillsTheRectangleExactly();
    void pictureIsUpright();
    void counterSequence_data();
    void counterSequence();
    void frameColours_data();
    void frameColours();
    void cachedFramesMatchUncachedOnes_data();
    void cachedFramesMatchUncachedOnes();
    void cacheNoticesAnotherStream();
    void streamThatCannotBeDecoded_data();
    void streamThatCannotBeDecoded();
    void streamTooShortToAnimate();
    void bevelRectangle_data();
    void bevelRectangle();
    void bevelPixels_data();
    void bevelPixels();
    void bevelTakesTheApplicationsColours();
};

// The full fixture is 129,078 bytes, as the one-byte-short row shows; listing allows up to 521
// extra bytes after it and refuses 522, one byte fewer, or a 4-bit picture. Drawing needs at least
// 100 bytes, and these rows refuse a changed second signature byte, header sizes 12 and 108, two
// planes, and 24 or 1 bits per pixel.
void LogoToolsTest::drawnAndListed_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<bool>("listed");

    const QByteArray logo = logoBytes();
    QTest::newRow("logo") << logo << true << true;
    QTest::newRow("logo with the longest trailer") << logo + QByteArray(521, 'i') << true << true;
    QTest::newRow("a byte longer") << logo + QByteArray(522, 'i') << true << false;
    QTest::newRow("a byte short") << logo.left(129'077) << true << false;
    QTest::newRow("4-bit") << fourBitLogo(0) << true << false;
    QTest::newRow("100 bytes") << logo.left(100) << true << false;
    QTest::newRow("99 bytes") << logo.left(99) << false << false;
    QTest::newRow("empty") << QByteArray() << false << false;
    QTest::newRow("BA") << withField(logo, 1, 'A', 1) << false << false;
    QTest::newRow("header 12") << withField(logo, 14, 12, 4) << false << false;
    QTest::newRow("header 108") << withField(logo, 14, 108, 4) << false << false;
    QTest::newRow("2 planes") << withField(logo, 26, 2, 2) << false << false;
    QTest::newRow("24 bits") << withField(logo, 28, 24, 2) << false << false;
    QTest::newRow("1 bit") << withField(logo, 28, 1, 2) << false << false;
    // Nothing else is looked at.
    QTest::newRow("compression 9") << withField(logo, 30, 9, 4) << true << true;
    QTest::newRow("width 0") << withField(logo, 18, 0, 4) << true << true;
}

// Both checks read the same bytes; no row expects a stream to be listed without being drawn.
void LogoToolsTest::drawnAndListed()
{
    QFETCH(QByteArray, stream);
    QFETCH(bool, drawn);
    QFETCH(bool, listed);
    QCOMPARE(IsValidBitmap(byteView(stream)), drawn);
    QCOMPARE(IsListableLogo(byteView(stream)), listed);
}

// Three streams that IsValidBitmap refuses: too short, a wrong signature byte, 24 bits per pixel.
void LogoToolsTest::rejectedStreamDrawsNothing_data()
{
    QTest::addColumn<QByteArray>("stream");
    const QByteArray logo = logoBytes(246);
    QTest::newRow("99 bytes") << logo.left(99);
    QTest::newRow("BA") << withField(logo, 1, 'A', 1);
    QTest::newRow("24 bits") << withField(logo, 28, 24, 2);
}

// A refused stream makes each call return true while painting nothing and leaving the counter at
// 3, even in dmAdvance; in streamThatCannotBeDecoded the calls instead return false and the
// counter moves.
void LogoToolsTest::rejectedStreamDrawsNothing()
{
    QFETCH(QByteArray, stream);
    QImage image = blankCanvas(60, 60);
    QPainter painter(&image);
    LogoFrameCache cache;
    // rectFromEdges takes left, top, right and bottom with right and bottom exclusive, as
    // drawLogoFillsTheRectangleExactly shows.
    const QRect rect = rectFromEdges(5, 5, 55, 55);
    std::int32_t counter = 3;
    QVERIFY(DrawLogo(painter, rect, byteView(stream)));
    QVERIFY(DrawLogoFramed(painter, rect, byteView(stream)));
    QVERIFY(DrawAnimatedLogo(painter, rect, byteView(stream), dmAdvance, counter));
    QVERIFY(DrawAnimatedLogo(painter, rect, byteView(stream), dmPlain, counter, &cache));
    painter.end();
    QCOMPARE(counter, 3);
    QCOMPARE(image, blankCanvas(60, 60));
}

void LogoToolsTest::frameAndPictureFillTheRectangle_data()
{
    QTest::addColumn<Drawing>("drawing");
    QTest::newRow("DrawLogoFramed") << Drawing::Framed;
    QTest::newRow("DrawAnimatedLogo") << Drawing::Animated;
    QTest::newRow("DrawAnimatedLogo with a cache") << Drawing::AnimatedCached;
}

// With every pixel at entry 7, the 100 by 80 rectangle must end up as a black 2-pixel border
// (0xFF000000) around a 96 by 76 picture from (12, 12) to (108, 88) exclusive, with nothing
// painted outside; this holds for the framed call and both animated ones.
void LogoToolsTest::frameAndPictureFillTheRectangle()
{
    QFETCH(Drawing, drawing);
    const QByteArray logo = uniformLogo(7);
    QImage image = blankCanvas(130, 110);
    QPainter painter(&image);
    LogoFrameCache cache;
    QRect rect = rectFromEdges(10, 10, 110, 90);
    std::int32_t counter = 0;
    if (drawing == Drawing::Framed)
        QVERIFY(DrawLogoFramed(painter, rect, byteView(logo)));
    else
        QVERIFY(DrawAnimatedLogo(painter, rect, byteView(logo), dmAdvance, counter,
                                 drawing == Drawing::AnimatedCached ? &cache : nullptr));
    painter.end();
    // The rectangle is passed by reference; unlike DrawBevel, these calls must leave it unchanged.
    QCOMPARE(rect, rectFromEdges(10, 10, 110, 90));

    const QRect picture = rectFromEdges(12, 12, 108, 88);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb expected = picture.contains(x, y) ? entryColor(7)
                                  : rect.contains(x, y)  ? QRgb(0xFF000000)
                                                         : kBackground;
            if (pixelAt(image, x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(pixelAt(image, x, y), 8, 16)
                                     .arg(expected, 8, 16)));
        }
    }
}

// DrawLogo draws no frame: the 320 by 400 picture is stretched to exactly 20 by 40 pixels, columns
// 5 to 24 and rows 7 to 46, with no pixel spilling over or left out.
void LogoToolsTest::drawLogoFillsTheRectangleExactly()
{
    const QByteArray logo = uniformLogo(200);
    QImage image = blankCanvas(40, 60);
    QPainter painter(&image);
    QVERIFY(DrawLogo(painter, rectFromEdges(5, 7, 25, 47), byteView(logo)));
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = x >= 5 && x < 25 && y >= 7 && y < 47;
            QCOMPARE(pixelAt(image, x, y), inside ? entryColor(200) : kBackground);
        }
    }
}

// Drawn at its own 320 by 400 size, so each canvas pixel is one picture pixel; checking the four
// corners and one inner point against fixtureIndex proves the rows are not upside down.
void LogoToolsTest::pictureIsUpright()
{
    const QByteArray logo = logoBytes();
    QImage image = blankCanvas(320, 400);
    QPainter painter(&image);
    QVERIFY(DrawLogo(painter, QRect(0, 0, 320, 400), byteView(logo)));
    painter.end();
    for (const QPoint p :
         {QPoint(0, 0), QPoint(319, 0), QPoint(0, 399), QPoint(319, 399), QPoint(100, 37)})
        QCOMPARE(pixelAt(image, p.x(), p.y()), entryColor(fixtureIndex(p.x(), p.y())));
}

// A cycling range runs from the start byte to 255, so start 246 gives n = 10 frames and start 255
// gives n = 1. dmAdvance counts up to n - 1 and wraps to 0 when looping, or up to 2n and then 0
// with the No Loop byte 1; byte 2 wraps as looping does. dmRedraw keeps a counter up to n
// (looping) or 2n (No Loop) and resets a larger one to 0, and mode 7 acts the same. dmPlain sets
// 0. Start 0 and the 4-bit stream do not cycle: advance leaves the counter alone.
void LogoToolsTest::counterSequence_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("counters");

    QList<int> oneToTwenty;
    for (int e = 1; e <= 20; ++e)
        oneToTwenty << e;

    QTest::newRow("looping n=10 advance")
        << logoBytes(246) << int(dmAdvance) << 0 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1};
    QTest::newRow("No Loop n=10 advance")
        << logoBytes(246, 1) << int(dmAdvance) << 0 << (oneToTwenty + QList<int>{0, 1});
    QTest::newRow("NoLoop byte 2 loops")
        << logoBytes(246, 2) << int(dmAdvance) << 8 << QList<int>{9, 0, 1};
    QTest::newRow("looping n=1 stays 0")
        << logoBytes(255) << int(dmAdvance) << 0 << QList<int>{0, 0};
    QTest::newRow("No Loop n=1") << logoBytes(255, 1) << int(dmAdvance) << 0
                                 << QList<int>{1, 2, 0, 1};
    QTest::newRow("looping redraw 15") << logoBytes(246) << int(dmRedraw) << 15 << QList<int>{0};
    QTest::newRow("looping redraw 10 stays")
        << logoBytes(246) << int(dmRedraw) << 10 << QList<int>{10};
    QTest::newRow("No Loop redraw 15")
        << logoBytes(246, 1) << int(dmRedraw) << 15 << QList<int>{15};
    QTest::newRow("No Loop redraw 21") << logoBytes(246, 1) << int(dmRedraw) << 21 << QList<int>{0};
    QTest::newRow("other mode as redraw") << logoBytes(246, 1) << 7 << 15 << QList<int>{15, 15};
    QTest::newRow("plain 7") << logoBytes(246) << int(dmPlain) << 7 << QList<int>{0};
    QTest::newRow("no cycling advance") << logoBytes(0) << int(dmAdvance) << 3 << QList<int>{3, 3};
    QTest::newRow("no cycling plain") << logoBytes(0) << int(dmPlain) << 3 << QList<int>{0};
    QTest::newRow("4-bit advance") << fourBitLogo(246) << int(dmAdvance) << 3 << QList<int>{3, 3};
    QTest::newRow("4-bit plain") << fourBitLogo(246) << int(dmPlain) << 3 << QList<int>{0};
}

void LogoToolsTest::counterSequence()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, mode);
    QFETCH(int, start);
    QFETCH(QList<int>, counters);

    QImage image = blankCanvas(40, 50);
    QPainter painter(&image);
    LogoFrameCache cache;
    std::int32_t counter = start;
    QList<int> seen;
    // The counter is fed back into each following call with the same cache, and seen records it
    // after every draw.
    for (qsizetype i = 0; i < counters.size(); ++i) {
        QVERIFY(DrawAnimatedLogo(painter, QRect(0, 0, 40, 50), byteView(stream), DrawMode(mode),
                                 counter, &cache));
        seen << counter;
    }
    QCOMPARE(seen, counters);
}

// Rows give the colour that picture entry entry shows for a counter: in a looping range from 246,
// counter 1 moves each entry one step on, 246 showing 247 and 255 wrapping to 246, while 245 below
// the range keeps its colour; counter 9 makes 246 show 255. With No Loop, counter 11 shows as 1
// would, while 10 and 20 show the stored colours. With start 56 the range holds 200 entries, so
// counter 100 makes 60 show 160.
void LogoToolsTest::frameColours_data()
{
    QTest::addColumn<int>("animStart");
    QTest::addColumn<int>("noLoop");
    QTest::addColumn<int>("counter");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("shows");

    QTest::newRow("counter 1, first entry") << 246 << 0 << 1 << 246 << 247;
    QTest::newRow("counter 1, last entry") << 246 << 0 << 1 << 255 << 246;
    QTest::newRow("counter 1, below the range") << 246 << 0 << 1 << 245 << 245;
    QTest::newRow("counter 9, first entry") << 246 << 0 << 9 << 246 << 255;
    QTest::newRow("No Loop counter 11 as 1") << 246 << 1 << 11 << 246 << 247;
    QTest::newRow("No Loop counter 10 stored") << 246 << 1 << 10 << 246 << 246;
    QTest::newRow("No Loop counter 20 stored") << 246 << 1 << 20 << 250 << 250;
    QTest::newRow("counter 0 stored") << 246 << 0 << 0 << 246 << 246;
    QTest::newRow("wide range, counter 100") << 56 << 0 << 100 << 60 << 160;
}

// dmRedraw keeps an in-range counter, so e must come back unchanged; the 324 by 404 rectangle
// leaves exactly 320 by 400 inside the 2-pixel frame, so no scaling mixes neighbouring entries.
void LogoToolsTest::frameColours()
{
    QFETCH(int, animStart);
    QFETCH(int, noLoop);
    QFETCH(int, counter);
    QFETCH(int, entry);
    QFETCH(int, shows);

    const QByteArray logo = logoBytes(std::uint8_t(animStart), std::uint8_t(noLoop));
    for (const bool cached : {false, true}) {
        LogoFrameCache cache;
        QImage image = blankCanvas(324, 404);
        QPainter painter(&image);
        std::int32_t e = counter;
        // At the picture's bottom row the entry is the column; the frame puts it 2 pixels in.
        QVERIFY(DrawAnimatedLogo(painter, QRect(0, 0, 324, 404), byteView(logo), dmRedraw, e,
                                 cached ? &cache : nullptr));
        painter.end();
        QCOMPARE(e, counter);
        QCOMPARE(pixelAt(image, 2 + entry, 2 + 399), entryColor(shows));
    }
}

// Streams for comparing cached with uncached animation: a 200-entry range, a No Loop range, a
// 4-bit picture that does not cycle, a short table and a cycling band.
void LogoToolsTest::cachedFramesMatchUncachedOnes_data()
{
    QTest::addColumn<QByteArray>("stream");

    QTest::newRow("looping") << logoBytes(56);
    QTest::newRow("No Loop") << logoBytes(250, 1);
    QTest::newRow("4-bit") << fourBitLogo(246);
    // The table is shorter than 256 entries: each frame is decoded from a rotated copy.
    Bytes short20 = test::makeBitmap({.width = 320, .height = 400, .colors = 20},
                                     [](int x, int row) { return std::uint8_t((x + row) % 20); });
    short20[kAnimStartOffset] = 200;
    QTest::newRow("20 colours") << test::toQByteArray(short20);
    // Only the bottom rows cycle: a new frame rewrites them alone.
    Bytes band = test::makeBitmap({.width = 320, .height = 400}, [](int x, int row) {
        // Rows below 30 use entries 240 to 255; the rest use (x * 7 + row) % 240, which stays
        // under 240 and so outside the range that starts at 240.
        return std::uint8_t(row < 30 ? 240 + (x + row) % 16 : (x * 7 + row) % 240);
    });
    band[kAnimStartOffset] = 240;
    QTest::newRow("cycling band") << test::toQByteArray(band);
}

// Both painters get the same rectangle and mode on each of 24 draws, cycling through the seven
// modes; the rectangle moves down 1 pixel each draw and right 1 on every third (i = 0 moves it to
// (4, 6)), and at i = 12 takes the size 97 by 201, so the cache must cope with moves and resizes.
// After every draw the counters and the whole images must agree.
void LogoToolsTest::cachedFramesMatchUncachedOnes()
{
    QFETCH(QByteArray, stream);

    QImage cachedImage = blankCanvas(220, 240);
    QImage plainImage = blankCanvas(220, 240);
    QPainter cached(&cachedImage);
    QPainter plain(&plainImage);
    LogoFrameCache cache;
    std::int32_t cachedCounter = 0;
    std::int32_t plainCounter = 0;
    const DrawMode modes[] = {dmRedraw,  dmAdvance, dmAdvance, dmRedraw,
                              dmAdvance, dmPlain,   dmAdvance};
    QRect rect(3, 5, 150, 170);
    for (int i = 0; i < 24; ++i) {
        const DrawMode mode = modes[i % std::size(modes)];
        // Moves, and a size change half way.
        rect.translate(i % 3 == 0 ? 1 : 0, 1);
        if (i == 12)
            rect.setSize(QSize(97, 201));
        QVERIFY(DrawAnimatedLogo(cached, rect, byteView(stream), mode, cachedCounter, &cache));
        QVERIFY(DrawAnimatedLogo(plain, rect, byteView(stream), mode, plainCounter));
        QCOMPARE(cachedCounter, plainCounter);
        QVERIFY2(cachedImage == plainImage, qPrintable(QStringLiteral("draw %1").arg(i)));
    }
}

// One cache serves first, second and first again in turn, so it must notice each change of content
// even at equal size; each cached drawing is checked against an uncached one. Entries are 4 bytes
// each from kPaletteOffset, so the changed byte starts entry 250.
void LogoToolsTest::cacheNoticesAnotherStream()
{
    const QByteArray first = logoBytes(246);
    QByteArray second = first;
    // The same size, one colour entry different.
    second[int(kPaletteOffset + 4 * 250)] = char(0x12);

    LogoFrameCache cache;
    for (const QByteArray& stream : {first, second, first}) {
        QImage cachedImage = blankCanvas(330, 410);
        QImage plainImage = blankCanvas(330, 410);
        QPainter cached(&cachedImage);
        QPainter plain(&plainImage);
        std::int32_t counter = 3;
        QVERIFY(DrawAnimatedLogo(cached, QRect(0, 0, 324, 404), byteView(stream), dmRedraw, counter,
                                 &cache));
        QVERIFY(
            DrawAnimatedLogo(plain, QRect(0, 0, 324, 404), byteView(stream), dmRedraw, counter));
        cached.end();
        plain.end();
        QCOMPARE(cachedImage, plainImage);
    }
}

// Streams that IsValidBitmap accepts but that cannot be decoded: compression 9, width 0, or cut at
// 1078 bytes, before the pixels.
void LogoToolsTest::streamThatCannotBeDecoded_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::newRow("compression 9") << withField(logoBytes(246), 30, 9, 4);
    QTest::newRow("width 0") << withField(logoBytes(246), 18, 0, 4);
    QTest::newRow("pixels cut off") << logoBytes(246).left(1078);
}

// Here every call returns false, and DrawAnimatedLogo advances the counter even so: 0 to 1 with
// the cache, 1 to 2 without.
void LogoToolsTest::streamThatCannotBeDecoded()
{
    QFETCH(QByteArray, stream);
    const QRect rect = rectFromEdges(10, 10, 110, 90);
    QImage image = blankCanvas(130, 110);
    QPainter painter(&image);
    QVERIFY(!DrawLogo(painter, rect, byteView(stream)));
    QVERIFY(!DrawLogoFramed(painter, rect, byteView(stream)));
    LogoFrameCache cache;
    std::int32_t counter = 0;
    QVERIFY(!DrawAnimatedLogo(painter, rect, byteView(stream), dmAdvance, counter, &cache));
    QCOMPARE(counter, 1);
    QVERIFY(!DrawAnimatedLogo(painter, rect, byteView(stream), dmAdvance, counter));
    QCOMPARE(counter, 2);
    painter.end();
    // The frame was drawn before the picture failed; the picture's place is untouched.
    QCOMPARE(pixelAt(image, 10, 10), QRgb(0xFF000000));
    // (11, 89) lies in the frame's left band on the rectangle's last row, 89, since the bottom
    // edge 90 is exclusive.
    QCOMPARE(pixelAt(image, 11, 89), QRgb(0xFF000000));
    QCOMPARE(pixelAt(image, 60, 50), kBackground);
}

// 600 bytes pass the 100-byte minimum for drawing but, unlike the undecodable streams, leave even
// the frame undrawn, as the whole-canvas comparison shows.
void LogoToolsTest::streamTooShortToAnimate()
{
    const QByteArray stream = logoBytes(246).left(600);
    QImage image = blankCanvas(60, 60);
    QPainter painter(&image);
    std::int32_t counter = 0;
    // The frame's table cannot be built: the counter moves on, nothing is drawn.
    QVERIFY(!DrawAnimatedLogo(painter, QRect(0, 0, 60, 60), byteView(stream), dmAdvance, counter));
    QCOMPARE(counter, 1);
    painter.end();
    QCOMPARE(image, blankCanvas(60, 60));
}

// DrawBevel shrinks the rectangle by the width on every side; in these rows a width below 1 or
// above 10 counts as 1, so 99 by 78 becomes edges (1, 1, 98, 77), and width 10 gives (10, 10, 89,
// 68).
void LogoToolsTest::bevelRectangle_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("after");
    QTest::newRow("2") << 2 << rectFromEdges(2, 2, 97, 76);
    QTest::newRow("1") << 1 << rectFromEdges(1, 1, 98, 77);
    QTest::newRow("0 as 1") << 0 << rectFromEdges(1, 1, 98, 77);
    QTest::newRow("-3 as 1") << -3 << rectFromEdges(1, 1, 98, 77);
    QTest::newRow("10") << 10 << rectFromEdges(10, 10, 89, 68);
    QTest::newRow("11 as 1") << 11 << rectFromEdges(1, 1, 98, 77);
}

void LogoToolsTest::bevelRectangle()
{
    QFETCH(int, width);
    QFETCH(QRect, after);
    QImage image = blankCanvas(99, 78);
    QPainter painter(&image);
    QRect rect = rectFromEdges(0, 0, 99, 78);
    // A default QPalette suffices: only the rectangle's change is checked.
    DrawBevel(painter, rect, width, QPalette());
    QCOMPARE(rect, after);
}

void LogoToolsTest::bevelPixels_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("picture");

    // As the system draws a polyline: its last point is left out.
    QTest::newRow("width 1") << rectFromEdges(1, 1, 7, 6) << 1
                             << QStringList{"........", ".DDDDD..", ".D....L.", ".D....L.",
                                            ".D....L.", ".D.LLLL.", ".D......", "........"};
    // Each string is one pixel row, top first: the top and left edges are Dark, the bottom and
    // right edges Light, and width 2 adds a second outline one pixel further in.
    QTest::newRow("width 2") << rectFromEdges(1, 1, 9, 8) << 2
                             << QStringList{"..........", ".DDDDDDD..", ".DDDDDD.L.", ".DD....LL.",
                                            ".DD....LL.", ".DD....LL.", ".DD.LLLLL.", ".DDLLLLLL.",
                                            ".D........", ".........."};
}

void LogoToolsTest::bevelPixels()
{
    QFETCH(QRect, rect);
    QFETCH(int, width);
    QFETCH(QStringList, picture);

    // Dark and Light are set to two distinct colours so bevelPicture can tell them apart; the
    // canvas takes its size from the expected picture.
    QPalette palette;
    palette.setColor(QPalette::Dark, QColor(0x80, 0x10, 0x10));
    palette.setColor(QPalette::Light, QColor(0x10, 0xF0, 0x10));
    QImage image = blankCanvas(int(picture.first().size()), int(picture.size()));
    QPainter painter(&image);
    DrawBevel(painter, rect, width, palette);
    painter.end();
    QCOMPARE(bevelPicture(image, palette.color(QPalette::Dark).rgb(),
                          palette.color(QPalette::Light).rgb()),
             picture);
}

// Without a palette argument DrawBevel uses QGuiApplication::palette(): pixel (0, 5) on the left
// edge is Dark, (19, 5) on the right edge Light.
void LogoToolsTest::bevelTakesTheApplicationsColours()
{
    QImage image = blankCanvas(20, 20);
    QPainter painter(&image);
    QRect rect(0, 0, 20, 20);
    DrawBevel(painter, rect, 2);
    painter.end();
    const QPalette palette = QGuiApplication::palette();
    QCOMPARE(pixelAt(image, 0, 5), palette.color(QPalette::Dark).rgb());
    QCOMPARE(pixelAt(image, 19, 5), palette.color(QPalette::Light).rgb());
}

// QTEST_MAIN, unlike the guiless main of the other tests, creates a GUI application object, whose
// palette bevelTakesTheApplicationsColours reads.
QTEST_MAIN(LogoToolsTest)
#include "logo_tools_test.moc"
