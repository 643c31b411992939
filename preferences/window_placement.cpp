#include "preferences/window_placement.h"

namespace prefs {

QPoint PlaceWindow(QPoint saved, QSize windowSize, const QRect& display, std::optional<QPoint> fallback) {
    // Relative to the display, so a main display that does not start at the desktop's origin works too.
    const int left = saved.x() - display.left();
    const int top = saved.y() - display.top();
    const bool fits = left >= 0 && top >= 20 && left + windowSize.width() <= display.width() &&
                      top + windowSize.height() <= display.height();
    if (fits) return saved;
    if (fallback) return display.topLeft() + *fallback;
    return {display.left() + static_cast<int>((display.width() - windowSize.width()) / 2.0),
            display.top() + static_cast<int>((display.height() - windowSize.height()) / 2.0)};
}

} // namespace prefs
