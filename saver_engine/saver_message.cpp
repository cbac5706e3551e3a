// The saver's line for "nothing to show".
#include "saver_engine/saver_message.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>

namespace quv {

namespace {

// Renders a line of text in light grey on black, in an image just big enough for the text and its
// margins, for placing in the middle of an area. The type starts at a fortieth of the area's
// height, kept within 7 to 18 pixels. It shrinks in proportion when the line is too wide, and at
// the smallest size the text is cut short with an ellipsis.
constexpr int kLargestPixels = 18;
constexpr int kSmallestPixels = 7;
constexpr int kMargin = 4;
constexpr QRgb kTextColour = 0xFFC0C0C0;

} // namespace

QImage messageLine(const QString& text, QSize area)
{
    if (text.isEmpty() || area.isEmpty())
        return {};
    QFont font = QGuiApplication::font();
    // A line about a fortieth of the area high, but readable.
    int pixels = std::clamp(area.height() / 40, kSmallestPixels, kLargestPixels);
    font.setPixelSize(pixels);
    const int room = std::max(1, area.width() - 2 * kMargin);
    int width = QFontMetrics(font).horizontalAdvance(text);
    if (width > room && pixels > kSmallestPixels) {
        pixels = std::max(kSmallestPixels, pixels * room / width);
        font.setPixelSize(pixels);
        width = QFontMetrics(font).horizontalAdvance(text);
    }
    const QFontMetrics metrics(font);
    const QString shown = width > room ? metrics.elidedText(text, Qt::ElideRight, room) : text;
    // The image never exceeds the area, so in a very small area the text is clipped.
    const QSize size(std::min(area.width(), metrics.horizontalAdvance(shown) + 2 * kMargin),
                     std::min(area.height(), metrics.height() + 2 * kMargin));
    QImage line(size, QImage::Format_RGB32);
    line.fill(Qt::black);
    QPainter painter(&line);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(kTextColour));
    painter.drawText(line.rect(), Qt::AlignCenter, shown);
    return line;
}

} // namespace quv
