/*
 * Computes fade levels from a time's share of the fade's length, squared. Rise counts the elapsed
 * time up from silence, and Fall counts the time left down to it.
 */
#include "FadeCurve.h"

#include <algorithm>

namespace quarvel::fade {

namespace {
// Share is held within 0..1; halfway gives 0.5 × 0.5 = 0.25.
double Curve(std::chrono::milliseconds part, std::chrono::milliseconds whole) {
    const double share =
        std::clamp(static_cast<double>(part.count()) / static_cast<double>(whole.count()), 0.0, 1.0);
    return share * share;
}
} // namespace

double Rise(std::chrono::milliseconds elapsed, std::chrono::milliseconds length) {
    if (length.count() <= 0) {
        return 1.0;
    }
    return Curve(elapsed, length);
}

// Uses the time left, so the level starts at 1 with `left` equal to `length` and falls toward 0.
double Fall(std::chrono::milliseconds left, std::chrono::milliseconds length) {
    if (left.count() <= 0) {
        return 0.0;
    }
    if (length.count() <= 0) {
        return 1.0;
    }
    return Curve(left, length);
}

} // namespace quarvel::fade
