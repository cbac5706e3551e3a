// Picture import: reading every format safely, the three placements, area averaging, and a
// colour table whose cycling entries no picture pixel uses.
#include "core/logo_format.h"
#include "picture_import/area_reduction.h"
#include "picture_import/picture_import.h"
#include "tests/support/picture_fixture.h"

#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace quv;

namespace {

QColor entryColor(const Bytes& logo, int entry)
{
    const std::size_t at = kPaletteOffset + 4 * std::size_t(entry);
    return QColor(logo[at + 2], logo[at + 1], logo[at]);
}

int pixelIndex(const Bytes& logo, int x, int y)
{
    return logo[kPixelOffset + std::size_t(kLogoHeight - 1 - y) * kLogoWidth + std::size_t(x)];
}

QColor pixelColor(const Bytes& logo, int x, int y)
{
    return entryColor(logo, pixelIndex(logo, x, y));
}

bool near(const QColor& a, const QColor& b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

constexpr Placement kPlacements[] = {Placement::Fit, Placement::Fill, Placement::Stretch};

// The largest and the mean difference of the channels of two images of one size, premultiplied.
struct Difference
{
    int largest = 0;
    double mean = 0;
};

Difference differenceOf(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Difference d;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            for (const int delta : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q),
                                    qAlpha(p) - qAlpha(q)}) {
                d.largest = std::max(d.largest, std::abs(delta));
                sum += std::abs(delta);
            }
        }
    }
    d.mean = sum / (4.0 * x.width() * x.height());
    return d;
}

// Four quadrants, red, blue, green and white from the top left, so that a turn shows.
QImage quadrantsPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::blue);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::green);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::white);
    return image;
}

} // namespace

class PictureImportTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

private slots:
    void readsEveryFormat_data()
    {
        QTest::addColumn<QByteArray>("format");
        for (const char* format : {"png", "jpeg", "bmp", "webp", "tiff"})
            QTest::newRow(format) << QByteArray(format);
    }
    void readsEveryFormat()
    {
        QFETCH(QByteArray, format);
        const QString path =
            write("picture." + format, test::encodePicture(test::halvesPicture(60, 30), format));
        const PictureRead read = ReadPicture(path);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(read.picture.size, QSize(60, 30));
        // Smaller than the logo: the part keeps the picture's own pixels.
        const QImage& whole = read.picture.part(Placement::Stretch);
        QCOMPARE(whole.size(), QSize(60, 30));
        QVERIFY(near(whole.pixelColor(5, 15), Qt::red));
        QVERIFY(near(whole.pixelColor(55, 15), Qt::blue));
    }

    void appliesExifOrientation()
    {
        // Orientation 6: the stored picture is shown turned a quarter clockwise.
        const QString path =
            write("turned.jpg", test::jpegWithOrientation(test::halvesPicture(40, 20), 6));
        const PictureRead read = ReadPicture(path);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(read.picture.size, QSize(20, 40));
        const QImage& whole = read.picture.part(Placement::Stretch);
        QVERIFY(near(whole.pixelColor(10, 5), Qt::red));
        QVERIFY(near(whole.pixelColor(10, 35), Qt::blue));
    }

    // Every format read row by row gives the parts that reducing Qt's decoding of the same file
    // gives: the same pixels, or (JPEG, decoded at a smaller scale) nearly.
    void streamedReadMatchesTheDecodedPicture_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("largest");
        QTest::addColumn<double>("mean");
        const QImage photo = test::photoLikePicture(900, 700);
        QImage clear = photo.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < clear.height(); ++y) {
            for (int x = 0; x < clear.width(); ++x)
                clear.setPixel(x, y, (clear.pixel(x, y) & 0xFFFFFF) | uint((x + y) % 256) << 24);
        }
        const auto stripes = [](quint32 y, std::vector<quint8>& row) {
            for (std::size_t x = 0; x < row.size(); ++x)
                row[x] = (x / 3 + y / 2) % 3 ? 255 : 0;
        };
        QTest::newRow("png rgb") << test::encodePicture(photo, "png") << 0 << 0.0;
        QTest::newRow("png grey") << test::encodePicture(
                                         photo.convertToFormat(QImage::Format_Grayscale8), "png")
                                  << 0 << 0.0;
        QTest::newRow("png 1 bit") << test::greyPng(900, 700, 1, stripes) << 0 << 0.0;
        QTest::newRow("png palette")
            << test::encodePicture(photo.convertToFormat(QImage::Format_Indexed8), "png") << 0
            << 0.0;
        QTest::newRow("png 16 bits")
            << test::encodePicture(photo.convertToFormat(QImage::Format_RGBX64), "png") << 1 << 0.5;
        QTest::newRow("png alpha") << test::encodePicture(clear, "png") << 1 << 0.5;
        // Rows out of order sum in another order: a rounding apart at most.
        QTest::newRow("png interlaced") << test::interlacedPng(photo) << 1 << 0.01;
        QTest::newRow("gif interlaced, transparent")
            << test::gifFrame(
                   QSize(900, 700), QRect(0, 0, 900, 700),
                   [](int x, int y) { return (x / 7 + y / 5) % 4; }, 3, true)
            << 1 << 0.01;
        // Decoded whole when small, at half its size when large enough.
        QTest::newRow("jpeg") << test::encodePicture(photo, "jpeg") << 0 << 0.0;
        const QImage large = test::photoLikePicture(2400, 1800);
        QTest::newRow("jpeg at half") << test::encodePicture(large, "jpeg") << 12 << 0.5;
        QTest::newRow("jpeg grey at half")
            << test::encodePicture(large.convertToFormat(QImage::Format_Grayscale8), "jpeg") << 12
            << 0.5;
    }
    void streamedReadMatchesTheDecodedPicture()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, largest);
        QFETCH(double, mean);
        const QString path = write(QStringLiteral("picture"), bytes);
        const PictureRead read = ReadPicture(path);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const ReducedPicture decoded = ReducePicture(reader.read());
        QCOMPARE(read.picture.size, decoded.size);
        for (const Placement p : kPlacements) {
            QCOMPARE(read.picture.part(p).size(), decoded.part(p).size());
            const Difference d = differenceOf(read.picture.part(p), decoded.part(p));
            QVERIFY2(d.largest <= largest && d.mean <= mean,
                     qPrintable(QStringLiteral("placement %1: largest %2, mean %3")
                                    .arg(int(p))
                                    .arg(d.largest)
                                    .arg(d.mean)));
        }
    }

    // A JPEG's parts come out upright by each EXIF orientation, read at a reduced scale.
    void jpegPartsFollowTheOrientation_data()
    {
        QTest::addColumn<int>("orientation");
        for (int o = 1; o <= 8; ++o)
            QTest::newRow(qPrintable(QStringLiteral("orientation %1").arg(o))) << o;
    }
    void jpegPartsFollowTheOrientation()
    {
        QFETCH(int, orientation);
        const QString path =
            write(QStringLiteral("turned.jpg"),
                  test::jpegWithOrientation(quadrantsPicture(1600, 900), quint16(orientation)));
        const PictureRead read = ReadPicture(path);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const ReducedPicture decoded = ReducePicture(reader.read());
        QCOMPARE(read.picture.size, decoded.size);
        for (const Placement p : kPlacements) {
            QCOMPARE(read.picture.part(p).size(), decoded.part(p).size());
            const Difference d = differenceOf(read.picture.part(p), decoded.part(p));
            QVERIFY2(d.mean < 3,
                     qPrintable(QStringLiteral("placement %1: mean %2").arg(int(p)).arg(d.mean)));
        }
    }

    // Only a GIF's first frame is decoded: a huge logical screen costs nothing, and the screen
    // outside the frame is transparent.
    void gifFrameOnAHugeScreen()
    {
        const PictureRead tiny = ReadPicture(
            write(QStringLiteral("tiny.gif"), test::gifFrame(QSize(65535, 65535), QRect(0, 0, 1, 1),
                                                             [](int, int) { return 1; })));
        QVERIFY2(tiny.ok(), qPrintable(tiny.error));
        QCOMPARE(tiny.picture.size, QSize(65535, 65535));

        // A red frame over the left half of the top 100 of 30000 rows: the top logo row of
        // Stretch (75 screen rows) red on the left, the next a third red, the rest clear.
        const PictureRead read =
            ReadPicture(write(QStringLiteral("strip.gif"),
                              test::gifFrame(QSize(60000, 30000), QRect(0, 0, 30000, 100),
                                             [](int, int) { return 0; })));
        QVERIFY2(read.ok(), qPrintable(read.error));
        const QImage& whole = read.picture.part(Placement::Stretch);
        QCOMPARE(whole.size(), QSize(kLogoWidth, kLogoHeight));
        QCOMPARE(whole.pixel(0, 0), qRgba(255, 0, 0, 255));
        QCOMPARE(whole.pixel(159, 0), qRgba(255, 0, 0, 255));
        QCOMPARE(whole.pixel(160, 0), qRgba(0, 0, 0, 0));
        QCOMPARE(whole.pixel(0, 1), qRgba(85, 0, 0, 85));
        QCOMPARE(whole.pixel(0, 2), qRgba(0, 0, 0, 0));
        QCOMPARE(whole.pixel(319, 399), qRgba(0, 0, 0, 0));
    }

    void badInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason"); // empty: a sane picture is fine too
        const QByteArray png = test::encodePicture(test::photoLikePicture(200, 150), "png");
        const QByteArray jpeg = test::encodePicture(test::photoLikePicture(200, 150), "jpeg");
        QTest::newRow("zeroBytes") << QByteArray() << "empty";
        QTest::newRow("text") << QByteArray("just some words\n") << "not a picture";
        QTest::newRow("truncatedPng") << png.left(png.size() / 2) << "cut short";
        QTest::newRow("truncatedJpeg") << jpeg.left(jpeg.size() / 2) << "cut short";
        QTest::newRow("truncatedInterlacedPng")
            << test::interlacedPng(test::photoLikePicture(200, 150)).left(1000) << "cut short";
        const QByteArray gif = test::gifFrame(QSize(200, 150), QRect(0, 0, 200, 150),
                                              [](int x, int y) { return (x * y) % 4; });
        QTest::newRow("truncatedGif") << gif.left(gif.size() / 2) << "cut short";
        // The frame of a GIF is what is decoded: its size is refused, not the screen's.
        QByteArray hugeFrame =
            test::gifFrame(QSize(40000, 40000), QRect(0, 0, 2, 2), [](int, int) { return 0; });
        hugeFrame.replace(30, 4, QByteArray("\x40\x9C\x40\x9C", 4));
        QTest::newRow("gifFrameHuge") << hugeFrame << "40000 x 40000";
        // A progressive JPEG's decoder holds the whole picture; a baseline one a few rows.
        QTest::newRow("jpegProgressiveHuge")
            << test::jpegDeclaring(65500, 65500, true) << "65500 x 65500";
        QTest::newRow("jpegBaselineHugeCutShort")
            << test::jpegDeclaring(65500, 65500, false) << "cut short";
        QTest::newRow("pngTooWide") << test::pngDeclaring(20000000, 2) << "20000000 pixels wide";
        // A PNG is read row by row: refused before its data when its rows would take too long.
        QTest::newRow("declaredHuge") << test::pngDeclaring(40000, 40000) << "40000 x 40000";
        QTest::newRow("declaredJustAbove") << test::pngDeclaring(32768, 32769) << "32768 x 32769";
        QTest::newRow("declaredLargeCutShort") << test::pngDeclaring(30000, 30000) << "cut short";
    }
    void badInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString path = write(QString::fromUtf8(QTest::currentDataTag()), bytes);
        const PictureRead read = ReadPicture(path);
        if (read.ok()) {
            QVERIFY2(reason.isEmpty(), "a refusal was expected");
            QVERIFY(!ImportPicture(read.picture, ImportSettings{}).empty());
            return;
        }
        QVERIFY2(read.error.startsWith(QString::fromUtf8(QTest::currentDataTag()) + ": "),
                 qPrintable(read.error));
        QVERIFY2(read.error.contains(reason), qPrintable(read.error));
    }

    void animatedGifGivesItsFirstFrame()
    {
        const PictureRead read = ReadPicture(write("anim.gif", test::twoFrameGif()));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(read.picture.part(Placement::Fit).pixelColor(0, 0), QColor(Qt::red));
    }

    void svgFollowsNoReferenceToAnotherFile()
    {
        const QString green = write("green.png", test::encodePicture(
                                                     [] {
                                                         QImage i(20, 20, QImage::Format_RGB32);
                                                         i.fill(Qt::green);
                                                         return i;
                                                     }(),
                                                     "png"));
        const QString svg = write(
            "refers.svg",
            QStringLiteral(
                R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="20" height="20">)"
                R"(<rect width="20" height="20" fill="#ff0000"/>)"
                R"(<image width="20" height="20" xlink:href="%1"/><image width="20" height="20" href='file://%1'/></svg>)")
                .arg(green)
                .toUtf8());
        const PictureRead read = ReadPicture(svg);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QVERIFY(read.picture.size.width() > 20); // drawn large, as vector art
        const QImage& whole = read.picture.part(Placement::Stretch);
        QCOMPARE(whole.pixelColor(whole.width() / 2, whole.height() / 2), QColor(Qt::red));
    }

    void transparencyTakesTheBackground()
    {
        QImage picture(40, 30, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        QPainter(&picture).fillRect(10, 10, 20, 10, Qt::blue);
        const PictureRead read =
            ReadPicture(write("alpha.png", test::encodePicture(picture, "png")));
        QVERIFY(read.ok());
        ImportSettings settings;
        settings.background = QColor(200, 0, 200);
        settings.band.reset();
        const Bytes logo = ImportPicture(read.picture, settings);
        QCOMPARE(entryColor(logo, 0), settings.background);
        QCOMPARE(pixelIndex(logo, 2, 200), 0);
        QVERIFY(near(pixelColor(logo, 160, 200), Qt::blue));
    }

    // An 800x300 picture: green outer quarters, a red centre, a white top row.
    void placement_data()
    {
        QTest::addColumn<int>("placement");
        QTest::addColumn<QList<QPoint>>("background");
        QTest::addColumn<QList<QPoint>>("green");
        QTest::addColumn<QList<QPoint>>("red");
        // Fit: 320 wide, 800x300 on a 4:3 screen is 200 rows high, centred.
        QTest::newRow("fit") << int(Placement::Fit) << QList<QPoint>{{160, 5}, {160, 395}}
                             << QList<QPoint>{{10, 200}, {310, 200}} << QList<QPoint>{{160, 200}};
        // Fill: the centred 400x300 part covers the frame, the green quarters are cropped.
        QTest::newRow("fill") << int(Placement::Fill) << QList<QPoint>{} << QList<QPoint>{}
                              << QList<QPoint>{{2, 200}, {317, 200}, {160, 395}};
        QTest::newRow("stretch") << int(Placement::Stretch) << QList<QPoint>{}
                                 << QList<QPoint>{{10, 200}, {310, 395}}
                                 << QList<QPoint>{{100, 200}, {220, 395}};
    }
    void placement()
    {
        QFETCH(int, placement);
        QFETCH(QList<QPoint>, background);
        QFETCH(QList<QPoint>, green);
        QFETCH(QList<QPoint>, red);
        QImage picture(800, 300, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QPainter painter(&picture);
        painter.fillRect(200, 0, 400, 300, Qt::red);
        painter.end();
        ImportSettings settings;
        settings.placement = Placement(placement);
        settings.background = QColor(0, 0, 90);
        settings.dither = 0;
        settings.band.reset();
        // Pictures of 3-byte pixels too: the crop must not read them as 4.
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888}) {
            const Bytes logo = ImportPicture(picture.convertToFormat(format), settings);
            QCOMPARE(logo.size(), std::size_t(kBitmapPartSize));
            for (const QPoint& p : background)
                QCOMPARE(pixelIndex(logo, p.x(), p.y()), 0);
            for (const QPoint& p : green)
                QVERIFY2(near(pixelColor(logo, p.x(), p.y()), Qt::green),
                         qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
            for (const QPoint& p : red)
                QVERIFY2(near(pixelColor(logo, p.x(), p.y()), Qt::red),
                         qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
            if (Placement(placement) == Placement::Fill) {
                for (std::size_t i = kPixelOffset; i < kBitmapPartSize; ++i)
                    QVERIFY(!near(entryColor(logo, logo[i]), Qt::green, 60));
            }
        }
    }

    // Fit beside a band at an edge: the picture fits the rows or columns the band leaves,
    // centred there, with no margin rows under the band and none of the picture under it.
    void fitBesideABand_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("size");
        QTest::addColumn<QRect>("expected"); // where the picture's pixels lie
        // 800x300 on a 4:3 screen: 320 wide, 200 rows high, centred in the rows left.
        const int horizontal = int(BandKind::Horizontal);
        const int vertical = int(BandKind::Vertical);
        QTest::newRow("bottom") << QSize(800, 300) << horizontal << 380 << 20
                                << QRect(0, 90, 320, 200);
        QTest::newRow("top") << QSize(800, 300) << horizontal << 0 << 40 << QRect(0, 120, 320, 200);
        // 4:3: the rows left are too few for the whole width; 304 columns fit 380 rows.
        QTest::newRow("bottom4to3")
            << QSize(480, 360) << horizontal << 380 << 20 << QRect(8, 0, 304, 380);
        // 300x800: 90 columns, 400 rows high, centred in the columns left.
        QTest::newRow("left") << QSize(300, 800) << vertical << 0 << 40 << QRect(135, 0, 90, 400);
        QTest::newRow("right") << QSize(300, 800) << vertical << 300 << 20
                               << QRect(105, 0, 90, 400);
        // A band that touches no edge, or recolours, leaves the whole frame to the picture.
        QTest::newRow("middle") << QSize(800, 300) << horizontal << 200 << 10
                                << QRect(0, 100, 320, 200);
        QTest::newRow("recolour") << QSize(800, 300) << int(BandKind::Recolour) << 380 << 20
                                  << QRect(0, 100, 320, 200);
    }
    void fitBesideABand()
    {
        QFETCH(QSize, picture);
        QFETCH(int, kind);
        QFETCH(int, start);
        QFETCH(int, size);
        QFETCH(QRect, expected);
        QImage red(picture, QImage::Format_RGB32);
        red.fill(Qt::red);
        ImportSettings settings;
        settings.background = QColor(0, 0, 90);
        settings.dither = 0;
        settings.band = BandSettings{};
        settings.band->kind = BandKind(kind);
        settings.band->start = start;
        settings.band->size = size;
        settings.band->key = {0, 255, 0}; // a colour the picture lacks
        settings.band->tolerance = 0;
        const Bytes logo = ImportPicture(red, settings);
        QCOMPARE(logo.size(), std::size_t(kBitmapPartSize));
        const int animStart = logo[kAnimStartOffset];
        QRect found;
        for (int y = 0; y < kLogoHeight; ++y) {
            for (int x = 0; x < kLogoWidth; ++x) {
                const int index = pixelIndex(logo, x, y);
                if (index != 0 && index < animStart && near(entryColor(logo, index), Qt::red))
                    found |= QRect(x, y, 1, 1);
            }
        }
        QCOMPARE(found, expected);
    }

    void reductionAveragesTheArea()
    {
        // One-pixel stripes: any sampling of single pixels gives black or white, averaging grey.
        QImage stripes(3200, 4000, QImage::Format_RGB32);
        for (int y = 0; y < stripes.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(stripes.scanLine(y));
            for (int x = 0; x < stripes.width(); ++x)
                row[x] = (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        }
        ImportSettings settings;
        settings.placement = Placement::Stretch;
        settings.dither = 0;
        settings.band.reset();
        const Bytes logo = ImportPicture(stripes, settings);
        for (int y = 0; y < kLogoHeight; y += 7) {
            for (int x = 0; x < kLogoWidth; x += 5)
                QVERIFY2(near(pixelColor(logo, x, y), QColor(128, 128, 128), 16),
                         qPrintable(pixelColor(logo, x, y).name()));
        }
    }

    // Each output pixel is the mean of the source area under it, whatever the order of the rows
    // and however their pixels come (adjacent, or every other one as an interlaced pass).
    void areaReductionIsTheExactMean_data()
    {
        QTest::addColumn<QRectF>("part");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("premultiplied");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<bool>("sparse");
        const QRectF whole(0, 0, 37, 23);
        QTest::newRow("whole") << whole << QSize(5, 4) << false << false << false;
        QTest::newRow("whole, 4 bytes") << whole << QSize(5, 4) << true << false << false;
        QTest::newRow("same size") << whole << QSize(37, 23) << false << false << false;
        QTest::newRow("one pixel") << whole << QSize(1, 1) << true << false << false;
        QTest::newRow("fractional part")
            << QRectF(2.25, 1.5, 30.1, 19.7) << QSize(7, 6) << false << false << false;
        QTest::newRow("rows backwards")
            << QRectF(1.5, 0.5, 33, 21) << QSize(6, 5) << true << true << false;
        QTest::newRow("sparse columns")
            << QRectF(0.5, 2, 35.5, 20) << QSize(8, 3) << false << false << true;
    }
    void areaReductionIsTheExactMean()
    {
        QFETCH(QRectF, part);
        QFETCH(QSize, size);
        QFETCH(bool, premultiplied);
        QFETCH(bool, backwards);
        QFETCH(bool, sparse);
        QRandomGenerator random(7);
        const int w = 37, h = 23;
        std::vector<std::uint8_t> grey(std::size_t(w * h));
        for (std::uint8_t& v : grey)
            v = std::uint8_t(random.bounded(256));
        const int bytes = premultiplied ? 4 : 1;
        std::vector<std::uint8_t> pixels;
        for (const std::uint8_t v : grey)
            pixels.insert(pixels.end(), premultiplied
                                            ? std::initializer_list<std::uint8_t>{v, v, v, 255}
                                            : std::initializer_list<std::uint8_t>{v});
        AreaReduction reduction(part, size,
                                premultiplied ? PixelLayout::PremultipliedBgra : PixelLayout::Grey);
        for (int n = 0; n < h; ++n) {
            const int y = backwards ? h - 1 - n : n;
            const std::uint8_t* row = pixels.data() + std::size_t(y * w * bytes);
            if (sparse) {
                reduction.addRow(y, 1, row + bytes, w / 2, 2);
                reduction.addRow(y, 0, row, (w + 1) / 2, 2);
            } else {
                reduction.addRow(y, 0, row, w);
            }
        }
        const QImage result = reduction.result();
        QCOMPARE(result.size(), size);
        const double cw = part.width() / size.width(), ch = part.height() / size.height();
        for (int j = 0; j < size.height(); ++j) {
            for (int i = 0; i < size.width(); ++i) {
                const QRectF cell(part.x() + i * cw, part.y() + j * ch, cw, ch);
                double sum = 0;
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        const QRectF over = cell.intersected(QRectF(x, y, 1, 1));
                        sum += over.width() * over.height() * grey[std::size_t(y * w + x)];
                    }
                }
                const double expected = sum / (cw * ch);
                QVERIFY2(std::abs(qRed(result.pixel(i, j)) - expected) <= 0.51,
                         qPrintable(QStringLiteral("%1,%2: %3, not %4")
                                        .arg(i)
                                        .arg(j)
                                        .arg(qRed(result.pixel(i, j)))
                                        .arg(expected)));
            }
        }
    }

    // The band: none, the default rows at the bottom edge, rows inside the picture, or columns at
    // its left edge (a band at an edge is left out of what the quantiser sees, one inside is
    // kept out of its palette).
    void noPicturePixelUsesACyclingEntry_data()
    {
        QTest::addColumn<int>("colors");
        QTest::addColumn<QString>("band");
        QTest::addColumn<double>("dither");
        QTest::newRow("20") << 20 << QString() << 1.0;
        QTest::newRow("20 band") << 20 << "bottom" << 1.0;
        QTest::newRow("100 undithered band") << 100 << "bottom" << 0.0;
        QTest::newRow("band inside") << 20 << "inside" << 1.0;
        QTest::newRow("band at the left") << 40 << "left" << 1.0;
        QTest::newRow("254") << 254 << QString() << 0.5;
        QTest::newRow("255 leaves the background") << 255 << QString() << 1.0;
        QTest::newRow("none") << 0 << QString() << 1.0;
        QTest::newRow("256 means none") << 256 << QString() << 1.0;
    }
    void noPicturePixelUsesACyclingEntry()
    {
        QFETCH(int, colors);
        QFETCH(QString, band);
        QFETCH(double, dither);
        ImportSettings settings;
        settings.colorsToAnimate = colors;
        settings.dither = dither;
        settings.background = QColor(10, 20, 30);
        // The picture fills the frame: Fit would leave margins beside a band at an edge.
        settings.placement = Placement::Stretch;
        if (band.isEmpty())
            settings.band.reset();
        else if (band == QLatin1String("inside"))
            settings.band->start = 150;
        else if (band == QLatin1String("left"))
            *settings.band = BandSettings{.kind = BandKind::Vertical, .start = 0, .size = 12};
        const Bytes logo = ImportPicture(test::photoLikePicture(640, 480), settings);
        QVERIFY(!logo.empty());
        const int animStart = AnimStartForCount(colors);
        QCOMPARE(int(logo[kAnimStartOffset]), animStart);
        QCOMPARE(entryColor(logo, 0), settings.background);
        const int limit = animStart == 0 ? 256 : animStart;
        for (int y = 0; y < kLogoHeight; ++y) {
            for (int x = 0; x < kLogoWidth; ++x) {
                const int at = settings.band && settings.band->kind == BandKind::Vertical ? x : y;
                const bool inBand = settings.band && at >= settings.band->start &&
                                    at < settings.band->start + settings.band->size;
                const int index = pixelIndex(logo, x, y);
                // The picture fills the frame and holds nothing near the background's colour,
                // which it takes only when it has next to no colours of its own.
                if (inBand)
                    QVERIFY(index >= animStart);
                else
                    QVERIFY2(index < limit && (index != 0 || limit < 16),
                             qPrintable(QStringLiteral("%1 at %2,%3").arg(index).arg(x).arg(y)));
            }
        }
    }

    // The palette is searched among the means of colour buckets; a picture of a few flat colours
    // still keeps each of them exactly, the nearest pair a few levels apart.
    void flatColoursStayExact()
    {
        const QList<QColor> colours = {QColor(200, 30, 40),   QColor(10, 250, 90),
                                       QColor(128, 128, 128), QColor(132, 128, 128),
                                       QColor(0, 0, 0),       QColor(255, 255, 255),
                                       QColor(61, 7, 199)};
        QImage picture(kLogoWidth, kLogoHeight, QImage::Format_RGB32);
        for (int y = 0; y < kLogoHeight; ++y) {
            for (int x = 0; x < kLogoWidth; ++x)
                picture.setPixelColor(x, y, colours[(x / 10 + y / 25) % colours.size()]);
        }
        ImportSettings settings;
        settings.placement = Placement::Stretch;
        settings.dither = 0;
        settings.band.reset();
        const Bytes logo = ImportPicture(picture, settings);
        QVERIFY(!logo.empty());
        for (int y = 0; y < kLogoHeight; y += 5) {
            for (int x = 0; x < kLogoWidth; x += 5)
                QCOMPARE(pixelColor(logo, x, y), picture.pixelColor(x, y));
        }
    }

    void impossibleBandIsRefused()
    {
        ImportSettings settings;
        settings.colorsToAnimate = 0;
        QString error;
        QVERIFY(ImportPicture(test::photoLikePicture(64, 48), settings, &error).empty());
        QVERIFY(error.contains(QLatin1String("colours to animate")));
    }
};

QTEST_MAIN(PictureImportTest)
#include "picture_import_test.moc"
