/*
 * Places a copy of the effect template under a card's background and can move its render queues.
 */
#include "game/run/CardRuleBreakFX.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::Run {

void CardRuleBreakFX::Init(Engine::Transform* cardBackgroundTransform, std::optional<int32_t> renderQueue) {
    const Engine::GameObject* effect = inLevelFx.Get();
    if (effect == nullptr || cardBackgroundTransform == nullptr) return;
    Engine::GameObject* copy = Engine::Object::Instantiate(effect, cardBackgroundTransform, false);
    // With no value the copy keeps its template's queues; a value of 0 still counts as given and
    // is applied.
    if (!renderQueue) return;
    for (UI::SetRenderQueue* queue : copy->GetComponentsInChildren<UI::SetRenderQueue>(true))
        queue->ChangeRenderQueue(*renderQueue);
}

}  // namespace Brask::Tezra::Run
