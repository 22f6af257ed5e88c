#pragma once
// Restarts the alpha, scale and position tweens of a hat card. Every play first checks that the
// tween is there: a missing one is an error line naming the scene object that lacks it, and
// nothing plays. Otherwise the tween gets its from and to values and its duration, goes back to
// its beginning and plays forward.
//
// Main thread only.

#include "engine/math/Vector.h"

namespace Engine {
class AlphaTween;
class GameObject;
class PositionTween;
class ScaleTween;
}  // namespace Engine

namespace Brask::Tezra::HatShop::CostumePurchase {

class CostumePurchaseTweenHelper {
public:
    CostumePurchaseTweenHelper() = delete;

    // Every alpha tween of the object and of its children, inactive ones included.
    static void PlayAlphaTweens(Engine::GameObject* gameObject, float duration, float from, float to);

    // The object's own tween of that kind.
    static void PlayTweenAlpha(Engine::GameObject* gameObject, float duration, float from, float to);
    static void PlayTweenScale(Engine::GameObject* gameObject, float duration, Engine::Vector3 from,
                               Engine::Vector3 to);
    static void PlayTweenPosition(Engine::GameObject* gameObject, float duration, Engine::Vector3 from,
                                  Engine::Vector3 to);

    static void PlayTweenAlpha(Engine::AlphaTween* tween, float duration, float from, float to);
    static void PlayTweenScale(Engine::ScaleTween* tween, float duration, Engine::Vector3 from, Engine::Vector3 to);
    static void PlayTweenPosition(Engine::PositionTween* tween, float duration, Engine::Vector3 from,
                                  Engine::Vector3 to);
};

}  // namespace Brask::Tezra::HatShop::CostumePurchase
