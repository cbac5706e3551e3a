// Area-averaging reduction of a picture delivered row by row.
#include "picture_import/area_reduction.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quv {

namespace {

// Integer sums of bytes stay exact up to this many pixels at a time.
constexpr qint64 kExactRun = qint64{1} << 24;

int byteOf(float value)
{
    // Rounds half up and clamps to a byte: 254.5 gives 255, a negative value 0.
    return std::clamp(int(value + 0.5f), 0, 255);
}

} // namespace

int BytesPerPixel(PixelLayout layout)
{
    switch (layout) {
    case PixelLayout::Grey:
        return 1;
    case PixelLayout::Rgb:
        return 3;
    case PixelLayout::PremultipliedBgra:
        return 4;
    }
    // Reached only by a value outside the enum; it takes the widest layout.
    return 4;
}

// The size is raised to at least 1x1 so that the scales, which are source pixels per output pixel
// on each axis, never divide by zero; `m_sums` holds one float per channel per output pixel, and
// `m_rowSums` one output row.
AreaReduction::AreaReduction(const QRectF& part, QSize size, PixelLayout layout)
    : m_part(part), m_size(size.expandedTo(QSize(1, 1))), m_layout(layout),
      m_channels(BytesPerPixel(layout)), m_scaleX(part.width() / m_size.width()),
      m_scaleY(part.height() / m_size.height()),
      m_columns(spansOf(part.x(), part.width(), m_size.width())),
      m_rows(spansOf(part.y(), part.height(), m_size.height())),
      m_rowSums(std::size_t(m_size.width()) * std::size_t(m_channels)),
      m_sums(std::size_t(m_size.width()) * std::size_t(m_size.height()) * std::size_t(m_channels))
{}

// Cuts [start, start+extent) into `cells` equal spans of source pixels, with partial weights at
// the ends. For start 0, extent 2.5 and 2 cells: span 0 covers pixels 0 to 1 with weights 1 and
// 0.25, span 1 covers pixels 1 to 2 with weights 0.75 and 0.5.
std::vector<AreaReduction::Span> AreaReduction::spansOf(double start, double extent, int cells)
{
    std::vector<Span> spans(std::size_t(std::max(cells, 1)));
    const double scale = extent / double(spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const double from = start + double(i) * scale;
        // The last span ends exactly at start+extent, so no rounding of i * scale leaves a gap.
        const double to = i + 1 == spans.size() ? start + extent : start + double(i + 1) * scale;
        Span& span = spans[i];
        span.first = qint64(std::floor(from));
        span.last = std::max(span.first, qint64(std::ceil(to)) - 1);
        if (span.first == span.last) {
            // A span within one source pixel weighs that pixel by its whole covered length: 0.2 to
            // 0.7 gives 0.5.
            span.firstWeight = span.lastWeight = float(to - from);
        } else {
            span.firstWeight = float(double(span.first + 1) - from);
            span.lastWeight = float(to - double(span.last));
        }
    }
    return spans;
}

float AreaReduction::weightIn(const Span& span, qint64 c)
{
    if (c < span.first || c > span.last)
        return 0;
    if (c == span.first)
        return span.firstWeight;
    return c == span.last ? span.lastWeight : 1.0f;
}

int AreaReduction::cellNear(const std::vector<Span>& spans, double start, double scale,
                            qint64 c) const
{
    // Starts one cell before the one that holds c, clamped into range, so a span that begins below
    // c after rounding is not missed; callers then walk forward while a span's first pixel is at
    // most c.
    const double at = std::floor((double(c) - start) / scale) - 1;
    return int(std::clamp(at, 0.0, double(spans.size() - 1)));
}

void AreaReduction::addRow(qint64 y, qint64 x, const std::uint8_t* pixels, qint64 count,
                           qint64 step)
{
    // Up to three output rows that this source row overlaps, each with its weight.
    std::array<std::pair<std::size_t, float>, 3> rows{};
    std::size_t rowCount = 0;
    for (std::size_t j = std::size_t(cellNear(m_rows, m_part.y(), m_scaleY, y));
         j < m_rows.size() && m_rows[j].first <= y && rowCount < rows.size(); ++j) {
        if (const float w = weightIn(m_rows[j], y); w > 0)
            rows[rowCount++] = {j, w};
    }
    if (rowCount == 0 || count <= 0)
        return;
    // The row is summed into output columns once, then added into each overlapped output row with
    // that row's weight.
    std::fill(m_rowSums.begin(), m_rowSums.end(), 0.0f);
    if (step != 1)
        sumSparse(x, pixels, count, step);
    else if (m_channels == 1)
        sumAdjacent<1>(x, pixels, count);
    else if (m_channels == 3)
        sumAdjacent<3>(x, pixels, count);
    else
        sumAdjacent<4>(x, pixels, count);
    for (std::size_t r = 0; r < rowCount; ++r) {
        float* sums = m_sums.data() + rows[r].first * m_rowSums.size();
        const float w = rows[r].second;
        for (std::size_t k = 0; k < m_rowSums.size(); ++k)
            sums[k] += w * m_rowSums[k];
    }
}

template <int Channels>
void AreaReduction::sumAdjacent(qint64 x, const std::uint8_t* pixels, qint64 count)
{
    const qint64 end = x + count - 1;
    for (std::size_t i = std::size_t(cellNear(m_columns, m_part.x(), m_scaleX, x));
         i < m_columns.size() && m_columns[i].first <= end; ++i) {
        const Span& span = m_columns[i];
        const qint64 low = std::max(span.first, x);
        const qint64 high = std::min(span.last, end);
        if (low > high)
            continue;
        std::array<float, Channels> sum{};
        // Weights an end pixel of the span.
        const auto add = [&](qint64 c, float w) {
            const std::uint8_t* p = pixels + (c - x) * Channels;
            for (int k = 0; k < Channels; ++k)
                sum[std::size_t(k)] += w * float(p[k]);
        };
        qint64 c = low;
        if (c == span.first)
            add(c++, span.firstWeight);
        // When the span's last pixel lies in this piece and differs from its first, it takes its
        // partial weight separately; every pixel between has weight 1.
        const bool lastApart = high == span.last && span.last != span.first;
        const qint64 middleEnd = lastApart ? high - 1 : high;
        while (c <= middleEnd) {
            // Runs of at most 2^24 pixels keep the 32-bit integer totals from overflowing, since
            // 255 × 2^24 < 2^32; each run's total is added to the float sum once.
            const qint64 runEnd = std::min(middleEnd, c + kExactRun - 1);
            std::array<std::uint32_t, Channels> whole{};
            const std::uint8_t* p = pixels + (c - x) * Channels;
            const std::uint8_t* stop = pixels + (runEnd + 1 - x) * Channels;
            for (; p < stop; p += Channels) {
                for (int k = 0; k < Channels; ++k)
                    whole[std::size_t(k)] += p[k];
            }
            for (int k = 0; k < Channels; ++k)
                sum[std::size_t(k)] += float(whole[std::size_t(k)]);
            c = runEnd + 1;
        }
        if (lastApart)
            add(span.last, span.lastWeight);
        float* out = m_rowSums.data() + i * Channels;
        for (int k = 0; k < Channels; ++k)
            out[k] += sum[std::size_t(k)];
    }
}

void AreaReduction::sumSparse(qint64 x, const std::uint8_t* pixels, qint64 count, qint64 step)
{
    for (qint64 n = 0; n < count; ++n) {
        const qint64 c = x + n * step;
        // Pixel n is read n × step pixels into the buffer, so only every step-th pixel of the
        // buffer is used, at column x + n × step.
        const std::uint8_t* p = pixels + n * step * m_channels;
        for (std::size_t i = std::size_t(cellNear(m_columns, m_part.x(), m_scaleX, c));
             i < m_columns.size() && m_columns[i].first <= c; ++i) {
            const float w = weightIn(m_columns[i], c);
            if (w <= 0)
                continue;
            float* out = m_rowSums.data() + i * std::size_t(m_channels);
            for (int k = 0; k < m_channels; ++k)
                out[k] += w * float(p[k]);
        }
    }
}

QImage AreaReduction::result() const
{
    const bool premultiplied = m_layout == PixelLayout::PremultipliedBgra;
    QImage image(m_size,
                 premultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // Each output pixel's weights add up to its area, scaleX × scaleY, so this factor turns the
    // sums into averages.
    const float perArea = float(1.0 / (m_scaleX * m_scaleY));
    const float* sums = m_sums.data();
    for (int y = 0; y < m_size.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < m_size.width(); ++x, sums += m_channels) {
            switch (m_layout) {
            case PixelLayout::Grey: {
                const int v = byteOf(sums[0] * perArea);
                row[x] = qRgb(v, v, v);
                break;
            }
            case PixelLayout::Rgb:
                row[x] = qRgb(byteOf(sums[0] * perArea), byteOf(sums[1] * perArea),
                              byteOf(sums[2] * perArea));
                break;
            case PixelLayout::PremultipliedBgra: {
                const int a = byteOf(sums[3] * perArea);
                // Each colour is kept at or below alpha after rounding, as premultiplied pixels
                // require.
                row[x] = qRgba(std::min(a, byteOf(sums[2] * perArea)),
                               std::min(a, byteOf(sums[1] * perArea)),
                               std::min(a, byteOf(sums[0] * perArea)), a);
                break;
            }
            }
        }
    }
    return image;
}

} // namespace quv
