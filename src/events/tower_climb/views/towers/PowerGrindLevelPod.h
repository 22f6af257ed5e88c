#pragma once
// The pod of one floor on a tower template: the floor's name, its checkmark and label, and the
// animator states "Idle", "New" and "Complete" (hashed once when the pod is created).
//
// Main thread only.

#include <cstdint>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "events/tower_climb/views/towers/IPowerGrindLevelPod.h"

namespace Brask::Tezra::PowerGrind::UI {

class PowerGrindLevelPod final : public KXBehaviour, public IPowerGrindLevelPod {
public:
    static constexpr const char* IdleState = "Idle";
    static constexpr const char* NewState = "New";
    static constexpr const char* CompleteState = "Complete";

    PowerGrindLevelPod();

    Engine::Transform* transform() override;
    void SetText(const std::string& levelName) override;
    void PlayAnimation(PodAnimation podAnimation) override;
    void ShowCheckmark(bool show) override;
    void ShowLevelLabel(bool show) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("levelNameLabel", s.levelNameLabel);
        v("podAnimator", s.podAnimator);
        v("checkmark", s.checkmark);
        v("levelLabel", s.levelLabel);
    }

    Engine::Ref<Engine::Widgets::Label> levelNameLabel;
    Engine::Ref<Engine::Animator> podAnimator;
    Engine::Ref<Engine::GameObject> checkmark;
    Engine::Ref<Engine::GameObject> levelLabel;

private:
    int32_t m_idleStateHash;
    int32_t m_newStateHash;
    int32_t m_completeStateHash;
};

}  // namespace Brask::Tezra::PowerGrind::UI
