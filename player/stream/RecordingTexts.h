#pragma once

// What the user is told when a recording ends by itself.

#include "platform/UiText.h"

namespace quarvel::texts {

using text::UiText;

inline constexpr UiText kRecordingDiskFull{
    QT_TRANSLATE_NOOP("Quarvel", "Recording stopped: the disk is full. Playback goes on.")};
inline constexpr UiText kRecordingDiskSlow{
    QT_TRANSLATE_NOOP("Quarvel", "Recording stopped: the disk does not keep up. Playback goes on.")};
// %1: the file or folder, %2: the system's reason.
inline constexpr UiText kRecordingWriteFailed{
    QT_TRANSLATE_NOOP("Quarvel", "Recording stopped: %1 could not be written (%2). Playback goes on.")};
inline constexpr UiText kRecordingFormat{QT_TRANSLATE_NOOP(
    "Quarvel", "Recording stopped: this stream's format cannot be saved as it arrives. Playback goes on.")};

} // namespace quarvel::texts
