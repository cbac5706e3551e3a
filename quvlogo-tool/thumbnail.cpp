// The thumbnail of a logo: decoded, scaled to 4:3 and written as PNG in one rename.
#include "quvlogo-tool/thumbnail.h"

#include "platform/file_io.h"
#include "platform/file_name.h"
#include "saver_engine/logo_tools.h"

#include <QBuffer>
#include <QFile>

namespace quv {

QImage LogoThumbnail(ByteView logo, int size)
{
    if (size < 1 || size > kMaxThumbnailSize)
        return QImage();
    const QImage picture = decodeLogoPicture(logo);
    if (picture.isNull())
        return QImage();
    const int height = std::max(1, (size * 3 + 2) / 4);
    return picture.convertToFormat(QImage::Format_RGB32)
        .scaled(size, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool MayReplaceThumbnail(const QString& path)
{
    if (!pathExists(path) && !isSymLink(path))
        return true;
    if (!isRegularFile(path) || isSymLink(path))
        return false;
    QFile file;
    QString error;
    if (!openForReading(file, path, error))
        return false;
    const QByteArray start = file.read(8);
    return start.isEmpty() || start == QByteArray("\x89PNG\r\n\x1a\n", 8);
}

bool WriteThumbnail(const QString& path, const QImage& image, QString& error)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        error = QStringLiteral("%1: the picture could not be encoded as PNG").arg(path);
        return false;
    }
    // A write that fails (a full disk) gives the system's reason and leaves no part of a picture.
    return writeWholeFile(
        path,
        ByteView(reinterpret_cast<const std::uint8_t*>(png.constData()), std::size_t(png.size())),
        error);
}

} // namespace quv
