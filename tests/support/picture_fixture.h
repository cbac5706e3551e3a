// Pictures built in code for the import tests: encoded files of each format, a JPEG with an
// EXIF orientation, GIFs and PNGs written here (frames on large screens, interlaced, huge and
// cut-short ones), a JPEG that declares a huge size, a photograph-like scene.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRect>
#include <QtEndian>
#include <cmath>
#include <functional>
#include <map>
#include <vector>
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

// A JPEG whose EXIF block gives `orientation` (1 to 8), of the JPEG `jpeg` or of `image`.
inline QByteArray jpegWithOrientation(const QByteArray& jpeg, quint16 orientation)
{
    // "Exif\0\0", a little-endian TIFF header, one IFD with the orientation tag, no next IFD.
    QByteArray exif("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 24);
    exif.append(char(orientation & 0xFF)).append(char(orientation >> 8));
    exif.append(QByteArray(6, '\0'));
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char((exif.size() + 2) >> 8)).append(char((exif.size() + 2) & 0xFF));
    segment.append(exif);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

inline QByteArray jpegWithOrientation(const QImage& image, quint16 orientation)
{
    return jpegWithOrientation(encodePicture(image, "jpeg"), orientation);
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

// A PNG chunk: length, type and data, checksum.
inline QByteArray pngChunk(const QByteArray& typeAndData)
{
    QByteArray chunk;
    const quint32 length = qToBigEndian(quint32(typeAndData.size() - 4));
    const quint32 crc = qToBigEndian(quint32(crc32(
        0, reinterpret_cast<const Bytef*>(typeAndData.constData()), uInt(typeAndData.size()))));
    chunk.append(reinterpret_cast<const char*>(&length), 4).append(typeAndData);
    return chunk.append(reinterpret_cast<const char*>(&crc), 4);
}

inline QByteArray pngHeader(quint32 width, quint32 height, int bitDepth, int colorType,
                            bool interlaced = false)
{
    QByteArray ihdr("IHDR", 4);
    const quint32 be[2] = {qToBigEndian(width), qToBigEndian(height)};
    ihdr.append(reinterpret_cast<const char*>(be), 8);
    ihdr.append(char(bitDepth)).append(char(colorType)).append('\0').append('\0');
    ihdr.append(char(interlaced ? 1 : 0));
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk(ihdr);
}

// A PNG whose header declares width x height and whose data never comes.
inline QByteArray pngDeclaring(quint32 width, quint32 height)
{
    return pngHeader(width, height, 8, 2) + pngChunk(QByteArray("IDAT\x78\x9C", 6)) +
           pngChunk(QByteArray("IEND"));
}

// A grey PNG of 1 or 8 bits a pixel whose rows `row` fills (one byte a pixel, 0 to 255; at 1 bit
// 128 and above are white), compressed as they are made so that a huge one takes no memory.
inline QByteArray greyPng(quint32 width, quint32 height, int bits,
                          const std::function<void(quint32 y, std::vector<quint8>& row)>& row)
{
    QByteArray png = pngHeader(width, height, bits, 0);
    z_stream zs{};
    deflateInit(&zs, 9);
    std::vector<quint8> pixels(width);
    std::vector<quint8> line(1 + (std::size_t(width) * std::size_t(bits) + 7) / 8);
    QByteArray idat("IDAT", 4);
    std::vector<char> out(1 << 16);
    const auto pump = [&](int flush) {
        do {
            zs.next_out = reinterpret_cast<Bytef*>(out.data());
            zs.avail_out = uInt(out.size());
            deflate(&zs, flush);
            idat.append(out.data(), qsizetype(out.size() - zs.avail_out));
        } while (zs.avail_out == 0);
    };
    for (quint32 y = 0; y < height; ++y) {
        row(y, pixels);
        std::fill(line.begin(), line.end(), 0);
        for (quint32 x = 0; x < width; ++x) {
            if (bits == 8)
                line[1 + x] = pixels[x];
            else if (pixels[x] >= 128)
                line[1 + x / 8] |= quint8(0x80 >> (x % 8));
        }
        zs.next_in = line.data();
        zs.avail_in = uInt(line.size());
        pump(Z_NO_FLUSH);
        if (idat.size() > (1 << 20)) {
            png += pngChunk(idat);
            idat = QByteArray("IDAT", 4);
        }
    }
    pump(Z_FINISH);
    deflateEnd(&zs);
    return png + pngChunk(idat) + pngChunk(QByteArray("IEND"));
}

// An RGB PNG of `image`, Adam7 interlaced: seven passes, each of its own pixels.
inline QByteArray interlacedPng(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    static constexpr int kFirstX[] = {0, 4, 0, 2, 0, 1, 0}, kFirstY[] = {0, 0, 4, 0, 2, 0, 1};
    static constexpr int kStepX[] = {8, 8, 4, 4, 2, 2, 1}, kStepY[] = {8, 8, 8, 4, 4, 2, 2};
    QByteArray raw;
    for (int pass = 0; pass < 7; ++pass) {
        if (kFirstX[pass] >= rgb.width())
            continue;
        for (int y = kFirstY[pass]; y < rgb.height(); y += kStepY[pass]) {
            raw.append('\0');
            for (int x = kFirstX[pass]; x < rgb.width(); x += kStepX[pass])
                raw.append(reinterpret_cast<const char*>(rgb.constScanLine(y)) + 3 * x, 3);
        }
    }
    return pngHeader(quint32(rgb.width()), quint32(rgb.height()), 8, 2, true) +
           pngChunk(QByteArray("IDAT", 4) + qCompress(raw).mid(4)) + pngChunk(QByteArray("IEND"));
}

// GIF variable-length codes of `indices` (LZW, 8-bit alphabet), in sub-blocks; the code width
// grows and the table starts afresh as giflib's encoder does it.
inline QByteArray gifCodes(const std::vector<quint8>& indices)
{
    constexpr int kClear = 256, kEnd = 257, kFirstFree = 258;
    QByteArray bytes;
    quint32 buffer = 0;
    int filled = 0;
    int width = 9;
    int next = kFirstFree;
    const auto put = [&](int code) {
        buffer |= quint32(code) << filled;
        for (filled += width; filled >= 8; filled -= 8, buffer >>= 8)
            bytes.append(char(buffer & 0xFF));
        if (next >= (1 << width) && width < 12)
            ++width;
    };
    std::map<std::pair<int, quint8>, int> table;
    put(kClear);
    int prefix = -1;
    for (const quint8 index : indices) {
        if (prefix < 0) {
            prefix = index;
            continue;
        }
        if (const auto found = table.find({prefix, index}); found != table.end()) {
            prefix = found->second;
            continue;
        }
        put(prefix);
        if (next >= 4095) {
            put(kClear);
            table.clear();
            next = kFirstFree;
            width = 9;
        } else {
            table[{prefix, index}] = next++;
        }
        prefix = index;
    }
    if (prefix >= 0)
        put(prefix);
    put(kEnd);
    if (filled > 0)
        bytes.append(char(buffer & 0xFF));
    QByteArray blocks(1, char(8));
    for (qsizetype at = 0; at < bytes.size(); at += 255) {
        const QByteArray block = bytes.mid(at, 255);
        blocks.append(char(block.size())).append(block);
    }
    return blocks.append('\0');
}

// A GIF of one frame at `frame` on a screen of `screen`: entry 0 red, 1 green, 2 blue, 3 white,
// pixels from `index` (frame coordinates), `transparent` (or -1) the transparent entry, the rows
// stored interlaced if asked.
inline QByteArray gifFrame(QSize screen, const QRect& frame,
                           const std::function<int(int, int)>& index, int transparent = -1,
                           bool interlaced = false)
{
    const auto u16 = [](int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); };
    QByteArray gif("GIF89a");
    gif += u16(screen.width()) + u16(screen.height()) + QByteArray("\x81\0\0", 3);
    gif += QByteArray("\xFF\0\0\0\xFF\0\0\0\xFF\xFF\xFF\xFF", 12);
    if (transparent >= 0)
        gif += QByteArray("!\xF9\x04\x01\0\0", 6) + char(transparent) + '\0';
    gif += ',' + u16(frame.x()) + u16(frame.y()) + u16(frame.width()) + u16(frame.height());
    gif += char(interlaced ? 0x40 : 0);
    std::vector<int> rows;
    if (interlaced) {
        for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
            for (int y = first; y < frame.height(); y += step)
                rows.push_back(y);
        }
    } else {
        for (int y = 0; y < frame.height(); ++y)
            rows.push_back(y);
    }
    std::vector<quint8> indices;
    indices.reserve(std::size_t(frame.width()) * rows.size());
    for (const int y : rows) {
        for (int x = 0; x < frame.width(); ++x)
            indices.push_back(quint8(index(x, y)));
    }
    return gif + gifCodes(indices) + ';';
}

// A JPEG (progressive or baseline) whose frame header declares width x height and whose image
// data is cut off right after its scan header.
inline QByteArray jpegDeclaring(quint16 width, quint16 height, bool progressive)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.write(halvesPicture(16, 16));
    const char sof = progressive ? '\xC2' : '\xC0';
    const qsizetype frameAt = jpeg.indexOf(QByteArray("\xFF") + sof);
    const qsizetype scanAt = jpeg.indexOf("\xFF\xDA");
    if (frameAt < 0 || scanAt < 0)
        return {};
    jpeg[frameAt + 5] = char(height >> 8);
    jpeg[frameAt + 6] = char(height & 0xFF);
    jpeg[frameAt + 7] = char(width >> 8);
    jpeg[frameAt + 8] = char(width & 0xFF);
    const int scanLength = quint8(jpeg[scanAt + 2]) << 8 | quint8(jpeg[scanAt + 3]);
    return jpeg.left(scanAt + 2 + scanLength);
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
