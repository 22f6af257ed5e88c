/*
 * Runs what the map's pickup visuals do between being placed and being collected. Initialize fills
 * the missing services, hangs the visual on its pickup point and routes taps to the virtual OnTap,
 * after which the derived kinds set up their own look. When the avatar sets off,
 * PlayerMovingTowardsPoint starts a routine on the shared helper: a wait, for some kinds a jump
 * trigger and an event, and then ShrinkThenHide, which deactivates the visual. The feature pickup
 * leaves that step empty and answers a tap by asking its gate and sending the avatar over.
 */
#include "saga/map/WorldMapPickup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HierarchyLayers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "flock/birds/BirdVisuals.h"
#include "game/birds/TapInteractor.h"
#include "game/deck/screens/DeckScreenCards.h"
#include "game/deck/shootables/ShootableVisualFactory.h"
#include "game/objects/visuals/VisualTemplateLoader.h"
#include "player/ports/saga/FeatureGates.h"
#include "runtime/Enum.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "saga/map/ChapterScreenPickupPoint.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/WorldMap.h"
#include "saga/map/WorldMapEvents.h"
#include "saga/map/WorldMapPlayerAvatar.h"
#include "saga/map/WorldMapPlayerAvatarController.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Saga {

namespace {

constexpr const char* kLogTag = "[WorldMapPickup] ";
constexpr Engine::Vector3 kOnPointPosition{0.0f, 0.0f, -1.0f};

// Without an event manager the event is dropped silently, so a visual also works where nothing
// listens.
template <class T>
void SendEvent(const WorldMapPickupServices& services, const T& args) {
    if (services.Events) services.Events->Send(args);
}

void PostSound(const WorldMapPickupServices& services, const std::string& name) {
    if (services.PostSound) services.PostSound(name);
}

// The jump of a caged bird or jumping pickup: the on-pick trigger (after its wait) when one is
// set, then the shadow shrinks.
Engine::Routine JumpOnPick(Engine::Ref<WorldMapJumpingPickup> visual, Engine::Ref<Engine::Transform> shadow,
                           std::string trigger, float waitSeconds, float shrinkSeconds,
                           Engine::Routine (*shrink)(Engine::Ref<WorldMapPickup>, Engine::Ref<Engine::Transform>,
                                                     float)) {
    // An empty trigger skips the wait and the event as well, and the shadow starts to shrink at
    // once. With the default times a set trigger fires after 0.22 s, the shadow then shrinks for
    // 0.3 s, and the visual goes inactive a frame later. The trigger is a by-value parameter
    // because the routine outlives the call that started it.
    if (!trigger.empty()) {
        co_yield Engine::WaitForSeconds(waitSeconds);
        // The visual can be destroyed during the wait, so the handle is tested again before it is
        // used.
        if (!visual) co_return;
        if (Engine::Animator* animator = visual->PickupAnimator()) animator->SetTrigger(trigger);
        SendEvent(visual->Services(), ChestJumpIntoPopUpEventArgs());
    }
    co_yield shrink(Engine::Ref<WorldMapPickup>(visual.Get()), std::move(shadow), shrinkSeconds);
}

// The wait and shrink of a plain pickup, where the visual's own transform is the target. The
// shrink routine comes in as a function pointer because ShrinkThenHide is protected: a free
// function cannot name it, but the member functions that start these routines can pass its
// address.
Engine::Routine DelayThenShrink(Engine::Ref<WorldMapPickup> visual, float delay,
                                Engine::Routine (*shrink)(Engine::Ref<WorldMapPickup>, Engine::Ref<Engine::Transform>,
                                                          float),
                                float seconds) {
    co_yield Engine::WaitForSeconds(delay);
    if (!visual) co_return;
    co_yield shrink(visual, Engine::Ref<Engine::Transform>(visual->Transform()), seconds);
}

}  // namespace

std::optional<FeatureUnlock::FeatureUnlock> FeatureNamed(const std::string& name) {
    FeatureUnlock::FeatureUnlock feature{};
    // The parsed value must turn back into exactly the same text. Anything the parser accepts that
    // is not the value's own name, such as a different spelling, therefore gives nullopt.
    if (!Runtime::EnumTryParse(name, feature) || Runtime::EnumToString(feature) != name) return std::nullopt;
    return feature;
}

// --- services ---

WorldMapPickupServices WorldMapPickupServices::Resolved() const {
    // Works on a copy and fills only the empty members, so services set beforehand through
    // SetServices win and a second call keeps what the first one found. The users in this file
    // still test a member before calling it.
    WorldMapPickupServices s = *this;
    if (!s.Events) s.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!s.PostSound) s.PostSound = [](const std::string& name) { Audio::AudioManagerPort::PostEvent(name); };
    if (!s.FeatureAccess) s.FeatureAccess = ::ServiceLocator<ISagaMapFeatureAccessController>::Service();
    if (!s.FeatureGates) s.FeatureGates = ::ServiceLocator<IFeatureGateLocator>::Service();
    if (!s.ShootableVisualTemplate) {
        s.ShootableVisualTemplate = [](const std::string& birdId) {
            return Cardgame::ShootableVisualFactory::GetShootableVisualTemplate(birdId);
        };
    }
    if (!s.CageFactory) s.CageFactory = std::make_shared<GameCard::BirdCageFactory>();
    if (!s.MoveAvatar) {
        // The map, its controller and the avatar are looked up on each call, not when the services
        // are resolved, so the pickup may be initialised before the avatar exists. A missing link
        // in that chain is logged and nobody moves. The operation returned by the move is dropped,
        // since nothing here waits for the arrival.
        s.MoveAvatar = [](const MovePlayerContext& context) {
            WorldMap* map = Engine::Object::FindObjectOfType<WorldMap>();
            WorldMapPlayerAvatarController* controller = map != nullptr ? map->PlayerAvatarController() : nullptr;
            WorldMapPlayerAvatar* avatar = controller != nullptr ? controller->Avatar() : nullptr;
            if (avatar == nullptr) {
                Engine::Debug::LogError(std::string(kLogTag) + "No avatar on the map to walk to the feature pickup.");
                return;
            }
            (void)avatar->MoveToNewPoint(context);
        };
    }
    return s;
}

// --- WorldMapPickup ---

void WorldMapPickup::Initialize(ChapterScreenPickupPoint* pickupPoint, const Levels::LevelPickup&) {
    // Has to come first: the derived Initialize methods call this one and then use m_services as
    // resolved.
    m_services = m_services.Resolved();
    Engine::Transform* transform = Transform();
    // The parent is set before the scale, position and rotation because those are relative to it.
    // A null point leaves the visual without a parent.
    transform->SetParent(pickupPoint != nullptr ? pickupPoint->Transform() : nullptr, false);
    transform->SetLocalScale(Engine::Vector3::One());
    transform->SetLocalPosition(kOnPointPosition);
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    if (Gameplay::TapInteraction::TapInteractor* interactor = m_tapInteractor.Get()) {
        // The callback holds a handle instead of a bare pointer, so a tap that arrives after the
        // visual is destroyed does nothing. OnTap is virtual, so this one subscription also serves
        // the derived kinds.
        Engine::Ref<WorldMapPickup> self(this);
        m_tapSubscription = interactor->Interact().Subscribe([self] {
            if (self) self->OnTap();
        });
    }
}

void WorldMapPickup::PlayerMovingTowardsPoint() {
    if (!GameObject()->ActiveInHierarchy()) return;
    // With the default delay of 1 s and a duration of 0.5 s, the visual is gone about 1.5 s after
    // the avatar sets off.
    RoutineHelper::RunRoutine(
        DelayThenShrink(Engine::Ref<WorldMapPickup>(this), m_removeDelay, &ShrinkThenHide, m_removeAnimationDuration));
}

void WorldMapPickup::OnTap() {
    if (!m_tapAnimationName.empty()) FireTrigger(m_tapAnimationName);
}

void WorldMapPickup::FireTrigger(const std::string& trigger) {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger(trigger);
}

// Progress t runs from 0 to 1 and the scale is 1 minus the curve's value at t, so the curve has to
// end at 1 for the target to vanish. Over 0.5 s with frames of 0.25 s, t is 0.5 and then 1; a
// linear curve gives scales 0.5 and 0. If only the target is destroyed, the time still runs out
// and the visual is still hidden.
Engine::Routine WorldMapPickup::ShrinkThenHide(Engine::Ref<WorldMapPickup> visual,
                                               Engine::Ref<Engine::Transform> target, float seconds) {
    float t = 0.0f;
    while (true) {
        if (!visual) co_return;
        // A duration of zero or less jumps straight to t = 1, which also avoids dividing by zero.
        t = seconds > 0.0f ? std::clamp(t + Engine::Time::UnscaledDeltaTime() / seconds, 0.0f, 1.0f) : 1.0f;
        if (Engine::Transform* transform = target.Get()) {
            transform->SetLocalScale(Engine::Vector3::One() * (1.0f - visual->m_removeAnimationCurve.Evaluate(t)));
        }
        // Yielding before the end test lets the final scale stand for one frame before the visual
        // goes inactive.
        co_yield nullptr;
        if (t >= 1.0f) break;
    }
    if (visual) visual->GameObject()->SetActive(false);
}

// --- WorldMapJumpingPickup ---

void WorldMapJumpingPickup::Update() {
    // May end slightly below zero; OnTap only asks whether the cooldown is above zero.
    if (m_jumpCooldown > 0.0f) m_jumpCooldown -= Engine::Time::DeltaTime();
}

void WorldMapJumpingPickup::PlayerMovingTowardsPoint() {
    RoutineHelper::RunRoutine(JumpOnPick(Engine::Ref<WorldMapJumpingPickup>(this), m_shadow,
                                         m_onPickJumpAnimationTrigger, m_timeFromTapToJump, m_moveTowardsCenterTime,
                                         &ShrinkThenHide));
}

void WorldMapJumpingPickup::OnTap() {
    // The event is tied to the animation: without a tap trigger neither is sent.
    if (m_jumpCooldown > 0.0f || m_tapAnimationName.empty()) return;
    FireTrigger(m_tapAnimationName);
    SendEvent(m_services, JumpEventArgs(GameObject()));
}

// --- WorldMapBirdPickup ---

void WorldMapBirdPickup::Initialize(ChapterScreenPickupPoint* pickupPoint, const Levels::LevelPickup& pickup) {
    WorldMapPickup::Initialize(pickupPoint, pickup);
    const std::string& birdId = pickup.Value;
    const Engine::GameObject* visualTemplate =
        m_services.ShootableVisualTemplate ? m_services.ShootableVisualTemplate(birdId) : nullptr;
    Engine::Transform* container = m_birdContainer.Get();
    if (visualTemplate == nullptr || container == nullptr) {
        Engine::Debug::LogError(std::string(kLogTag) + "No bird to show in the cage of \"" + birdId + "\"" +
                                (visualTemplate == nullptr ? ": the bird has no visual template." : ": no container."));
        return;
    }
    Engine::GameObject* visual = Engine::Object::Instantiate(visualTemplate, container, false);
    m_birdVisual = visual;

    auto* renderer = visual->GetComponentInChildren<Engine::Renderer>();
    // Extents are half sizes, hence the doubling. The width is measured before the scale is
    // changed: extents of 0.75 give a width of 1.5, and with a default bird width of 3 and a card
    // front scale of 1 the bird is scaled by 2. A width of 0 means it cannot be sized and is only
    // logged.
    const float width = renderer != nullptr ? renderer->Bounds().Extents().x * 2.0f : 0.0f;
    auto* loader = visual->GetComponentInChildren<Run::VisualTemplateLoader>(true);
    const float cardFrontScale = loader != nullptr ? loader->CardFrontScale() : 1.0f;
    if (width > 0.0f) {
        visual->Transform()->SetLocalScale(Engine::Vector3::One() * (cardFrontScale * m_defaultBirdWidth / width));
    } else {
        Engine::Debug::LogError(std::string(kLogTag) + "The visual of \"" + birdId +
                                "\" has no renderer to size it by; it keeps its scale.");
    }

    if (m_services.CageFactory) {
        Flock::Birds::IBirdCageVisuals* cage = m_services.CageFactory->CreateCage(
            visual->Transform()->Parent() != nullptr ? visual->Transform()->Parent()->GameObject() : nullptr, birdId,
            visual->Transform(), m_cageRenderQueue, false, true);
        // Set after the cage is created, so anything the factory hangs under the bird gets the
        // container's layer too.
        Engine::SetLayerRecursively(visual, container->GameObject()->Layer());
        if (cage != nullptr) cage->SetSortingOrder(m_cageSortingOrder);
    } else {
        Engine::SetLayerRecursively(visual, container->GameObject()->Layer());
    }
    // From here on the tap and on-pick triggers go to the bird's own animator. If it has none, the
    // pointer is null and triggers are skipped.
    m_animator = visual->GetComponentInChildren<Engine::Animator>(true);
}

// --- WorldMapPickupChest ---

void WorldMapPickupChest::Update() {
    if (m_jumpCooldown > 0.0f) m_jumpCooldown -= Engine::Time::DeltaTime();
}

namespace {

Engine::Routine ChestJump(Engine::Ref<WorldMapPickupChest> chest, float waitSeconds,
                          Engine::Routine (*shrink)(Engine::Ref<WorldMapPickup>, Engine::Ref<Engine::Transform>,
                                                    float)) {
    // Unlike the jumping pickup, the chest has a fixed trigger, so the wait and the event always
    // belong to its jump.
    co_yield Engine::WaitForSeconds(waitSeconds);
    if (!chest) co_return;
    if (Engine::Animator* animator = chest->PickupAnimator()) animator->SetTrigger(WorldMapPickupChest::PickTrigger);
    SendEvent(chest->Services(), ChestJumpIntoPopUpEventArgs());
    // The shadow and the shrink time are read only now, after the wait. A time of 0, the default,
    // removes the shadow in a single step.
    co_yield shrink(Engine::Ref<WorldMapPickup>(chest.Get()), chest->m_shadow, chest->m_moveTowardsCenterTime);
}

}  // namespace

void WorldMapPickupChest::PlayerMovingTowardsPoint() {
    RoutineHelper::RunRoutine(ChestJump(Engine::Ref<WorldMapPickupChest>(this), m_timeFromTapToJump, &ShrinkThenHide));
}

void WorldMapPickupChest::OnTap() {
    if (m_jumpCooldown > 0.0f) return;
    FireTrigger(TapTrigger);
    // Starts the countdown that Update runs down; until it reaches zero further taps send neither
    // trigger nor event.
    m_jumpCooldown = TapCooldownSeconds;
    SendEvent(m_services, ChestJumpEventArgs(GameObject()));
}

// --- WorldMapSpellPickup ---

void CopyField(std::vector<SpellData>& destination, const std::vector<SpellData>& source,
               const Engine::Detail::CloneMap& map) {
    // The plain assignment sizes the vector and copies the identifiers, but its handles still
    // point at the source's objects. The loop then maps each handle through the clone map.
    destination = source;
    for (size_t i = 0; i < source.size(); ++i) Engine::Detail::CopyField(destination[i].visual, source[i].visual, map);
}

void WorldMapSpellPickup::Initialize(ChapterScreenPickupPoint* pickupPoint, const Levels::LevelPickup& pickup) {
    WorldMapPickup::Initialize(pickupPoint, pickup);
    for (const SpellData& look : m_spellData) {
        // Every look is switched on or off, so the state left in the template does not matter.
        // Looks that share an identifier are all shown.
        if (Engine::GameObject* visual = look.visual.Get()) visual->SetActive(look.identifier == pickup.Value);
    }
}

void WorldMapSpellPickup::OnTap() {
    WorldMapPickup::OnTap();
    PostSound(m_services, TapSound);
}

// --- WorldMapFeaturePickup ---

void WorldMapFeaturePickup::Initialize(ChapterScreenPickupPoint* pickupPoint, const Levels::LevelPickup& pickup) {
    // All checks run before the base Initialize, so a refused pickup is neither placed nor bound
    // to taps, and its feature type stays empty.
    if (pickup.Type != Levels::LevelPickupType::FeatureUnlock) return;
    const std::optional<FeatureUnlock::FeatureUnlock> named = FeatureNamed(pickup.Value);
    if (!named) {
        Engine::Debug::LogError(std::string(kLogTag) + "A feature pickup names no feature: \"" + pickup.Value +
                                "\"; it is not shown.");
        return;
    }
    const FeatureUnlock::FeatureUnlock feature = *named;
    // A local copy is enough to ask for access; the base Initialize resolves m_services itself
    // once the pickup is accepted.
    const WorldMapPickupServices resolved = m_services.Resolved();
    m_mapFeatureAccessController = resolved.FeatureAccess;
    if (!m_mapFeatureAccessController || !m_mapFeatureAccessController->CanAccess(feature)) return;
    WorldMapPickup::Initialize(pickupPoint, pickup);
    m_pickupPoint = pickupPoint;
    m_featureUnlockType = feature;
    for (const auto& visual : visuals) {
        if (FeatureUnlockVisual* look = visual.Get()) look->GameObject()->SetActive(look->UnlockType == feature);
    }
}

void WorldMapFeaturePickup::OnTap() {
    WorldMapPickup::OnTap();
    PostSound(m_services, TapSound);
    // The animation and sound above answer every tap. Walking needs an accepted feature, a gate
    // for it, and that gate reporting it unlocked at this tap.
    if (!m_featureUnlockType || !m_services.FeatureGates) return;
    std::shared_ptr<IFeatureGate> gate = m_services.FeatureGates->GetGate(*m_featureUnlockType);
    if (!gate || !gate->RequestAccess().IsUnlocked) return;
    if (m_services.MoveAvatar) {
        MovePlayerContext context{Engine::Ref<ChapterScreenPoint>(m_pickupPoint.Get()), true, false};
        m_services.MoveAvatar(context);
    }
}

}  // namespace Brask::Tezra::Saga
