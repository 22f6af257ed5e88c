/*
 * Records audio content with its target node and parents it here; a null component is still
 * recorded, only the parenting is skipped.
 */
#include "bootstrap/ports/audio/AudioManagerComponents.h"

#include "engine/scene/Transform.h"

namespace Brask::Tezra::Audio {

void AudioManagerComponents::Add(std::string componentPath, Engine::GameObject* component) {
    m_components.push_back({std::move(componentPath), Engine::Ref<Engine::GameObject>(component)});
    if (component != nullptr) component->Transform()->SetParent(Transform(), false);
}

}  // namespace Brask::Tezra::Audio
