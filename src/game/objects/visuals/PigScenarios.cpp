/*
 * Directs pigs' animators in staged moments: where they look, how they react to a tap, a tower
 * introduction played by a whole room, cutscene copies and the first level's battlecry effects.
 * Two components borrow an animator: they save its controller, put in another, watch for the end
 * of the performance and hand the original back. Parameter names shared between components go
 * through cached hashes. Components that listen on the event bus remove their handlers in
 * OnDestroy, so the bus does not call into a destroyed object.
 */
#include "game/objects/visuals/PigScenarios.h"

#include <algorithm>
#include <functional>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/TapInteractor.h"
#include "game/objects/ports/LevelObjectPorts.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/ports/audio/AudioServices.h"
#include "game/run/AIControllerPig.h"
#include "game/run/IRoom.h"
#include "game/run/RoomEvents.h"
#include "game/run/RunEvents.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Run {

namespace {

// Lengths up to this count as zero, so a point of interest at the pig's own position gives a zero
// direction and no division by zero.
constexpr float kDirectionEpsilon = 1e-5f;

// An empty path means that no controller is configured; PigScenarioTriggerHandler takes the
// resulting null as a sign to keep the animator's own.
std::shared_ptr<const Engine::RuntimeAnimatorController> LoadController(const std::string& path) {
    return path.empty() ? nullptr : Engine::RuntimeAnimatorController::Load(path);
}

// The music stops only where the audio event handler runs.
void StopMusic() {
    if (!::ServiceLocator<Audio::IAudioEventHandler>::Service()) return;
    if (auto audio = ::ServiceLocator<Audio::ILevelAudio>::Service()) audio->StopMusic();
}

// Tests the start node too, then searches depth-first in child order, and the first match wins.
// The clone name finds instantiated nodes: a search for mainJoint also accepts mainJoint(Clone).
Engine::Transform* FindNode(Engine::Transform* node, const std::string& name, const std::string& cloneName) {
    const std::string& own = node->GameObject()->Name();
    if (own == name || own == cloneName) return node;
    for (int32_t i = 0; i < node->ChildCount(); ++i) {
        if (Engine::Transform* found = FindNode(node->GetChild(i), name, cloneName)) return found;
    }
    return nullptr;
}

}  // namespace

// The static local is hashed on the first call and reused afterwards, so setting the parameter
// each frame costs no string hashing. The other hashes work the same way.
int32_t PigAnimatorHashes::PoiDirectionX() {
    static const int32_t hash = Engine::Animator::StringToHash("POI_Direction_X");
    return hash;
}
int32_t PigAnimatorHashes::PoiDirectionY() {
    static const int32_t hash = Engine::Animator::StringToHash("POI_Direction_Y");
    return hash;
}
int32_t PigAnimatorHashes::RandomNumber() {
    static const int32_t hash = Engine::Animator::StringToHash("RandomNumber");
    return hash;
}
int32_t PigAnimatorHashes::AnimationIndex() {
    static const int32_t hash = Engine::Animator::StringToHash("AnimationIndex");
    return hash;
}

// --- PigScenarioLookDirection ---

void PigScenarioLookDirection::Start() { m_animator = GetComponentInChildren<Engine::Animator>(); }

// Picks a new target direction whenever the countdown runs out, and eases the direction shown
// towards it every frame, so the gaze glides between points.
void PigScenarioLookDirection::Update() {
    Engine::Animator* animator = m_animator.Get();
    if (animator == nullptr) return;
    const float dt = Engine::Time::DeltaTime();
    if (m_timeLeftUntilPOIIsAllowedToChange > 0.0f) m_timeLeftUntilPOIIsAllowedToChange -= dt;
    if (m_timeLeftUntilPOIIsAllowedToChange <= 0.0f) {
        m_timeLeftUntilPOIIsAllowedToChange = Engine::Random::Range(m_minTimeBeforeChange, m_maxTimeBeforeChange);
        ChangePointOfInterest();
    }
    // The share of the remaining gap closed this frame: a snappiness of 5 at 0.02 s gives 0.1, so
    // a gap of 1 shrinks to 0.9. The clamp keeps a long frame from overshooting the target.
    const float k = std::clamp(m_POIDirectionSnappiness * dt, 0.0f, 1.0f);
    m_smoothedPOIDirection = m_smoothedPOIDirection + (m_targetPOIDirection - m_smoothedPOIDirection) * k;
    // Keeps x out of the gap between -0.1 and 0: -0.07 becomes -0.1 and -0.03 becomes 0. The
    // snapped value is stored, so the next frame eases from it.
    if (m_smoothedPOIDirection.x > -0.1f && m_smoothedPOIDirection.x < 0.0f) {
        m_smoothedPOIDirection.x = m_smoothedPOIDirection.x < -0.05f ? -0.1f : 0.0f;
    }
    animator->SetFloat(PigAnimatorHashes::PoiDirectionX(), m_smoothedPOIDirection.x);
    animator->SetFloat(PigAnimatorHashes::PoiDirectionY(), m_smoothedPOIDirection.y);
}

// With no points, or when the chosen one is gone, the previous target direction stays in force.
void PigScenarioLookDirection::ChangePointOfInterest() {
    if (m_pointOfInterests.empty()) return;
    const int32_t index = Engine::Random::Range(0, static_cast<int32_t>(m_pointOfInterests.size()));
    m_currentPOI = m_pointOfInterests[static_cast<size_t>(index)];
    Engine::Transform* poi = m_currentPOI.Get();
    if (poi == nullptr) return;
    Engine::Transform* own = Transform();
    const Engine::Vector3 offset = poi->Position() - own->Position();
    const float distance = offset.Magnitude();
    // An offset of (3, 4, 0) has length 5 and gives (0.6, 0.8, 0). It is then turned into the
    // pig's own space, so the parameters suit a rotated pig. Dropping z afterwards can leave the
    // result shorter than 1.
    const Engine::Vector3 direction = distance > kDirectionEpsilon ? offset / distance : Engine::Vector3();
    const Engine::Vector3 local = own->InverseTransformDirection(direction);
    const float length = local.Magnitude();
    m_targetPOIDirection =
        length > kDirectionEpsilon ? Engine::Vector2(local.x / length, local.y / length) : Engine::Vector2();
}

// --- PigScenarioTriggerHandler ---

Engine::Transform* PigScenarioTriggerHandler::GetNodeinHierarchy(const std::string& name) const {
    return FindNode(Transform(), name, name + "(Clone)");
}

void PigScenarioTriggerHandler::Start() {
    // A controller that is already set takes precedence over the path.
    if (!m_targetController) m_targetController = LoadController(m_targetControllerPath);
    m_animator = GetComponentInChildren<Engine::Animator>();
    m_mainJoint = GetNodeinHierarchy("mainJoint");
    m_tapInteractor = GetComponent<TapInteractor>();
    if (TapInteractor* tap = m_tapInteractor.Get()) {
        // The callback captures `this`, so the subscription must not outlive the component;
        // m_tapConnection holds on to it.
        m_tapConnection = tap->Interact().Subscribe([this] { PlayRandomAnimation(); });
    }
}

void PigScenarioTriggerHandler::PlayRandomAnimation() { PlayAnimation(Engine::Random::Range(0.0f, 1.0f)); }

// Does nothing during the cooldown or without an animator. The controller is swapped before the
// number and the trigger are set, because both are meant for the swapped-in one. Clearing
// m_currentAnimation lets Update recognise the new clip afresh.
void PigScenarioTriggerHandler::PlayAnimation(float random) {
    if (m_randomAnimationCooldownTimer > 0.0f) return;
    Engine::Animator* animator = m_animator.Get();
    if (animator == nullptr) return;
    ReplaceController();
    animator->SetFloat(PigAnimatorHashes::RandomNumber(), random);
    animator->SetTrigger(m_targetTrigger);
    m_currentAnimation = nullptr;
    m_isPlayingAnimation = true;
    m_randomAnimationCooldownTimer = m_randomAnimationCooldown;
}

// Saves the controller, the joint's position and AnimationIndex before the swap, since afterwards
// the animator works with another controller's values. If the target is already in place nothing
// is swapped, and RestoreController and LateUpdate detect that by the same comparison.
void PigScenarioTriggerHandler::ReplaceController() {
    Engine::Animator* animator = m_animator.Get();
    if (!m_targetController || animator == nullptr) return;
    m_originalRuntimeController = animator->Controller();
    if (m_originalRuntimeController == m_targetController) return;
    if (Engine::Transform* joint = m_mainJoint.Get()) m_startingPosition = joint->LocalPosition();
    m_animationIndex = animator->GetInteger(PigAnimatorHashes::AnimationIndex());
    animator->SetController(m_targetController);
}

// Clears the playing state even when nothing was swapped, so Update stops watching the clips. The
// index is written after the controller because it belongs to the restored one.
void PigScenarioTriggerHandler::RestoreController() {
    m_currentAnimation = nullptr;
    m_isPlayingAnimation = false;
    Engine::Animator* animator = m_animator.Get();
    if (!m_targetController || animator == nullptr) return;
    if (m_originalRuntimeController != m_targetController) {
        animator->SetController(m_originalRuntimeController);
        animator->SetInteger(PigAnimatorHashes::AnimationIndex(), m_animationIndex);
    }
}

void PigScenarioTriggerHandler::Update() {
    if (m_isPlayingAnimation) {
        if (Engine::Animator* animator = m_animator.Get()) {
            std::vector<Engine::AnimatorClipInfo> clips = animator->GetCurrentAnimatorClipInfo(0);
            const Engine::AnimationClip* playing = clips.empty() ? nullptr : clips.front().clip;
            // The end is found in two stages, because the animator may still show Neutral just
            // after the trigger. First a clip with another name is noted; only then does Neutral,
            // or no clip at all, count as the end. For Neutral, Wave, Wave, Neutral, the clip is
            // noted on the second frame and the controller restored on the fourth.
            if (m_currentAnimation == nullptr) {
                if (playing != nullptr && playing->name != "Neutral") m_currentAnimation = playing;
            } else if (playing == nullptr || playing->name == "Neutral") {
                RestoreController();
            }
        }
    }
    // Counts down whether or not an animation is playing, so the cooldown runs from the start of
    // the animation and not from its end.
    if (m_randomAnimationCooldownTimer > 0.0f) m_randomAnimationCooldownTimer -= Engine::Time::DeltaTime();
}

void PigScenarioTriggerHandler::LateUpdate() {
    // Only a swapped-in controller displaces the joint; without one there is nothing to hold.
    if (!m_isPlayingAnimation || !m_targetController) return;
    if (m_originalRuntimeController == m_targetController) return;
    // Done in LateUpdate so that the position saved before the swap overrides the one the
    // animation gave the joint in this frame.
    if (Engine::Transform* joint = m_mainJoint.Get()) joint->SetLocalPosition(m_startingPosition);
}

// --- PlayAnimationWithIndex ---

void PlayAnimationWithIndex::OnEnable() { m_isFinished = false; }

// Writes the index once per enabling, on the first update after it; OnEnable clears the flag, so a
// re-enabled object sets it again.
void PlayAnimationWithIndex::Update() {
    if (!m_isFinished) SetAnimationIndex();
}

void PlayAnimationWithIndex::SetAnimationIndex() {
    if (auto* animator = GetComponentInChildren<Engine::Animator>()) {
        animator->SetInteger(PigAnimatorHashes::AnimationIndex(), m_animationIndex);
    }
    // Set even when no animator was found, so the search is not repeated every frame.
    m_isFinished = true;
}

// --- RandomCycleOffset ---

void RandomCycleOffset::Configure(const Runtime::Json::JsonValue& fields) {
    if (fields.IsNull()) return;
    const auto& json = fields.Get();
    // Anything but an object holding this key leaves m_parameter as it was.
    if (json.is_object() && json.contains("m_parameter")) m_parameter = json.at("m_parameter").get<std::string>();
}

// A fresh random value on each entry keeps characters in the same state from moving in step; an
// empty parameter name turns this off.
void RandomCycleOffset::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int32_t) {
    if (!m_parameter.empty()) animator.SetFloat(m_parameter, Engine::Random::Range(0.0f, 1.0f));
}

// --- RootMotionEnabler ---

void RootMotionEnabler::Start() {
    if (auto* animator = GetComponentInChildren<Engine::Animator>()) animator->SetApplyRootMotion(true);
}

// --- TowerIntroduction ---

void TowerIntroduction::Awake() {
    if (!m_runtimeController) m_runtimeController = LoadController(m_runtimeControllerPath);
    // Tries the components one by one and keeps the first that implements IRoom. While m_room is
    // null, OnRoomActivated matches no event.
    for (Engine::Component* component : GameObject()->GetComponents<Engine::Component>()) {
        if (auto* room = dynamic_cast<IRoom*>(component)) {
            m_room = room;
            break;
        }
    }
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        bus->RegisterHandler(GameStates::MakeHandler<&TowerIntroduction::OnRoomActivated>(this));
    }
}

void TowerIntroduction::OnDestroy() {
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        // The handler is built again from the same method and object, so that it matches the one
        // registered in Awake.
        bus->RemoveHandler(GameStates::MakeHandler<&TowerIntroduction::OnRoomActivated>(this));
    }
    m_room = nullptr;
}

// Acts only on the activation of its own room. A pig's index is its place among all the pigs
// found: of three pigs with the second lacking an animator, the others get 0 and 2.
void TowerIntroduction::OnRoomActivated(const GameStates::GameRoomEventArgs& args) {
    if (args.EventType != GameStates::GameRoomEventType::RoomActivated || args.Room == nullptr || args.Room != m_room) {
        return;
    }
    Engine::GameObject* roomObject = m_room->SceneObject() != nullptr ? m_room->SceneObject() : GameObject();
    std::vector<AIControllerPig*> pigs = roomObject->GetComponentsInChildren<AIControllerPig>();
    if (pigs.empty()) return;
    for (size_t i = 0; i < pigs.size(); ++i) {
        auto* animator = pigs[i]->GetComponentInChildren<Engine::Animator>();
        if (animator == nullptr) continue;
        // The two lists run in parallel: entry i of one belongs to entry i of the other, so they
        // must grow and shrink together.
        m_animators.emplace_back(animator);
        m_originalRuntimeControllerList.push_back(animator->Controller());
        animator->SetController(m_runtimeController);
        animator->SetInteger(PigAnimatorHashes::AnimationIndex(), static_cast<int32_t>(i));
    }
    m_hasStartedIntroduction = true;
}

// Drops the entry even when its animator is gone, so the lists still run empty. Later entries move
// down by one, which matters to a caller that is looping over them.
void TowerIntroduction::RestoreOriginalRuntimeController(size_t index) {
    if (index >= m_animators.size()) return;
    if (Engine::Animator* animator = m_animators[index].Get()) {
        animator->SetController(m_originalRuntimeControllerList[index]);
    }
    m_animators.erase(m_animators.begin() + static_cast<std::ptrdiff_t>(index));
    m_originalRuntimeControllerList.erase(m_originalRuntimeControllerList.begin() + static_cast<std::ptrdiff_t>(index));
}

void TowerIntroduction::Update() {
    if (!m_hasStartedIntroduction) return;
    // Runs from the end because a restore erases entry i and shifts only entries already visited.
    // The test comes before the decrement, so 3 animators give 2, 1, 0 and the unsigned index is
    // not used below 0.
    for (size_t i = m_animators.size(); i-- > 0;) {
        Engine::Animator* animator = m_animators[i].Get();
        // A normalised time above 1 means the state has played through once; each pig gets its
        // controller back on its own, without waiting for the others.
        if (animator == nullptr || animator->GetCurrentAnimatorStateInfo(0).normalizedTime > 1.0f) {
            RestoreOriginalRuntimeController(i);
        }
    }
    if (m_animators.empty()) m_hasStartedIntroduction = false;
}

// --- CutsceneVisual ---

Engine::GameObject* CutsceneVisual::CopySceneObject(Engine::Transform* spawnPoint) const {
    Engine::GameObject* copy =
        Engine::Object::Instantiate(GameObject(), spawnPoint->Position(), spawnPoint->Rotation(), spawnPoint);
    // Replaces the copy's own local scale instead of multiplying it, and being local it still
    // combines with the spawn point's scale.
    if (!m_permitsCutsceneSpawning) copy->Transform()->SetLocalScale(Engine::Vector3(1.6f, 1.6f, 1.6f));
    return copy;
}

void CutsceneVisual::TriggerCutsceneAnimation() {
    auto* animator = GetComponentInChildren<Engine::Animator>();
    if (animator == nullptr) return;
    // The last argument is the start time as a share of the clip: a random one keeps several pigs
    // from moving in step, while those that permit cutscene spawning begin at 0.
    animator->Play("Neutral", 0, m_permitsCutsceneSpawning ? 0.0f : Engine::Random::Range(0.0f, 1.0f));
}

// --- FirstLevelScenario ---

void FirstLevelScenario::Start() {
    auto bus = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!bus) return;
    bus->RegisterHandler(GameStates::MakeHandler<&FirstLevelScenario::OnBattlecry>(this));
    bus->RegisterHandler(GameStates::MakeHandler<&FirstLevelScenario::OnRoomCompleted>(this));
    m_registered = true;
}

// The flag limits removal to handlers that Start did register; a component destroyed before its
// Start, or started without a bus, has none.
void FirstLevelScenario::OnDestroy() {
    auto bus = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!bus || !m_registered) return;
    bus->RemoveHandler(GameStates::MakeHandler<&FirstLevelScenario::OnBattlecry>(this));
    bus->RemoveHandler(GameStates::MakeHandler<&FirstLevelScenario::OnRoomCompleted>(this));
    m_registered = false;
}

void FirstLevelScenario::OnBattlecry(const BattlecryEventArgs&) {
    // Slow motion is optional: without the service the battlecry still stops the music.
    if (auto slowmotion = ::ServiceLocator<ISlowmotionStarter>::Service())
        slowmotion->StartSlowmotion(3.0f, 0.4f, 0.0f);
    StopMusic();
}

// Asks for the stop here as well, so the music also ends in a room completed without a battlecry.
void FirstLevelScenario::OnRoomCompleted(const RoomObjectiveCompletedEventArgs&) { StopMusic(); }

}  // namespace Brask::Tezra::Run
