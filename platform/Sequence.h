#pragma once

#include <functional>

#include "platform/Tween.h"

namespace platform {

// Tweens and callbacks laid out on one timeline and played as one tween. Build it in the frame it is
// created; a tween handed to it leaves the manager and plays when the sequence reaches it. Easing applies
// to the tweens inside, not to the sequence.
//
//   Sequence::Create().Append(Tween::MoveLocal(o, p, 0.5)).AppendInterval(0.3).AppendCallback(done);
class Sequence : public Tween {
public:
    using Tween::Tween;
    static Sequence Create();

    // After everything so far.
    Sequence& Append(Tween tween);
    // At the same time as the last appended tween.
    Sequence& Join(Tween tween);
    Sequence& Insert(double at, Tween tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double at, std::function<void()> callback);

private:
    void Place(Ticks at, Tween tween);
};

}  // namespace platform
