// The system's proxy look-up that Qt makes for each network request. With the libproxy project's
// library (Debian's), Qt runs every look-up on a helper thread of its own, started by the first one
// and kept for the process's whole run; when the system refuses that thread (a limit on the player's
// processes reached), Qt falls back on a libproxy object it never made, and every later look-up
// crashes the program. Whether the helper runs is known only once Qt has tried to start it.
#pragma once

#include <QByteArray>

namespace platform {

// Interface thread, before a network request: brings Qt's helper up if it is not yet (a look-up for
// no address at all, which libproxy answers at once: it reads no proxy setting, and no name is looked
// up and nothing is sent), and says whether a request may be sent. True where Qt needs no such helper,
// where the helper's thread is seen running, and where the system gives the program a thread of its
// own at that moment (no /proc to look in, or a Qt that names its helper otherwise: nothing refused).
// False when no helper is seen and the system refuses a thread, now or at an earlier call: no request
// may then be sent for the rest of the run. (Qt looks no proxy up for this machine's own addresses,
// but the helper is brought up for them too: one rule for every address.)
bool systemProxyLookUpRuns();

// The same gate for a Qt that names its helper's thread `helperThreadName` (as Linux keeps it: 15 bytes
// at most), with the same memory of a refusal. The gate above is this one with the name Qt 6.4 gives;
// a test gives a name no thread bears, to take here the way of a system where the helper is not seen.
bool systemProxyLookUpRuns(const QByteArray& helperThreadName);

} // namespace platform
