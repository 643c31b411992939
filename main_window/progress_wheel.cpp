/*
 * Draws eight spokes around the widget's centre, faded by how far each lies behind a rotating
 * step, and advances that step every 100 ms on a timer that runs only between show and hide.
 */
#include "main_window/progress_wheel.h"

#include <QPainter>

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ProgWheelThr"));
    turn_.setInterval(100);
    connect(&turn_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % kSpokes;
        update();
    });
}

void ProgressWheel::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing, true);
    g.translate(width() / 2.0, height() / 2.0);
    // The one-pixel margin keeps the 2-pixel pen's round caps inside the widget.
    const double outer = std::min(width(), height()) / 2.0 - 1.0;
    const QColor ink = palette().color(QPalette::WindowText);
    for (int i = 0; i < kSpokes; ++i) {
        // With step_ 3, spoke 2 gets alpha 0.15+0.85*7/7 = 1 and spoke 3 gets 0.15.
        QColor spoke = ink;
        // The newest spoke is darkest; the others fade behind it.
        spoke.setAlphaF(0.15 + 0.85 * ((i + kSpokes - step_) % kSpokes) / (kSpokes - 1.0));
        g.setPen(QPen(spoke, 2.0, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(0, -outer * 0.45), QPointF(0, -outer));
        g.rotate(360.0 / kSpokes);
    }
}

void ProgressWheel::showEvent(QShowEvent*) {
    turn_.start();
}

void ProgressWheel::hideEvent(QHideEvent*) {
    turn_.stop();
}
