// Where the preferences reader puts a window on the main display.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace prefs {

// The window's saved top-left corner when the window, at its current size, lies wholly on the
// display and at least 20 pixels below its top (a window exactly reaching the right or bottom edge
// still fits); otherwise `fallback` (from the display's corner), or, with none, the window centred (each
// coordinate truncated toward zero). A saved place of (-1, -1) never fits.
QPoint PlaceWindow(QPoint saved, QSize windowSize, const QRect& display, std::optional<QPoint> fallback);

// The fallback place of the preferences window.
inline constexpr QPoint kPrefsWindowFallback{20, 60};

} // namespace prefs
