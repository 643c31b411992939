// The About window's own kinds of control: link labels, the toolkit badge, the picture canvas and
// the coloured donation buttons.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QWidget>

namespace about {

// The finger pointer over a clickable control while it is enabled, and the standard pointer again.
void PointerEnter(QWidget* control);
void PointerExit(QWidget* control);

// A label that acts as a link: a press arms it, and only the next release inside its bounds (edges
// included) activates it. The release gives back the standard pointer either way.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent);
    // True from a press on the control until the next release on it.
    bool pressed() const { return pressed_; }

signals:
    void activated();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool pressed_ = false;
};

// The toolkit's badge: the light or dark picture after the palette in use at each paint, repainted
// when the palette changes; a link like ClickableLabel.
class ToolkitBadge : public ClickableLabel {
    Q_OBJECT
public:
    explicit ToolkitBadge(QWidget* parent);
    QString pictureName() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};

// Draws a picture asset at its own size from the top-left corner, at the screen's resolution;
// nothing when the asset is missing.
class PictureCanvas : public QWidget {
    Q_OBJECT
public:
    PictureCanvas(const QString& pictureName, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString pictureName_;
};

// Paints one asset picture at (0, 0) for the widget's device pixel ratio. Each picture file is read
// once and kept for the process; a missing or unreadable one paints nothing and is read again next time.
void paintPicture(QWidget* canvas, const QString& pictureName);

// A flat button with a thin frame whose face is a picture (the opening fills it with one colour)
// under a centred caption. It takes no keyboard focus. With Pointer::Finger the pointer becomes the
// finger over it, like over a link; with Pointer::Standard it stays as it is.
class BevelButton : public QPushButton {
    Q_OBJECT
public:
    enum class Pointer { Standard, Finger };
    BevelButton(const QString& caption, Pointer pointer, QWidget* parent);
    void setIconPicture(const QImage& picture, QPoint offset);
    const QImage& iconPicture() const { return picture_; }
    QPoint iconOffset() const { return offset_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Pointer pointer_;
    QImage picture_;
    QPoint offset_;
};

} // namespace about
