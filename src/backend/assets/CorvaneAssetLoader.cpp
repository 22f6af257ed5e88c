/*
 * Downloads named assets through the cloud asset service, one request at a time, and answers
 * questions about what is already cached. Download is the common entry: Load,
 * PrepareCacheWithAssets and DownloadAssets wrap the caller's callbacks and pass through it, and
 * it queues the request. ProcessNextRequestInQueue starts the front request, and FinishRequest,
 * called once that request is answered, frees the loader and starts the next. m_status and
 * m_pendingDownloads carry this state, so a path that answers a started request must also finish
 * it, or later requests wait for ever. The metadata queries go straight to the service and do not
 * use the queue.
 */
#include "backend/assets/CorvaneAssetLoader.h"

#include <fstream>
#include <sstream>

#include "backend/sdk/VantorServices.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "commons/assets/AssetBundle.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "runtime/Exception.h"
#include "runtime/text/StringUtil.h"
#include "server/client/http/NetworkReachability.h"

namespace Brask::Tezra::Backend::Assets {

namespace {

Platform::CloudAssetError ToCloudError(const std::vector<std::string>& names, ::Vantor::AssetsErrorCode code) {
    switch (code) {
        case ::Vantor::AssetsErrorCode::ErrorAssetNotFound:
            return {Platform::CloudAssetErrorCode::AssetNotFound, names};
        case ::Vantor::AssetsErrorCode::ErrorOther:
            return {Platform::CloudAssetErrorCode::ErrorOther, names};
        // Codes without a counterpart become Unknown. PrepareCache relies on this when it passes
        // None, having no service code to report.
        default:
            return {Platform::CloudAssetErrorCode::Unknown, names};
    }
}

// None means that the file could not be opened; an empty file gives an empty text. Binary mode
// keeps the line ends as they are stored.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string WithoutExtension(const std::string& name) {
    const size_t slash = name.find_last_of("/\\");
    const size_t dot = name.find_last_of('.');
    // A dot before the last slash belongs to a folder: "data/items.json" becomes "data/items", but
    // "v1.2/items" stays whole.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name;
    return name.substr(0, dot);
}

// Lets callers leave out callbacks: an empty std::function is skipped, where calling it directly
// would throw std::bad_function_call.
template <class F, class... A>
void Call(const F& callback, A&&... args) {
    if (callback) callback(std::forward<A>(args)...);
}

}  // namespace

// Accepts a name only if ResolveUnder yields a path for it. The cached text and local path lookups
// ask this before they use a name.
bool IsConfinedAssetName(const std::string& name) { return ::Vantor::Assets::ResolveUnder("", name).has_value(); }

CorvaneAssetLoader::CorvaneAssetLoader(AssetServiceSource assets,
                                       std::shared_ptr<Online::IInternetReachabilityProvider> reachability,
                                       ResourceTextReader resources)
    : m_assets(std::move(assets)), m_reachability(std::move(reachability)), m_resources(std::move(resources)) {
    // Both sources are required, but the resource reader may be left out, in which case the
    // engine's resources are read. m_assets is a callable, asked for the service at each use.
    if (!m_assets) throw Runtime::ArgumentNullException("assets");
    if (!m_reachability) throw Runtime::ArgumentNullException("reachability");
    if (!m_resources) m_resources = [](const std::string& name) { return Engine::Resources::LoadText(name); };
}

bool CorvaneAssetLoader::IsInternetReachable() const {
    return m_reachability->Get() != Engine::NetworkReachability::NotReachable;
}

void CorvaneAssetLoader::Download(const std::vector<std::string>& names, LoadSuccessDelegate onSuccess,
                                  LoadErrorDelegate onError, ProgressDelegate onProgress) {
    // Offline, the error callback runs before Download returns and gets all the requested names;
    // nothing is queued.
    if (!IsInternetReachable()) {
        Call(onError, names, ::Vantor::AssetsErrorCode::ErrorOther);
        return;
    }
    m_pendingDownloads.push_back({names, std::move(onSuccess), std::move(onError), std::move(onProgress)});
    // While another request is running, this one just waits in the queue until FinishRequest
    // reaches it.
    if (m_status == Status::ReadyForWork) ProcessNextRequestInQueue();
}

void CorvaneAssetLoader::FinishRequest() {
    // The status is reset first because ProcessNextRequestInQueue returns at once on an empty
    // queue without touching it; the loader would otherwise stay busy and no later Download would
    // start.
    m_status = Status::ReadyForWork;
    ProcessNextRequestInQueue();
}

void CorvaneAssetLoader::ProcessNextRequestInQueue() {
    if (m_pendingDownloads.empty()) return;
    m_status = Status::BusyDownloading;
    // Moved out before pop_front, which destroys the queue's element.
    QueuedDownloadRequest request = std::move(m_pendingDownloads.front());
    m_pendingDownloads.pop_front();
    // A request for no files succeeds at once with an empty map and does not reach the service.
    if (request.files.empty()) {
        m_status = Status::ReadyForWork;
        Call(request.onSuccess, std::unordered_map<std::string, std::string>());
        ProcessNextRequestInQueue();
        return;
    }
    // Copied for the lambdas below, because request is local and is gone by the time a later
    // answer arrives.
    auto onSuccess = request.onSuccess;
    auto onError = request.onError;
    auto onProgress = request.onProgress;
    // Shared between the callbacks and the check after RunRoutine. If the routine did not start
    // but an answer has already come, that check must not report an error or advance the queue a
    // second time.
    auto answered = std::make_shared<bool>(false);
    Engine::Routine load = m_assets()->Load(
        request.files,
        [this, onSuccess, answered](const ::Vantor::StringMap& downloaded) {
            *answered = true;
            const std::unordered_map<std::string, std::string> copy(downloaded.begin(), downloaded.end());
            // The caller is told before FinishRequest, while the status is still busy, so a
            // Download made inside the callback is queued and does not start a second load.
            Call(onSuccess, copy);
            FinishRequest();
        },
        [this, onError, answered](const std::optional<std::vector<std::string>>&,
                                  const std::optional<std::vector<std::string>>& missing,
                                  ::Vantor::AssetsErrorCode code, const std::string&) {
            *answered = true;
            // The service may give no list of missing names; the caller then gets an empty list,
            // not the requested names.
            Call(onError, missing.value_or(std::vector<std::string>()), code);
            FinishRequest();
        },
        [onProgress](const ::Vantor::StringMap&, bool, double total, double current) {
            // The check avoids a division by zero while the total is unknown. With 50 of 200 done
            // the caller gets 0.25.
            if (total > 0) Call(onProgress, static_cast<float>(current / total));
        });
    const Engine::Coroutine started = RoutineHelper::RunRoutine(std::move(load));
    if (!started && !*answered) {
        // The application is shutting down: the download cannot run, and nobody waits for ever.
        Call(onError, request.files, ::Vantor::AssetsErrorCode::ErrorOther);
        FinishRequest();
    }
}

void CorvaneAssetLoader::Load(const std::vector<std::string>& names, LoadSuccessDelegate onSuccess,
                              Platform::ICloudAssetLoader::LoadErrorDelegate onError) {
    Download(
        names,
        [onSuccess](const std::unordered_map<std::string, std::string>& downloaded) {
            std::unordered_map<std::string, std::string> texts;
            // The download gives paths, and the caller gets the files' contents. A file that
            // cannot be opened appears as an empty text and does not turn the load into a failure.
            for (const auto& [name, path] : downloaded) texts[name] = ReadWholeFile(path).value_or(std::string());
            Call(onSuccess, texts);
        },
        [names, onError](const std::vector<std::string>&, ::Vantor::AssetsErrorCode code) {
            // Reports the names that were asked for, not the missing ones passed by Download, so
            // one failed file marks the whole request.
            Call(onError, ToCloudError(names, code));
        },
        [](float) {});
}

void CorvaneAssetLoader::PrepareCacheWithAssets(const std::vector<std::string>& names,
                                                std::function<void(bool)> onPrepared, std::function<void()> onError,
                                                ProgressDelegate onProgress) {
    // A failed download is not yet a failure here: if each asset is still in the cache, onPrepared
    // gets false, meaning usable but perhaps out of date. onError is called only when at least one
    // is absent.
    Download(
        names,
        [this, names, onPrepared, onError](const std::unordered_map<std::string, std::string>&) {
            ValidateAssetsInCache(names, true, onPrepared, onError);
        },
        [this, names, onPrepared, onError](const std::vector<std::string>&, ::Vantor::AssetsErrorCode) {
            ValidateAssetsInCache(names, false, onPrepared, onError);
        },
        std::move(onProgress));
}

void CorvaneAssetLoader::ValidateAssetsInCache(const std::vector<std::string>& names, bool upToDate,
                                               const std::function<void(bool)>& onPrepared,
                                               const std::function<void()>& onError) {
    for (const std::string& name : names) {
        if (!IsAssetInCache(name)) {
            Call(onError);
            return;
        }
    }
    Call(onPrepared, upToDate);
}

std::string CorvaneAssetLoader::LoadTextFromCachedAsset(const std::string& name) {
    if (std::optional<std::string> text = TryLoadTextFromCachedAsset(name)) return *text;
    Engine::Debug::LogError("LTFCA Can not load :" + name);
    return std::string();
}

std::optional<std::string> CorvaneAssetLoader::TryLoadTextFromCachedAsset(const std::string& name) {
    if (!IsConfinedAssetName(name)) return std::nullopt;
    // The text comes from the resource reader, under the name without its extension; downloaded
    // files are not read here.
    return m_resources(WithoutExtension(name));
}

std::string CorvaneAssetLoader::GetLocalPathToCachedAsset(const std::string& name) {
    // An empty path stands for "not cached", both for a refused name and for an empty answer from
    // the service. IsAssetInCache and GetCachedAssetPath depend on that.
    if (!IsConfinedAssetName(name)) return std::string();
    return m_assets()->Get(name);
}

bool CorvaneAssetLoader::IsAssetInCache(const std::string& name) { return !GetLocalPathToCachedAsset(name).empty(); }

void CorvaneAssetLoader::GetAssetMetadata(
    const std::vector<std::string>& names,
    std::function<void(const std::unordered_map<std::string, int64_t>&)> onSuccess,
    std::function<void(const std::string&)> onError) {
    m_assets()->LoadMetadata(
        names,
        [onSuccess](const std::unordered_map<std::string, ::Vantor::AssetInfo>& metadata) {
            std::unordered_map<std::string, int64_t> sizes;
            // Uses the name inside the entry where there is one and the map's key otherwise, so a
            // result key can differ from the service's key.
            for (const auto& [name, info] : metadata) sizes[info.Name.value_or(name)] = info.Size;
            Call(onSuccess, sizes);
        },
        [onError](const std::optional<std::vector<std::string>>&, const std::optional<std::vector<std::string>>&,
                  ::Vantor::AssetsErrorCode, const std::string& message) { Call(onError, message); });
}

void CorvaneAssetLoader::GetDownloadableAssets(
    const std::vector<std::string>& requiredAssets,
    std::function<void(const std::vector<Platform::CloudAssetInfo>&)> onSuccess,
    std::function<void(const std::string&)> onError) {
    // Offline there is nothing to download, so the answer is a success with an empty list; it does
    // not tell whether the assets are cached.
    if (!IsInternetReachable()) {
        Call(onSuccess, std::vector<Platform::CloudAssetInfo>());
        return;
    }
    m_assets()->LoadMetadata(
        requiredAssets,
        [this, requiredAssets, onSuccess,
         onError](const std::unordered_map<std::string, ::Vantor::AssetInfo>& metadata) {
            FilterAssets(requiredAssets, metadata, onSuccess, onError);
        },
        [this, requiredAssets, onSuccess, onError](const std::optional<std::vector<std::string>>&,
                                                   const std::optional<std::vector<std::string>>&,
                                                   ::Vantor::AssetsErrorCode code, const std::string& message) {
            // An asset unknown to the service is an error for the caller. After another failure
            // the cache may still be enough, so FilterAssets decides without metadata.
            if (code == ::Vantor::AssetsErrorCode::ErrorAssetNotFound) {
                Call(onError, message);
            } else {
                FilterAssets(requiredAssets, std::nullopt, onSuccess, onError);
            }
        });
}

void CorvaneAssetLoader::FilterAssets(
    const std::vector<std::string>& requiredAssets,
    const std::optional<std::unordered_map<std::string, ::Vantor::AssetInfo>>& metadata,
    const std::function<void(const std::vector<Platform::CloudAssetInfo>&)>& onSuccess,
    const std::function<void(const std::string&)>& onError) {
    std::vector<std::string> missing, downloaded;
    for (const std::string& name : requiredAssets) (IsAssetInCache(name) ? downloaded : missing).push_back(name);
    // Without metadata, checksums cannot be compared: a complete cache counts as nothing to
    // download, and otherwise the error lists the absent names, such as "a,b".
    if (!metadata) {
        if (missing.empty()) {
            Call(onSuccess, std::vector<Platform::CloudAssetInfo>());
            return;
        }
        std::string joined;
        for (const std::string& name : missing) joined += (joined.empty() ? "" : ",") + name;
        Call(onError, std::string(NoMetadataMessage) + joined);
        return;
    }
    std::vector<Platform::CloudAssetInfo> result;
    for (const std::string& name : missing) {
        const auto entry = metadata->find(name);
        // An absent asset stays in the list even when the metadata does not know it, with size 0,
        // so a sum of the sizes can be too low.
        result.push_back({name, entry == metadata->end() ? 0 : entry->second.Size});
    }
    for (const std::string& name : downloaded) {
        const auto entry = metadata->find(name);
        if (entry == metadata->end()) continue;
        // A cached asset is listed again when its checksum differs. If a is absent with size 500,
        // b matches and c differs with size 300, the result is a with 500, then c with 300.
        if (entry->second.Hash.value_or(std::string()) != m_assets()->GetChecksum(name)) {
            result.push_back({name, entry->second.Size});
        }
    }
    Call(onSuccess, result);
}

std::string CorvaneAssetLoader::GetBundleContentOrLocalPathTo(
    const std::string& assetName,
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundle>& assetBundle) {
    // Cleared first, so a non-null bundle on return means that it was found loaded. The returned
    // text is then empty; with a null bundle, an empty text means that the asset is not cached
    // either.
    assetBundle = nullptr;
    for (auto& loaded : ::Brask::Frameworks::Assets::AssetBundles::AssetBundle::GetAllLoadedAssetBundles()) {
        if (Runtime::EqualsOrdinalIgnoreCase(loaded->Name(), assetName)) {
            assetBundle = std::move(loaded);
            return std::string();
        }
    }
    return GetLocalPathToCachedAsset(assetName);
}

std::optional<std::string> CorvaneAssetLoader::GetCachedAssetPath(const std::string& assetName) {
    std::string path = GetLocalPathToCachedAsset(assetName);
    if (path.empty()) return std::nullopt;
    return path;
}

void CorvaneAssetLoader::PrepareCache(const std::vector<std::string>& assetNames, std::function<void(bool)> onSuccess,
                                      std::function<void(const Platform::CloudAssetError&)> onError,
                                      std::function<void(float)> onProgress) {
    PrepareCacheWithAssets(
        assetNames, std::move(onSuccess),
        [assetNames, onError] { Call(onError, ToCloudError(assetNames, ::Vantor::AssetsErrorCode::None)); },
        std::move(onProgress));
}

void CorvaneAssetLoader::DownloadAssets(
    const std::vector<std::string>& assetNames,
    std::function<void(const std::unordered_map<std::string, std::string>&)> onSuccess,
    std::function<void(const Platform::CloudAssetError&)> onError, std::function<void(float)> onProgress) {
    Download(
        assetNames, std::move(onSuccess),
        [onError](const std::vector<std::string>& missing, ::Vantor::AssetsErrorCode code) {
            Call(onError, ToCloudError(missing, code));
        },
        std::move(onProgress));
}

void CorvaneAssetLoader::GetDownloadableAssets(const std::vector<std::string>& requiredAssets,
                                               DownloadableAssetsHandler onSuccess, ErrorHandler onError) {
    // The explicit std::function types select the other overload. Passing the handlers on as they
    // are would match this one again and recurse without end.
    GetDownloadableAssets(
        requiredAssets,
        std::function<void(const std::vector<Platform::CloudAssetInfo>&)>(
            [onSuccess](const std::vector<Platform::CloudAssetInfo>& assets) { Call(onSuccess, assets); }),
        std::function<void(const std::string&)>(onError));
}

}  // namespace Brask::Tezra::Backend::Assets
