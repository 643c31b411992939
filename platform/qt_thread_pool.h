// Qt's shared thread pool, held started for the program's whole run. Qt 6's raster engine shares a
// large fill or scaled picture out to that pool (the board's marks, a push button of Qt's own style
// at scale factor 2) and waits until every part is drawn; a pool thread the system refuses to start
// (a limit on the player's processes reached) leaves its part undone, and the interface, or a worker,
// waits for ever. Once its threads are started and never end, the pool queues parts for them and never
// asks the system for another thread.
#pragma once

namespace platform {

// At start-up, before any drawing: the pool's threads (at most `threads`, and no more than the
// machine runs at once) started, kept for good. Returns how many are running; waits at most a second
// or two for them, so a start refused now holds nothing up.
int keepThreadPoolStarted(int threads = 4);

} // namespace platform
