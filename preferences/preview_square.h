// The hint-colour preview squares of the preferences window: a hint mark as the board draws it.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

class QPainter;

namespace prefs {

// The three hint colours: possible or undecided, blocking, winning.
inline constexpr QRgb kHintBlue = 0x0000FF;
inline constexpr QRgb kHintAmber = 0xFF8000;
inline constexpr QRgb kHintGreen = 0x5FB806;

// A picture of `logicalSize` × `scale` pixels at 72 × `scale` dots per inch: a rounded rectangle
// filling it, its corners quarters of an ellipse a third of the side wide and high, in `colour`
// with the opacity (255 − transp) / 255; transparent outside the rounded rectangle.
QImage TranslucentSquare(QColor colour, QSize logicalSize, int transp, int scale);

// A canvas that takes no focus, has no background of its own and passes its paint on to the window's
// handler: a preview square of the preferences window.
class PreviewSquare : public QWidget {
    Q_OBJECT
public:
    explicit PreviewSquare(QWidget* parent);

    std::function<void(QPainter& g)> onPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace prefs
