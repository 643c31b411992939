// SIGTERM, SIGHUP and SIGINT (the desktop's logout, `kill`, Ctrl+C in a terminal) as the end of the
// session, so that they end the program through its own close instead of killing it.
#pragma once

namespace platform {

// Interface thread, after the QApplication exists; later calls do nothing. The signal handler only
// writes one byte to a pipe; the interface thread reads it and calls SessionEnd::begin(). A signal
// that the process was started with ignored (SIGHUP under `nohup`) is left ignored.
void routeTerminationSignalsToSessionEnd();

} // namespace platform
