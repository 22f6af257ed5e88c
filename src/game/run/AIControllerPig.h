/*
 * Holds what a character's controller currently reacts to and, for a pig, which one-shot animation
 * is waiting to be played. The base class keeps the scan settings and the scan's result: the
 * current point, its relevance and the threat flag. The pig overrides the virtual hooks for damage
 * and for a change of point, and shares m_state with the base. One-shot requests do not queue:
 * they go through the single field FunctionalPigsBehaviour, so a second request before the next
 * frame step replaces the first.
 */
#pragma once
// The behaviour controllers of the characters in a room. AIController scans the room's points of
// interest every few tenths of a second and hands the strongest one in reach to the character's
// animation handler; AIControllerPig adds the pig's state (safe, scared, sleeping, busy), its own
// fear marker while it flies, the upside-down notices, the hurt reaction and the requests of
// spells, abilities and the behaviour mediator.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/objects/pigs/PigAIContracts.h"
#include "game/run/AIPointOfInterest.h"
#include "game/run/pigs/PigSong.h"
#include "runtime/Enum.h"
#include "runtime/Event.h"

namespace Brask::Tezra::Gameplay::TapInteraction {
class TapInteractor;
}

namespace Brask::Tezra::Run {

// Incomplete here, so a file that calls into the object returned by Handler() has to include its
// definition itself.
class AnimationHandler;
class Destructible;
using Gameplay::TapInteraction::TapInteractor;

enum class AIState : int32_t { Safe = 0, Scared = 1, Sleeping = 2, Busy = 3 };
// This list names the enumerators a second time, so a state added to the enum has to be added here
// too.
TEZRA_ENUM(AIState, Safe, Scared, Sleeping, Busy)

// The one-shot behaviours, as the animator's "FunctionalEvent_Type".
enum class FunctionalPigsBehaviour : int32_t {
    // Doubles as "nothing pending": the request field below starts with this value.
    None = 0,
    Sleep = 1,
    Balloon = 2,
    Throw = 3,
    Gold = 4,
    Sing1 = 5,
    Sing2 = 6,
    WentUpsideDown = 7,
    WentUpright = 8,
    SayUhoh = 9,
    Jump = 10,
    Chili = 11,
    Hurt = 12,
    Laugh = 13,
    Snigger = 14,
};
TEZRA_ENUM(FunctionalPigsBehaviour, None, Sleep, Balloon, Throw, Gold, Sing1, Sing2, WentUpsideDown, WentUpright,
           SayUhoh, Jump, Chili, Hurt, Laugh, Snigger)

class AIController : public KXBehaviour {
public:
    AIState State() const noexcept { return m_state; }
    // A plain store. It plays nothing and leaves the pig's m_busyCountDown as it was, so Busy set
    // this way brings no duration with it.
    void SetState(AIState state) noexcept { m_state = state; }
    // Null when no point is current, and also once the point has been destroyed, because the Ref
    // stops resolving then. Test the result at each use instead of keeping the pointer across
    // frames.
    AIPointOfInterest* CurrentPOI() const { return m_currentPOI.Get(); }
    // An ordinary number beside a Ref: it does not drop to 0 by itself when the point is
    // destroyed, so read it together with CurrentPOI().
    float CurrentPOIRelevance() const noexcept { return m_currentPOIRelevance; }
    bool IgnoresThreat() const noexcept { return m_ignoresThreat; }
    AIPointOfInterest* OutsidePOI() const { return m_outsidePOI.Get(); }
    AnimationHandler* Handler() const { return m_animationHandler.Get(); }

    void Awake() override;
    // AIControllerPig declares no Start of its own, so this one also runs for pigs.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    virtual void OnTakeDamage(float damage);
    // Virtual so that a call made from the base class reaches the pig's version.
    virtual void AIControllerPOIChangeCallback(AIPointOfInterest* poi, float relevance);
    virtual void ModifyOutsidePOI(AIPointOfInterestType type, float radius, float power, bool hasLimitedLifeTime,
                                  float lifeTime);

    bool m_POIScanningActive = true;
    // A period in seconds, not a rate: 0.3 means a little over three scans a second, and a larger
    // value scans less often.
    float m_POIScanFrequency = 0.3f;
    float m_POIScanRadius = 0.0f;
    // Holds a point's source (Pig, Boss, Bird, Block), not its AIPointOfInterestType, so it cannot
    // be used to ignore an emotion such as Fear.
    AIPointOfInterestSource m_POIIgnoreType = AIPointOfInterestSource::None;
    float m_courage = 0.0f;
    bool m_showDebugInfo = false;

    // Self is deduced, so the same list serves const and mutable objects. The string is the name
    // the visitor receives: a member can be renamed freely, but a changed string is a different
    // key to the visitor.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_POIScanningActive", s.m_POIScanningActive);
        v("m_POIScanFrequency", s.m_POIScanFrequency);
        v("m_POIScanRadius", s.m_POIScanRadius);
        v("m_POIIgnoreType", s.m_POIIgnoreType);
        v("m_courage", s.m_courage);
        v("m_showDebugInfo", s.m_showDebugInfo);
    }

protected:
    AIState m_state = AIState::Safe;
    float m_POIScanTimer = 0.0f;
    Engine::Ref<AIPointOfInterest> m_currentPOI;
    float m_currentPOIRelevance = 0.0f;
    // Describes the scan as a whole, not m_currentPOI alone; use LaughsAtCurrentPOI to judge the
    // current point.
    bool m_ignoresThreat = false;
    Engine::Ref<Destructible> m_destructible;
    Engine::Ref<AnimationHandler> m_animationHandler;
    Engine::Ref<AIPointOfInterest> m_outsidePOI;

    // The scan's threat flag as it applies to the current point: a point tied to a controller (the
    // pig's own fear marker) is never laughed at, whatever weaker threat the scan passed before it.
    bool LaughsAtCurrentPOI() const;

private:
    // The manager is const, so a scan cannot add or drop list entries, while Evaluate receives a
    // point it may modify.
    void Scan(const AIPointOfInterestManager& manager);
    void Evaluate(AIPointOfInterest& poi);

    int32_t m_takeDamageToken = 0;
};

// Joins the scanning controller to the IPigAIState contract. Callers that know just the contract
// read and change the same members as the pig's own code, so there is no second copy of the state
// to keep in step.
class AIControllerPig : public AIController, public IPigAIState {
public:
    // Lies below TERROR_VELOCITY_LIMIT, so the pair cuts speeds into three bands: 3 is under both,
    // 7 is past this one alone, 12 is past both. Keep that order when tuning.
    static constexpr float STARTLED_VELOCITY_LIMIT = 5.0f;
    static constexpr float TERROR_VELOCITY_LIMIT = 10.0f;

    bool AfraidOfFlying() const noexcept { return m_afraidOfFlying; }
    void SetAfraidOfFlying(bool value) noexcept override { m_afraidOfFlying = value; }
    // Derived from the one state value, so a pig that turns Busy or Scared stops counting as
    // asleep without any flag to clear.
    bool IsSleeping() const override { return State() == AIState::Sleeping; }
    // Played on the next update.
    void SetFunctionalBehaviour(PigFunctionalBehaviour behaviour) override {
        // Translates by name, so the two enums need not share numbers. None cancels a request that
        // has not been played yet; a value without a case leaves the pending request untouched.
        switch (behaviour) {
            case PigFunctionalBehaviour::Throw:
                // The qualified name is needed because the member FunctionalPigsBehaviour hides
                // the enum of the same name inside this class.
                FunctionalPigsBehaviour = Tezra::Run::FunctionalPigsBehaviour::Throw;
                break;
            case PigFunctionalBehaviour::Balloon:
                FunctionalPigsBehaviour = Tezra::Run::FunctionalPigsBehaviour::Balloon;
                break;
            case PigFunctionalBehaviour::None:
                FunctionalPigsBehaviour = Tezra::Run::FunctionalPigsBehaviour::None;
                break;
        }
    }
    bool IsStandingUpRight() const noexcept { return m_isStandingUpRight; }
    bool NeverSleep() const noexcept { return m_neverSleep; }
    bool NeverJump() const noexcept { return m_neverJump; }
    AIPointOfInterest* InsidePOI() const { return m_insidePOI.Get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnTakeDamage(float damage) override;
    void AIControllerPOIChangeCallback(AIPointOfInterest* poi, float relevance) override;
    void ModifyOutsidePOI(AIPointOfInterestType type, float radius, float power, bool hasLimitedLifeTime,
                          float lifeTime) override;

    void FallAsleep() override;
    void ResetBehaviour() override;
    void Jump();
    void Sing(PigSongVocals vocals);
    void SayUhoh();
    void BurnByChili();
    void GetHurt();
    void PlayRandomAnimation(bool evenIfBusy);
    void PlayRandomAnimationFromTap();
    void PlayTalkingAnimation();
    void GetBusy();
    void HasLostPointOfInterest();
    void GetInteresting();
    void GetUninteresting();
    void SetInsidePOIFalling();
    void SetInsidePOIRolling();
    void SetInsidePOISafe();
    std::string GetCurrentAnimationName() const;

    bool m_afraidOfFlying = true;
    float m_damageThresholdForHurtAnimation = 1.0f;
    bool m_neverSleep = false;
    bool m_neverJump = false;
    // The configured length. The running value is m_randomAnimationCooldownTimer, which is private
    // and not among the scene fields.
    float m_randomAnimationCooldown = 3.0f;
    // The pending one-shot request, passed to the animation handler in the next frame step.
    Tezra::Run::FunctionalPigsBehaviour FunctionalPigsBehaviour = Tezra::Run::FunctionalPigsBehaviour::None;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        // This function hides the base's static one, so without this call the six scan fields of
        // AIController would be left out for pigs.
        AIController::SceneFields(v, s);
        v("m_afraidOfFlying", s.m_afraidOfFlying);
        v("m_damageThresholdForHurtAnimation", s.m_damageThresholdForHurtAnimation);
        v("m_neverSleep", s.m_neverSleep);
        v("m_neverJump", s.m_neverJump);
        v("m_randomAnimationCooldown", s.m_randomAnimationCooldown);
    }

private:
    void SetInsidePOI(AIPointOfInterestType type, float power);
    void BusyFor(float seconds);
    Engine::Routine BurnByChiliAfterDelay();

    float m_busyCountDown = 0.0f;
    float m_takeDamageCooldown = 0.0f;
    // Stored separately from m_isStandingUpRight, so code that changes one has to consider the
    // other.
    bool m_isUpsideDown = false;
    bool m_isStandingUpRight = true;
    Engine::Ref<AIPointOfInterest> m_insidePOI;
    Engine::Ref<TapInteractor> m_tapInteractor;
    Runtime::Connection m_tapConnection;
    float m_randomAnimationCooldownTimer = 0.0f;
};

}  // namespace Brask::Tezra::Run
