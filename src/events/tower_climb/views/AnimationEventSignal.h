#pragma once
// Relays an animation event to code: the clip's event calls Signal, which runs OnSignal when one
// is set. Screens set OnSignal to what must happen at that moment of the animation.
//
// Main thread only.

#include <functional>

#include "bootstrap/commons/engine/KXBehaviour.h"

namespace Brask::Tezra::PowerGrind::Animation {

class AnimationEventSignal final : public KXBehaviour {
public:
    static constexpr const char* SignalMethod = "Signal";

    std::function<void()> OnSignal;

    void Signal();

protected:
    void Awake() override;
};

}  // namespace Brask::Tezra::PowerGrind::Animation
