#pragma once

// How loud a fade is at a moment: the sleep timer's fall to silence and the alarm's rise from it.
// The amplitude follows the square of the time's share, which the ear hears as an even change;
// a linear amplitude sounds as if nothing happens for most of the fall and then drops at once.

#include <chrono>

namespace quarvel::fade {

// The sleep timer fades over its last 30 s, or over its whole time when that is shorter.
inline constexpr std::chrono::seconds kSleepFade{30};

// The level (0..1) `elapsed` into a rise that lasts `length`; a rise of no length is full at once.
double Rise(std::chrono::milliseconds elapsed, std::chrono::milliseconds length);

// The level (0..1) `left` before the end of a fall that lasts `length`; silent from its end on.
double Fall(std::chrono::milliseconds left, std::chrono::milliseconds length);

} // namespace quarvel::fade
