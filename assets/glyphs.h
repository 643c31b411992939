// Line-drawn glyphs for the pictures, so that no font file is needed and every build draws the same pixels.
#pragma once

#include <QPainterPath>
#include <QSizeF>
#include <QStringView>

namespace assets {

// The centre lines of a digit 0..9 in seven-segment style, filling a box of `size` at the origin.
// Stroke the path with round caps to draw it.
QPainterPath sevenSegmentDigit(int digit, QSizeF size);

// The centre lines of a short text set in our own tiny line alphabet: "C", "Q", "t", "+", the middle
// dot U+00B7 and the space. Letters sit on a cap height of `capHeight` from y = 0 down; unknown
// characters are skipped. Stroke it with round caps.
QPainterPath lineText(QStringView text, qreal capHeight);

} // namespace assets
