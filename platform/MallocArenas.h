#pragma once

// The C library's heap for a program that starts a thread per stream connection. glibc gives a
// thread that allocates while the others are busy an arena of its own and keeps each arena's
// largest size for the rest of the process: a player that reconnects for weeks, each time on a
// new reader thread while the old one is still closing, grows by a step at each new arena although
// what it holds does not grow (a soak with a reconnect every 30 s: seven arenas after a minute,
// two of them keeping 0.9 and 1.6 MB that were all free). The stream's threads allocate a few
// hundred times a second, so one shared arena costs them nothing measurable.

namespace quarvel {

// The arenas any later thread may use; none above the limit is created from here on.
inline constexpr int kMallocArenas = 1;

// Call first in main, before any thread starts. A user's own MALLOC_ARENA_MAX (or glibc tunable)
// is left as it is. False if the C library refused the setting.
bool LimitMallocArenas();

} // namespace quarvel
