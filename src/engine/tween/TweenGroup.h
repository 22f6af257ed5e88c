#pragma once
// Queries over the tweeners of one group under an object, for flows that
// wait for an animation made of several tweeners.

#include <cstdint>
#include <functional>
#include <optional>

namespace Engine {

class GameObject;
class Tweener;

class TweenGroup {
public:
    // Among the tweeners on `target` and on its descendants active in the
    // hierarchy, of the group (any group when none is given) and of style
    // Once, the one with the largest duration + delay; the first found wins
    // ties. Null when there is none (a group of only looping and ping-pong
    // tweeners has none, since they never end).
    static Tweener* FindLongest(const GameObject* target, std::optional<int32_t> group = std::nullopt);
    // Its duration + delay, or 0.
    static float LongestDuration(const GameObject* target, std::optional<int32_t> group = std::nullopt);
    // Calls `onEnd` once when the longest tweener of the group finishes, or at
    // once when the group has no tweener that ends.
    static void OnEnd(const GameObject* target, std::optional<int32_t> group, std::function<void()> onEnd);
};

}  // namespace Engine
