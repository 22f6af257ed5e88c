/*
 * Raises Interact once per tap, unless a blocking tag is set and a non-null transform in the hit
 * list belongs to an object carrying it.
 */
#include "game/birds/TapInteractor.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::Gameplay::TapInteraction {

void TapInteractor::Tap(const std::vector<Engine::Transform*>& allCollidedTransforms) {
    if (!m_blockTapsOverTag.empty()) {
        for (Engine::Transform* hit : allCollidedTransforms) {
            if (hit != nullptr && hit->GameObject()->CompareTag(m_blockTapsOverTag)) return;
        }
    }
    m_interact.Raise();
}

}  // namespace Brask::Tezra::Gameplay::TapInteraction
