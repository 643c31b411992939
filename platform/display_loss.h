// The display that goes away: when the connection to the display server breaks (an X server or a
// Wayland compositor that ends, a logout that ends the display before the programs), Qt's platform
// plugin says so in a warning and ends the process at once, without the program's close. Routed here,
// that warning becomes the end of the session without a display (SessionEnd::loseDisplay()): the game
// is kept and the workers stopped before anything is destroyed, and only then does the process end.
#pragma once

#include <QString>

namespace platform {

// The exit code of a process whose display went away, as the platform plugin would have ended it: a
// normal exit, not the player's.
inline constexpr int kDisplayLostExitCode = 1;

// Interface thread, after the QApplication exists; later calls do nothing. Installs a Qt message
// handler, and a logging category filter after the one installed before. The filter keeps the default
// category's warnings and criticals enabled, so that the plugin's words reach the handler even when the
// player's logging rules (QT_LOGGING_RULES, qtlogging.ini, QLoggingCategory::setFilterRules) silence
// them; the handler passes on to the one installed before, unchanged, only the messages those rules let
// through.
void routeDisplayLossToSessionEnd();

// Whether `message` is a platform plugin's word that its display connection broke (exposed for tests).
bool announcesDisplayLoss(const QString& message);

} // namespace platform
