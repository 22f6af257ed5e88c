#include "ui/ports/shell/TutorialPointer.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::StartScreen {

void TutorialPointer::Initialize() { SetVisible(false); }

bool TutorialPointer::Visible() const { return GameObject()->ActiveSelf(); }

void TutorialPointer::SetVisible(bool visible) { GameObject()->SetActive(visible); }

void TutorialPointer::PlacePointerAtTransform(Engine::Transform* target, float rotation, PointerAnimationState state,
                                              float scale, bool anim) {
    SetVisible(true);
    m_target = Engine::Ref<Engine::Transform>(target);
    Transform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, rotation));
    Transform()->SetLocalScale({scale, scale, scale});
    m_state = state;
    m_animating = anim;
    LateUpdate();
}

void TutorialPointer::PositionPointer(Engine::Vector3 position, float rotation, PointerAnimationState state) {
    SetVisible(true);
    m_target = {};
    Transform()->SetPosition(position);
    Transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, rotation));
    m_state = state;
    m_animating = true;
}

void TutorialPointer::ScalePointer(Engine::Vector3 scale) { Transform()->SetLocalScale(scale); }

void TutorialPointer::LateUpdate() {
    if (Engine::Transform* target = m_target.Get()) Transform()->SetPosition(target->Position());
}

}  // namespace Brask::Tezra::StartScreen
