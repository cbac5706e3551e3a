// The thumbnail of a logo as file managers show it: the picture at the 4:3 of a screen, as PNG.
#pragma once

#include "core/byte_io.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace quv {

inline constexpr int kMaxThumbnailSize = 4096;

// The picture of a 320x400 logo in its stored colours, smoothly scaled to `size` pixels wide and
// 3/4 of that high (at least one pixel); a null image when the logo cannot be decoded or size is
// outside 1 to kMaxThumbnailSize.
QImage LogoThumbnail(ByteView logo, int size);

// Whether `path` may receive a thumbnail: it does not exist, or is an empty file or a PNG (what a
// file manager's own earlier run leaves). Anything else is not ours to replace.
bool MayReplaceThumbnail(const QString& path);

// Writes image as PNG through a temporary file in the same folder that is renamed over `path`,
// so that a reader never sees half a picture. On failure `path` is as it was and `error` says why.
bool WriteThumbnail(const QString& path, const QImage& image, QString& error);

} // namespace quv
