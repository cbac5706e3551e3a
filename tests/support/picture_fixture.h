// Pictures built in code for the import tests: encoded files of each format, a JPEG with an
// EXIF orientation, a two-frame GIF, a PNG that declares a huge size, a photograph-like scene.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>
#include <cmath>
#include <zlib.h>

namespace quv::test {

inline QByteArray encodePicture(const QImage& image, const char* format, int quality = 90)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// Left half red, right half blue.
inline QImage halvesPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, width / 2, height, Qt::red);
    return image;
}

// A JPEG of `image` whose EXIF block gives `orientation` (1 to 8).
inline QByteArray jpegWithOrientation(const QImage& image, quint16 orientation)
{
    const QByteArray jpeg = encodePicture(image, "jpeg");
    // "Exif\0\0", a little-endian TIFF header, one IFD with the orientation tag, no next IFD.
    QByteArray exif("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 24);
    exif.append(char(orientation & 0xFF)).append(char(orientation >> 8));
    exif.append(QByteArray(6, '\0'));
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char((exif.size() + 2) >> 8)).append(char((exif.size() + 2) & 0xFF));
    segment.append(exif);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// A 1x1 GIF of two frames: red, then green.
inline QByteArray twoFrameGif()
{
    QByteArray gif("GIF89a\x01\0\x01\0\x80\0\0", 13);
    gif.append("\xFF\0\0\0\xFF\0", 6); // entry 0 red, entry 1 green
    gif.append("!\xFF\x0BNETSCAPE2.0\x03\x01\0\0\0", 19);
    const char frameRed[] = "!\xF9\x04\0\x0A\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0";
    const char frameGreen[] = "!\xF9\x04\0\x0A\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x02\x4C\x01\0";
    gif.append(frameRed, sizeof frameRed - 1);
    gif.append(frameGreen, sizeof frameGreen - 1);
    return gif.append(';');
}

// A PNG whose header declares width x height and whose data never comes.
inline QByteArray pngDeclaring(quint32 width, quint32 height)
{
    QByteArray ihdr("IHDR", 4);
    quint32 be[2] = {qToBigEndian(width), qToBigEndian(height)};
    ihdr.append(reinterpret_cast<const char*>(be), 8).append("\x08\x02\0\0\0", 5);
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    const auto chunk = [&png](const QByteArray& typeAndData) {
        const quint32 length = qToBigEndian(quint32(typeAndData.size() - 4));
        const quint32 crc = qToBigEndian(quint32(crc32(
            0, reinterpret_cast<const Bytef*>(typeAndData.constData()), uInt(typeAndData.size()))));
        png.append(reinterpret_cast<const char*>(&length), 4).append(typeAndData);
        png.append(reinterpret_cast<const char*>(&crc), 4);
    };
    chunk(ihdr);
    chunk(QByteArray("IDAT\x78\x9C", 6));
    chunk(QByteArray("IEND"));
    return png;
}

// A scene with the smooth gradients, edges and fine texture of a photograph.
inline QImage photoLikePicture(int width, int height, int seed = 1)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width;
            const double v = double(y) / height;
            const double sky = v < 0.55 ? 1.0 - v : 0.0;
            const double hill = 0.5 + 0.5 * std::sin(9 * u + seed + 6 * v);
            const double grain = std::sin(x * 0.37 + y * 0.21 * seed) * std::cos(y * 0.29);
            const int r =
                int(std::clamp(70 + 120 * hill * (1 - sky) + 40 * sky + 12 * grain, 0.0, 255.0));
            const int g = int(
                std::clamp(90 + 110 * (1 - sky) * (1 - hill) + 90 * sky + 12 * grain, 0.0, 255.0));
            const int b = int(std::clamp(40 + 200 * sky + 30 * u + 12 * grain, 0.0, 255.0));
            row[x] = qRgb(r, g, b);
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(250, 220, 90));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(width * 0.75, height * 0.2), width * 0.08, width * 0.08);
    return image;
}

} // namespace quv::test
