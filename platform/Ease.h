#pragma once

namespace platform {

// Shapes of progress over time. OutCubic starts fast and arrives slowly (card flights).
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Eased progress for t in 0..1: exactly 0 at t <= 0 and exactly 1 at t >= 1; Back and Elastic overshoot
// in between.
double EaseValue(Ease ease, double t);

}  // namespace platform
