/*
 * Finds the package that serves a theme and patches live materials with the textures from its
 * bundle. The config makes a job for one package; Prepare fetches the bundle and decodes its
 * pictures into a map keyed by material property, and ReplaceImpostorTextures reads that map. The
 * map and the bundle are the state the steps share, and Unload drops both. A property without an
 * entry in the map leaves the materials' own texture in place.
 */
#include "game/level/TextureImpostors.h"

#include <algorithm>

#include "bootstrap/platform/PlatformHelper.h"
#include "commons/assets/AssetBundle.h"
#include "engine/Debug.h"
#include "engine/rendering/LiveMaterials.h"
#include "engine/rendering/Material.h"
#include "engine/ui/ImageDecoding.h"
#include "engine/ui/Texture2D.h"
#include "bootstrap/ports/platform/LocalPathResolver.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Level {

TEZRA_JSON_RECORD_IMPL(Impostor)
TEZRA_JSON_RECORD_IMPL(ImpostorPackage)
TEZRA_JSON_RECORD_IMPL(ImpostorConfig)

using ::Brask::Frameworks::Assets::Asset;
using ::Brask::Frameworks::Assets::AssetType;
using ::Brask::Frameworks::Assets::AssetBundles::AssetBundle;

std::string ImpostorConfig::GetAssetBundleName(const std::string& bundleName, ImpostorQuality quality) {
    return bundleName + (quality == ImpostorQuality::Low ? "_LowQuality" : "") +
           Bootstrap::PlatformHelper::AssetBundleFileExtension;
}

// The result points into packages, so it holds only until that list is changed or destroyed.
const ImpostorPackage* ImpostorConfig::GetPackage(const std::string& setting) const {
    for (const ImpostorPackage& package : packages) {
        const auto& settings = package.applicableSettings;
        if (std::find(settings.begin(), settings.end(), setting) != settings.end()) return &package;
    }
    return nullptr;
}

std::unique_ptr<ImpostorPatchJob> ImpostorConfig::CreateImpostorPatchJob(
    const std::string& setting, std::shared_ptr<Platform::LocalPathResolver> localPathResolver) const {
    const ImpostorPackage* package = GetPackage(setting);
    if (package == nullptr) throw Runtime::InvalidOperationException("Couldn't find impostor package " + setting);
    // The job gets its own copy of the package and does not depend on the config afterwards.
    return std::make_unique<ImpostorPatchJob>(*package, std::move(localPathResolver));
}

std::vector<std::string> ImpostorConfig::GetAssetBundleNames(ImpostorQuality quality) const {
    std::vector<std::string> names;
    for (const ImpostorPackage& package : packages) names.push_back(GetAssetBundleName(package.bundleName, quality));
    return names;
}

// Names come in package order, and one used by several impostors appears once for each.
std::vector<std::string> ImpostorConfig::GetAllTextureNames() const {
    std::vector<std::string> names;
    for (const ImpostorPackage& package : packages) {
        for (const Impostor& impostor : package.impostors) names.push_back(impostor.textureName);
    }
    return names;
}

ImpostorPatchJob::ImpostorPatchJob(ImpostorPackage package,
                                   std::shared_ptr<Platform::LocalPathResolver> localPathResolver)
    : m_package(std::move(package)), m_localPathResolver(std::move(localPathResolver)) {}

// Calls no Unload on the bundle; it only drops the job's references.
ImpostorPatchJob::~ImpostorPatchJob() = default;

Engine::Routine ImpostorPatchJob::Prepare(ImpostorQuality quality) {
    const std::string fileName = ImpostorConfig::GetAssetBundleName(m_package.bundleName, quality);
    std::shared_ptr<AssetBundle> bundle;
    std::string path;
    // The resolver can answer in two ways: an open bundle through the second argument, or a path
    // to load from. With neither, or with no resolver, the routine ends with nothing prepared.
    if (m_localPathResolver) path = m_localPathResolver->GetBundleContentOrLocalPathTo(fileName, bundle);
    if (!bundle && !path.empty()) {
        std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundleCreateRequest> request =
            AssetBundle::LoadFromFileAsync(path);
        while (!request->IsDone()) co_yield nullptr;
        bundle = request->AssetBundle();
    }
    if (!bundle) co_return;
    // Kept before any texture is read, so that Unload can release the bundle even when the loop
    // stops early.
    m_assetBundle = bundle;
    for (const Impostor& impostor : m_package.impostors) {
        std::shared_ptr<Asset> asset = bundle->LoadAsset(impostor.textureName, AssetType::Of<Asset>());
        std::shared_ptr<Engine::Texture2D> texture;
        if (asset) {
            std::string failure;
            texture = Engine::ImageDecoding::Decode(asset->Bytes(), impostor.textureName, failure);
            if (!texture)
                Engine::Debug::LogError("The impostor texture " + impostor.textureName +
                                        " is not a picture: " + failure);
        }
        // Textures decoded before the gap stay in the map and are still applied: if the second of
        // three is missing, only the first is replaced. An absent asset stops the loop without a
        // log entry, an undecodable one with an error.
        if (!texture) break;
        // When two impostors name the same property, the later texture wins.
        m_propertyNameToReplacementTexture[impostor.propertyName] = std::move(texture);
    }
}

void ImpostorPatchJob::ReplaceImpostorTextures() {
    for (const std::string& materialName : m_package.materials) {
        // Several live materials can share a name, and each of them is patched.
        for (Engine::Material* material : Engine::LiveMaterials::Named(materialName)) {
            for (const Impostor& impostor : m_package.impostors) {
                auto texture = m_propertyNameToReplacementTexture.find(impostor.propertyName);
                if (texture == m_propertyNameToReplacementTexture.end()) continue;
                if (material->HasTexture(impostor.propertyName))
                    material->SetTexture(impostor.propertyName, texture->second);
            }
        }
    }
}

void ImpostorPatchJob::Unload() {
    // The map is filled only after the bundle is stored, so without a bundle there is nothing to
    // clear. This also makes a second call harmless.
    if (!m_assetBundle) return;
    // The argument true also destroys the assets loaded from the bundle, so this belongs after the
    // patched materials are done with.
    m_assetBundle->Unload(true);
    m_assetBundle = nullptr;
    m_propertyNameToReplacementTexture.clear();
}

}  // namespace Brask::Tezra::Level
