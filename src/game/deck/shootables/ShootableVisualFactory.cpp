/*
 * Loads visual templates as text assets and builds each into a prototype that later requests
 * share. A request first makes sure of the holder, then looks in the cache, and only on a miss
 * loads the text and builds it under the holder. Failures give null and are not cached, so the
 * next request tries again. Animator controllers take a shorter path without any cache.
 */
#include "game/deck/shootables/ShootableVisualFactory.h"

#include <unordered_map>

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/birds/BirdTemplates.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Cardgame {

namespace {

using ::Brask::Frameworks::Assets::IAssetLoader;
using ::Brask::Frameworks::Assets::TextAsset;

// Both fields are engine references whose Get gives null once the object is gone, so every use
// checks them first.
struct PrototypeCache {
    Engine::Ref<Engine::GameObject> holder;
    std::unordered_map<std::string, Engine::Ref<Engine::GameObject>> prototypes;
};

PrototypeCache& Cache() {
    static PrototypeCache cache;
    return cache;
}

Engine::Transform* Holder() {
    PrototypeCache& cache = Cache();
    // True on first use and again after the holder was destroyed. The prototypes were its
    // children, so their entries are dropped with it.
    if (cache.holder.Get() == nullptr) {
        Engine::GameObject* holder = Engine::GameObject::Create("Shootable visual templates");
        // Deactivated before anything is built below it, so that prototypes do not become active
        // in the scene.
        holder->SetActive(false);
        Engine::Object::DontDestroyOnLoad(holder);
        cache.holder = holder;
        cache.prototypes.clear();
    }
    return cache.holder->Transform();
}

std::shared_ptr<TextAsset> LoadText(const std::string& assetName) {
    // Checked before the loader is looked up, so a refused name never reaches it.
    if (!Gameplay::Birds::IsSafeContentPath(assetName)) {
        Engine::Debug::LogError("Refused to load the visual \"" + assetName + "\": not a packaged asset name.");
        return nullptr;
    }
    auto loader = ::ServiceLocator<IAssetLoader>::Service();
    if (!loader) {
        Engine::Debug::LogError("No asset loader to load the visual \"" + assetName + "\".");
        return nullptr;
    }
    return loader->Load<TextAsset>(assetName);
}

}  // namespace

std::string ShootableVisualFactory::GetShootableVisualPath(const std::string& shootableIdentifier) {
    return shootableIdentifier + kVisualSuffix;
}

const Engine::GameObject* ShootableVisualFactory::GetShootableVisualTemplate(const std::string& shootableName,
                                                                             const std::string& pathPrefix) {
    // The prefix goes in front of the finished name: "PinkBird" with "Custom/" gives
    // "Custom/PinkBird_DefaultVisuals".
    return LoadVisualTemplate(pathPrefix + GetShootableVisualPath(shootableName));
}

const Engine::GameObject* ShootableVisualFactory::LoadVisualTemplate(const std::string& assetName) {
    // Must run before the lookup, since it may clear the cache.
    Engine::Transform* holder = Holder();
    PrototypeCache& cache = Cache();
    // An entry whose object was destroyed counts as a miss and is overwritten below.
    if (auto found = cache.prototypes.find(assetName); found != cache.prototypes.end() && found->second.Get()) {
        return found->second.Get();
    }
    std::shared_ptr<TextAsset> text = LoadText(assetName);
    if (!text) return nullptr;
    Engine::GameObject* prototype = nullptr;
    try {
        prototype = Engine::Templates::InstantiateText(text->Text(), assetName, holder);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("The visual \"" + assetName + "\" could not be built: " + error.Message());
        return nullptr;
    }
    if (prototype == nullptr) return nullptr;
    cache.prototypes[assetName] = prototype;
    return prototype;
}

// Parses anew at each call. A missing loader or a refused name gives null without a log entry,
// unlike LoadVisualTemplate.
std::shared_ptr<const Engine::RuntimeAnimatorController> ShootableVisualFactory::LoadAnimatorController(
    const std::string& assetName) {
    auto loader = ::ServiceLocator<IAssetLoader>::Service();
    if (!loader || !Gameplay::Birds::IsSafeContentPath(assetName)) return nullptr;
    std::shared_ptr<TextAsset> text = loader->Load<TextAsset>(assetName);
    if (!text) return nullptr;
    try {
        return Engine::RuntimeAnimatorController::Parse(text->Text(), assetName);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("The animator controller \"" + assetName + "\" could not be read: " + error.Message());
        return nullptr;
    }
}

void ShootableVisualFactory::ResetForTests() {
    PrototypeCache& cache = Cache();
    // Destroys at once, so the next test cannot find leftovers; Holder makes a new one on demand.
    if (Engine::GameObject* holder = cache.holder.Get()) Engine::Object::DestroyImmediate(holder);
    cache.holder = nullptr;
    cache.prototypes.clear();
}

}  // namespace Brask::Tezra::Cardgame
