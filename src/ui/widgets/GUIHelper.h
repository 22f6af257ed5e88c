#pragma once
// Screen helpers shared across the game. These wait for the end of a tween
// group: the group's longest tween of style Once is the one that ends last.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>

namespace Engine {
class GameObject;
class Tweener;
}  // namespace Engine

namespace Brask::Tezra::UI {

class GUIHelper {
public:
    GUIHelper() = delete;

    // Among the tweens on `target` and its active descendants of the group (any
    // group when none is given) and of style Once, the one with the largest
    // duration + delay (the first found on a tie); null when there is none.
    static Engine::Tweener* FindLongestTween(const Engine::GameObject* target,
                                             std::optional<int32_t> tweenGroup = std::nullopt);
    // That tween's duration + delay, or 0.
    static float FindLongestTweenDurationInChildren(const Engine::GameObject* target,
                                                    std::optional<int32_t> tweenGroup = std::nullopt);
    // `onEnd` runs once when the group's longest tween finishes, or at once when
    // the group has none (only looping or ping-pong tweens, or no tweens).
    static void OnTweenGroupEndCallback(const Engine::GameObject* target, std::optional<int32_t> tweenGroup,
                                        std::function<void()> onEnd);
};

}  // namespace Brask::Tezra::UI
