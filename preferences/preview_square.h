// The hint-colour preview squares of the preferences window: a hint mark as the board draws it.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

namespace prefs {

// The three hint colours: possible or undecided, blocking, winning.
inline constexpr QRgb kHintBlue = 0x0000FF;
inline constexpr QRgb kHintAmber = 0xFF8000;
inline constexpr QRgb kHintGreen = 0x5FB806;

// A picture of `logicalSize` × `scale` pixels at 72 × `scale` dots per inch: a rounded rectangle
// filling it, its corners quarters of an ellipse a third of the side wide and high, in `colour`
// with the opacity (255 − transp) / 255; transparent outside the rounded rectangle.
QImage TranslucentSquare(QColor colour, QSize logicalSize, int transp, int scale);

// A 16 × 16 canvas that takes no focus, has no background of its own and paints the picture its
// source gives, scaled to the whole canvas. The picture is built anew at every paint.
class PreviewSquare : public QWidget {
    Q_OBJECT
public:
    PreviewSquare(QColor colour, std::function<QImage(QColor)> source, QWidget* parent);

    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    std::function<QImage(QColor)> source_;
};

} // namespace prefs
