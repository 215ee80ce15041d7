#pragma once

// Why a station could not be played, in words, from the stream player's result: "Failed to
// connect" alone leaves a user guessing whether the station, the network or the player is at fault.

#include <QString>

#include <cstdint>

namespace quarvel {

// Empty when the result says nothing a user could act on.
QString PlayFailureReason(std::int32_t streamResult);

} // namespace quarvel
