#pragma once

// What the user is told when a recording ends by itself.

namespace quarvel::texts {

inline constexpr char kRecordingDiskFull[] = "Recording stopped: the disk is full. Playback goes on.";
inline constexpr char kRecordingDiskSlow[] =
    "Recording stopped: the disk does not keep up. Playback goes on.";
// %1: the file or folder, %2: the system's reason.
inline constexpr char kRecordingWriteFailed[] =
    "Recording stopped: %1 could not be written (%2). Playback goes on.";
inline constexpr char kRecordingFormat[] =
    "Recording stopped: this stream's format cannot be saved as it arrives. Playback goes on.";

} // namespace quarvel::texts
