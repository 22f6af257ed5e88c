/*
 * Keeps one configuration text in memory and answers fetch requests from the hub, from that text
 * or from the stored copy, in that order. Both hub outcomes and a local load end in Finish, which
 * alone clears the in-progress flag and hands the result to the waiting callback. Success
 * therefore means that some text is available, not that it is new.
 */
#include "backend/config/AppConfigProvider.h"

#include "backend/session/TEZRACloud.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Commons::Vantor {

namespace {

// TryResolve leaves the pointer null when no store is registered, whereas the hub is fetched with
// Resolve as a required service.
std::shared_ptr<IAppConfigLocalStore> OptionalLocalStore(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<IAppConfigLocalStore> store;
    resolver.TryResolve(store);
    return store;
}

}  // namespace

VantorAppConfigProvider::VantorAppConfigProvider(Runtime::DI::IObjectResolver& resolver)
    : VantorAppConfigProvider(resolver.Resolve<TEZRACloud>(), OptionalLocalStore(resolver)) {}

VantorAppConfigProvider::VantorAppConfigProvider(std::shared_ptr<TEZRACloud> cloudService,
                                                 std::shared_ptr<IAppConfigLocalStore> localStorage)
    : m_cloudService(std::move(cloudService)), m_localStorage(std::move(localStorage)) {
    if (!m_cloudService) throw Runtime::ArgumentNullException("cloudService");
}

void VantorAppConfigProvider::Fetch(std::function<void(FetchResult)> resultCallback) {
    if (m_fetching) {
        if (resultCallback) resultCallback(FetchResult::AlreadyInProgress);
        return;
    }
    // The flag and callback are set before the hub is called, because Finish drops a result when
    // no fetch is marked as running, which would lose an answer given during the call.
    m_fetching = true;
    m_fetchResultCallback = std::move(resultCallback);
    m_cloudService->GetAppConfigurationService()->Fetch(
        [this](const std::string& json) { OnFetched(json); },
        [this](::Vantor::AppConfigurationErrorCode, const std::string&) { OnFetchFailed(); });
}

void VantorAppConfigProvider::OnFetched(const std::string& json) {
    m_cachedJson = json;
    // A failed save is ignored: the text is in memory.
    if (m_localStorage)
        m_localStorage->Save(
            LocalCopyKey, json, [] {}, [] {});
    Finish(FetchResult::Success);
}

void VantorAppConfigProvider::OnFetchFailed() {
    if (m_cachedJson) {
        Finish(FetchResult::Success);
        return;
    }
    Finish(TryLoadLocalCopy() ? FetchResult::Success : FetchResult::Error);
}

void VantorAppConfigProvider::LoadLocalConfig() {
    Finish(TryLoadLocalCopy() ? FetchResult::Success : FetchResult::Error);
}

bool VantorAppConfigProvider::TryLoadLocalCopy() {
    if (!m_localStorage) return false;
    bool found = false;
    // Capturing the local by reference works only because the store answers before Load returns.
    m_localStorage->Load(
        LocalCopyKey,
        [this, &found](const std::string& json) {
            m_cachedJson = json;
            found = true;
        },
        [] {});
    return found;
}

void VantorAppConfigProvider::Finish(FetchResult result) {
    // A local load without a fetch stops here, having updated only the cached text.
    if (!m_fetching) return;
    m_fetching = false;
    // The state is cleared before the callback runs, so the callback may start a new fetch without
    // being told AlreadyInProgress.
    auto callback = std::move(m_fetchResultCallback);
    m_fetchResultCallback = nullptr;
    if (callback) callback(result);
}

}  // namespace Brask::Tezra::Commons::Vantor
