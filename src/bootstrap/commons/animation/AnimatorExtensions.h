#pragma once
// Whether an animation has (nearly) finished on an animator's first layer.

#include <string>

namespace Engine {
class Animator;
}

namespace Brask::Tezra::Commons::Stagebind {

class AnimatorExtensions {
public:
    // True when the first clip now playing on layer 0 is named
    // `animationName` and the layer's normalised time (1 = one play) is at
    // least 1 - offsetInSeconds; the offset is compared on the normalised
    // scale. False when nothing plays on the layer.
    static bool IsAnimationDone(const Engine::Animator& animator, const std::string& animationName,
                                float offsetInSeconds);
};

}  // namespace Brask::Tezra::Commons::Stagebind
