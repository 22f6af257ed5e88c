#include "game/objects/props/CharacterProps.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/run/Destructible.h"

namespace Brask::Tezra::Run {

bool Pig::IsPigAlive() const {
    auto* destructible = GetComponent<Destructible>();
    return destructible != nullptr && !destructible->IsDying();
}

void Pig::KillPig(float damageOnKillingBlow, bool deathFromFalling) {
    if (auto* destructible = GetComponent<Destructible>())
        destructible->Die(damageOnKillingBlow, deathFromFalling, false, true);
}

void VisualPrefabLoader::UnloadCustomizations(bool destroy) {
    if (destroy) {
        for (const auto& customization : m_customizations) {
            if (Engine::GameObject* object = customization.Get()) Engine::Object::Destroy(object);
        }
    }
    m_customizations.clear();
}

void VisualPrefabLoader::AddCustomization(Engine::GameObject* costumeObject) {
    m_customizations.emplace_back(costumeObject);
}

std::vector<Engine::GameObject*> VisualPrefabLoader::LoadCustomizations(const VisualPrefabLoader& names) {
    std::vector<Engine::GameObject*> loaded;
    for (const auto& part : names.m_customizationTemplates) {
        const Engine::GameObject* original = part.Get();
        if (original == nullptr) continue;
        Engine::GameObject* copy = Engine::Object::Instantiate(original, Transform(), false);
        AddCustomization(copy);
        loaded.push_back(copy);
    }
    return loaded;
}

void CharacterProp::Disable() {
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        events->Send(CharacterPropEventArgs{CharacterPropEventType::Disable, m_propType});
    }
    GameObject()->SetActive(false);
}

Engine::GameObject* FireRingExplosive::AttachToBird(Engine::GameObject* bird,
                                                    const Engine::GameObject* fireRingTemplate, float scale) {
    if (bird == nullptr || fireRingTemplate == nullptr) return nullptr;
    Engine::GameObject* ring = Engine::Object::Instantiate(fireRingTemplate, bird->Transform(), false);
    ring->Transform()->SetLocalScale({scale, scale, scale});
    ring->Transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    return ring;
}

}  // namespace Brask::Tezra::Run
