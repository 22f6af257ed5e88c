#pragma once
// The remote app configuration: a JSON text the backend services deliver for
// this client (master-configuration overrides, the force-update switch, the
// offline-mode configuration). VantorAppConfigProvider fetches it through the
// hub, keeps the last text in memory and an encrypted copy in the local
// store, and falls back to that copy when a fetch fails. At most one fetch is
// in progress: a second request meanwhile is told AlreadyInProgress at once.
// FakeAppConfigProvider is its null twin.
//
// Threads: main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "backend/vantor/IAppConfigProvider.h"
#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::Commons::Vantor {

class TEZRACloud;

using ::Brask::Tezra::Backend::Vantor::FetchResult;
using ::Brask::Tezra::Backend::Vantor::IAppConfigProvider;

// The device's encrypted local store of texts by key (the player state's
// local client storage). Both calls answer before they return.
class IAppConfigLocalStore {
public:
    virtual ~IAppConfigLocalStore() = default;
    virtual void Save(const std::string& key, const std::string& value, std::function<void()> onSuccess,
                      std::function<void()> onError) = 0;
    virtual void Load(const std::string& key, std::function<void(const std::string&)> onSuccess,
                      std::function<void()> onError) = 0;
};

class VantorAppConfigProvider final : public IAppConfigProvider {
public:
    static constexpr const char* LocalCopyKey = "VantorAppConfig";

    using Interfaces = std::tuple<IAppConfigProvider>;
    using Dependencies = std::tuple<Runtime::DI::IObjectResolver&>;

    // The hub, and the local store when one is registered.
    explicit VantorAppConfigProvider(Runtime::DI::IObjectResolver& resolver);
    // `localStorage` may be null: nothing is kept on the device.
    VantorAppConfigProvider(std::shared_ptr<TEZRACloud> cloudService,
                            std::shared_ptr<IAppConfigLocalStore> localStorage);

    void Fetch(std::function<void(FetchResult)> resultCallback) override;
    bool HasCachedAppConfiguration() override { return m_cachedJson.has_value(); }
    // The empty text when nothing is cached.
    std::string GetCachedAppConfiguration() override { return m_cachedJson.value_or(std::string()); }
    // Loads the local copy; finishes a fetch in progress.
    void LoadLocalConfig() override;

private:
    void OnFetched(const std::string& json);
    void OnFetchFailed();
    // True when a copy was found.
    bool TryLoadLocalCopy();
    void Finish(FetchResult result);

    std::shared_ptr<TEZRACloud> m_cloudService;
    std::shared_ptr<IAppConfigLocalStore> m_localStorage;
    std::optional<std::string> m_cachedJson;
    std::function<void(FetchResult)> m_fetchResultCallback;
    bool m_fetching = false;
};

// Sent on the game's event bus when the application gains or loses focus.
struct ApplicationFocusEventArgs {
    bool InFocus = false;
};

class FakeAppConfigProvider final : public IAppConfigProvider {
public:
    using Interfaces = std::tuple<IAppConfigProvider>;

    void Fetch(std::function<void(FetchResult)> resultCallback) override {
        if (resultCallback) resultCallback(FetchResult::Error);
    }
    bool HasCachedAppConfiguration() override { return false; }
    std::string GetCachedAppConfiguration() override { return std::string(); }
    void LoadLocalConfig() override {}
};

}  // namespace Brask::Tezra::Commons::Vantor
