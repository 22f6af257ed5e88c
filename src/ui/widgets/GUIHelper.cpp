#include "ui/widgets/GUIHelper.h"

#include <utility>

#include "engine/tween/TweenGroup.h"
#include "engine/tween/Tweener.h"

namespace Brask::Tezra::UI {

Engine::Tweener* GUIHelper::FindLongestTween(const Engine::GameObject* target, std::optional<int32_t> tweenGroup) {
    return Engine::TweenGroup::FindLongest(target, tweenGroup);
}

float GUIHelper::FindLongestTweenDurationInChildren(const Engine::GameObject* target,
                                                    std::optional<int32_t> tweenGroup) {
    return Engine::TweenGroup::LongestDuration(target, tweenGroup);
}

void GUIHelper::OnTweenGroupEndCallback(const Engine::GameObject* target, std::optional<int32_t> tweenGroup,
                                        std::function<void()> onEnd) {
    Engine::Tweener* longest = FindLongestTween(target, tweenGroup);
    if (longest == nullptr) {
        if (onEnd) onEnd();
        return;
    }
    longest->AddOnFinished(std::move(onEnd), true);
}

}  // namespace Brask::Tezra::UI
