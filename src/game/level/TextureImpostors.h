#pragma once
// Texture impostors: the textures of level materials swapped for those of a downloadable asset
// bundle, one bundle per group of themes ("settings"). ImpostorConfig (the text asset
// "ImpostorConfig") lists the packages; a patch job loads one package's bundle in a quality
// variant, sets its textures on the live materials the package names, and unloads the bundle.
// A job's calls come in this order: Prepare to its end, ReplaceImpostorTextures, Unload.
//
// Main thread only.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/routines/Routine.h"
#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"

namespace Engine {
class Texture2D;
}
namespace Brask::Frameworks::Assets::AssetBundles {
class AssetBundle;
}
namespace Brask::Tezra::Platform {
class LocalPathResolver;
}

namespace Brask::Tezra::Level {

enum class ImpostorQuality : int32_t { High = 0, Low = 1 };
TEZRA_ENUM(ImpostorQuality, High, Low)

struct Impostor {
    // The material's texture property.
    std::string propertyName;
    // The texture asset's name inside the bundle.
    std::string textureName;
    // Carried, not used by the jobs.
    std::string texturePath;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("propertyName", s.propertyName);
        v("textureName", s.textureName);
        v("texturePath", s.texturePath);
    }
};
TEZRA_JSON_RECORD(Impostor);

struct ImpostorPackage {
    // Names of the settings the package serves.
    std::vector<std::string> applicableSettings;
    // The bundle's base name.
    std::string bundleName;
    std::vector<Impostor> impostors;
    // Names of the materials it patches.
    std::vector<std::string> materials;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("applicableSettings", s.applicableSettings);
        v("bundleName", s.bundleName);
        v("impostors", s.impostors);
        v("materials", s.materials);
    }
};
TEZRA_JSON_RECORD(ImpostorPackage);

class ImpostorPatchJob {
public:
    ImpostorPatchJob(ImpostorPackage package, std::shared_ptr<Platform::LocalPathResolver> localPathResolver);
    ~ImpostorPatchJob();
    ImpostorPatchJob(const ImpostorPatchJob&) = delete;
    ImpostorPatchJob& operator=(const ImpostorPatchJob&) = delete;

    // Loads the bundle (an already loaded one is used as it is) and, in order, its textures; the
    // first missing texture stops the loading. A bundle that cannot be loaded prepares nothing.
    // The job must outlive the routine.
    Engine::Routine Prepare(ImpostorQuality quality);
    // Sets each loaded texture on every live material of the package's names that has its property.
    void ReplaceImpostorTextures();
    // Unloads the bundle with everything loaded from it.
    void Unload();

private:
    ImpostorPackage m_package;
    std::shared_ptr<Platform::LocalPathResolver> m_localPathResolver;
    std::unordered_map<std::string, std::shared_ptr<Engine::Texture2D>> m_propertyNameToReplacementTexture;
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundle> m_assetBundle;
};

struct ImpostorConfig {
    std::vector<ImpostorPackage> packages;

    // The bundle's file name for the quality: the name, "_LowQuality" for Low, the bundle extension.
    static std::string GetAssetBundleName(const std::string& bundleName, ImpostorQuality quality);

    // The first package serving the setting (exact name); null when none does.
    const ImpostorPackage* GetPackage(const std::string& setting) const;
    // InvalidOperationException "Couldn't find impostor package <setting>" for an unserved setting.
    std::unique_ptr<ImpostorPatchJob> CreateImpostorPatchJob(
        const std::string& setting, std::shared_ptr<Platform::LocalPathResolver> localPathResolver) const;
    std::vector<std::string> GetAssetBundleNames(ImpostorQuality quality) const;
    std::vector<std::string> GetAllTextureNames() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("packages", s.packages);
    }
};
TEZRA_JSON_RECORD(ImpostorConfig);

}  // namespace Brask::Tezra::Level
