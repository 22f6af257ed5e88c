#include "game/birds/TapInteractor.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::Run {

void TapInteractor::Tap(const std::vector<Engine::Transform*>& hits) {
    if (!m_blockingTag.empty()) {
        for (Engine::Transform* hit : hits) {
            if (hit != nullptr && hit->GameObject()->CompareTag(m_blockingTag)) return;
        }
    }
    m_interact.Raise();
}

}  // namespace Brask::Tezra::Run
