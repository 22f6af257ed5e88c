/*
 * Gathers the tweeners at and below an object and picks the Once tweener that takes longest, so
 * that one finished callback can stand for the whole group. The choice is made at the time of the
 * call and is not revised if durations or delays change later.
 */
#include "engine/tween/TweenGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"

namespace Engine {

namespace {

std::vector<Tweener*> TweenersUnder(const GameObject* target) {
    // The target's own tweeners are fetched separately, so the false passed for the children's
    // search does not apply to them.
    std::vector<Tweener*> tweeners = target->GetComponents<Tweener>();
    Transform* transform = target->Transform();
    for (int32_t i = 0; i < transform->ChildCount(); ++i) {
        for (Tweener* tweener : transform->GetChild(i)->GetComponentsInChildren<Tweener>(false)) {
            tweeners.push_back(tweener);
        }
    }
    return tweeners;
}

}  // namespace

Tweener* TweenGroup::FindLongest(const GameObject* target, std::optional<int32_t> group) {
    if (target == nullptr) return nullptr;
    Tweener* longest = nullptr;
    float longestTime = 0.0f;
    for (Tweener* tweener : TweenersUnder(target)) {
        if (group.has_value() && tweener->TweenGroup() != *group) continue;
        if (tweener->Style() != TweenStyle::Once) continue;
        const float time = tweener->Duration() + tweener->Delay();
        // The null test lets a tweener with a total time of 0 be chosen; the strict comparison
        // keeps the earlier one on a tie.
        if (longest == nullptr || time > longestTime) {
            longest = tweener;
            longestTime = time;
        }
    }
    return longest;
}

float TweenGroup::LongestDuration(const GameObject* target, std::optional<int32_t> group) {
    Tweener* longest = FindLongest(target, group);
    return longest != nullptr ? longest->Duration() + longest->Delay() : 0.0f;
}

void TweenGroup::OnEnd(const GameObject* target, std::optional<int32_t> group, std::function<void()> onEnd) {
    if (!onEnd) return;
    if (Tweener* longest = FindLongest(target, group)) {
        longest->AddOnFinished(std::move(onEnd), true);
    } else {
        // Runs before OnEnd returns, so callers must be ready for the callback at that point.
        onEnd();
    }
}

}  // namespace Engine
