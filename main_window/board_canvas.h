// The board canvas: passes its paint, presses and releases on to the game window's handlers. It never
// takes the keyboard focus, so every key goes to the window.
#pragma once

#include <QWidget>
#include <functional>

class QPainter;

class BoardCanvas : public QWidget {
    Q_OBJECT
public:
    explicit BoardCanvas(QWidget* parent);

    // Paints the whole canvas: it is opaque, and nothing behind it shows where the handler paints nothing.
    std::function<void(QPainter& g)> onPaint;
    // Logical pixels relative to the canvas; a release may lie outside it.
    std::function<bool(double x, double y, bool contextual)> onPress;
    std::function<void(double x, double y)> onRelease;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Qt::MouseButton pressedButton_ = Qt::NoButton;
};
