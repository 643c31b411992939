// The About window's own kinds of control: link labels, canvases and the coloured donation buttons.
// Each passes its events on to the window's handlers; what a press, a release or a paint does is the
// window's.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QWidget>
#include <functional>

class QPainter;

namespace about {

// The handlers of a control's mouse events; one that is not set does nothing. Coordinates are logical
// pixels relative to the control; a release may lie outside it.
struct MouseHandlers {
    // True takes the press, so that the release that follows comes back to the same control.
    std::function<bool(double x, double y)> down;
    std::function<void(double x, double y)> up;
    std::function<void()> enter;
    std::function<void()> exit;
};

// A label whose mouse events go to the window's handlers: the link labels.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent);

    MouseHandlers mouse;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// A transparent drawing surface whose paint and mouse events go to the window's handlers.
class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent);

    std::function<void(QPainter& g)> paint;
    MouseHandlers mouse;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// Paints one asset picture at (0, 0) at its own size, for the canvas's device pixel ratio. Each
// picture file is read once and kept for the process; a missing or unreadable one paints nothing and
// is read again next time.
void paintPicture(QPainter& g, const QWidget* canvas, const QString& pictureName);

// A flat button with a thin frame whose face is a picture (the opening fills it with one colour)
// under a centred caption. It takes no keyboard focus. Its pointer enter and exit go to the window's
// handlers when it has them.
class BevelButton : public QPushButton {
    Q_OBJECT
public:
    BevelButton(const QString& caption, QWidget* parent);
    void setIconPicture(const QImage& picture, QPoint offset);
    const QImage& iconPicture() const { return picture_; }
    QPoint iconOffset() const { return offset_; }

    std::function<void()> onEnter;
    std::function<void()> onExit;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage picture_;
    QPoint offset_;
};

} // namespace about
