#include "ui/widgets/GUIHelper.h"

#include <memory>
#include <utility>

#include "bootstrap/localization/LocalizationAdapter.h"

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

std::string GUIHelper::GetDesignedStringForOffer(Runtime::TimeSpan timeSpan, const std::optional<std::string>&) {
    static Frameworks::Localization::LocalizationAdapter localization;
    return GetPrettyPrintedTime(timeSpan, localization);
}

}  // namespace Brask::Tezra::UI
