/*
 * Adapts a template-built power to the configured ability interface. The factory asks the loader
 * for a visuals instance, the loader finds the type's template path in a map asset and
 * instantiates it, and the resulting wrapper looks up the ShootableAbility on that object. From
 * then on the bird's notifications are forwarded to that component. Visuals and component are held
 * through Refs and looked up again on each call, so a wrapper with nothing left to wrap ignores
 * the calls and reports itself as neither activated nor in progress.
 */
#include "game/birds/abilities/DefaultAbility.h"

#include <algorithm>

#include "commons/assets/IAssetLoader.h"
#include "engine/content/Templates.h"
#include "engine/scene/Transform.h"
#include "game/birds/abilities/ShootableAbility.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Gameplay {

TEZRA_JSON_RECORD_IMPL(AbilitiesVisualsMapItem)
TEZRA_JSON_RECORD_IMPL(AbilitiesVisualsMap)

AbilitiesVisualsLoader::AbilitiesVisualsLoader(std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader)
    : m_assetLoader(std::move(assetLoader)) {}

const AbilitiesVisualsMap& AbilitiesVisualsLoader::Map() {
    // The map is parsed on first use and kept. A failed load is not remembered: it throws below,
    // and the next call tries again.
    if (!m_abilitiesVisualsMap && m_assetLoader) {
        if (auto asset = m_assetLoader->Load<::Brask::Frameworks::Assets::TextAsset>(kMapName)) {
            m_abilitiesVisualsMap = Runtime::Json::Deserialize<AbilitiesVisualsMap>(asset->Text());
        }
    }
    if (!m_abilitiesVisualsMap) throw Runtime::InvalidOperationException("Abilities visuals map not found");
    return *m_abilitiesVisualsMap;
}

Engine::GameObject* AbilitiesVisualsLoader::Instantiate(const Abilities::AbilityType& type) {
    const AbilitiesVisualsMap& map = Map();
    const AbilitiesVisualsMapItem* found = nullptr;
    // The scan goes on after a match so that a duplicate entry is noticed; two items for "Bomb"
    // throw instead of the first one winning.
    for (const AbilitiesVisualsMapItem& item : map.Items()) {
        if (item.AbilityType != type.Value) continue;
        if (found != nullptr)
            throw Runtime::InvalidOperationException("Visuals not found for ability type " + type.Value);
        found = &item;
    }
    if (found == nullptr) throw Runtime::InvalidOperationException("Visuals not found for ability type " + type.Value);
    // The loader needs no null test here, because Map() throws unless a loader has delivered the
    // map.
    auto templateText = m_assetLoader->Load<::Brask::Frameworks::Assets::TextAsset>(found->Template);
    if (!templateText) throw Runtime::InvalidOperationException("Visuals not found for ability type " + type.Value);
    return Engine::Templates::InstantiateText(templateText->Text(), found->Template);
}

}  // namespace Brask::Tezra::Gameplay

namespace Brask::Tezra::Gameplay::Abilities {

void AbilityVisualsBase::SetParent(Engine::Transform* parent) {
    Transform()->SetParent(parent, true);
    // Position and rotation are relative to the parent, so they are reset only after the new one
    // is set. Local scale is not reset here.
    Transform()->SetLocalPosition(Engine::Vector3::Zero());
    Transform()->SetLocalRotation(Engine::Quaternion::Identity());
}

// Null visuals, or an object without a ShootableAbility, leave the component reference empty.
// BrumbleAbility does not derive from ShootableAbility, so a template with only that power gives a
// wrapper that forwards nothing.
DefaultAbility::DefaultAbility(DefaultAbilityVisuals* visuals) : m_visuals(visuals) {
    if (visuals != nullptr) m_shootableAbility = visuals->GetComponent<Run::ShootableAbility>();
}

IShootableAbility* DefaultAbility::Wrapped() const {
    // The downcast holds because the constructor alone fills this reference, and only from
    // GetComponent<Run::ShootableAbility>().
    return static_cast<Run::ShootableAbility*>(m_shootableAbility.Get());
}

bool DefaultAbility::IsActivated() const {
    IShootableAbility* ability = Wrapped();
    return ability != nullptr && ability->HasAbilityBeenActivated();
}

bool DefaultAbility::IsInProgress() const {
    IShootableAbility* ability = Wrapped();
    if (ability == nullptr) return false;
    // "In progress" includes a power still waiting for its click: neither used up nor disabled by
    // a collision gives true. Once used up, it stays true only in the activation frame or while
    // the component is enabled.
    return ability->WasActivatedThisFrame() || ability->IsEnabled() ||
           (!ability->IsUsedUp() && !ability->IsDisabledBecauseOfCollision());
}

Engine::GameObject* DefaultAbility::AbilityObject() const {
    DefaultAbilityVisuals* visuals = m_visuals.Get();
    return visuals != nullptr ? visuals->GameObject() : nullptr;
}

void DefaultAbility::SetAbilityOwner(IAbilityOwner* owner) {
    m_abilityOwner = owner;
    // A null owner leaves the visuals under their present parent but is still passed on to the
    // component. With a real owner the visuals are attached first, so the component gets its owner
    // when already in place.
    if (DefaultAbilityVisuals* visuals = m_visuals.Get(); visuals != nullptr && owner != nullptr) {
        visuals->SetParent(owner->Transform());
    }
    if (IShootableAbility* ability = Wrapped()) ability->SetAbilityOwner(owner);
}

void DefaultAbility::SetDisabled(bool isDisabled) {
    if (IShootableAbility* ability = Wrapped()) ability->SetIsDisabledByTutorial(isDisabled);
}
void DefaultAbility::Activate() {
    if (IShootableAbility* ability = Wrapped()) ability->ForceAbilityToActivate();
}
void DefaultAbility::OnAbilityOwnerDied(bool silentDeath) {
    if (IShootableAbility* ability = Wrapped()) ability->ShootableDied(silentDeath);
}
void DefaultAbility::OnCollision(const Engine::Collision2D&, bool isNoDamageCollider) {
    IShootableAbility* ability = Wrapped();
    if (ability == nullptr) return;
    // Only the kind of collider matters here; a contact that deals no damage is reported as such,
    // whereas any other disables the power.
    if (isNoDamageCollider) ability->CollidedWithNoDamageCollider();
    else ability->DisableAbilityBecauseOfCollision();
}
void DefaultAbility::OnResumeFlight() {
    if (IShootableAbility* ability = Wrapped()) ability->ResumeFlight();
}
void DefaultAbility::OnEnteredBumperTrigger() {
    if (IShootableAbility* ability = Wrapped()) ability->EnteredBumperTrigger();
}
void DefaultAbility::OnBeforeTeleportation() {
    if (IShootableAbility* ability = Wrapped()) ability->AboutToGetTeleported();
}
void DefaultAbility::OnAfterTeleportation(Engine::Vector3 direction) {
    if (IShootableAbility* ability = Wrapped()) ability->JustGotTeleported(direction);
}

DefaultAbilityFactory::DefaultAbilityFactory(std::shared_ptr<AbilitiesVisualsLoader> abilitiesVisualsLoader)
    : m_abilitiesVisualsLoader(std::move(abilitiesVisualsLoader)) {}

bool DefaultAbilityFactory::CanCreate(const AbilityType& type) const {
    // Compares the text, not the pointers, and is case-sensitive: "Bomb" matches, "bomb" does not.
    return std::any_of(m_abilities.begin(), m_abilities.end(), [&](const char* name) { return type.Value == name; });
}

std::unique_ptr<IAbility> DefaultAbilityFactory::Create(const AbilityType& type) {
    // Does not consult CanCreate; an unknown type surfaces as the loader's exception.
    auto* visuals = m_abilitiesVisualsLoader->LoadVisuals<DefaultAbilityVisuals>(type);
    return std::make_unique<DefaultAbility>(visuals);
}

}  // namespace Brask::Tezra::Gameplay::Abilities
