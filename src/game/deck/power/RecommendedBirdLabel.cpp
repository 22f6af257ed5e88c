/*
 * Instantiates a label from a configured template path under the given parent and positions it
 * from the frame height the card background reports at that moment.
 */
#include "game/deck/power/RecommendedBirdLabel.h"

#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/deck/views/CardVisualBackgroundController.h"

namespace Brask::Tezra::Cards {

void RecommendedBirdLabel::ShowLabel(const Run::CardVisualBackgroundController& cardBackgroundController,
                                     Engine::Transform* parent) {
    const float half = cardBackgroundController.GetCurrentVisualConfiguration().FrameSize.y * 0.5f;
    Engine::GameObject* label = Engine::Templates::Instantiate(m_recommendedLabelTemplate, parent);
    // Without an instance there is nothing to place, so the call ends quietly.
    if (label == nullptr) return;
    label->SetActive(true);
    // With a frame height of 300 and an offset of 20, half is 150 and y becomes -130.
    label->Transform()->SetLocalPosition({0.0f, -(half - m_yOffset), 0.0f});
    label->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
}

}  // namespace Brask::Tezra::Cards
