#pragma once
// Names and loads the visual templates of birds and spells. A template is a text asset of the asset
// loader (service locator) built once into an inactive prototype, kept under a holder that survives
// scene loads; the loaders copy the prototypes. Names come from cards and event data, so only
// packaged asset names are loaded (no absolute path, no ".." segment, no backslash); another name
// is logged and gives no template.
//
// Main thread only.

#include <memory>
#include <string>

#include "ui/ports/deck/ShootableVisualFactory.h"

namespace Engine {
class GameObject;
class RuntimeAnimatorController;
}  // namespace Engine

namespace Brask::Tezra::Cardgame {

class ShootableVisualFactory {
public:
    static constexpr const char* kVisualSuffix = "_DefaultVisuals";
    static constexpr const char* kCustomPrefix = "Custom/";

    // The identifier followed by "_DefaultVisuals".
    static std::string GetShootableVisualPath(const std::string& shootableIdentifier);
    // The prototype at the visual path of the name (with the prefix in front); null when the asset
    // loader has none or the name is not a packaged asset name.
    static const Engine::GameObject* GetShootableVisualTemplate(const std::string& shootableName,
                                                                const std::string& pathPrefix = "");
    // The prototype of the template at exactly that asset name; null as above.
    static const Engine::GameObject* LoadVisualTemplate(const std::string& assetName);
    // An animator controller stored as a text asset; null when there is none.
    static std::shared_ptr<const Engine::RuntimeAnimatorController> LoadAnimatorController(
        const std::string& assetName);

    // Forgets the prototypes (tests).
    static void ResetForTests();
};

// The card fronts' templates (the UI's helpers reach them through the service locator).
class ShootableVisualTemplates final : public Deck::IShootableVisualFactory {
public:
    const Engine::GameObject* GetShootableVisualTemplate(const std::string& identifier) override {
        return ShootableVisualFactory::GetShootableVisualTemplate(identifier);
    }
};

}  // namespace Brask::Tezra::Cardgame
