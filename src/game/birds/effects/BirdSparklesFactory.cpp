/*
 * Instantiates a bird's sparkle template under a given parent and resets its local pose;
 * Initialize just awaits the provider, if there is one.
 */
#include "game/birds/effects/BirdSparklesFactory.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::Gameplay::VFX {

BirdSparklesFactory::BirdSparklesFactory(std::shared_ptr<IBirdSparklesProvider> birdSparklesProvider)
    : m_birdSparklesProvider(std::move(birdSparklesProvider)) {}

Runtime::Task<void> BirdSparklesFactory::Initialize() {
    if (m_birdSparklesProvider) co_await m_birdSparklesProvider->Initialize();
}

Engine::GameObject* BirdSparklesFactory::Create(const std::string& birdId, Engine::Transform* parent) const {
    BirdSparkles sparkles;
    // The order matters: TryGet needs a provider, and the prefab can be checked only after TryGet
    // has filled sparkles.
    if (!m_birdSparklesProvider || !m_birdSparklesProvider->TryGet(birdId, sparkles) || !sparkles.sparklesPrefab) {
        return nullptr;
    }
    Engine::GameObject* sparkle = Engine::Object::Instantiate(sparkles.sparklesPrefab.Get(), parent);
    // Kept inactive while it is posed and named, so it becomes active already in its final place.
    sparkle->SetActive(false);
    sparkle->Transform()->SetLocalPosition(Engine::Vector3{});
    sparkle->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
    sparkle->Transform()->SetLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f});
    sparkle->SetName("sparkle");
    sparkle->SetActive(true);
    return sparkle;
}

}  // namespace Brask::Tezra::Gameplay::VFX
