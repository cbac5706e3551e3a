// The line the saver shows in place of a logo when it has none to show: what is missing and how
// to choose logos, centred on black.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace quv {

// The text in light grey on black, as small as it can be and fitted into the width of an area
// of this size (smaller type, then cut short with an ellipsis); a null image for an empty text
// or an empty area.
QImage messageLine(const QString& text, QSize area);

} // namespace quv
