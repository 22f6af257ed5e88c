#pragma once
// SetRandomCycleOffset: when it starts, gives every active animator of its
// object and children that has the float parameter `parameterName` a random
// value in [0, 1], so identical objects do not animate in step.

#include <string>

#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::Commons::Animations {

class SetRandomCycleOffset final : public Engine::Behaviour {
public:
    std::string parameterName = "CycleOffset";

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("parameterName", s.parameterName);
    }

protected:
    void Start() override;
};

}  // namespace Brask::Tezra::Commons::Animations
