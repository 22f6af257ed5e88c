#include "flock/costumes/CostumeAssets.h"

#include "engine/scene/Transform.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Costumes {

using GameServer::Common::Models::Costumes::CostumeEvolutionTier;

std::string BirdLineupConfiguration::ToString() const {
    return "BirdId: " + BirdId + ", LineUpPosition: " + std::to_string(LineUpPosition) +
           ", RenderDepth: " + std::to_string(RenderDepth) +
           ", Offset: " + Runtime::Format("({0:F2}, {1:F2})", Offset.x, Offset.y);
}

Engine::Ref<Engine::Transform> BirdLineUpContainer::GetTransformAtIndex(int32_t index) const {
    if (index < 1 || static_cast<size_t>(index) > m_transforms.size()) return {};
    return m_transforms[static_cast<size_t>(index - 1)];
}

std::string CostumeFilePathProvider::GetCostumeFilePath(const std::string& setId, const std::string& birdId,
                                                        CostumeEvolutionTier tier, const std::string& fileExtension) {
    if (tier == CostumeEvolutionTier::Basic) return setId + "/" + setId + "-" + birdId + "." + fileExtension;
    const std::string evolution = tier == CostumeEvolutionTier::Upgraded ? "Upgraded" : "Final";
    return setId + "/" + evolution + "/" + setId + "-" + birdId + "-" + evolution + "." + fileExtension;
}

std::string CostumeFilePathProvider::GetFullPathForFileInFolder(const std::string& filePath) {
    return std::string("Assets/") + CostumeAssetFolder + "/" + filePath;
}

}  // namespace Brask::Tezra::Costumes
