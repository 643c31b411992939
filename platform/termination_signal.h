// SIGTERM and SIGHUP (a session that ends, `kill`) as an ordinary quit request of the application,
// so they go through the same close path as the quit menu item instead of killing the process.
#pragma once

namespace platform {

// Interface thread, after the QApplication exists; later calls do nothing. The signal handler only
// writes one byte to a pipe; the interface thread reads it and calls QCoreApplication::quit().
void routeTerminationSignalsToQuit();

} // namespace platform
