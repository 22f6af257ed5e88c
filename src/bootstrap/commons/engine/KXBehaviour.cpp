/*
 * Resolves the transform for scene components, either from the per-instance cache or afresh, and
 * holds the non-template helpers of the base class. Each Transform call first asks the service
 * locator for the current configuration, so a change of the setting takes effect on the next
 * access.
 */
#include "bootstrap/commons/engine/KXBehaviour.h"

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/engine/IGameDataProviderInitializationStateProvider.h"
#include "bootstrap/commons/engine/KXBehaviourConfiguration.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using Brask::Tezra::Commons::Configuration::IConfigurationDataProvider;
using Brask::Tezra::Commons::Stagebind::IGameDataProviderInitializationStateProvider;
using Brask::Tezra::Commons::Stagebind::KXBehaviourConfiguration;

// Before the master configuration is loaded its sections hold defaults, so
// caching stays on until then.
bool IsTransformCachingDisabled() {
    auto state = ::ServiceLocator<IGameDataProviderInitializationStateProvider>::Service();
    if (!state || !state->IsInitialized()) return false;
    auto configuration = ::ServiceLocator<IConfigurationDataProvider<KXBehaviourConfiguration>>::Service();
    // A missing configuration service counts as caching enabled, as a missing state service does
    // above.
    return configuration && configuration->GetConfiguration().DisableTransformComponentCaching;
}

}  // namespace

Engine::Transform* KXBehaviour::Transform() const {
    if (IsTransformCachingDisabled()) {
        // Goes through the scene object and leaves the cache untouched; a component without an
        // owner yields null.
        Engine::GameObject* owner = GameObject();
        return owner != nullptr ? owner->Transform() : nullptr;
    }
    // The flag, not a null test, tells whether the lookup was made, because null is itself a
    // remembered answer.
    if (!IsCached(CachedComponent::Transform)) {
        m_cachedTransform = Engine::Behaviour::Transform();
        MarkCached(CachedComponent::Transform);
    }
    return m_cachedTransform.Get();
}

void KXBehaviour::InstantiateAtOrigin(const Engine::GameObject* go) {
    Engine::Object::Instantiate(go, Engine::Vector3::Zero(), Engine::Quaternion::Identity());
}

// Reached from NameOf when a method has no registered name; `operation` is the name of the call
// that was refused. IsInvoking does not come here and simply returns false.
void KXBehaviour::ReportUnregistered(const char* operation) const {
    Engine::Debug::LogError(std::string(operation) + " on '" + Name() +
                            "' was given a method that is not registered by name; nothing was done.");
}
