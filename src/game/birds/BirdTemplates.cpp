/*
 * Resolves a card to the template and costume part of its launched bird, and a terrain to the
 * flower launcher's aim point. Both prefab providers end in LoadTemplate; they differ in that one
 * consults the bird tweak configuration for an alternate path first and checks that path with
 * IsSafeContentPath. The costume providers take the set either from the player's equipment or from
 * a fixed id. Configuration is fetched on each call and not kept in the providers.
 */
#include "game/birds/BirdTemplates.h"

#include <algorithm>

#include "commons/assets/IAssetLoader.h"
#include "engine/Debug.h"
#include "engine/math/Mathf.h"
#include "player/sections/flock/cards/Card.h"

namespace Brask::Tezra::Gameplay::Behaviours::Mechanicals {

FlowerLauncherAimPointPositionProvider::FlowerLauncherAimPointPositionProvider(
    std::shared_ptr<ConfigurationProvider> configurationDataProvider)
    : m_configurationDataProvider(std::move(configurationDataProvider)) {}

bool FlowerLauncherAimPointPositionProvider::TryGetPositionForTerrain(const std::string& terrain,
                                                                      Engine::Vector2& position) {
    FlowerLauncherConfig config = m_configurationDataProvider->GetConfiguration();
    if (std::find(config.ApplyOnTerrains.begin(), config.ApplyOnTerrains.end(), terrain) !=
        config.ApplyOnTerrains.end()) {
        position = Engine::Vector2(config.AimPointX, config.AimPointY);
        return true;
    }
    // The output is overwritten on failure too, so a caller must test the result before using the
    // position and cannot rely on a default it put there.
    position = Engine::Vector2(Engine::Mathf::NegativeInfinity, Engine::Mathf::NegativeInfinity);
    return false;
}

}  // namespace Brask::Tezra::Gameplay::Behaviours::Mechanicals

namespace Brask::Tezra::Gameplay::Birds {

namespace {

using ::Brask::Frameworks::Assets::TextAsset;

std::shared_ptr<TextAsset> LoadTemplate(::Brask::Frameworks::Assets::IAssetLoader& loader, const std::string& path) {
    return loader.Load<TextAsset>(path);
}

}  // namespace

bool IsSafeContentPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    // Rejects a drive prefix such as "C:", which does not start with a slash and would pass the
    // test above.
    if (path.size() >= 2 && path[1] == ':') return false;
    size_t start = 0;
    // Checks whole segments, so "birds/../red" is refused while "birds/red..v2" passes. For the
    // last segment end is the path's size, and start then becomes size + 1, which ends the loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

ShootableBirdPrefabProvider::ShootableBirdPrefabProvider(
    std::shared_ptr<ConfigurationProvider> birdTweakConfigurationDataProvider,
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> resourceLoader)
    : m_birdTweakConfigurationDataProvider(std::move(birdTweakConfigurationDataProvider)),
      m_resourceLoader(std::move(resourceLoader)) {}

std::shared_ptr<TextAsset> ShootableBirdPrefabProvider::Get(const Cards::Card& card) {
    // Spells return before the configuration is read, so an alternate listed for a spell card has
    // no effect.
    if (card.IsSpell()) return LoadTemplate(*m_resourceLoader, card.ShootableTemplatePath());
    BirdTweaks::BirdTweakConfiguration config = m_birdTweakConfigurationDataProvider->GetConfiguration();
    auto alternate = config.AlternatePrefabs.find(card.CardTemplateIdentifier());
    if (alternate != config.AlternatePrefabs.end()) {
        // A refused path is logged and falls through to the card's own template. An accepted path
        // is final: if its asset does not load, the card's own template is not tried.
        if (IsSafeContentPath(alternate->second)) return LoadTemplate(*m_resourceLoader, alternate->second);
        Engine::Debug::LogError("Alternate template path of " + card.CardTemplateIdentifier() +
                                " is not a relative content path; the card's own template is used");
    }
    return LoadTemplate(*m_resourceLoader, card.ShootableTemplatePath());
}

DefaultShootableBirdPrefabProvider::DefaultShootableBirdPrefabProvider(
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> resourceLoader)
    : m_resourceLoader(std::move(resourceLoader)) {}

std::shared_ptr<TextAsset> DefaultShootableBirdPrefabProvider::Get(const Cards::Card& card) {
    return LoadTemplate(*m_resourceLoader, card.ShootableTemplatePath());
}

ShootableBirdCostumeProvider::ShootableBirdCostumeProvider(
    std::shared_ptr<Costumes::IEquippedCostumeProvider> costumeInventoryController)
    : m_costumeInventoryController(std::move(costumeInventoryController)) {}

Costumes::CostumePartId ShootableBirdCostumeProvider::Get(const Cards::Card& card) {
    return m_costumeInventoryController->GetEquippedPartForBird(card.CardTemplateIdentifier());
}

CostumeEventShootableBirdCostumeProvider::CostumeEventShootableBirdCostumeProvider(std::string costumeId)
    : m_costumeId(std::move(costumeId)) {}

Costumes::CostumePartId CostumeEventShootableBirdCostumeProvider::Get(const Cards::Card& card) {
    // The bird half of the id still comes from the card, so each bird gets its own part of the one
    // set.
    return Costumes::CostumePartId{m_costumeId, card.CardTemplateIdentifier()};
}

}  // namespace Brask::Tezra::Gameplay::Birds
