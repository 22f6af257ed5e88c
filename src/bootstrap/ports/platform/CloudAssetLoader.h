#pragma once
// What the client commons use of the cloud asset loader: downloadable files
// kept in a local cache, each known by its file name.
//
// Main thread only; the callbacks arrive on the main thread, exactly one of
// success or error per request.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Brask::Tezra::Platform {

enum class CloudAssetErrorCode : int32_t { Unknown = 0, AssetNotFound = 1 };

struct CloudAssetError {
    CloudAssetErrorCode Code = CloudAssetErrorCode::Unknown;
    std::vector<std::string> FailedAssets;
};

class ICloudAssetLoader {
public:
    virtual ~ICloudAssetLoader() = default;
    // The local path of the cached file, or nothing when it is not cached.
    virtual std::optional<std::string> GetCachedAssetPath(const std::string& assetName) = 0;
    // Makes sure the files are cached; success tells whether the cache was already up to date.
    // `onProgress` receives 0...1.
    virtual void PrepareCache(const std::vector<std::string>& assetNames, std::function<void(bool)> onSuccess,
                              std::function<void(const CloudAssetError&)> onError,
                              std::function<void(float)> onProgress) = 0;
    // Downloads the files; success gives file name to local path of what was downloaded.
    virtual void DownloadAssets(const std::vector<std::string>& assetNames,
                                std::function<void(const std::unordered_map<std::string, std::string>&)> onSuccess,
                                std::function<void(const CloudAssetError&)> onError,
                                std::function<void(float)> onProgress) = 0;
};

}  // namespace Brask::Tezra::Platform
