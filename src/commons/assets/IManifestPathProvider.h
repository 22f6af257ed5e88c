#pragma once
// Where the downloaded bundle manifest lies on the device (implemented by the
// backend asset module).

#include <string>

namespace Brask::Frameworks::Assets::AssetBundles {

class IManifestPathProvider {
public:
    virtual ~IManifestPathProvider() = default;
    virtual std::string GetManifestPath() = 0;
};

}  // namespace Brask::Frameworks::Assets::AssetBundles
