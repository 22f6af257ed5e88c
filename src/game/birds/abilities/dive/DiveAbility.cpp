/*
 * Connects a bird to the state machine that flies its dive. The ability checks whether an
 * activation is allowed, then passes activation, collisions, portals and launcher contact on to
 * whichever state is current, and the states choose their successors. The visuals object calls
 * back once per frame, which is how the trail is switched on and off. The constructor needs
 * visuals with a configuration, and SetAbilityOwner has to run before Activate has any effect,
 * since it creates the state controller.
 */
#include "game/birds/abilities/dive/DiveAbility.h"

#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/rendering/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/abilities/dive/DiveStates.h"
#include "game/birds/abilities/dive/EarthquakeController.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Gameplay::Abilities::Dive {

namespace {
constexpr const char* kSlimeSlideMaterial = "SlimeSlidePhysMat";
}

// ---- DiveAbilityVisuals ---------------------------------------------------------------------

float DiveAbilityVisuals::TrailRendererTime() const {
    const Engine::TrailRenderer* trail = m_trailRenderer.Get();
    return trail != nullptr ? trail->Time() : 0.0f;
}

bool DiveAbilityVisuals::TrailRendererEnabled() const {
    const Engine::TrailRenderer* trail = m_trailRenderer.Get();
    return trail != nullptr && trail->Enabled();
}

void DiveAbilityVisuals::SetTrailRendererEnabled(bool enabled) {
    if (Engine::TrailRenderer* trail = m_trailRenderer.Get()) trail->SetEnabled(enabled);
}

void DiveAbilityVisuals::PlayLoopEffects(Engine::Vector3 position, Engine::Quaternion rotation) {
    Engine::GameObject* prefab = m_boostParticles.Get();
    if (prefab == nullptr) return;
    // Created without a parent, so the effect does not follow the bird.
    Engine::GameObject* copy = Engine::Object::Instantiate(prefab, position, rotation);
    copy->SetActive(true);
}

void DiveAbilityVisuals::Update() {
    if (m_updateHandler) m_updateHandler();
}

// ---- DiveAbility ----------------------------------------------------------------------------

DiveAbility::DiveAbility(DiveAbilityVisuals* visuals) : m_visuals(visuals) {
    if (visuals == nullptr) {
        throw Runtime::InvalidOperationException(std::string("Visuals not found for ability type ") +
                                                 DiveAbilityFactory::ABILITY_TYPE);
    }
    // The handler captures this, so each way out of the object's life has to clear it: the throw
    // below and the destructor.
    visuals->SetUpdateHandler([this] { OnVisualsUpdate(); });
    m_configuration = visuals->AbilityConfiguration();
    if (m_configuration.Get() == nullptr) {
        // Cleared by hand because the destructor does not run for an object whose constructor
        // throws; the visuals would be left calling a dead ability.
        visuals->SetUpdateHandler({});
        throw Runtime::InvalidOperationException("The dive's visuals have no ability configuration");
    }
}

// The handler goes first so that no frame update can reach a half-destroyed ability. Resetting the
// controller then cancels the running state while the other members still exist.
DiveAbility::~DiveAbility() {
    if (DiveAbilityVisuals* visuals = m_visuals.Get()) visuals->SetUpdateHandler({});
    m_statesController.reset();
}

Engine::GameObject* DiveAbility::AbilityObject() const {
    DiveAbilityVisuals* visuals = m_visuals.Get();
    return visuals != nullptr ? visuals->GameObject() : nullptr;
}

// After activation the loop counts as in progress, while the plunge, the earthquake and the crash
// do not. A bird that a portal threw from the loop back into StateFlight still counts, because
// m_isActivated stays set.
bool DiveAbility::IsInProgress() const {
    if (!m_isActivated) return false;
    const States::State* state = m_statesController ? m_statesController->State().get() : nullptr;
    if (state == nullptr) return true;
    return dynamic_cast<const States::StateCrashed*>(state) == nullptr &&
           dynamic_cast<const States::StateDive*>(state) == nullptr &&
           dynamic_cast<const States::StateEarthquake*>(state) == nullptr;
}

void DiveAbility::SetAbilityOwner(IAbilityOwner* owner) {
    m_abilityOwner = owner;
    DiveAbilityVisuals* visuals = m_visuals.Get();
    if (visuals != nullptr && owner != nullptr) visuals->SetParent(owner->Transform());
    // Replacing an earlier controller destroys it, which cancels its running state. The new states
    // use the owner without a null test, so a real owner is expected.
    m_statesController = std::make_unique<States::StatesController>(m_configuration.Get(), visuals, owner);
    m_statesController->SetStateFlight();
}

void DiveAbility::Activate() {
    const DiveAbilityConfiguration* configuration = m_configuration.Get();
    if (configuration == nullptr || m_abilityOwner == nullptr || !m_statesController) return;
    // With one activation allowed, the second call stops here. An earlier damaging contact blocks
    // activation only if the configuration asks for it.
    if (m_activationsCount >= configuration->AvailableActivations() ||
        (configuration->DisableOnCollision() && m_isCollided) || m_isDisabled) {
        return;
    }
    // Set before the event is raised, so subscribers already see IsActivated as true.
    m_isActivated = true;
    if (m_activated.HasSubscribers()) m_activated.Raise();
    m_abilityOwner->SetHasActivatedAbility(true);
    m_abilityOwner->CancelLavaSwim();
    // The local shared_ptr matters: OnActivation switches the controller to another state, which
    // drops its reference while the old state's method is still running. The other forwarding
    // methods hold the state for the same reason.
    if (std::shared_ptr<States::State> state = m_statesController->State()) state->OnActivation();
    ++m_activationsCount;
}

void DiveAbility::OnAbilityOwnerDied(bool) {
    // The cancelled state stays current; no new one is started.
    if (m_statesController) m_statesController->CancelCurrent();
}

void DiveAbility::OnCollision(const Engine::Collision2D& collision, bool isNoDamageCollider) {
    const Engine::Collider2D* other = collision.collider.Get();
    // Touching this material neither marks the bird as collided nor reaches the state, so a dive
    // remains possible afterwards.
    if (other != nullptr && other->SharedMaterial() != nullptr &&
        other->SharedMaterial()->Name() == kSlimeSlideMaterial) {
        return;
    }
    // Stays true once set; a later harmless contact cannot clear it.
    m_isCollided = m_isCollided || !isNoDamageCollider;
    if (!m_statesController) return;
    if (std::shared_ptr<States::State> state = m_statesController->State()) {
        state->OnCollision(collision, isNoDamageCollider);
    }
}

void DiveAbility::OnEnteredBumperTrigger() {
    if (!m_statesController) return;
    if (std::shared_ptr<States::State> state = m_statesController->State()) state->OnEnteredBumperTrigger();
}

void DiveAbility::OnEnteredSlide() {
    if (!m_statesController) return;
    if (std::shared_ptr<States::State> state = m_statesController->State()) state->OnEnteredSlide();
}

void DiveAbility::OnBeforeTeleportation() {
    // The trail's own time becomes the length of the pause, so the trail stays off while the bird
    // jumps between portals. At 0.3 it returns once 0.3 s of frame time has been subtracted in
    // OnVisualsUpdate.
    if (DiveAbilityVisuals* visuals = m_visuals.Get()) m_trailRendererPauseTime = visuals->TrailRendererTime();
    if (!m_statesController) return;
    if (std::shared_ptr<States::State> state = m_statesController->State()) state->OnBeforeTeleportation();
}

void DiveAbility::OnAfterTeleportation(Engine::Vector3 directionOfReceivingPortal) {
    if (!m_statesController) return;
    if (std::shared_ptr<States::State> state = m_statesController->State()) {
        state->OnAfterTeleportation(directionOfReceivingPortal);
    }
}

void DiveAbility::OnLauncherAttach(Engine::GameObject* attached) {
    if (m_abilityOwner == nullptr || !m_statesController) return;
    Engine::Transform* transform = m_abilityOwner->Transform();
    // The attached object may be something other than this bird, in which case the state is not
    // told.
    if (transform == nullptr || attached != transform->GameObject()) return;
    if (std::shared_ptr<States::State> state = m_statesController->State()) state->OnLauncherAttach();
}

void DiveAbility::OnVisualsUpdate() {
    DiveAbilityVisuals* visuals = m_visuals.Get();
    if (visuals == nullptr) return;
    const States::State* state = m_statesController ? m_statesController->State().get() : nullptr;
    // A dynamic_cast of a null state gives null, so having no state counts as neither of the two.
    bool flightOrCrashed = dynamic_cast<const States::StateFlight*>(state) != nullptr ||
                           dynamic_cast<const States::StateCrashed*>(state) != nullptr;
    // Leaves the trail to the loop, the plunge and the earthquake, outside a portal pause.
    visuals->SetTrailRendererEnabled(!flightOrCrashed && m_trailRendererPauseTime <= 0.0f);
    // Runs on below zero, which is harmless: the next teleport overwrites the value.
    m_trailRendererPauseTime -= Engine::Time::DeltaTime();
}

// ---- DiveAbilityFactory ---------------------------------------------------------------------

DiveAbilityFactory::DiveAbilityFactory(std::shared_ptr<AbilitiesVisualsLoader> abilitiesVisualsLoader)
    : m_abilitiesVisualsLoader(std::move(abilitiesVisualsLoader)) {}

std::unique_ptr<IAbility> DiveAbilityFactory::Create(const AbilityType& type) {
    // A null result is not tested here, because the DiveAbility constructor turns it into an
    // exception.
    auto* visuals = m_abilitiesVisualsLoader->LoadVisuals<DiveAbilityVisuals>(type);
    return std::make_unique<DiveAbility>(visuals);
}

}  // namespace Brask::Tezra::Gameplay::Abilities::Dive
