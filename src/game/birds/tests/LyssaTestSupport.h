/*
 * Sets up a scene for the absorb tests without level files or real overlaps. The fixture puts a
 * prefab loader with three block templates into the service locator for its own lifetime.
 * MakeLyssa then wires the ability under a new bird and keeps pointers to its parts, MakeBody
 * makes something to absorb, and the detection helpers hand that body straight to a trigger
 * detector. Those helpers use the pointers MakeLyssa stores, so it has to run first; a second call
 * makes them follow the newer bird.
 */
#pragma once
// The absorb-and-shoot bird built in code on the birds' test run: a bird with its ability object,
// both trigger detectors, the absorber, the visual and audio controllers and the crosshair, and
// bodies to absorb. Standard replacement blocks come from a prefab loader of the fixture.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "commons/system/ServiceLocator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/abilities/lyssa/LyssaAbility.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/level/construction/LevelPrefabs.h"
#include "game/objects/props/Prop.h"
#include "game/run/Destructible.h"
#include "game/run/blocks/RoomBlocks.h"

namespace Brask::Tezra::Run::Testing {

namespace Lyssa = ::Brask::Tezra::Birds::Abilities::Lyssa;

// Templates by name under a switched-off holder.
class FakePrefabLoader final : public Level::ILevelPrefabLoader {
public:
    FakePrefabLoader() {
        m_holder = Engine::GameObject::Create("Prefabs");
        m_holder->SetActive(false);
    }
    Engine::GameObject* Add(const std::string& name, DestructibleMaterial material) {
        Engine::GameObject* prefab = Engine::GameObject::Create(name);
        // Parented before it gets components, so they are added under an inactive holder and do
        // not come alive in the scene, while the template's own active flag stays on.
        prefab->Transform()->SetParent(m_holder->Transform(), false);
        prefab->AddComponent<Engine::Rigidbody2D>();
        prefab->AddComponent<Engine::BoxCollider2D>();
        prefab->AddComponent<Destructible>()->m_destructibleMaterial = material;
        prefab->AddComponent<Block>();
        m_prefabs[name] = prefab;
        return prefab;
    }
    // Failed lookups count too. An unknown name gives null, and a known one gives the template
    // itself rather than a copy, so a caller that changes the result changes the template.
    Engine::GameObject* Load(const std::string& path) override {
        ++loads;
        auto found = m_prefabs.find(path);
        return found == m_prefabs.end() ? nullptr : found->second;
    }
    // The path is taken by value because the coroutine may outlive the caller's string; going
    // through Load keeps both ways of loading in one count.
    Runtime::Task<Engine::GameObject*> LoadAsync(std::string path) override { co_return Load(path); }

    int32_t loads = 0;

private:
    Engine::GameObject* m_holder = nullptr;
    std::map<std::string, Engine::GameObject*> m_prefabs;
};

// The defaults describe a wooden destructible that is neither block nor prop. With destructible
// off, type and material have no effect.
struct BodyKind {
    bool destructible = true;
    DestructibleType type = DestructibleType::Default;
    DestructibleMaterial material = DestructibleMaterial::Wood;
    bool block = false;
    bool prop = false;
};

class LyssaTest : public BirdTest {
protected:
    LyssaTest() {
        prefabs->Add("Block_Wood_10", DestructibleMaterial::Wood);
        prefabs->Add("Block_Ice_10", DestructibleMaterial::Ice);
        prefabs->Add("Block_Rock_10", DestructibleMaterial::Rock);
        ::ServiceLocator<Level::ILevelPrefabLoader>::SetService(prefabs);
    }
    // Unregisters the loader so that a later test does not get this fixture's templates from the
    // locator.
    ~LyssaTest() override { ::ServiceLocator<Level::ILevelPrefabLoader>::SetService(nullptr); }

    // The bird at the origin, at rest, with its ability set up; `configure` runs before SetShootable.
    Lyssa::LyssaAbility* MakeLyssa(const std::function<void(Lyssa::LyssaAbility&)>& configure = {}) {
        bird = MakeBird({0.0f, 0.0f, 0.0f});
        Engine::GameObject* abilityObject = Engine::GameObject::Create("LyssaAbility");
        abilityObject->Transform()->SetParent(bird->Transform(), false);
        auto* ability = abilityObject->AddComponent<Lyssa::LyssaAbility>();
        Engine::GameObject* activation = Child(abilityObject, "Activation");
        Engine::GameObject* area = Child(abilityObject, "AbsorbArea");
        Engine::GameObject* crosshair = Child(abilityObject, "Crosshair");
        Engine::GameObject* crosshairParent = Child(crosshair, "CrosshairParent");
        ability->m_absorbActivationDetector = activation->AddComponent<Lyssa::Absorb::AbsorbTriggerDetector>();
        areaDetector = area->AddComponent<Lyssa::Absorb::AbsorbTriggerDetector>();
        absorber = abilityObject->AddComponent<Lyssa::Absorb::Absorber>();
        absorber->m_triggerDetector = areaDetector;
        ability->m_absorber = absorber;
        ability->m_visualController = abilityObject->AddComponent<Lyssa::LyssaAbilityVisualController>();
        ability->m_audioController = abilityObject->AddComponent<Lyssa::LyssaAbilityAudioController>();
        auto* visuals = crosshair->AddComponent<Lyssa::Shoot::ShootingVisualsActivator>();
        visuals->m_crosshairParent = crosshairParent->Transform();
        ability->m_shootingVisualsActivator = visuals;
        ability->m_shootingFxParent = abilityObject->Transform();
        activationDetector = ability->m_absorbActivationDetector.Get();
        // An empty function must be skipped, since calling it throws. By now bird, both detectors
        // and absorber are set, but lyssa is not yet, so the callback has to use its argument.
        if (configure) configure(*ability);
        // Comes after the wiring because the ability is set up here from the fields filled above.
        ability->SetShootable(bird);
        lyssa = ability;
        return ability;
    }

    Engine::GameObject* MakeBody(const std::string& name, Engine::Vector2 position, BodyKind kind = {}) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        // The object is off while it is put together, so its components wake with the final type
        // and material, not with the defaults.
        object->SetActive(false);
        object->Transform()->SetPosition({position.x, position.y, 0.0f});
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        // A body at rest could otherwise fall asleep and drop out of the simulation during longer
        // waits.
        body->SetSleepingAllowed(false);
        object->AddComponent<Engine::BoxCollider2D>();
        if (kind.destructible) {
            auto* destructible = object->AddComponent<Destructible>();
            destructible->m_destructibleType = kind.type;
            destructible->m_destructibleMaterial = kind.material;
        }
        if (kind.block) object->AddComponent<Block>();
        if (kind.prop) object->AddComponent<Prop>();
        object->SetActive(true);
        return object;
    }

    // Reports the body to the activation trigger (opening the window) or to the absorb area.
    void Detect(Engine::GameObject* body, Lyssa::Absorb::AbsorbTriggerDetector* detector) {
        // Calls the trigger callback directly, so the body's position does not matter, but it
        // needs a collider; MakeBody gives it one.
        detector->OnTriggerEnter2D(*body->GetComponent<Engine::Collider2D>());
    }
    void OpenWindowWith(Engine::GameObject* body) { Detect(body, activationDetector); }
    void Absorb(Engine::GameObject* body) { Detect(body, areaDetector); }

    // MakeBody adds no Absorbable itself, so the result is null until something else attaches one.
    Lyssa::Absorb::Absorbable* AbsorbableOf(Engine::GameObject* body) {
        return body->GetComponent<Lyssa::Absorb::Absorbable>();
    }

    std::shared_ptr<FakePrefabLoader> prefabs = std::make_shared<FakePrefabLoader>();
    Shootable* bird = nullptr;
    Lyssa::LyssaAbility* lyssa = nullptr;
    Lyssa::Absorb::AbsorbTriggerDetector* activationDetector = nullptr;
    Lyssa::Absorb::AbsorbTriggerDetector* areaDetector = nullptr;
    Lyssa::Absorb::Absorber* absorber = nullptr;

private:
    static Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* child = Engine::GameObject::Create(name);
        child->Transform()->SetParent(parent->Transform(), false);
        return child;
    }
};

}  // namespace Brask::Tezra::Run::Testing
