#pragma once
// SetRandomNumberOnAnimator: every 1 to 6 frames (drawn anew each time,
// starting on its first frame) sets the float parameter `parameterName` of
// the animators of its object and children to a random value in [0, 1]. The
// animators are those that had the parameter when it started; one that has
// been destroyed or is inactive is skipped.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Commons::Animations {

class SetRandomNumberOnAnimator final : public Engine::Behaviour {
public:
    std::string parameterName = "RandomNumber";

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("parameterName", s.parameterName);
    }

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<Engine::Ref<Engine::Animator>> m_animators;
    int32_t m_framesToWait = 0;
    int32_t m_parameterName = 0;
};

}  // namespace Brask::Tezra::Commons::Animations
