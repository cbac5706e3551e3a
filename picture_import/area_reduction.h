// Reduces a part of a picture to a smaller size while its rows arrive: each output pixel is the
// mean of the source area it covers, every source pixel weighted by how much of it lies there.
// It holds only its output, whatever the picture's size, and takes rows in any order.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <cstdint>
#include <vector>

namespace quv {

// The bytes of one pixel of the rows given to a reduction.
enum class PixelLayout
{
    Grey,              // one byte
    Rgb,               // red, green, blue
    PremultipliedBgra, // blue, green, red, alpha, colours premultiplied (ARGB32_Premultiplied)
};

int BytesPerPixel(PixelLayout layout);

class AreaReduction
{
public:
    // Reduces `part` (picture pixels, inside the picture) to `size`, which is at least 1x1 and
    // no larger than the part on either axis.
    AreaReduction(const QRectF& part, QSize size, PixelLayout layout);

    // Adds `count` pixels of picture row `y`: the first at column `x`, each next one `step`
    // columns further, and as many pixels further in `pixels`. Pixels outside the part are
    // passed over.
    void addRow(qint64 y, qint64 x, const std::uint8_t* pixels, qint64 count, qint64 step = 1);

    // The reduced part: RGB32, or ARGB32_Premultiplied for premultiplied rows. Area that no row
    // covered counts as transparent (black, for opaque layouts).
    QImage result() const;

private:
    // The source pixels an output column or row covers, and the weights of the first and last.
    struct Span
    {
        qint64 first = 0;
        qint64 last = 0;
        float firstWeight = 1;
        float lastWeight = 1;
    };
    static std::vector<Span> spansOf(double start, double extent, int cells);
    // The weight of source column or row `c` in `span`: 0 when it lies outside.
    static float weightIn(const Span& span, qint64 c);
    // The first output column or row whose span may hold `c`.
    int cellNear(const std::vector<Span>& spans, double start, double scale, qint64 c) const;

    template <int Channels> void sumAdjacent(qint64 x, const std::uint8_t* pixels, qint64 count);
    void sumSparse(qint64 x, const std::uint8_t* pixels, qint64 count, qint64 step);

    QRectF m_part;
    QSize m_size;
    PixelLayout m_layout;
    int m_channels;
    double m_scaleX;
    double m_scaleY;
    std::vector<Span> m_columns;
    std::vector<Span> m_rows;
    // One row's sums per output column, then the weighted sums of every output pixel.
    std::vector<float> m_rowSums;
    std::vector<float> m_sums;
};

} // namespace quv
