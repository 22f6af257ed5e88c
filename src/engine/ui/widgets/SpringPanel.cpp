/*
 * Moves an object a step closer to its target on each update and shifts the clip offset of a panel
 * on it by the opposite amount. Begin arms the component, and arrival disables it until the next
 * Begin.
 */
#include "engine/ui/widgets/SpringPanel.h"

#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/WidgetMath.h"

namespace Engine::Widgets {

SpringPanel* SpringPanel::Begin(Engine::GameObject* gameObject, Vector3 position, float strength) {
    SpringPanel* spring = gameObject->GetComponent<SpringPanel>();
    if (spring == nullptr) spring = gameObject->AddComponent<SpringPanel>();
    spring->m_target = position;
    spring->m_strength = strength;
    // Cleared on each start, so a caller sets its finish callback after Begin returns.
    spring->m_onFinished = nullptr;
    spring->SetEnabled(true);
    return spring;
}

void SpringPanel::AdvanceTowardsPosition() {
    float delta = Time::UnscaledDeltaTime();
    Engine::Transform* transform = Transform();
    Vector3 before = transform->LocalPosition();
    Vector3 after = WidgetMath::SpringLerp(before, m_target, m_strength, delta);
    bool arrived = (m_target - after).SqrMagnitude() < 0.01f;
    if (arrived) {
        // Snapping before the move is measured keeps the clip offset in step: y going 100 to 110
        // takes an offset of 20 to 10.
        after = m_target;
        SetEnabled(false);
    }
    transform->SetLocalPosition(after);
    Vector3 moved = after - before;
    if (Panel* panel = GetComponent<Panel>()) {
        Vector2 offset = panel->ClipOffset();
        panel->SetClipOffset({offset.x - moved.x, offset.y - moved.y});
    }
    if (ScrollView* scrollView = GetComponent<ScrollView>()) scrollView->UpdateScrollbars(false);
    if (arrived && m_onFinished) {
        // Runs a copy, because the callback may call Begin on this object, which clears
        // m_onFinished.
        std::function<void()> finished = m_onFinished;
        finished();
    }
}

}  // namespace Engine::Widgets
