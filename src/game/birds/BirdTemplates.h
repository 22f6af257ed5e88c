#pragma once
// Which template a card's launched bird is made from, which costume part it wears, and where the
// flower launcher aims on a terrain. The shootable factory asks the two providers when it turns a
// card into a bird; the configuration records are sections of the master configuration.
//
// AlternatePrefabs paths arrive from the server: only relative content paths are loaded (no
// absolute path, no "..", no backslash); another path is logged and the card's own path is used.
//
// Main thread only.

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "player/sections/game/birds/config/BirdTweakConfiguration.h"
#include "player/sections/game/birds/config/FlowerLauncherConfig.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
class TextAsset;
}  // namespace Brask::Frameworks::Assets
namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Gameplay::BirdTweaks {
// The master configuration's section.
using BirdTweakConfiguration = Gameplay::BirdTweakConfiguration;
}  // namespace Brask::Tezra::Gameplay::BirdTweaks

namespace Brask::Tezra::Gameplay::Behaviours::Mechanicals {

// The master configuration's section.
using FlowerLauncherConfig = Gameplay::FlowerLauncherConfig;

class FlowerLauncherAimPointPositionProvider {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<FlowerLauncherConfig>;
    using Dependencies = std::tuple<std::shared_ptr<ConfigurationProvider>>;
    explicit FlowerLauncherAimPointPositionProvider(std::shared_ptr<ConfigurationProvider> configurationDataProvider);

    // True with (AimPointX, AimPointY) when ApplyOnTerrains holds the terrain exactly; otherwise
    // false with (-inf, -inf).
    bool TryGetPositionForTerrain(const std::string& terrain, Engine::Vector2& position);

private:
    std::shared_ptr<ConfigurationProvider> m_configurationDataProvider;
};

}  // namespace Brask::Tezra::Gameplay::Behaviours::Mechanicals

namespace Engine {
class GameObject;
class Texture2D;
class Material;
}  // namespace Engine

namespace Brask::Tezra::Gameplay::Birds {

// One loaded costume sub-part, filled by the costume controller.
struct BirdCustomization {
    Engine::Ref<Engine::GameObject> m_propPrefab;
    // The bird bone or node the part hangs on.
    std::string m_parentName;
    Engine::Vector3 offset;
    Engine::Vector3 rotation;
    Engine::Vector3 scale{1.0f, 1.0f, 1.0f};
    Engine::Vector3 mannequinOffset;
    Engine::Vector3 mannequinHatScale{1.0f, 1.0f, 1.0f};
    bool m_hideOnLowLOD = false;
    bool m_disableCollision = false;
    std::shared_ptr<Engine::Texture2D> spriteTexture;
    std::vector<std::string> bonesToHide;
    std::string costumeId;
    std::vector<Engine::Ref<Engine::GameObject>> loadedParticleSystems;
    int32_t spriteSortingOrder = 0;
    std::shared_ptr<Engine::Material> spriteMaterialOverride;
};

// The costume of one bird as shown or launched.
struct CustomizationInfo {
    CustomizationInfo(std::vector<BirdCustomization> customizations, std::string bestCostumeId,
                      std::string poseAnimationName, float poseSampleTime)
        : customizations(std::move(customizations)),
          bestCostumeId(std::move(bestCostumeId)),
          poseAnimationName(std::move(poseAnimationName)),
          poseSampleTime(poseSampleTime) {}

    std::vector<BirdCustomization> customizations;
    std::string bestCostumeId;
    std::string poseAnimationName;
    float poseSampleTime = 0.0f;
};

class IShootableBirdPrefabProvider {
public:
    virtual ~IShootableBirdPrefabProvider() = default;
    // The object template of the card's launched bird; null when the asset does not exist.
    virtual std::shared_ptr<::Brask::Frameworks::Assets::TextAsset> Get(const Cards::Card& card) = 0;
};

class IShootableBirdCostumeProvider {
public:
    virtual ~IShootableBirdCostumeProvider() = default;
    virtual Costumes::CostumePartId Get(const Cards::Card& card) = 0;
};

// The card's template, or for a bird card the alternate that BirdTweakConfiguration names.
class ShootableBirdPrefabProvider final : public IShootableBirdPrefabProvider {
public:
    using ConfigurationProvider =
        Commons::Configuration::IConfigurationDataProvider<BirdTweaks::BirdTweakConfiguration>;
    using Dependencies =
        std::tuple<std::shared_ptr<ConfigurationProvider>, std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader>>;
    ShootableBirdPrefabProvider(std::shared_ptr<ConfigurationProvider> birdTweakConfigurationDataProvider,
                                std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> resourceLoader);
    std::shared_ptr<::Brask::Frameworks::Assets::TextAsset> Get(const Cards::Card& card) override;

private:
    std::shared_ptr<ConfigurationProvider> m_birdTweakConfigurationDataProvider;
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_resourceLoader;
};

class DefaultShootableBirdPrefabProvider final : public IShootableBirdPrefabProvider {
public:
    explicit DefaultShootableBirdPrefabProvider(
        std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> resourceLoader);
    std::shared_ptr<::Brask::Frameworks::Assets::TextAsset> Get(const Cards::Card& card) override;

private:
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_resourceLoader;
};

// The part the player has equipped for the bird.
class ShootableBirdCostumeProvider final : public IShootableBirdCostumeProvider {
public:
    explicit ShootableBirdCostumeProvider(
        std::shared_ptr<Costumes::IEquippedCostumeProvider> costumeInventoryController);
    Costumes::CostumePartId Get(const Cards::Card& card) override;

private:
    std::shared_ptr<Costumes::IEquippedCostumeProvider> m_costumeInventoryController;
};

// Every bird of a costume-event run wears the event's set.
class CostumeEventShootableBirdCostumeProvider final : public IShootableBirdCostumeProvider {
public:
    explicit CostumeEventShootableBirdCostumeProvider(std::string costumeId);
    Costumes::CostumePartId Get(const Cards::Card& card) override;

private:
    std::string m_costumeId;
};

// A relative content path: not empty, not absolute, no ".." segment, no backslash.
bool IsSafeContentPath(const std::string& path);

}  // namespace Brask::Tezra::Gameplay::Birds
