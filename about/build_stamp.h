// The moment this program was built, in UTC: the build writes it into a small source of its own
// (cmake/build_stamp.cmake) whenever something the game is built from has changed.
#pragma once

namespace about {

extern const char kBuildDate[]; // "2026-03-14"
extern const char kBuildTime[]; // "09:26"

} // namespace about
