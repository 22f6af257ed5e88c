#pragma once
// Assets of the bundles downloaded from the backend (implemented by the
// backend asset module).

#include <string>

#include "commons/assets/IBundledAssetLookup.h"

namespace Brask::Frameworks::Assets::AssetBundles {

class IRemoteBundledAssetProvider : public IBundledAssetLookup {
public:
    virtual Runtime::Task<> UnloadBundledAssetAsync(std::string assetKey) = 0;
};

}  // namespace Brask::Frameworks::Assets::AssetBundles
