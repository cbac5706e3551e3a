// The formats read row by row, each reduced into the placements' parts as its rows are decoded,
// so that memory holds a few rows and the parts whatever the picture's size.
#pragma once

#include "picture_import/picture_import.h"

class QIODevice;

namespace quv {

struct StreamedRead
{
    ReducedPicture picture;
    QString error; // the reason, without the file's name; empty on success
};

// The most pixels a row may hold, so that a row of any format fits in 64 MB.
inline constexpr qint64 kMaxRowPixels = qint64{1} << 24;

// The reason for refusing a picture of `width` x `height` pixels when more than `limit` pixels
// or rows wider than kMaxRowPixels cannot be read; empty when it can.
QString SizeRefusal(qint64 width, qint64 height, qint64 limit);

StreamedRead ReadPng(QIODevice& file, Placements placements);
StreamedRead ReadJpeg(QIODevice& file, Placements placements);
StreamedRead ReadGif(QIODevice& file, Placements placements);

} // namespace quv
