#include "main_window/board_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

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

} // namespace

BoardPainter::BoardPainter(int scale, QImage fondAsset) : scale_(scale < 2 ? 1 : 2) {
    const int side = kCanvasSide * scale_;
    if (fondAsset.isNull()) {
        fondAsset = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        fondAsset.fill(colourOf(kFallbackBackground));
    }
    asset_ = fondAsset.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The asset is drawn at its logical size: a picture made for this scale maps one to one.
    asset_.setDevicePixelRatio(static_cast<double>(asset_.width()) / kCanvasSide);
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
    QPainter g;
    beginLogical(g, picture);
    g.drawImage(QPointF(0, 0), asset_);
    return picture;
}

void BoardPainter::beginLogical(QPainter& g, QImage& picture) const {
    g.begin(&picture);
    g.scale(scale_, scale_);
}

void BoardPainter::drawFond(QImage& fond, int maxLC) const {
    QPainter g;
    beginLogical(g, fond);
    g.setCompositionMode(QPainter::CompositionMode_Source);
    g.drawImage(QPointF(0, 0), asset_);
    g.setCompositionMode(QPainter::CompositionMode_SourceOver);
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
    if (lhCase < 4) return;
    const int x = col * lhCase;
    const int y = row * lhCase;

    QFont font;
    font.setFamilies({QStringLiteral("Lucida Grande"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(static_cast<int>(std::floor(lhCase / 2.5)));
    font.setBold(true);
    g.setFont(font);

    const QRectF interior(x + 1, y + 1, lhCase - 1, lhCase - 1);
    // The source is in the asset's own pixels, which need not be the picture's.
    const double assetScale = asset_.devicePixelRatio();
    const QRectF source(interior.x() * assetScale, interior.y() * assetScale, interior.width() * assetScale,
                        interior.height() * assetScale);
    g.setCompositionMode(QPainter::CompositionMode_Source);
    g.drawImage(interior, asset_, source);
    g.setCompositionMode(QPainter::CompositionMode_SourceOver);

    if (fill != engine::kNoFill) {
        // The corner arcs are lhCase / 3 across, so their radius is half of that.
        const double radius = lhCase / 3.0 / 2.0;
        const int alpha = isHintColour(fill) ? 255 - (transp & 0xFF) : 255;
        g.save();
        g.setRenderHint(QPainter::Antialiasing, true);
        g.setPen(Qt::NoPen);
        g.setBrush(colourOf(fill, alpha));
        g.drawRoundedRect(QRectF(x + 2, y + 2, lhCase - 3, lhCase - 3), radius, radius);
        g.restore();
    }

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
    for (int i = 0; i < look.size; ++i) {
        for (int j = 0; j < look.size; ++j) {
            const engine::CellLook& cell = look.at(i, j);
            const engine::Colour textColour =
                cell.textColour == engine::TextColour::White ? engine::kWhiteText : exitCountColour;
            DessCell(g, i, j, QString::fromStdString(cell.text), cell.fill, textColour, lhCase, transp);
        }
    }
}
