#pragma once
// The cloud asset loader: downloadable files kept in a local cache, each known by its file name.
// Every store adapter fulfils it; the operations with a body here are the defaults of a loader
// that knows only its cache paths (the downloadable list and the text read from the cached file).
//
// Main thread only; the callbacks arrive on the main thread, exactly one of success or error per
// request.

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/ports/platform/GameAssetDownloader.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/File.h"
#include "runtime/TypeRegistry.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::Platform {

enum class CloudAssetErrorCode : int32_t { Unknown = 0, AssetNotFound = 1, ErrorOther = 2 };

struct CloudAssetError {
    CloudAssetErrorCode Code = CloudAssetErrorCode::Unknown;
    std::vector<std::string> FailedAssets;
};

class ICloudAssetLoader {
public:
    // File name to loaded content (or local path).
    using LoadSuccessDelegate = std::function<void(const std::unordered_map<std::string, std::string>&)>;
    using LoadErrorDelegate = std::function<void(const CloudAssetError&)>;

    virtual ~ICloudAssetLoader() = default;
    // The local path of the cached file, or nothing when it is not cached.
    virtual std::optional<std::string> GetCachedAssetPath(const std::string& assetName) = 0;
    // Makes sure the files are cached; success tells whether the cache was already up to date.
    // `onProgress` receives 0...1.
    virtual void PrepareCache(const std::vector<std::string>& assetNames, std::function<void(bool)> onSuccess,
                              std::function<void(const CloudAssetError&)> onError,
                              std::function<void(float)> onProgress) = 0;
    // Downloads the files; success gives file name to local path of what was downloaded.
    virtual void DownloadAssets(const std::vector<std::string>& assetNames, LoadSuccessDelegate onSuccess,
                                LoadErrorDelegate onError, std::function<void(float)> onProgress) = 0;

    // Downloads the files and gives each one's content by name. By default: DownloadAssets, then
    // each file's cached text.
    virtual void Load(const std::vector<std::string>& assetNames, LoadSuccessDelegate onSuccess,
                      LoadErrorDelegate onError) {
        DownloadAssets(
            assetNames,
            [this, assetNames, onSuccess](const std::unordered_map<std::string, std::string>&) {
                std::unordered_map<std::string, std::string> texts;
                for (const std::string& name : assetNames) texts[name] = LoadTextFromCachedAsset(name);
                if (onSuccess) onSuccess(texts);
            },
            std::move(onError), [](float) {});
    }
    // The text of the cached file; empty when it is not cached. Raises when the file cannot be read.
    virtual std::string LoadTextFromCachedAsset(const std::string& assetName) {
        const std::optional<std::string> path = GetCachedAssetPath(assetName);
        if (!path || path->empty() || !Runtime::File::Exists(*path)) return std::string();
        return Runtime::File::ReadAllText(*path);
    }
    // Empty when not cached.
    virtual std::string GetLocalPathToCachedAsset(const std::string& assetName) {
        return GetCachedAssetPath(assetName).value_or(std::string());
    }
    virtual bool IsAssetInCache(const std::string& assetName) { return GetCachedAssetPath(assetName).has_value(); }
    // The subset of `requiredAssets` still to download, with sizes. By default nothing.
    virtual void GetDownloadableAssets(const std::vector<std::string>& requiredAssets,
                                       std::function<void(const std::vector<CloudAssetInfo>&)> onSuccess,
                                       std::function<void(const std::string&)> onError) {
        (void)requiredAssets;
        (void)onError;
        if (onSuccess) onSuccess(std::vector<CloudAssetInfo>());
    }

    // One file: its content (or local path) alone.
    void Load(const std::string& assetName, std::function<void(const std::string&)> onSuccess,
              LoadErrorDelegate onError) {
        Load(std::vector<std::string>{assetName}, ForOne(assetName, std::move(onSuccess)), std::move(onError));
    }
    void Download(const std::string& assetName, std::function<void(const std::string&)> onSuccess,
                  LoadErrorDelegate onError) {
        DownloadAssets(std::vector<std::string>{assetName}, ForOne(assetName, std::move(onSuccess)), std::move(onError),
                       [](float) {});
    }

    // The cached JSON text of `assetName` as a T. Nothing cached (or an empty text) gives a new T
    // silently; text that does not read as a T (JSON null or blank text included), or a loader
    // error, gives a new T and one error line.
    template <class T>
    T LoadFromCache(const std::string& assetName) {
        try {
            const std::string text = LoadTextFromCachedAsset(assetName);
            if (text.empty()) return T();
            // Text that reads as JSON null (blank text too) gives no record at all.
            if (ReadsAsJsonNull(text)) {
                throw Runtime::InvalidOperationException("Unable to deserialize json string: " + text);
            }
            return Runtime::Json::Deserialize<T>(text);
        } catch (const std::exception& error) {
            Engine::Debug::LogError("Failed to deserialize type " + Runtime::TypeOf<T>().Name() + " from asset " +
                                    assetName + " with error '" + error.what() + "'");
            return T();
        }
    }

private:
    // Blank text or a JSON null; raises JsonException for text that is no JSON.
    static bool ReadsAsJsonNull(const std::string& text);
    static LoadSuccessDelegate ForOne(const std::string& assetName, std::function<void(const std::string&)> onOne) {
        return [assetName, onOne = std::move(onOne)](const std::unordered_map<std::string, std::string>& files) {
            const auto found = files.find(assetName);
            if (onOne) onOne(found == files.end() ? std::string() : found->second);
        };
    }
};

}  // namespace Brask::Tezra::Platform
