/*
 * Reads a template as text and hands it to the template builder with its path and parent; nothing
 * is cached here, so each call loads and builds again.
 */
#include "game/birds/TemplateAssets.h"

#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/Templates.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Gameplay {

Engine::GameObject* InstantiateTemplateAsset(const std::string& path, Engine::Transform* parent,
                                             const std::string& what) {
    auto loader = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
    auto text = loader ? loader->Load<::Brask::Frameworks::Assets::TextAsset>(path) : nullptr;
    if (!text) {
        Engine::Debug::LogError("The " + what + " \"" + path + "\" could not be loaded.");
        return nullptr;
    }
    // Only Runtime::Exception and types derived from it end in a log and null; another kind of
    // exception passes on to the caller.
    try {
        return Engine::Templates::InstantiateText(text->Text(), path, parent);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("The " + what + " \"" + path + "\" could not be built: " + error.Message());
        return nullptr;
    }
}

}  // namespace Brask::Tezra::Gameplay
