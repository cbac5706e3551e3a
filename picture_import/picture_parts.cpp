// The placements' parts of a picture and their reduction as its rows arrive.
#include "picture_import/picture_parts.h"

#include "core/logo_format.h"
#include "core/normalise.h"

#include <algorithm>
#include <cmath>

namespace quv {

namespace {

// The orientations from 5 to 8 swap the picture's width and height; 2, 3 and 4 only flip it, and 1
// or any other value leaves it as stored.
bool transposes(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

// A part of the upright picture as the stored picture holds it: its rectangle and its reduced
// size, both in stored coordinates.
struct StoredPart
{
    QRectF source;
    QSize size;
};

// Works the part out on the upright picture, then maps its source rectangle back through the
// inverted orientation, because the rows arrive as stored. The size is transposed for orientations
// 5 to 8 so that upright() later turns the reduction into the target's shape. For example, a
// picture stored at 4000x3000 with orientation 6 is 3000x4000 upright, Stretch reduces it to
// 320x400, and the stored reduction is 400x320.
StoredPart storedPart(Placement placement, QSize stored, int orientation)
{
    const PlacedPart part = PartFor(placement, UprightSize(orientation, stored));
    const QSize size = ReducedSize(part);
    return {OrientationTransform(orientation, stored).inverted().mapRect(part.source),
            transposes(orientation) ? size.transposed() : size};
}

// The reduced part turned upright.
QImage upright(const QImage& stored, int orientation)
{
    // Orientation 1 and out-of-range values need no turning, as OrientationTransform gives them
    // the identity.
    if (orientation < 2 || orientation > 8)
        return stored;
    QImage turned(UprightSize(orientation, stored.size()), stored.format());
    const QTransform back = OrientationTransform(orientation, stored.size()).inverted();
    for (int y = 0; y < turned.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(turned.scanLine(y));
        for (int x = 0; x < turned.width(); ++x) {
            // The centre of each upright pixel is mapped back into the stored image. Since the map
            // only flips and swaps axes, it lands inside exactly one stored pixel. The clamp
            // guards against rounding at the far edges. Pixels are copied as 32-bit values, as the
            // parts' formats hold them.
            const QPointF from = back.map(QPointF(x + 0.5, y + 0.5));
            const int sx = std::clamp(int(std::floor(from.x())), 0, stored.width() - 1);
            const int sy = std::clamp(int(std::floor(from.y())), 0, stored.height() - 1);
            row[x] = reinterpret_cast<const QRgb*>(stored.constScanLine(sy))[sx];
        }
    }
    return turned;
}

} // namespace

PlacedPart PartFor(Placement placement, QSize picture)
{
    const qint64 w = picture.width();
    const qint64 h = picture.height();
    const QRectF whole(0, 0, double(w), double(h));
    switch (placement) {
    case Placement::Fit: {
        // PlaceInLogo gives margins and a target size. The top is counted up from the bottom
        // margin, and each side is rounded to at least one pixel.
        const LogoPlacement place = PlaceInLogo(picture.width(), picture.height());
        const int tw = std::max(1, int(std::lround(double(place.targetWidth))));
        const int th = std::max(1, int(std::lround(double(place.targetHeight))));
        const int top = kLogoHeight - int(place.bottomMargin) - th;
        return {whole, QRect(int(place.leftMargin), top, tw, th)};
    }
    case Placement::Fill: {
        // The centred part with the proportions of a 4:3 screen.
        const qint64 cw = w * 3 > h * 4 ? std::max<qint64>(1, h * 4 / 3) : w;
        const qint64 ch = w * 3 > h * 4 ? h : std::max<qint64>(1, w * 3 / 4);
        return {QRectF(double((w - cw) / 2), double((h - ch) / 2), double(cw), double(ch)),
                QRect(0, 0, kLogoWidth, kLogoHeight)};
    }
    // Stretch falls through to the whole picture laid over the whole frame.
    case Placement::Stretch:
        break;
    }
    return {whole, QRect(0, 0, kLogoWidth, kLogoHeight)};
}

// An empty area gives an empty rectangle. The whole frame, or an empty picture, gives PartFor's
// target clipped to the area, so Fit stays the same with or without a band.
QRect FitTarget(QSize picture, const QRect& area)
{
    if (area.isEmpty())
        return QRect();
    if (area == QRect(0, 0, kLogoWidth, kLogoHeight) || picture.isEmpty())
        return PartFor(Placement::Fit, picture).target.intersected(area);
    // A logo pixel is 5/3 as wide as it is high on a 4:3 screen.
    const double w = picture.width();
    const double h = picture.height();
    int tw = area.width();
    // The width fills the area first, and the height follows at 5/3 of the picture's own
    // proportion. If that is too tall, the height fills the area instead. For example, a 640x480
    // picture in a 320x300 area gives a height of 400, which is over 300, so the size becomes
    // 240x300, placed 40 pixels from the area's left.
    int th = int(std::lround(area.width() / w * h * 5.0 / 3.0));
    if (th > area.height()) {
        th = area.height();
        tw = std::min(area.width(), int(std::lround(area.height() / h * w * 3.0 / 5.0)));
    }
    tw = std::max(1, tw);
    th = std::max(1, th);
    return QRect(area.left() + (area.width() - tw) / 2, area.top() + (area.height() - th) / 2, tw,
                 th);
}

QSize ReducedSize(const PlacedPart& part)
{
    // On each axis the target's extent, but no more than the part's whole pixels and never under
    // 1. A 200x150 picture fitted into a larger target keeps 200x150 and is enlarged only when
    // placed.
    const auto fit = [](int target, double extent) {
        return std::max(1, int(std::min(double(target), std::floor(extent))));
    };
    return {fit(part.target.width(), part.source.width()),
            fit(part.target.height(), part.source.height())};
}

// Orientation 6, for example, sends stored (x, y) to (h - y, x): the stored top-left corner
// becomes the upright top-right corner.
QTransform OrientationTransform(int orientation, QSize stored)
{
    const double w = stored.width();
    const double h = stored.height();
    // (m11, m12, m21, m22, dx, dy): x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
    switch (orientation) {
    case 2: // mirrored
        return {-1, 0, 0, 1, w, 0};
    case 3: // turned half round
        return {-1, 0, 0, -1, w, h};
    case 4: // upside down
        return {1, 0, 0, -1, 0, h};
    case 5: // mirrored along the diagonal
        return {0, 1, 1, 0, 0, 0};
    case 6: // turned a quarter clockwise
        return {0, 1, -1, 0, h, 0};
    case 7: // mirrored along the other diagonal
        return {0, -1, -1, 0, h, w};
    case 8: // turned a quarter anticlockwise
        return {0, -1, 1, 0, 0, w};
    default:
        return {};
    }
}

QSize UprightSize(int orientation, QSize stored)
{
    return transposes(orientation) ? stored.transposed() : stored;
}

PartsReduction::PartsReduction(QSize stored, int orientation, QSize rows, Placements placements,
                               PixelLayout layout)
    : m_orientation(orientation), m_stored(stored)
{
    // The scale from stored pixels to arriving rows; it is 0.25 on each axis for a 4000x3000 JPEG
    // decoded at 1000x750. Each part's source is scaled into row coordinates, while its reduced
    // size stays the stored one, so the decoder's scale leaves the parts' sizes unchanged.
    const double fx = double(rows.width()) / stored.width();
    const double fy = double(rows.height()) / stored.height();
    for (const Placement p : {Placement::Fit, Placement::Fill, Placement::Stretch}) {
        // Placements not asked for get no reduction; their pointer stays null and result() leaves
        // their part a null image.
        if (!placements.contains(p))
            continue;
        const StoredPart part = storedPart(p, stored, orientation);
        const QRectF inRows(part.source.x() * fx, part.source.y() * fy, part.source.width() * fx,
                            part.source.height() * fy);
        m_parts[std::size_t(p)] = std::make_unique<AreaReduction>(inRows, part.size, layout);
    }
}

void PartsReduction::addRow(qint64 y, qint64 x, const std::uint8_t* pixels, qint64 count,
                            qint64 step)
{
    // Every requested part is handed the same row.
    for (const std::unique_ptr<AreaReduction>& part : m_parts) {
        if (part)
            part->addRow(y, x, pixels, count, step);
    }
}

ReducedPicture PartsReduction::result() const
{
    ReducedPicture picture;
    picture.size = UprightSize(m_orientation, m_stored);
    // Only the reduced parts are turned upright, at most 320x400 pixels each, never the whole
    // picture.
    for (std::size_t p = 0; p < m_parts.size(); ++p) {
        if (m_parts[p])
            picture.parts[p] = upright(m_parts[p]->result(), m_orientation);
    }
    return picture;
}

double PartsReduction::smallestShrink(QSize stored, int orientation)
{
    // Starts from the longer side, which no ratio can exceed, since a reduced size is at least 1.
    // For a 4000x3000 picture, Stretch alone gives min(4000/320, 3000/400) = 7.5.
    double smallest = std::max(stored.width(), stored.height());
    // All three placements are taken, whichever were asked for, so the decoder's scale does not
    // depend on the selection.
    for (const Placement p : {Placement::Fit, Placement::Fill, Placement::Stretch}) {
        const StoredPart part = storedPart(p, stored, orientation);
        smallest = std::min({smallest, part.source.width() / part.size.width(),
                             part.source.height() / part.size.height()});
    }
    return smallest;
}

} // namespace quv
