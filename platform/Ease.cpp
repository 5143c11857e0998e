/*
 * Computes eased progress from a small set of "in" curves, from which Out and InOut derive the
 * other forms by mirroring. Bounce goes the other way: its "out" curve is the primitive and "in"
 * is the mirror. EaseValue handles both ends itself, so the curves only see t strictly between 0
 * and 1.
 */
#include "platform/Ease.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr double kBackOvershoot = 1.70158;
constexpr double kPi = std::numbers::pi;

// Four parabolas that meet at height 1, where the ball hits the floor. The constants added are the
// low points of the rebounds: 0.75, 0.9375 and 0.984375.
double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// An "in" curve mirrored into its "out" and "in-out" forms.
double Out(double (*in)(double), double t) { return 1 - in(1 - t); }
// Both halves meet at 0.5. With InQuad, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
double InOut(double (*in)(double), double t) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

double InQuad(double t) { return t * t; }
double InCubic(double t) { return t * t * t; }
double InQuart(double t) { return t * t * t * t; }
double InSine(double t) { return 1 - std::cos(t * kPi / 2); }
// Dips to about -0.1 near t = 0.42 before rising, so its mirrored form peaks near 1.1.
double InBack(double t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
double InElastic(double t) { return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * (2 * kPi / 3)); }
double InBounce(double t) { return 1 - OutBounce(1 - t); }

}  // namespace

double EaseValue(Ease ease, double t) {
    // The ends are fixed here because the formulas need not hit them: InElastic at 0 would give
    // about -0.0005.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return InQuad(t);
        case Ease::OutQuad: return Out(InQuad, t);
        case Ease::InOutQuad: return InOut(InQuad, t);
        case Ease::InCubic: return InCubic(t);
        case Ease::OutCubic: return Out(InCubic, t);
        case Ease::InOutCubic: return InOut(InCubic, t);
        case Ease::InQuart: return InQuart(t);
        case Ease::OutQuart: return Out(InQuart, t);
        case Ease::InOutQuart: return InOut(InQuart, t);
        case Ease::InSine: return InSine(t);
        case Ease::OutSine: return Out(InSine, t);
        case Ease::InOutSine: return InOut(InSine, t);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return Out(InBack, t);
        case Ease::InOutBack: return InOut(InBack, t);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return Out(InElastic, t);
        case Ease::InOutElastic: return InOut(InElastic, t);
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(InBounce, t);
    }
    return t;
}

}  // namespace platform
