#pragma once
// Where a downloaded asset bundle is on the device. Stand-in of the platform services
// (subsystem 38), whose asset downloader implements it; the level's texture impostors read it.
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
        const std::string& assetName, std::shared_ptr<Frameworks::Assets::AssetBundles::AssetBundle>& assetBundle) = 0;
};

}  // namespace Brask::Tezra::Platform
