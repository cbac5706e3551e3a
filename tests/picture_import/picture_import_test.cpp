// Picture import: reading every format safely, the three placements, area averaging, and a
// colour table whose cycling entries no picture pixel uses.
#include "core/logo_format.h"
#include "picture_import/picture_import.h"
#include "tests/support/picture_fixture.h"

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
        QCOMPARE(read.image.size(), QSize(60, 30));
        QVERIFY(near(read.image.pixelColor(5, 15), Qt::red));
        QVERIFY(near(read.image.pixelColor(55, 15), Qt::blue));
    }

    void appliesExifOrientation()
    {
        // Orientation 6: the stored picture is shown turned a quarter clockwise.
        const QString path =
            write("turned.jpg", test::jpegWithOrientation(test::halvesPicture(40, 20), 6));
        const PictureRead read = ReadPicture(path);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(read.image.size(), QSize(20, 40));
        QVERIFY(near(read.image.pixelColor(10, 5), Qt::red));
        QVERIFY(near(read.image.pixelColor(10, 35), Qt::blue));
    }

    void badInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason"); // empty: a sane picture is fine too
        const QByteArray png = test::encodePicture(test::photoLikePicture(200, 150), "png");
        const QByteArray jpeg = test::encodePicture(test::photoLikePicture(200, 150), "jpeg");
        QTest::newRow("zeroBytes") << QByteArray() << "empty";
        QTest::newRow("text") << QByteArray("just some words\n") << "not a picture";
        QTest::newRow("truncatedPng") << png.left(png.size() / 2) << "";
        QTest::newRow("truncatedJpeg") << jpeg.left(jpeg.size() / 2) << "";
        QTest::newRow("declaredHuge") << test::pngDeclaring(30000, 30000) << "30000 x 30000";
        QTest::newRow("declaredJustAbove") << test::pngDeclaring(16384, 16385) << "16384 x 16385";
    }
    void badInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString path = write(QString::fromUtf8(QTest::currentDataTag()), bytes);
        const PictureRead read = ReadPicture(path);
        if (read.ok()) {
            QVERIFY2(reason.isEmpty(), "a refusal was expected");
            QVERIFY(!read.image.isNull());
            QVERIFY(!ImportPicture(read.image, ImportSettings{}).empty());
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
        QCOMPARE(read.image.pixelColor(0, 0), QColor(Qt::red));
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
        QVERIFY(read.image.width() > 20); // drawn large, as vector art
        QCOMPARE(read.image.pixelColor(read.image.width() / 2, read.image.height() / 2),
                 QColor(Qt::red));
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
        const Bytes logo = ImportPicture(read.image, settings);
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

    void noPicturePixelUsesACyclingEntry_data()
    {
        QTest::addColumn<int>("colors");
        QTest::addColumn<bool>("band");
        QTest::addColumn<double>("dither");
        QTest::newRow("20") << 20 << false << 1.0;
        QTest::newRow("20 band") << 20 << true << 1.0;
        QTest::newRow("100 undithered band") << 100 << true << 0.0;
        QTest::newRow("254") << 254 << false << 0.5;
        QTest::newRow("255 leaves the background") << 255 << false << 1.0;
        QTest::newRow("none") << 0 << false << 1.0;
        QTest::newRow("256 means none") << 256 << false << 1.0;
    }
    void noPicturePixelUsesACyclingEntry()
    {
        QFETCH(int, colors);
        QFETCH(bool, band);
        QFETCH(double, dither);
        ImportSettings settings;
        settings.colorsToAnimate = colors;
        settings.dither = dither;
        settings.background = QColor(10, 20, 30);
        if (!band)
            settings.band.reset();
        const Bytes logo = ImportPicture(test::photoLikePicture(640, 480), settings);
        QVERIFY(!logo.empty());
        const int animStart = AnimStartForCount(colors);
        QCOMPARE(int(logo[kAnimStartOffset]), animStart);
        QCOMPARE(entryColor(logo, 0), settings.background);
        const int limit = animStart == 0 ? 256 : animStart;
        for (int y = 0; y < kLogoHeight; ++y) {
            const bool inBand =
                band && y >= settings.band->start && y < settings.band->start + settings.band->size;
            for (int x = 0; x < kLogoWidth; ++x) {
                const int index = pixelIndex(logo, x, y);
                if (inBand)
                    QVERIFY(index >= animStart);
                else
                    QVERIFY2(index < limit,
                             qPrintable(QStringLiteral("%1 at %2,%3").arg(index).arg(x).arg(y)));
            }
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
