/*
 * The canvas hands painting and mouse clicks to the window's handlers: paint goes to onPaint, or
 * to a plain fill when none is set. Only the first button pressed is passed on, and only that
 * button's release, so each click gives one press and one release. Entering and leaving go to
 * WinMain's static handlers.
 */
#include "main_window/board_canvas.h"

#include "main_window/win_main.h"

#include <QMouseEvent>
#include <QPainter>

BoardCanvas::BoardCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CanvasBid"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void BoardCanvas::paintEvent(QPaintEvent*) {
    // The canvas is opaque, so Qt clears nothing first; without onPaint, the window colour covers
    // it.
    QPainter g(this);
    if (onPaint)
        onPaint(g);
    else
        g.fillRect(rect(), palette().window());
}

void BoardCanvas::mousePressEvent(QMouseEvent* event) {
    // A second button pressed during a click belongs to that click.
    if (pressedButton_ != Qt::NoButton) return;
    pressedButton_ = event->button();
    if (onPress) onPress(event->position().x(), event->position().y(), event->button() == Qt::RightButton);
}

void BoardCanvas::mouseReleaseEvent(QMouseEvent* event) {
    // Releases of other buttons are ignored, so a second button pressed mid-click never ends it.
    if (event->button() != pressedButton_) return;
    pressedButton_ = Qt::NoButton;
    if (onRelease) onRelease(event->position().x(), event->position().y());
}

void BoardCanvas::enterEvent(QEnterEvent*) {
    WinMain::CanvasBid_MouseEnter(this);
}

void BoardCanvas::leaveEvent(QEvent*) {
    WinMain::CanvasBid_MouseExit(this);
}
