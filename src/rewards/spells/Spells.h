#pragma once
// The spells a player can use in a run: their identifiers from the master
// configuration, the name of a spell's HUD sprite and the placing of a
// spell's icon. Main thread only (the icon factory builds scene objects).

#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/persistence/ICollectionRepository.h"
#include "engine/scene/Transform.h"
#include "player/sections/rewards/config/SpellsConfiguration.h"

namespace Brask::Tezra::Spells {

// The Identifier of every configured spell, in list order, read from the
// provider's configuration at every Get.
class SpellIdRepository final : public Commons::Repositories::Collections::IReadOnlyCollectionRepository<std::string> {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Rewards::SpellsConfiguration>>>;

    explicit SpellIdRepository(
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Rewards::SpellsConfiguration>> provider)
        : m_provider(std::move(provider)) {}

    Commons::Repositories::Collections::CollectionSequence<std::string> Get() override;

private:
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Rewards::SpellsConfiguration>> m_provider;
};

}  // namespace Brask::Tezra::Spells

namespace Brask::Tezra::Spells::UI {

class SpellHUDSpriteNameProvider {
public:
    // "hud_" + the identifier in lower case (invariant).
    static std::string GetHUDSpriteName(const std::string& spellId);
};

class SpellIconFactory final {
public:
    using Dependencies = std::tuple<std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader>>;

    explicit SpellIconFactory(std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader)
        : m_assetLoader(std::move(assetLoader)) {}

    // Builds the template "SpellIcon_" + identifier under `parent`; a missing
    // template logs an error and builds nothing.
    void Create(const std::string& spellIdentifier, Engine::Transform* parent);

private:
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
};

}  // namespace Brask::Tezra::Spells::UI
