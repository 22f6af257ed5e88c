/*
 * Fills one reward row of the info popup. Initialize swaps the reward container, places it and
 * writes the number, then leaves the completed look to SetCompletion, which also works on its own
 * afterwards.
 */
#include "saga/map_events/pig_fight/PigFightControllerServices.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::Saga::PigFight {

void EventPopupRewardItem::Initialize(Engine::GameObject* rewardContainer, const std::string& numberText,
                                      bool isCompleted) {
    // Handing in the container already held must not destroy it, as it is placed again below; null
    // destroys the held one and leaves the row without a reward.
    if (Engine::GameObject* previous = m_reward.Get(); previous != nullptr && previous != rewardContainer) {
        Engine::Object::Destroy(previous);
    }
    m_reward = rewardContainer;
    if (rewardContainer != nullptr) {
        // Without a reward parent the container hangs under the row's own transform.
        Engine::Transform* parent = m_rewardParent.Get() != nullptr ? m_rewardParent.Get() : Transform();
        Engine::Transform* placed = rewardContainer->Transform();
        placed->SetParent(parent, false);
        placed->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
        placed->SetLocalRotation(Engine::Quaternion::Identity());
        placed->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    }
    if (Engine::Widgets::Label* label = m_questNumber.Get()) label->SetText(numberText);
    SetCompletion(isCompleted);
}

// Both states are written out in full, so a row can also go back to not completed.
void EventPopupRewardItem::SetCompletion(bool isCompleted) {
    m_isCompleted = isCompleted;
    if (Engine::Widgets::Sprite* background = m_rewardBG.Get()) {
        background->SetColor(isCompleted ? Engine::Color(0.5f, 0.5f, 0.5f, 1.0f)
                                         : Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
    if (Engine::GameObject* fill = m_diamondFill.Get()) fill->SetActive(isCompleted);
    if (Engine::GameObject* check = m_checkMark.Get()) check->SetActive(isCompleted);
}

}  // namespace Brask::Tezra::Saga::PigFight
