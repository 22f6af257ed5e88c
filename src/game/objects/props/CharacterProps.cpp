#include "game/objects/props/CharacterProps.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::Run {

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
