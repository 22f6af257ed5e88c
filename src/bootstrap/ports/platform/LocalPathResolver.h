#pragma once
// Where a downloaded asset bundle is: already loaded, or a local file to load it from. Part of the
// game asset downloader of the platform services, which the composition root binds to it; the
// level's texture impostors and the audio installer read it.
//
// Main thread only.

#include <memory>
#include <string>

namespace Brask::Frameworks::Assets::AssetBundles {
class AssetBundle;
}

namespace Brask::Tezra::Platform {

class LocalPathResolver {
public:
    virtual ~LocalPathResolver() = default;
    // The local file path of the bundle `assetName`, and through `assetBundle` the bundle itself
    // when it is already loaded (else null).
    virtual std::string GetBundleContentOrLocalPathTo(
        const std::string& assetName,
        std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundle>& assetBundle) = 0;
};

}  // namespace Brask::Tezra::Platform
