#pragma once
// Thin adapters over an animator: parameters by name hash, and states to
// play. A destroyed animator raises NullReferenceException. Main thread only.

#include <string>

#include "bootstrap/commons/animation/IAnimationPlayer.h"
#include "bootstrap/commons/animation/IAnimatorParamSetter.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Commons::Animations {

class AnimatorParamSetter final : public IAnimatorParamSetter {
public:
    explicit AnimatorParamSetter(Engine::Animator* animator) : m_animator(animator) {}

    void SetBool(int32_t id, bool value) override { m_animator->SetBool(id, value); }
    void SetTrigger(int32_t id) override { m_animator->SetTrigger(id); }

private:
    Engine::Ref<Engine::Animator> m_animator;
};

class AnimationPlayerAdapter final : public IAnimationPlayer {
public:
    explicit AnimationPlayerAdapter(Engine::Animator* animator) : m_animator(animator) {}

    void Play(const std::string& stateName) override { m_animator->Play(stateName); }

private:
    Engine::Ref<Engine::Animator> m_animator;
};

}  // namespace Brask::Tezra::Commons::Animations
