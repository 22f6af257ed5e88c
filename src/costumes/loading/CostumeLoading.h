#pragma once
// The costume loader: it makes the bundles of the released hat sets present, reads every set's
// manifest and then serves the sets' textures, localisation tables and line-ups. The costume
// controller loads its library through it; the same object serves the sets' materials
// (ICostumeMaterialLoader). Also the localisation override of the costume texts, which the
// controller applies once its library has loaded.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "flock/costumes/CostumeAssets.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/tasks/Fwd.h"
#include "server/model/costumes/CostumeId.h"

namespace Engine {
class Texture2D;
}
namespace Brask::Frameworks::Assets {
class TextAsset;
}

namespace Brask::Tezra::Costumes {

using CostumeSetMap = Runtime::OrderedDictionary<std::string, SetEvolutions>;

class ICostumeLoader {
public:
    virtual ~ICostumeLoader() = default;
    // False when the sets could not be loaded.
    virtual Runtime::Task<bool> LoadCostumes() = 0;
    // The set ids of the loaded manifests, in load order.
    virtual std::vector<std::string> ListAvailableSets() = 0;
    // A copy of the loaded manifests: set id to its evolutions, in load order.
    virtual CostumeSetMap GetAvailableCostumeSets() = 0;
    // Null when the set has no texture for the bird at the tier.
    virtual std::shared_ptr<Engine::Texture2D> GetTexture(
        const std::string& setId, const std::string& birdId,
        GameServer::Common::Models::Costumes::CostumeEvolutionTier tier) = 0;
    // The set's "Localization.csv"; null when it has none.
    virtual std::shared_ptr<Brask::Frameworks::Assets::TextAsset> GetLocalization(const std::string& setId) = 0;
    // The set's line-up; the built-in fallback line-up when it has none.
    virtual HatSetLineUpConfiguration GetLineUpConfiguration(const std::string& costumeId) = 0;
    virtual std::vector<std::string> GetLatestCostumesLoaded() = 0;
};

class ICostumeLocalizationOverrideController {
public:
    virtual ~ICostumeLocalizationOverrideController() = default;
    virtual void ApplyOverrideForCostumes() = 0;
};

}  // namespace Brask::Tezra::Costumes
