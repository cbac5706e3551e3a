// The formats read row by row, each reduced into the placements' parts as its rows are decoded,
// so that memory holds a few rows and the parts whatever the picture's size.
#pragma once

#include "picture_import/picture_import.h"

#include <QCoreApplication>

class QIODevice;

namespace quv {

// The context of the import's texts, as lupdate files them and the translations look them up.
class PictureImport
{
    Q_DECLARE_TR_FUNCTIONS(PictureImport)
};

struct StreamedRead
{
    ReducedPicture picture;
    QString error; // the reason, without the file's name; empty on success
};

// The most pixels a row may hold: a row of 16-bit colours and transparency and the decoder's copy
// of the one before it stay within 100 MB.
inline constexpr qint64 kMaxRowPixels = qint64{1} << 22;

// The reason for refusing a picture of `width` x `height` pixels when more than `limit` pixels
// or rows of more than `widest` cannot be read; empty when it can.
QString SizeRefusal(qint64 width, qint64 height, qint64 limit, qint64 widest = kMaxRowPixels);

StreamedRead ReadPng(QIODevice& file, Placements placements);
StreamedRead ReadJpeg(QIODevice& file, Placements placements);
StreamedRead ReadGif(QIODevice& file, Placements placements);

} // namespace quv
