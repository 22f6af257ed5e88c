#include "saga/map_events/pig_fight/PigFightControllerServices.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Widget.h"

namespace Brask::Tezra::Saga::PigFight {

void EventPopupRewardItem::Initialize(Engine::GameObject* rewardContainer, const std::string& numberText,
                                      bool isCompleted) {
    m_isCompleted = isCompleted;
    if (rewardContainer != nullptr) {
        Engine::Transform* parent = m_rewardParent.Get() != nullptr ? m_rewardParent.Get() : Transform();
        rewardContainer->Transform()->SetParent(parent, false);
    }
    if (Engine::Widgets::Label* label = m_numberLabel.Get()) label->SetText(numberText);
    for (const auto& marker : m_completionMarkers) {
        if (Engine::GameObject* object = marker.Get()) object->SetActive(isCompleted);
    }
    if (!isCompleted) return;
    for (const auto& tinted : m_tintedWidgets) {
        Engine::Widgets::Widget* widget = tinted.Get();
        if (widget == nullptr) continue;
        Engine::Color color = widget->Color();
        color.r *= 0.5f;
        color.g *= 0.5f;
        color.b *= 0.5f;
        widget->SetColor(color);
    }
}

}  // namespace Brask::Tezra::Saga::PigFight
