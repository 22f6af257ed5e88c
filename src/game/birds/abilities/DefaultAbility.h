#pragma once
// The configured path's wrapper of the twelve template powers: DefaultAbilityFactory builds a
// DefaultAbility around the template component found on a visuals instance, which
// AbilitiesVisualsLoader makes from the "AbilitiesVisualsMap" asset (one template per ability
// type).
//
// The map asset is JSON: {"m_items": [{"AbilityType": "Bomb", "Template": "<template path>"}]};
// the template path is an object template read through the asset loader.
//
// Main thread only.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/GameObject.h"
#include "game/birds/abilities/Abilities.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::Gameplay::Abilities {

// The root component of a visuals template.
class AbilityVisualsBase : public KXBehaviour {
public:
    // Re-parents the visuals under `parent`, then local position zero and no local rotation.
    virtual void SetParent(Engine::Transform* parent);
};

class DefaultAbilityVisuals : public AbilityVisualsBase {};

}  // namespace Brask::Tezra::Gameplay::Abilities

namespace Brask::Tezra::Gameplay {

struct AbilitiesVisualsMapItem {
    std::string AbilityType;
    std::string Template;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("AbilityType", s.AbilityType);
        v("Template", s.Template);
    }
};
TEZRA_JSON_RECORD(AbilitiesVisualsMapItem);

struct AbilitiesVisualsMap {
    std::vector<AbilitiesVisualsMapItem> m_items;
    const std::vector<AbilitiesVisualsMapItem>& Items() const noexcept { return m_items; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_items", s.m_items);
    }
};
TEZRA_JSON_RECORD(AbilitiesVisualsMap);

class AbilitiesVisualsLoader {
public:
    static constexpr const char* kMapName = "AbilitiesVisualsMap";
    using Dependencies = std::tuple<std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader>>;
    explicit AbilitiesVisualsLoader(std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader);

    // A new instance (no parent) of the type's template, and its component of kind T (null when it
    // has none). InvalidOperationException: "Abilities visuals map not found", or "Visuals not
    // found for ability type " + type for no or several items of that type.
    template <class T>
    T* LoadVisuals(const Abilities::AbilityType& type) {
        Engine::GameObject* instance = Instantiate(type);
        return instance != nullptr ? FirstOf<T>(instance) : nullptr;
    }

private:
    template <class T>
    static T* FirstOf(Engine::GameObject* instance);
    Engine::GameObject* Instantiate(const Abilities::AbilityType& type);
    const AbilitiesVisualsMap& Map();

    std::optional<AbilitiesVisualsMap> m_abilitiesVisualsMap;
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
};

}  // namespace Brask::Tezra::Gameplay

namespace Brask::Tezra::Gameplay::Abilities {

// Wraps the IShootableAbility found on its visuals' object.
class DefaultAbility final : public IAbility {
public:
    explicit DefaultAbility(DefaultAbilityVisuals* visuals);

    Runtime::EventSource<>& Activated() override { return m_activated; }
    bool IsActivated() const override;
    bool IsInProgress() const override;
    void SetAbilityOwner(IAbilityOwner* owner) override;
    void SetDisabled(bool isDisabled) override;
    void Activate() override;
    void OnAbilityOwnerDied(bool silentDeath) override;
    void OnCollision(const Engine::Collision2D& collision, bool isNoDamageCollider) override;
    void OnResumeFlight() override;
    void OnEnteredBumperTrigger() override;
    void OnEnteredSlide() override {}
    void OnBeforeTeleportation() override;
    void OnAfterTeleportation(Engine::Vector3 directionOfReceivingPortal) override;
    void OnLauncherAttach(Engine::GameObject*) override {}
    Engine::GameObject* AbilityObject() const override;

private:
    // The wrapped component while it exists.
    IShootableAbility* Wrapped() const;

    Runtime::Event<> m_activated;
    Engine::Ref<DefaultAbilityVisuals> m_visuals;
    Engine::Ref<Engine::Component> m_shootableAbility;
    IAbilityOwner* m_abilityOwner = nullptr;
};

class DefaultAbilityFactory final : public IAbilityFactory {
public:
    static constexpr std::array<const char*, 12> m_abilities{"Battlecry",       "Bomb",         "Boost",
                                                             "ClusterBomb",     "Dive",         "GreenBirdAbility",
                                                             "Grenade",         "LyssaAbility", "OrangeBirdAbility",
                                                             "PinkBirdAbility", "SnotShooter",  "BrumbleAbility"};
    using Dependencies = std::tuple<std::shared_ptr<AbilitiesVisualsLoader>>;
    explicit DefaultAbilityFactory(std::shared_ptr<AbilitiesVisualsLoader> abilitiesVisualsLoader);

    bool CanCreate(const AbilityType& type) const override;
    std::unique_ptr<IAbility> Create(const AbilityType& type) override;

private:
    std::shared_ptr<AbilitiesVisualsLoader> m_abilitiesVisualsLoader;
};

}  // namespace Brask::Tezra::Gameplay::Abilities

namespace Brask::Tezra::Gameplay {

template <class T>
T* AbilitiesVisualsLoader::FirstOf(Engine::GameObject* instance) {
    return instance->template GetComponent<T>();
}

}  // namespace Brask::Tezra::Gameplay
