// Where each placement puts a picture in the logo, and the reduction of the parts the placements
// show while the picture's rows arrive, as stored (turned upright only at the end).
#pragma once

#include "picture_import/area_reduction.h"
#include "picture_import/picture_import.h"

#include <QRect>
#include <QRectF>
#include <QTransform>
#include <memory>

namespace quv {

// The part of an upright picture that a placement shows, and where it lands in the logo.
struct PlacedPart
{
    QRectF source; // picture pixels
    QRect target;  // logo pixels
};

PlacedPart PartFor(Placement placement, QSize picture);

// Where Fit puts an upright picture inside `area` of the logo: as large as it goes with the
// proportions it has on a 4:3 screen, centred. The whole frame gives PartFor's target.
QRect FitTarget(QSize picture, const QRect& area);

// The size a part is reduced to: its target's, but no larger than the part on either axis.
QSize ReducedSize(const PlacedPart& part);

// Maps the stored picture's coordinates to the upright picture's for an EXIF orientation (1 to 8;
// any other value is 1).
QTransform OrientationTransform(int orientation, QSize stored);
// The upright picture's size.
QSize UprightSize(int orientation, QSize stored);

class PartsReduction
{
public:
    // A picture stored at `stored` pixels with an EXIF `orientation`, whose rows arrive at `rows`
    // pixels (a JPEG decoded at a smaller scale) laid out as `layout`.
    PartsReduction(QSize stored, int orientation, QSize rows, Placements placements,
                   PixelLayout layout);

    // As AreaReduction::addRow, in the coordinates of the rows that arrive.
    void addRow(qint64 y, qint64 x, const std::uint8_t* pixels, qint64 count, qint64 step = 1);

    ReducedPicture result() const;

    // How many stored pixels each pixel of the three placements' parts covers at least, along
    // either axis: the scale a decoder may reduce by before a part loses detail. The same
    // whichever parts are read, so that a part is the same however many are read with it.
    static double smallestShrink(QSize stored, int orientation);

private:
    int m_orientation;
    QSize m_stored;
    std::array<std::unique_ptr<AreaReduction>, 3> m_parts;
};

} // namespace quv
