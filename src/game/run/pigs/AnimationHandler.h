#pragma once
// Drives a character's animator from its controller: the look direction towards the shown point of
// interest, the reaction type and the one-shot behaviours.
//
// Main thread only.

#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Ref.h"
#include "game/run/AIControllerPig.h"
#include "game/run/AIPointOfInterest.h"

namespace Brask::Tezra::Run {

class AnimationHandler : public KXBehaviour {
public:
    void Start() override;
    void Update() override;

    void SetPointOfInterest(AIPointOfInterest* poi, float relevance, bool ignoresThreat);
    void SetFunctionalPigsBehaviour(FunctionalPigsBehaviour behaviour);
    void StopFunctionalPigsBehaviour();
    // Clears the shown one-shot at once.
    void ResetFunctionalPigsBehaviour();
    void PlayRandomAnimation();
    void PlayTalkingAnimation();
    void PlaySpawnAnimation();
    // The name of the first clip playing on the animator's first layer, or empty.
    std::string GetCurrentAnimationName() const;
    // False while the body turns faster than 5 degrees per second.
    bool AllowSwitchingPoI() const;

    Engine::Vector2 SmoothedPOIDirection() const noexcept { return m_smoothedPOIDirection; }
    Engine::Vector2 TargetPOIDirection() const noexcept { return m_targetPOIDirection; }
    AIPointOfInterestType PreviousPOIType() const noexcept { return m_previousPOIType; }
    Engine::Animator* Animator() const { return m_animator.Get(); }

    float m_POIChangeCooldown = 1.0f;
    float m_POIDirectionSnappiness = 1.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_POIChangeCooldown", s.m_POIChangeCooldown);
        v("m_POIDirectionSnappiness", s.m_POIDirectionSnappiness);
    }

private:
    void BlockPOIChanges(float seconds);
    float HalfHeight(const Engine::Renderer* renderer) const;

    Engine::Ref<AIPointOfInterest> m_previousPOI;
    AIPointOfInterestType m_previousPOIType = AIPointOfInterestType::None;
    float m_timeLeftUntilPOIIsAllowedToChange = 0.0f;
    float m_timeLeftUntilResetFunctionalPigsBehaviour = 0.0f;
    bool m_hasSetFunctionalPigsBehaviour = false;
    Engine::Vector2 m_smoothedPOIDirection{};
    Engine::Vector2 m_targetPOIDirection{};
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<AIController> m_aiController;
    Engine::Ref<Engine::Renderer> m_meshRenderer;
    Engine::Ref<Engine::Rigidbody2D> m_cachedRigidBody;
};

}  // namespace Brask::Tezra::Run
