/*
 * Builds the arena-points widget in three steps: find the loader, load the template text, make the
 * object from it. A missing loader, a missing text or a Runtime::Exception while building is
 * logged and gives null.
 */
#include "game/screens/out_of_birds/ConfirmationContent.h"

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/Templates.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::RunScreens {

Engine::GameObject* ArenaOutOfBirdsConfirmationContentProvider::GetArenaEntryObject() {
    auto loader = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
    if (!loader) {
        Engine::Debug::LogError(std::string("[OutOfBirds] No asset loader to load ") + WidgetPath + ".");
        return nullptr;
    }
    auto text = loader->Load<::Brask::Frameworks::Assets::TextAsset>(WidgetPath);
    if (!text) {
        Engine::Debug::LogError(std::string("[OutOfBirds] The arena points widget ") + WidgetPath +
                                " could not be found.");
        return nullptr;
    }
    // A template that cannot be built ends as a null result here, so it does not unwind through
    // the popup's set-up. Exceptions of other types still pass to the caller.
    try {
        return Engine::Templates::InstantiateText(text->Text(), WidgetPath, nullptr);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(std::string("[OutOfBirds] The arena points widget could not be built: ") +
                                error.Message());
        return nullptr;
    }
}

}  // namespace Brask::Tezra::RunScreens
