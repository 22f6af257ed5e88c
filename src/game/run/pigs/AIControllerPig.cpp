/*
 * Drives a pig's mood from the points of interest around it. At intervals the base controller
 * scans the current room's points, keeps the strongest one in reach and passes it every frame to
 * the AnimationHandler, which calls back when the shown type changes; that callback sets the
 * state. The pig also owns an inner point that only it can perceive, and its body speed sets that
 * point's power, so fear of falling takes the same path as outside threats. Behaviour requests
 * such as Jump only store a value, which the next Update hands to the animator.
 */
#include "game/run/AIControllerPig.h"

#include <algorithm>

#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/TapInteractor.h"
#include "game/run/Destructible.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"
#include "game/run/pigs/AnimationCallbacks.h"
#include "game/run/pigs/AnimationHandler.h"

namespace Brask::Tezra::Run {

namespace {

constexpr float kMinScanPhase = 0.0001f;
constexpr float kBusySeconds = 3.0f;
constexpr float kHurtCooldown = 0.6f;
constexpr float kChiliDelay = 0.3f;
constexpr float kInterestingPower = 8.0f;
constexpr float kInterestingSeconds = 2.0f;
constexpr float kUprightTolerance = 10.0f;
constexpr float kLostPointRelevance = 0.1f;

// Null when there is no run, no room or no manager; Update then skips scanning for that frame.
AIPointOfInterestManager* CurrentManager() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    IRoom* room = runInfo ? runInfo->CurrentRoom() : nullptr;
    return room != nullptr ? room->AIPointOfInterestManager() : nullptr;
}

// The state a pig takes when a point of this type becomes its point.
AIState GetInterested(AIPointOfInterestType type) {
    // Types not listed, such as None and Sadness, leave the pig Safe, so a rolling pig's inner
    // Sadness does not make it Scared.
    switch (type) {
        case AIPointOfInterestType::Joy:
        case AIPointOfInterestType::Disgust:
        case AIPointOfInterestType::Anger:
            return AIState::Busy;
        case AIPointOfInterestType::Fear:
        case AIPointOfInterestType::Terror:
            return AIState::Scared;
        default:
            return AIState::Safe;
    }
}

// Accepts angles given as 0 to 360 or as negative values: 180 and -180 both count, while exactly
// 90 or 270 does not.
bool UpsideDown(float angle) { return (angle > 90.0f && angle < 270.0f) || (angle > -270.0f && angle < -90.0f); }

}  // namespace

// --- AIController ---

void AIController::Awake() {
    m_animationHandler = GetComponent<AnimationHandler>();
    m_outsidePOI = GetComponent<AIPointOfInterest>();
    if (auto* destructible = GetComponent<Destructible>()) {
        m_destructible = destructible;
        // The listener captures this, so the token must be kept for OnDestroy to remove it.
        m_takeDamageToken = destructible->AddOnTakeDamageListener([this](float damage) { OnTakeDamage(damage); });
    }
}

void AIController::Start() {
    // The random first delay spreads the scans of controllers that start together over different
    // frames.
    m_POIScanTimer = Engine::Random::Range(kMinScanPhase, m_POIScanFrequency);
    // Gives the clip events a way back: AnimationCallbacks::ModifyPOI changes the outside point
    // through this reference.
    if (auto* callbacks = GetComponentInChildren<AnimationCallbacks>()) callbacks->AIController = this;
}

void AIController::OnDestroy() {
    if (Destructible* destructible = m_destructible.Get()) destructible->RemoveOnTakeDamageListener(m_takeDamageToken);
    m_destructible = nullptr;
}

void AIController::Update() {
    AIPointOfInterestManager* manager = CurrentManager();
    // While asleep the handler is not fed either, so no point change can replace Sleeping through
    // the callback.
    if (manager == nullptr || !manager->IsActive() || !m_POIScanningActive || m_state == AIState::Sleeping) return;
    m_POIScanTimer -= Engine::Time::DeltaTime();
    if (m_POIScanTimer <= 0.0f) {
        Scan(*manager);
        m_POIScanTimer = m_POIScanFrequency;
    }
    // Runs every frame, not just after a scan, so the gaze follows a moving point between scans.
    if (AnimationHandler* handler = m_animationHandler.Get()) {
        handler->SetPointOfInterest(m_currentPOI.Get(), m_currentPOIRelevance, LaughsAtCurrentPOI());
    }
}

void AIController::Scan(const AIPointOfInterestManager& manager) {
    // Starting from nothing lets a point that vanished or moved out of reach drop out; without a
    // successor the handler receives null.
    m_currentPOI = nullptr;
    m_ignoresThreat = false;
    m_currentPOIRelevance = 0.0f;
    // A copy: a point's registration may change the list.
    const std::vector<Engine::Ref<AIPointOfInterest>> pois = manager.POIs();
    for (const Engine::Ref<AIPointOfInterest>& listed : pois) {
        AIPointOfInterest* poi = listed.Get();
        if (poi == nullptr) continue;
        if (m_POIIgnoreType != AIPointOfInterestSource::None && poi->Source() == m_POIIgnoreType) continue;
        Evaluate(*poi);
    }
}

void AIController::Evaluate(AIPointOfInterest& poi) {
    // Skips the pig's own outside point. The inner point sits on a child object and therefore
    // passes.
    if (poi.GameObject() == GameObject()) return;
    AIController* tied = poi.StrictlyTiedAIController();
    // A tied point exists only for its own controller, which keeps one pig's fear of falling from
    // spreading to others.
    if (tied != nullptr && tied != this) return;
    // Distances below 1 count as 1, so a point needs a radius above 1 to be noticed at all, even
    // at distance 0.
    const float distance =
        std::max(Engine::Vector3::Distance(poi.Transform()->Position(), Transform()->Position()), 1.0f);
    // A scan radius of 0 means no limit on the controller's side; the point's own radius still
    // applies.
    if (m_POIScanRadius != 0.0f && distance >= m_POIScanRadius) return;
    if (poi.Radius() <= 0.0f || distance >= poi.Radius()) return;
    // An equal power passes, so the later point wins a tie: with powers 8, 40 and 40 in list
    // order, the second 40 is kept.
    if (poi.Power() <= 0.0f || poi.Power() < m_currentPOIRelevance) return;
    m_currentPOIRelevance = poi.Power();
    m_currentPOI = &poi;
    if (IsThreat(poi.Type()) && tied == nullptr && poi.Power() < m_courage) m_ignoresThreat = true;
}

bool AIController::LaughsAtCurrentPOI() const {
    const AIPointOfInterest* current = m_currentPOI.Get();
    // Tied points are excluded, so a falling pig's own terror is shown as terror whatever its
    // courage.
    return m_ignoresThreat && current != nullptr && current->StrictlyTiedAIController() == nullptr;
}

// This hook and the two below do nothing in the base; the pig controller supplies the reactions.
void AIController::OnTakeDamage(float) {}

void AIController::AIControllerPOIChangeCallback(AIPointOfInterest*, float) {}

void AIController::ModifyOutsidePOI(AIPointOfInterestType, float, float, bool, float) {}

// --- AIControllerPig ---

void AIControllerPig::Awake() {
    // Must come first: it fetches the outside point and the animation handler that the rest of
    // this class uses.
    AIController::Awake();
    Engine::GameObject* inside = Engine::GameObject::Create("Inside POI");
    inside->Transform()->SetParent(Transform(), false);
    inside->Transform()->SetPosition(Transform()->Position());
    auto* poi = inside->AddComponent<AIPointOfInterest>();
    poi->SetStrictlyTiedAIController(this);
    // Zero power keeps the inner point out of every scan until Update raises it. The radius of 2
    // lies above the minimum distance of 1, so the point's radius never excludes its owner.
    poi->m_power = 0.0f;
    poi->m_radius = 2.0f;
    m_insidePOI = poi;
    if (auto* tap = GetComponent<TapInteractor>()) {
        m_tapInteractor = tap;
        m_tapConnection = tap->Interact().Subscribe([this] { PlayRandomAnimationFromTap(); });
    }
}

void AIControllerPig::OnDestroy() {
    // The subscription captures this and must end before the controller goes away.
    m_tapConnection.Disconnect();
    AIController::OnDestroy();
}

void AIControllerPig::Update() {
    // Scans before the inner point is refreshed below, so a change in speed reaches a scan in a
    // later frame at the earliest.
    AIController::Update();
    if (m_afraidOfFlying) {
        auto* body = GetComponent<Engine::Rigidbody2D>();
        const float speed = body != nullptr ? body->Velocity().Magnitude() : 0.0f;
        if (speed > STARTLED_VELOCITY_LIMIT) {
            if (m_state == AIState::Sleeping || m_state == AIState::Busy) {
                // Speed first breaks sleep or business and makes the pig Safe; the inner point
                // turns to rolling or falling in a later frame if the body is still fast.
                ResetBehaviour();
            } else if (speed > TERROR_VELOCITY_LIMIT) {
                SetInsidePOIFalling();
            } else {
                SetInsidePOIRolling();
            }
        } else {
            SetInsidePOISafe();
        }
    }
    const float angle = Transform()->EulerAngles().z;
    // Maps the angle to a signed one around 0: 355 becomes -5 and counts as upright, while 15 does
    // not.
    const float signedAngle = Engine::Mathf::DeltaAngle(0.0f, angle);
    m_isStandingUpRight = signedAngle >= -kUprightTolerance && signedAngle <= kUprightTolerance;
    const bool upsideDown = UpsideDown(angle);
    // Reports only the flip itself, since repeating it every frame would keep restarting the
    // animation. Between 10 and 90 degrees the pig is neither upright nor upside down.
    if (upsideDown != m_isUpsideDown) {
        m_isUpsideDown = upsideDown;
        if (AnimationHandler* handler = m_animationHandler.Get()) {
            handler->SetFunctionalPigsBehaviour(upsideDown ? Tezra::Run::FunctionalPigsBehaviour::WentUpsideDown
                                                           : Tezra::Run::FunctionalPigsBehaviour::WentUpright);
        }
    }
    // Sent after the flip above, so a stored request replaces it in the animator. There is one
    // slot: the last request before this point wins, and it is cleared even without a handler.
    if (FunctionalPigsBehaviour != Tezra::Run::FunctionalPigsBehaviour::None) {
        if (AnimationHandler* handler = m_animationHandler.Get())
            handler->SetFunctionalPigsBehaviour(FunctionalPigsBehaviour);
        FunctionalPigsBehaviour = Tezra::Run::FunctionalPigsBehaviour::None;
    }
    const float dt = Engine::Time::DeltaTime();
    if (m_state == AIState::Busy) {
        // A countdown of 0 means Busy without a time limit, as after Jump or a Joy point; only a
        // positive one runs out and returns the pig to Safe.
        if (m_busyCountDown > 0.0f) {
            m_busyCountDown -= dt;
            if (m_busyCountDown <= 0.0f) {
                m_busyCountDown = 0.0f;
                m_state = AIState::Safe;
            }
        }
    } else {
        m_busyCountDown = 0.0f;
    }
    if (m_takeDamageCooldown > 0.0f) m_takeDamageCooldown -= dt;
    if (m_randomAnimationCooldownTimer > 0.0f) m_randomAnimationCooldownTimer -= dt;
}

void AIControllerPig::OnTakeDamage(float damage) {
    // Damage equal to the threshold does not hurt, and hits during the cooldown neither play the
    // animation nor extend it.
    if (m_takeDamageCooldown > 0.0f || damage <= m_damageThresholdForHurtAnimation) return;
    GetHurt();
    m_takeDamageCooldown = kHurtCooldown;
}

// Called by AnimationHandler::SetPointOfInterest when the shown type changes or the point is lost,
// not on every frame.
void AIControllerPig::AIControllerPOIChangeCallback(AIPointOfInterest* poi, float relevance) {
    if (poi == nullptr || relevance < kLostPointRelevance) {
        m_state = AIState::Safe;
        return;
    }
    // A threat the pig laughs at is shown, and taken, as joy.
    const bool laughs = LaughsAtCurrentPOI() && poi == m_currentPOI.Get() && IsThreat(poi->Type());
    m_state = GetInterested(laughs ? AIPointOfInterestType::Joy : poi->Type());
}

void AIControllerPig::ModifyOutsidePOI(AIPointOfInterestType type, float radius, float power, bool hasLimitedLifeTime,
                                       float lifeTime) {
    AIPointOfInterest* poi = m_outsidePOI.Get();
    if (poi == nullptr) return;
    // Overwrites whatever an earlier call left, including its lifetime; requests do not add up.
    poi->m_type = type;
    poi->m_power = power;
    poi->m_radius = radius;
    poi->m_willReset = hasLimitedLifeTime;
    poi->m_resetTimer = lifeTime;
}

void AIControllerPig::FallAsleep() {
    // The state changes at once and stops scanning, while the animation follows when Update
    // forwards the request.
    FunctionalPigsBehaviour = Tezra::Run::FunctionalPigsBehaviour::Sleep;
    m_state = AIState::Sleeping;
}

void AIControllerPig::ResetBehaviour() {
    if (AnimationHandler* handler = m_animationHandler.Get()) handler->StopFunctionalPigsBehaviour();
    m_state = AIState::Safe;
}

void AIControllerPig::Jump() {
    FunctionalPigsBehaviour = Tezra::Run::FunctionalPigsBehaviour::Jump;
    m_state = AIState::Busy;
    // Clears what an earlier BusyFor left, so that old countdown cannot end the jump's Busy state.
    m_busyCountDown = 0.0f;
    GetInteresting();
}

void AIControllerPig::Sing(PigSongVocals vocals) {
    // Other vocals leave a pending request untouched.
    if (vocals == PigSongVocals::Ha) {
        FunctionalPigsBehaviour = Tezra::Run::FunctionalPigsBehaviour::Sing1;
    } else if (vocals == PigSongVocals::Ho) {
        FunctionalPigsBehaviour = Tezra::Run::FunctionalPigsBehaviour::Sing2;
    }
}

void AIControllerPig::SayUhoh() { FunctionalPigsBehaviour = Tezra::Run::FunctionalPigsBehaviour::SayUhoh; }

void AIControllerPig::BurnByChili() { StartCoroutine(BurnByChiliAfterDelay()); }

Engine::Routine AIControllerPig::BurnByChiliAfterDelay() {
    // The request is stored only after the wait, so it replaces anything requested in the meantime
    // that Update has not yet forwarded.
    co_yield Engine::WaitForSeconds(kChiliDelay);
    FunctionalPigsBehaviour = Tezra::Run::FunctionalPigsBehaviour::Chili;
    GetInteresting();
}

void AIControllerPig::GetHurt() {
    FunctionalPigsBehaviour = Tezra::Run::FunctionalPigsBehaviour::Hurt;
    GetInteresting();
}

void AIControllerPig::BusyFor(float seconds) {
    // Zero seconds would give a Busy state that does not expire by itself.
    m_state = AIState::Busy;
    m_busyCountDown = seconds;
}

void AIControllerPig::PlayRandomAnimation(bool evenIfBusy) {
    // Scared and Sleeping refuse in either case; a tap passes true and so may interrupt Busy, but
    // not the cooldown.
    const bool mayPlay = m_state == AIState::Safe || (m_state == AIState::Busy && evenIfBusy);
    if (!mayPlay || m_randomAnimationCooldownTimer > 0.0f) return;
    if (AnimationHandler* handler = m_animationHandler.Get()) handler->PlayRandomAnimation();
    BusyFor(kBusySeconds);
    GetInteresting();
    m_randomAnimationCooldownTimer = m_randomAnimationCooldown;
}

void AIControllerPig::PlayRandomAnimationFromTap() { PlayRandomAnimation(true); }

// Unlike the random animation, this checks neither state nor cooldown and makes the pig Busy from
// any state.
void AIControllerPig::PlayTalkingAnimation() {
    if (AnimationHandler* handler = m_animationHandler.Get()) handler->PlayTalkingAnimation();
    BusyFor(kBusySeconds);
    GetInteresting();
}

void AIControllerPig::GetBusy() { BusyFor(kBusySeconds); }

void AIControllerPig::HasLostPointOfInterest() { m_state = AIState::Safe; }

void AIControllerPig::GetInteresting() {
    // Keeps the radius and raises only the power, for 2 seconds. Type None draws looks without
    // frightening or amusing the onlookers.
    ModifyOutsidePOI(AIPointOfInterestType::None, OutsidePOI() != nullptr ? OutsidePOI()->Radius() : 0.0f,
                     kInterestingPower, true, kInterestingSeconds);
}

void AIControllerPig::GetUninteresting() {
    if (AIPointOfInterest* poi = m_outsidePOI.Get()) {
        poi->m_type = AIPointOfInterestType::None;
        // Zero power is enough for Evaluate to skip the point; the radius stays for the next
        // GetInteresting.
        poi->m_power = 0.0f;
    }
}

void AIControllerPig::SetInsidePOI(AIPointOfInterestType type, float power) {
    if (AIPointOfInterest* poi = m_insidePOI.Get()) {
        poi->m_type = type;
        poi->m_power = power;
    }
}

// At 100 the pig's own terror outranks the powers of 8, 10 and 40 used elsewhere, whereas rolling
// at 1 gives way to any stronger point in reach.
void AIControllerPig::SetInsidePOIFalling() { SetInsidePOI(AIPointOfInterestType::Terror, 100.0f); }
void AIControllerPig::SetInsidePOIRolling() { SetInsidePOI(AIPointOfInterestType::Sadness, 1.0f); }
void AIControllerPig::SetInsidePOISafe() { SetInsidePOI(AIPointOfInterestType::None, 0.0f); }

std::string AIControllerPig::GetCurrentAnimationName() const {
    AnimationHandler* handler = m_animationHandler.Get();
    return handler != nullptr ? handler->GetCurrentAnimationName() : std::string();
}

}  // namespace Brask::Tezra::Run
