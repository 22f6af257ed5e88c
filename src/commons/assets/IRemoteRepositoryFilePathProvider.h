#pragma once
// Where a downloaded bundle file lies on the device (implemented by the
// backend asset module).

#include <string>

namespace Brask::Frameworks::FileSystem {

class IRemoteRepositoryFilePathProvider {
public:
    virtual ~IRemoteRepositoryFilePathProvider() = default;
    // The local path of the bundle file, empty when it has not been downloaded.
    virtual std::string GetRemoteAssetPath(const std::string& bundleId) = 0;
};

}  // namespace Brask::Frameworks::FileSystem
