// The board canvas: paints the published picture of the board and passes presses and releases on.
// It never takes the keyboard focus, so every key goes to the window.
#pragma once

#include <QWidget>
#include <functional>

class BoardCanvas : public QWidget {
    Q_OBJECT
public:
    BoardCanvas(const QImage& published, QWidget* parent);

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
    const QImage& published_;
    Qt::MouseButton pressedButton_ = Qt::NoButton;
};
