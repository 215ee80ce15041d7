#pragma once

// The result of every StationDatabase operation. Failures have already been shown to the user
// (through Messages) by the time a caller sees the code.

namespace quarvel {

using DatabaseResult = int;

inline constexpr DatabaseResult kDbSuccess = 0;
inline constexpr DatabaseResult kDbOutOfMemory = 10;
inline constexpr DatabaseResult kDbNotOpened = 21;
inline constexpr DatabaseResult kDbRecordsetFailed = 46;
inline constexpr DatabaseResult kDbNotClosed = 78;

} // namespace quarvel
