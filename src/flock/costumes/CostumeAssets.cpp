/*
 * Turns costume ids into asset paths and fetches the materials and textures that replace a hat
 * part's own. The material lookup goes through a costume material loader and falls back from the
 * requested tier to the basic one. The texture lookup takes raw bytes from the injected asset
 * loader and decodes them anew on every call; of the textures handed out, just the plain white one
 * is kept and shared. A missing asset comes back as null, so callers need to handle null.
 */
#include "flock/costumes/CostumeAssets.h"

#include <utility>

#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/math/Color.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ImageDecoding.h"
#include "engine/ui/Texture2D.h"
#include "flock/ports/costumes/CostumeMaterialLoader.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Costumes {

using GameServer::Common::Models::Costumes::CostumeEvolutionTier;

std::string BirdLineupConfiguration::ToString() const {
    return "BirdId: " + BirdId + ", LineUpPosition: " + std::to_string(LineUpPosition) +
           ", RenderDepth: " + std::to_string(RenderDepth) +
           ", Offset: " + Runtime::Format("({0:F2}, {1:F2})", Offset.x, Offset.y);
}

Engine::Ref<Engine::Transform> BirdLineUpContainer::GetTransformAtIndex(int32_t index) const {
    // The test against 1 must stay: index 0 would pass the size test, and 0 - 1 cast to size_t is
    // a huge subscript. With three transforms, 1 gives element 0, 3 gives element 2, and 0 or 4
    // gives the empty handle.
    if (index < 1 || static_cast<size_t>(index) > m_transforms.size()) return {};
    return m_transforms[static_cast<size_t>(index - 1)];
}

std::string CostumeFilePathProvider::GetCostumeFilePath(const std::string& setId, const std::string& birdId,
                                                        CostumeEvolutionTier tier, const std::string& fileExtension) {
    if (tier == CostumeEvolutionTier::Basic) return setId + "/" + setId + "-" + birdId + "." + fileExtension;
    // The tier word goes in twice, as folder and as suffix: set "Pirate", bird "Red", extension
    // "mat" at Upgraded gives "Pirate/Upgraded/Pirate-Red-Upgraded.mat".
    const std::string evolution = tier == CostumeEvolutionTier::Upgraded ? "Upgraded" : "Final";
    return setId + "/" + evolution + "/" + setId + "-" + birdId + "-" + evolution + "." + fileExtension;
}

std::string CostumeFilePathProvider::GetFullPathForFileInFolder(const std::string& filePath) {
    return std::string("Assets/") + CostumeAssetFolder + "/" + filePath;
}

std::shared_ptr<Engine::Material> CostumeOverrideMaterialProvider::GetOverrideMaterial(const CostumePartId& partId,
                                                                                       const std::string& materialId,
                                                                                       CostumeEvolutionTier tier) {
    // Looked up on each call and not stored, so a call uses whatever loader the locator returns at
    // that moment.
    const std::shared_ptr<ICostumeMaterialLoader> loader = ::ServiceLocator<ICostumeMaterialLoader>::Service();
    if (!loader) return nullptr;
    return GetOverrideMaterial(*loader, partId, materialId, tier);
}

std::shared_ptr<Engine::Material> CostumeOverrideMaterialProvider::GetOverrideMaterial(ICostumeMaterialLoader& loader,
                                                                                       const CostumePartId& partId,
                                                                                       const std::string& materialId,
                                                                                       CostumeEvolutionTier tier) {
    const std::string& name = materialId.empty() ? partId.BirdId : materialId;
    if (std::shared_ptr<Engine::Material> material = loader.GetMaterial(partId.SetId, name, tier)) return material;
    // The name stays the same and just the tier drops, so an upgraded hat without its own material
    // shows the basic one. The result does not tell the caller which tier was found.
    return loader.GetMaterial(partId.SetId, name, CostumeEvolutionTier::Basic);
}

CostumeOverrideTextureProvider::CostumeOverrideTextureProvider(
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader)
    : m_assetLoader(std::move(assetLoader)) {
    if (!m_assetLoader) throw Runtime::ArgumentNullException("assetLoader");
}

std::shared_ptr<Engine::Texture2D> CostumeOverrideTextureProvider::GetOverrideTexture(const CostumePartId& partId,
                                                                                      const std::string& spriteId) {
    if (!partId.IsValid()) return WhiteTexture();
    // The set id fills both places of {0}: "Pirate" with sprite "hat1" gives "Pirate/Pirate-hat1".
    // Unlike GetCostumeFilePath, this path has neither tier nor extension.
    const std::string path = Runtime::Format("{0}/{0}-{1}", partId.SetId, spriteId);
    const std::shared_ptr<::Brask::Frameworks::Assets::Asset> asset =
        m_assetLoader->Load<::Brask::Frameworks::Assets::Asset>(path);
    if (!asset) return nullptr;
    std::string failure;
    std::shared_ptr<Engine::Texture2D> texture = Engine::ImageDecoding::Decode(asset->Bytes(), path, failure);
    if (!texture) Engine::Debug::LogError("The costume texture " + path + " does not decode: " + failure);
    return texture;
}

std::shared_ptr<Engine::Texture2D> CostumeOverrideTextureProvider::WhiteTexture() {
    // Built on the first call and then handed to every caller as the same object, so painting on
    // it would change it for all of them.
    static const std::shared_ptr<Engine::Texture2D> white = [] {
        auto texture = std::make_shared<Engine::Texture2D>(4, 4, "White");
        // 16 colours, one for each pixel of the 4 x 4 texture.
        texture->SetPixels(std::vector<Engine::Color>(16, Engine::Color(1.0f, 1.0f, 1.0f, 1.0f)));
        return texture;
    }();
    return white;
}

}  // namespace Brask::Tezra::Costumes
