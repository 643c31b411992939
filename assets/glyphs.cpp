// Line-drawn glyphs: seven-segment digits and the few letters of the toolkit badge.
#include "assets/glyphs.h"

#include <QTransform>

#include <array>
#include <cstdint>

namespace assets {
namespace {

// Bits 0..6 are the segments a (top), b (upper right), c (lower right), d (bottom), e (lower left),
// f (upper left) and g (middle).
constexpr std::array<std::uint8_t, 10> kSegments{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void addLine(QPainterPath& path, QPointF from, QPointF to) {
    path.moveTo(from);
    path.lineTo(to);
}

// One glyph in a box one unit high, from x = 0; returns how far the next glyph starts.
qreal addGlyph(QPainterPath& path, QChar c, qreal x) {
    switch (c.unicode()) {
    case u'C': {
        const QRectF box(x, 0.0, 0.72, 1.0);
        path.arcMoveTo(box, 50.0);
        path.arcTo(box, 50.0, 260.0);
        return x + 0.92;
    }
    case u'Q': {
        path.addEllipse(QRectF(x, 0.0, 0.8, 1.0));
        addLine(path, {x + 0.5, 0.72}, {x + 0.86, 1.08});
        return x + 1.0;
    }
    case u't': {
        path.moveTo(x + 0.17, 0.12);
        path.lineTo(x + 0.17, 0.82);
        path.quadTo(x + 0.17, 1.0, x + 0.42, 0.98);
        addLine(path, {x, 0.38}, {x + 0.4, 0.38});
        return x + 0.56;
    }
    case u'+': {
        addLine(path, {x, 0.5}, {x + 0.46, 0.5});
        addLine(path, {x + 0.23, 0.27}, {x + 0.23, 0.73});
        return x + 0.66;
    }
    case 0x00B7: {
        // A stroke this short, drawn with round caps, is a round dot.
        addLine(path, {x, 0.52}, {x + 0.001, 0.52});
        return x + 0.2;
    }
    case u' ':
        return x + 0.42;
    default:
        return x;
    }
}

} // namespace

QPainterPath sevenSegmentDigit(int digit, QSizeF size) {
    QPainterPath path;
    if (digit < 0 || digit > 9) return path;
    const qreal w = size.width();
    const qreal h = size.height();
    const QPointF corners[6] = {{0, 0}, {w, 0}, {w, h / 2}, {w, h}, {0, h}, {0, h / 2}};
    // Each segment joins two of the corners above: a = top, b, c down the right side, d = bottom,
    // e, f up the left side, g across the middle.
    constexpr std::array<std::array<int, 2>, 7> kEnds{
        {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {5, 2}}};
    const std::uint8_t segments = kSegments[static_cast<std::size_t>(digit)];
    for (std::size_t s = 0; s < kEnds.size(); ++s) {
        if (segments & (1u << s)) addLine(path, corners[kEnds[s][0]], corners[kEnds[s][1]]);
    }
    return path;
}

QPainterPath lineText(QStringView text, qreal capHeight) {
    QPainterPath unit;
    qreal x = 0.0;
    for (QChar c : text) x = addGlyph(unit, c, x);
    QTransform scale;
    scale.scale(capHeight, capHeight);
    return scale.map(unit);
}

} // namespace assets
