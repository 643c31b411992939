// The end of the process once the program's own end is done.
#pragma once

namespace platform {

// Interface thread. Called by main once the program has ended, and by the display's end once the
// session's end without a display has run: the files are written and closed, the lock and socket
// released. Flushes the C streams and ends the process with `status` at once, without the toolkit's
// teardown: that teardown waits without end for Qt's work whose thread the system refused (a host-name
// look-up queued on Qt's own pool under a limit on the player's processes), and has nothing left to
// keep. In a build with LeakSanitizer, its check runs first, as it would have at a normal exit.
[[noreturn]] void endProcess(int status);

} // namespace platform
