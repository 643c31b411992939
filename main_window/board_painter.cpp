#include "main_window/board_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QColor colourOf(engine::Colour rgb, int alpha = 255) {
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF), alpha);
}

bool isHintColour(engine::Colour fill) {
    return fill == engine::kHintPossible || fill == engine::kHintBlocking || fill == engine::kHintWinning;
}

// The plain empty-cell colour stands in for a missing background picture.
constexpr engine::Colour kFallbackBackground = engine::kNoFill;

// `picture` (32-bit) resized to side × side, each pixel taking the source pixel under its centre.
// By hand: a scaled QPainter or QImage::scaled may share the work out to Qt's pool (see the header).
QImage nearestScaled(const QImage& picture, int side) {
    QImage scaled(side, side, picture.format());
    for (int y = 0; y < side; ++y) {
        const int sy = std::min(picture.height() - 1, static_cast<int>((y + 0.5) * picture.height() / side));
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(sy));
        auto* to = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < side; ++x)
            to[x] = from[std::min(picture.width() - 1, static_cast<int>((x + 0.5) * picture.width() / side))];
    }
    return scaled;
}

} // namespace

// A board has a few kinds of mark and up to a hundred cells: each mark is drawn once, at its first
// cell, and laid on again at the others. A picture depends on the cell side and the colour alone (the
// scale is the painter's); the opacity is given when it is laid on.
class BoardPainter::MarkPictures {
public:
    QImage get(int scale, int lhCase, engine::Colour fill) {
        for (const Mark& mark : marks_)
            if (mark.lhCase == lhCase && mark.fill == fill) return mark.picture;
        // The corner arcs are lhCase / 3 across, so their radius is half of that.
        const double radius = lhCase / 3.0 / 2.0;
        const QRectF shape(2, 2, lhCase - 3, lhCase - 3);
        QImage picture(lhCase * scale, lhCase * scale, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter c(&picture);
            c.scale(scale, scale);
            c.setRenderHint(QPainter::Antialiasing, true);
            c.setPen(Qt::NoPen);
            c.setBrush(colourOf(fill));
            c.drawRoundedRect(shape, radius, radius);
        }
        marks_.push_back(Mark{lhCase, fill, picture});
        return picture;
    }

private:
    struct Mark {
        int lhCase;
        engine::Colour fill;
        QImage picture;
    };
    std::vector<Mark> marks_;
};

BoardPainter::BoardPainter(int scale, QImage fondAsset) : scale_(scale < 2 ? 1 : 2) {
    const int side = kCanvasSide * scale_;
    if (fondAsset.isNull()) {
        fondAsset = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        fondAsset.fill(colourOf(kFallbackBackground));
    }
    fondAsset = fondAsset.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Kept at the picture's own pixels, so that every copy of it is a plain one-to-one blit.
    asset_ = fondAsset.size() == QSize(side, side) ? fondAsset : nearestScaled(fondAsset, side);
    asset_.setDevicePixelRatio(1.0);
}

int BoardPainter::LHcase(int canvasWidth, int canvasHeight, int maxLC) {
    const double side = (std::max(canvasWidth, 0) + std::max(canvasHeight, 0)) / 2.0 - 1.0;
    return side > 0 ? static_cast<int>(std::floor(side / (maxLC + 1))) : 0;
}

QImage BoardPainter::makePicture() const {
    const int side = kCanvasSide * scale_;
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMetre = static_cast<int>(std::lround(72.0 * scale_ / 0.0254));
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
    picture.fill(Qt::transparent);
    QPainter g(&picture);
    g.drawImage(QPoint(0, 0), asset_);
    return picture;
}

void BoardPainter::beginLogical(QPainter& g, QImage& picture) const {
    g.begin(&picture);
    g.scale(scale_, scale_);
}

void BoardPainter::drawFond(QImage& fond, int maxLC) const {
    QPainter g(&fond);
    g.setCompositionMode(QPainter::CompositionMode_Source);
    g.drawImage(QPoint(0, 0), asset_);
    g.setCompositionMode(QPainter::CompositionMode_SourceOver);
    g.scale(scale_, scale_);
    const int w = fond.width() / scale_;
    const int h = fond.height() / scale_;
    const int stepX = (w - 1) / (maxLC + 1);
    const int stepY = (h - 1) / (maxLC + 1);
    // One-pixel lines as filled rectangles, so they cover exactly their pixel at every scale.
    const QColor grid = colourOf(engine::kGridLines);
    for (int j = 0; j <= maxLC + 1; ++j) {
        g.fillRect(QRect(j * stepX, 0, 1, h), grid);
        g.fillRect(QRect(0, j * stepY, w, 1), grid);
    }
}

void BoardPainter::DessCell(QPainter& g, int row, int col, const QString& text, engine::Colour fill,
                            engine::Colour textColour, int lhCase, int transp) const {
    MarkPictures marks;
    drawCell(g, row, col, text, fill, textColour, lhCase, transp, marks);
}

void BoardPainter::drawCell(QPainter& g, int row, int col, const QString& text, engine::Colour fill,
                            engine::Colour textColour, int lhCase, int transp, MarkPictures& marks) const {
    if (lhCase < 4) return;
    Q_ASSERT_X(g.combinedTransform() == QTransform::fromScale(scale_, scale_), "BoardPainter::DessCell",
               "the painter does not draw in logical pixels");
    const int x = col * lhCase;
    const int y = row * lhCase;

    QFont font;
    font.setFamilies({QStringLiteral("Lucida Grande"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(static_cast<int>(std::floor(lhCase / 2.5)));
    font.setBold(true);
    g.setFont(font);

    // The asset restored and the mark laid on in the picture's own pixels, without the scale.
    const QRect interior((x + 1) * scale_, (y + 1) * scale_, (lhCase - 1) * scale_, (lhCase - 1) * scale_);
    g.save();
    g.resetTransform();
    g.setCompositionMode(QPainter::CompositionMode_Source);
    g.drawImage(interior, asset_, interior);
    g.setCompositionMode(QPainter::CompositionMode_SourceOver);

    const int alpha = isHintColour(fill) ? 255 - (transp & 0xFF) : 255;
    if (fill != engine::kNoFill && alpha > 0) {
        // Drawn opaque in a picture of its own and laid on at its opacity: a translucent fill of a
        // cell this size is one that Qt shares out to its pool (see the header).
        g.setOpacity(alpha / 255.0);
        g.drawImage(QPoint(x * scale_, y * scale_), marks.get(scale_, lhCase, fill));
    }
    g.restore();

    g.setPen(colourOf(textColour));
    if (text.isEmpty()) return;
    const QFontMetricsF metrics(font);
    const double w = metrics.horizontalAdvance(text);
    const double h = metrics.boundingRect(QRectF(0, 0, 100, 1000), Qt::TextWordWrap, text).height();
    g.setRenderHint(QPainter::TextAntialiasing, true);
    g.drawText(QPointF(x + lhCase / 2.0 - w / 2.0, y + lhCase / 2.0 + h / 2.8), text);
}

void BoardPainter::drawBoard(QImage& target, const QImage& fond, const engine::BoardLook& look, int lhCase,
                             int transp) const {
    QPainter g(&target);
    g.setCompositionMode(QPainter::CompositionMode_Source);
    g.drawImage(QPoint(0, 0), fond);
    g.setCompositionMode(QPainter::CompositionMode_SourceOver);
    g.scale(scale_, scale_);
    const engine::Colour exitCountColour = engine::ExitCountColour(transp);
    MarkPictures marks;
    for (int i = 0; i < look.size; ++i) {
        for (int j = 0; j < look.size; ++j) {
            const engine::CellLook& cell = look.at(i, j);
            const engine::Colour textColour =
                cell.textColour == engine::TextColour::White ? engine::kWhiteText : exitCountColour;
            drawCell(g, i, j, QString::fromStdString(cell.text), cell.fill, textColour, lhCase, transp,
                     marks);
        }
    }
}
