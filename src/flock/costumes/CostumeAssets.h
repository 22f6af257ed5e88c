#pragma once
// The data files that come with each hat set and the names and paths they are found under: the
// evolution manifest records, the line-up records that place birds on hat-set screens, the file
// path of a part's asset and the line-up asset names. Costume assets always come from the
// downloaded bundles. Record keys are the member names.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "flock/costumes/CostumeParts.h"
#include "runtime/OrderedDictionary.h"
#include "server/model/costumes/CostumeId.h"

namespace Engine {
class Material;
class Texture2D;
class Transform;
}  // namespace Engine

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}

namespace Brask::Tezra::Costumes {

class ICostumeMaterialLoader;

struct CostumeManifestV2 {
    // Sets the costume controller strips as deprecated.
    std::vector<std::string> DeprecatedSets;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("DeprecatedSets", s.DeprecatedSets);
    }
};

struct CostumeEvolutionVisuals {
    std::string Id;
    GameServer::Common::Models::Costumes::CostumeEvolutionTier EvolutionTier =
        GameServer::Common::Models::Costumes::CostumeEvolutionTier::Basic;
    Runtime::OrderedDictionary<std::string, CostumePartInfo> BirdParts;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("EvolutionTier", s.EvolutionTier);
        v("BirdParts", s.BirdParts);
    }
};

struct SetEvolutions {
    Runtime::OrderedDictionary<std::string, CostumeEvolutionVisuals> Evolutions;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Evolutions", s.Evolutions);
    }
};

struct BirdLineupConfiguration {
    std::string BirdId;
    // The 1-based slot of the line-up container.
    int32_t LineUpPosition = 1;
    int32_t RenderDepth = 1;
    Engine::Vector2 Offset{0.0f, 0.0f};

    // "BirdId: <id>, LineUpPosition: <n>, RenderDepth: <n>, Offset: <offset>".
    std::string ToString() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BirdId", s.BirdId);
        v("LineUpPosition", s.LineUpPosition);
        v("RenderDepth", s.RenderDepth);
        v("Offset", s.Offset);
    }
};

struct AdventureTabBirdLineupConfiguration {
    std::vector<BirdLineupConfiguration> Lineup;
    // The bird shown on the tiles.
    std::string BirdOnTiles;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Lineup", s.Lineup);
        v("BirdOnTiles", s.BirdOnTiles);
    }
};

struct HatSetLineUpConfiguration {
    std::vector<BirdLineupConfiguration> m_lineups;
    AdventureTabBirdLineupConfiguration m_adventureTab;
    std::vector<BirdLineupConfiguration> m_tower;
    std::vector<BirdLineupConfiguration> m_upgradeEventInfo;

    const std::vector<BirdLineupConfiguration>& Lineups() const { return m_lineups; }
    const AdventureTabBirdLineupConfiguration& AdventureTab() const { return m_adventureTab; }
    const std::vector<BirdLineupConfiguration>& Tower() const { return m_tower; }
    const std::vector<BirdLineupConfiguration>& UpgradeEventInfo() const { return m_upgradeEventInfo; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_lineups", s.m_lineups);
        v("m_adventureTab", s.m_adventureTab);
        v("m_tower", s.m_tower);
        v("m_upgradeEventInfo", s.m_upgradeEventInfo);
    }
};

struct BirdAnimationControllerConfig {
    std::string BirdId;
    // Resource paths of the bird's animation controllers on hat-set screens.
    std::vector<std::string> AnimationControllers;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BirdId", s.BirdId);
        v("AnimationControllers", s.AnimationControllers);
    }
};

struct AnimationConfiguration {
    std::vector<BirdAnimationControllerConfig> m_controllerConfigs;

    const std::vector<BirdAnimationControllerConfig>& ControllerConfigs() const { return m_controllerConfigs; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_controllerConfigs", s.m_controllerConfigs);
    }
};

// The slot positions of a line-up on screen.
class BirdLineUpContainer : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::Transform>> m_transforms;

    // The slot at the 1-based index; an empty handle outside 1 .. count.
    Engine::Ref<Engine::Transform> GetTransformAtIndex(int32_t index) const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_transforms", s.m_transforms);
    }
};

class HatSetLineUpFileNameProvider {
public:
    // The line-up asset of a set's bundle.
    static std::string GetConfigurationsFileName() { return "HatSetLineUpConfiguration"; }
    // The built-in resource used when a set has none.
    static std::string GetFallbackConfigurationsResourcesPath() { return "FallbackHatSetLineUpConfiguration"; }
};

class CostumeFilePathProvider {
public:
    static constexpr const char* CostumeAssetFolder = "Content/Costumes/Sets";
    // "<set>/<set>-<bird>.<ext>" for Basic, "<set>/Upgraded/<set>-<bird>-Upgraded.<ext>" for
    // Upgraded, and the same with "Final" for any other tier.
    static std::string GetCostumeFilePath(const std::string& setId, const std::string& birdId,
                                          GameServer::Common::Models::Costumes::CostumeEvolutionTier tier,
                                          const std::string& fileExtension);
    // "Assets/Content/Costumes/Sets/<filePath>".
    static std::string GetFullPathForFileInFolder(const std::string& filePath);
};

// The material that replaces a hat part's own: the set's material of that name (the part's bird id
// when the name is empty) at the tier, else at the basic tier; null when neither exists or no
// costume material loader is located.
class CostumeOverrideMaterialProvider {
public:
    static std::shared_ptr<Engine::Material> GetOverrideMaterial(
        const CostumePartId& partId, const std::string& materialId,
        GameServer::Common::Models::Costumes::CostumeEvolutionTier tier);
    // The same through the given loader.
    static std::shared_ptr<Engine::Material> GetOverrideMaterial(
        ICostumeMaterialLoader& loader, const CostumePartId& partId, const std::string& materialId,
        GameServer::Common::Models::Costumes::CostumeEvolutionTier tier);
};

// The texture that replaces a hat part's sprite: the resource "<set>/<set>-<sprite>" as a decoded
// picture. An invalid part gets the plain white texture; a missing resource gives null, and one
// that does not decode gives null with an error line.
class CostumeOverrideTextureProvider {
public:
    explicit CostumeOverrideTextureProvider(std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader);

    std::shared_ptr<Engine::Texture2D> GetOverrideTexture(const CostumePartId& partId, const std::string& spriteId);

    // One shared 4 x 4 opaque white texture.
    static std::shared_ptr<Engine::Texture2D> WhiteTexture();

private:
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
};

// Costume assets always come from the downloaded bundles; the mode cannot change.
class CostumeAssetsLoadingMode {
public:
    static bool ShouldLoadLocalAssets() { return false; }
    static bool CanChangeMode() { return false; }
    static void SetLoadLocalAssets(bool) {}
};

}  // namespace Brask::Tezra::Costumes
