#pragma once

#include <cstdint>

namespace Brask::Tezra::Commons::Animations {

// Parameters are addressed by the engine's hash of their name
// (Engine::Animator::StringToHash).
class IAnimatorParamSetter {
public:
    virtual ~IAnimatorParamSetter() = default;
    virtual void SetBool(int32_t id, bool value) = 0;
    virtual void SetTrigger(int32_t id) = 0;
};

}  // namespace Brask::Tezra::Commons::Animations
