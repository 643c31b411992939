// Drawing of the game's pictures. Everything is computed: gradients, grain and line-drawn glyphs.
#include "assets/pictures.h"

#include "assets/glyphs.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assets {
namespace {

// Sizes are in 1x pixels, and each picture multiplies them by `scale`, so CanvasFond is 331, 662
// or 993 pixels square.
constexpr int kBoardSide = 331;
constexpr int kIconSide = 128;
constexpr QSize kBadgeSize(148, 22);

// The colours the game itself paints with, so the icon looks like the board.
const QColor kNumberCell(0x00, 0x40, 0x7E);
const QColor kHeadCell(0x00, 0x80, 0xFF);
const QColor kGrid(0xB3, 0xB3, 0xB3);
const QColor kBlueMark(0x00, 0x00, 0xFF);
const QColor kAmberMark(0xFF, 0x80, 0x00);
const QColor kGreenMark(0x5F, 0xB8, 0x06);

// A repeatable hash of a pixel position to -1..1, for paper grain.
double grain(std::uint32_t x, std::uint32_t y) {
    std::uint32_t h = x * 0x9E3779B1u ^ (y + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // `h & 0xFFFF` is 0..65535, and dividing by 32767.5 gives 0..2, so the result is -1..1. The
    // hash depends only on (x, y), so every rebuild draws identical grain.
    return static_cast<double>(h & 0xFFFFu) / 32767.5 - 1.0;
}

// Premultiplied ARGB filled with transparent pixels, so everything outside the painted rounded
// shapes stays see-through.
QImage transparentImage(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Rounds, then clamps to 0..255. The near-white ivory can overshoot: 251 + 3 glow + 2.2 grain +
// 0.8 weave = 257 is clamped to 255.
int channel(double value) {
    return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
}

} // namespace

QImage canvasFond(int scale) {
    const int side = kBoardSide * scale;
    // RGB32 has no alpha channel, so every pixel written below is opaque.
    QImage image(side, side, QImage::Format_RGB32);
    // Warm ivory at the top left fading to a cool pale grey-blue at the bottom right, with a faint light in
    // the middle and a fine paper grain: calm, and far lighter than the grey grid drawn over it.
    const double top[3] = {251.0, 248.0, 240.0};
    const double bottom[3] = {236.0, 241.0, 246.0};
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Dividing by side - 1 makes the last row land exactly on v = 1. The side is at least 331,
        // so the divisor is never zero.
        const double v = static_cast<double>(y) / (side - 1);
        for (int x = 0; x < side; ++x) {
            const double u = static_cast<double>(x) / (side - 1);
            // Position along the diagonal: 0 at the top left, 1 at the bottom right, and 0.5 all
            // along the opposite diagonal.
            const double t = (u + v) / 2.0;
            const double dx = u - 0.5;
            const double dy = v - 0.5;
            // A Gaussian bump worth +3 at the centre. At a corner dx² + dy² = 0.5, so it falls to
            // 3·e^-6.25 ≈ 0.006.
            const double glow = 3.0 * std::exp(-(dx * dx + dy * dy) / 0.08);
            // The grain is laid on the 1x pixel lattice, so every scale shows the same paper.
            const double speck =
                2.2 * grain(static_cast<std::uint32_t>(x / scale), static_cast<std::uint32_t>(y / scale));
            // Dividing the sine arguments by `scale` keeps the weave's period fixed in 1x units,
            // like the grain. Its amplitude stays within ±0.8.
            const double weave = 0.8 * std::sin((x + y) * 2.4 / scale) * std::sin((x - y) * 2.4 / scale);
            int rgb[3];
            for (int c = 0; c < 3; ++c)
                rgb[c] = channel(top[c] + (bottom[c] - top[c]) * t + glow + speck + weave);
            line[x] = qRgb(rgb[0], rgb[1], rgb[2]);
        }
    }
    return image;
}

QImage iconApp(int scale) {
    QImage image = transparentImage(QSize(kIconSide, kIconSide) * scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // After this scale every coordinate below is in 1x units, and one drawing serves all three
    // scales.
    p.scale(scale, scale);

    const QRectF tile(6.0, 5.0, 116.0, 116.0);
    p.setPen(Qt::NoPen);
    // Three slightly shifted and widened rectangles at alpha 18 overlap, so the shadow is darkest
    // nearest the tile.
    for (int i = 3; i >= 1; --i) { // a soft shadow under the tile
        p.setBrush(QColor(0, 0, 0, 18));
        p.drawRoundedRect(tile.translated(0.0, 1.2 * i).adjusted(-0.6 * i, 0, 0.6 * i, 0.6 * i), 24.0, 24.0);
    }
    QLinearGradient paper(tile.topLeft(), tile.bottomRight());
    paper.setColorAt(0.0, QColor(0xFF, 0xFC, 0xF4));
    paper.setColorAt(1.0, QColor(0xE4, 0xEB, 0xF3));
    p.setBrush(paper);
    p.setPen(QPen(QColor(0x8E, 0x9C, 0xAD), 1.5));
    p.drawRoundedRect(tile, 24.0, 24.0);

    // A 4x4 board whose path 1-2-3-4 follows knight's moves; the head's two free moves carry hint marks.
    constexpr int kCells = 4;
    constexpr qreal kPitch = 22.0;
    const QPointF origin(20.0, 19.0);
    // Cell rectangles in 1x units. For example, cell (3, 0) is x 20, y 19 + 66 = 85, 22 wide and
    // 22 high.
    const auto cellRect = [&](int row, int column) {
        return QRectF(origin.x() + column * kPitch, origin.y() + row * kPitch, kPitch, kPitch);
    };
    p.setPen(QPen(kGrid, 1.2));
    p.setBrush(Qt::NoBrush);
    // kCells + 1 lines each way close the grid on every side. The 88.0 length equals kCells ·
    // kPitch.
    for (int i = 0; i <= kCells; ++i) {
        p.drawLine(QPointF(origin.x() + i * kPitch, origin.y()),
                   QPointF(origin.x() + i * kPitch, origin.y() + 88.0));
        p.drawLine(QPointF(origin.x(), origin.y() + i * kPitch),
                   QPointF(origin.x() + 88.0, origin.y() + i * kPitch));
    }

    struct Cell {
        int row, column;
    };
    // Cells listed in the order of their numbers 1..4, as (row, column).
    constexpr Cell kPath[] = {{3, 0}, {1, 1}, {0, 3}, {2, 2}};
    constexpr Cell kGreen{0, 1};
    constexpr Cell kBlue{1, 0};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kGreenMark.red(), kGreenMark.green(), kGreenMark.blue(), 150));
    p.drawRoundedRect(cellRect(kGreen.row, kGreen.column).adjusted(2.5, 2.5, -2.5, -2.5), 4.0, 4.0);
    p.setBrush(QColor(kBlueMark.red(), kBlueMark.green(), kBlueMark.blue(), 80));
    p.drawRoundedRect(cellRect(kBlue.row, kBlue.column).adjusted(2.5, 2.5, -2.5, -2.5), 4.0, 4.0);

    // The amber trail is drawn before the number tiles, so the tiles cover its ends at the cell
    // centres.
    QPainterPath trail;
    trail.moveTo(cellRect(kPath[0].row, kPath[0].column).center());
    for (const Cell& cell : kPath) trail.lineTo(cellRect(cell.row, cell.column).center());
    p.setPen(QPen(kAmberMark, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trail);

    int number = 1;
    for (const Cell& cell : kPath) {
        // The last cell of the path (number 4) is the head and gets the lighter kHeadCell colour.
        const bool head = number == static_cast<int>(std::size(kPath));
        const QRectF box = cellRect(cell.row, cell.column).adjusted(2.0, 2.0, -2.0, -2.0);
        p.setPen(Qt::NoPen);
        p.setBrush(head ? kHeadCell : kNumberCell);
        p.drawRoundedRect(box, 4.0, 4.0);
        // The post-increment draws the current number and readies the next one. The 6×10 digit is
        // centred by moving its bounding-box centre onto the tile centre.
        QPainterPath digit = sevenSegmentDigit(number++, QSizeF(6.0, 10.0));
        digit.translate(box.center() - digit.boundingRect().center());
        p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(digit);
    }
    return image;
}

namespace {

QImage toolkitBadge(int scale, QColor fill, QColor border, QColor ink) {
    QImage image = transparentImage(kBadgeSize * scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    // The 0.75 inset keeps the 1.2-wide border inside the image. A corner radius of half the
    // height (20.5 / 2) makes both ends semicircles.
    const QRectF pill = QRectF(QPointF(0, 0), QSizeF(kBadgeSize)).adjusted(0.75, 0.75, -0.75, -0.75);
    p.setPen(QPen(border, 1.2));
    p.setBrush(fill);
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);

    // lineText scales its one-unit glyphs by 10, and the result is then centred in the pill by its
    // bounding box.
    QPainterPath text = lineText(u"C++ \u00B7 Qt", 10.0);
    text.translate(pill.center() - text.boundingRect().center());
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(text);
    return image;
}

} // namespace

QImage toolkitBadgeLight(int scale) {
    return toolkitBadge(scale, QColor(0xF3, 0xF5, 0xF8), QColor(0x8A, 0x94, 0xA3), QColor(0x2B, 0x34, 0x40));
}

QImage toolkitBadgeDark(int scale) {
    return toolkitBadge(scale, QColor(0x2A, 0x2F, 0x36), QColor(0x7D, 0x87, 0x96), QColor(0xE8, 0xEC, 0xF1));
}

// generate() walks this array in order; each name is the stem of that picture's three files.
const std::array<PictureRecipe, 4> kPictures{{
    {"CanvasFond", canvasFond},
    {"IconApp_128", iconApp},
    {"Kavo_Logo_Lm", toolkitBadgeLight},
    {"Kavo_Logo_Dm", toolkitBadgeDark},
}};

} // namespace assets
