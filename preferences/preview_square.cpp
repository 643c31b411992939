#include "preferences/preview_square.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace prefs {

QImage TranslucentSquare(QColor colour, QSize logicalSize, int transp, int scale) {
    const int k = logicalSize.width() * scale;
    const int l = logicalSize.height() * scale;
    QImage square(std::max(k, 1), std::max(l, 1), QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = static_cast<int>(std::lround(72.0 * scale / 0.0254));
    square.setDotsPerMeterX(dotsPerMeter);
    square.setDotsPerMeterY(dotsPerMeter);
    square.fill(Qt::transparent);
    if (k <= 0 || l <= 0) return square;

    // The board's mask is a grey level of transp: the darker the grey, the more opaque the mark.
    colour.setAlpha(255 - std::clamp(transp, 0, 255));
    QPainter painter(&square);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // A corner ellipse k/3 wide and l/3 high has radii of k/6 and l/6.
    painter.drawRoundedRect(QRectF(0, 0, k, l), k / 6.0, l / 6.0);
    return square;
}

PreviewSquare::PreviewSquare(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void PreviewSquare::paintEvent(QPaintEvent*) {
    if (!onPaint) return;
    QPainter g(this);
    onPaint(g);
}

} // namespace prefs
