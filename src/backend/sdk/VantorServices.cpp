/*
 * Answers service requests from memory, the device clock or the asset folder, and reports a fixed
 * error for what these cannot provide. Callbacks go through one helper, and outside the
 * Assets::Load routine they run on the caller's stack, so a caller must have its own state ready
 * before it makes a request. Stored values and the device token belong to their objects, while the
 * server name and HTTP settings are shared by the whole process.
 */
#include "backend/sdk/VantorServices.h"

#include <filesystem>
#include <system_error>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/net/WebRequest.h"

namespace Vantor {

namespace {

// Invoking an empty std::function throws std::bad_function_call, so the test lets callers leave
// out callbacks they do not need. An exception thrown by the callback itself passes through to the
// caller.
template <class Callback, class... Args>
void VantorServicesCall(const Callback& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

// The error_code overload makes a path that cannot be examined count as no regular file instead of
// throwing.
bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

Storage::Storage(std::shared_ptr<ISession>) {}

void Storage::Set(const std::string& key, const std::string& value, SetSuccess onSuccess, SetError, SetConflict) {
    // Stored before the callback runs, so a Get made from inside onSuccess already finds the new
    // value.
    m_StorageDict[key] = value;
    VantorServicesCall(onSuccess, key);
}

void Storage::Get(const std::string& key, GetSuccess onSuccess, GetError onError) {
    // Uses find because operator[] would insert an empty value for a missing key, and the next Get
    // would then succeed.
    const auto found = m_StorageDict.find(key);
    if (found == m_StorageDict.end()) {
        VantorServicesCall(onError, key, StorageErrorCode::ErrorNetworkFailure);
        return;
    }
    // A copy: the callback may change the storage.
    const std::string value = found->second;
    VantorServicesCall(onSuccess, key, value);
}

void Storage::Get(const std::vector<std::string>&, const std::string& key, GetUsersSuccess, GetError onError) {
    VantorServicesCall(onError, key, StorageErrorCode::ErrorNetworkFailure);
}

Consents::Consents(std::shared_ptr<ISession>) {}

void Consents::SetPlayerAge(int32_t, ConsentsSuccessCallback, ErrorCallback onError) {
    VantorServicesCall(onError, ConsentsErrorCode::NetworkError, std::string());
}

void Consents::GetConsents(const std::string&, ConsentsSuccessCallback, ErrorCallback onError) {
    VantorServicesCall(onError, ConsentsErrorCode::NetworkError, std::string());
}

void Consents::UpdateAnswer(const std::string&, const std::string&, ConsentsAnswer, std::function<void()>,
                            ErrorCallback onError) {
    VantorServicesCall(onError, ConsentsErrorCode::NetworkError, std::string());
}

void TrackingAuthorization::RequestAuthorization(const std::function<void(TrackingAuthorizationStatus)>& callback) {
    VantorServicesCall(callback, TrackingAuthorizationStatus::None);
}

Billing::Billing(std::shared_ptr<ISession>, std::shared_ptr<BillingProvider>, bool) {}

void Billing::Initialize(SuccessCallback, ErrorCallback onError, PurchaseSuccess) {
    VantorServicesCall(onError, BillingErrorCode::ErrorOperationFailed, std::optional<std::string>());
}

void Billing::Purchase(const Product& product, const StringMap&, PurchaseSuccess, PurchaseError onError) {
    // The failed purchase still names its product, so a shared error handler can tell which
    // purchase ended.
    PurchaseInfo info;
    info.Status = PurchaseStatus::Failed;
    info.Product = product;
    VantorServicesCall(onError, BillingErrorCode::ErrorOperationFailed, info);
}

void Billing::Purchase(const Product& product, PurchaseSuccess onSuccess, PurchaseError onError) {
    // Forwards with empty properties, so both overloads fail in the same way.
    Purchase(product, StringMap(), std::move(onSuccess), std::move(onError));
}

void Billing::Consume(const Consumable&, ConsumeSuccessCallback, ErrorCallback onError) {
    VantorServicesCall(onError, BillingErrorCode::ErrorOperationFailed, std::optional<std::string>());
}

Eraser::Eraser(std::shared_ptr<ISession>) {}

void Eraser::GetErasureState(ErasureSuccess onSuccess, ErrorCallback) {
    Erasure erasure;
    erasure.State = ErasureState::StateNotScheduled;
    // Integer division drops the fraction: 1.5 seconds after the epoch gives 1.
    erasure.LastModified =
        (Runtime::DateTime::UtcNow() - Runtime::DateTime::UnixEpoch()).Ticks() / Runtime::TimeSpan::TicksPerSecond;
    VantorServicesCall(onSuccess, erasure);
}

void Eraser::RequestErasure(ErasureSuccess, ErrorCallback onError) { VantorServicesCall(onError, 0, std::string()); }

void Eraser::CancelErasure(std::function<void()>, ErrorCallback onError) {
    VantorServicesCall(onError, 0, std::string());
}

NetworkTime::NetworkTime(std::shared_ptr<ISession>) {}

void NetworkTime::Sync(SyncSuccess onSuccess, SyncError) {
    const auto since = Runtime::DateTime::UtcNow() - Runtime::DateTime::UnixEpoch();
    // Both operands become double before the division, which keeps the fraction: 1.5 seconds after
    // the epoch stays 1.5.
    VantorServicesCall(onSuccess,
                       static_cast<double>(since.Ticks()) / static_cast<double>(Runtime::TimeSpan::TicksPerSecond));
}

Assets::Assets(std::shared_ptr<ISession>) {}

// Works on the text alone and does not look at the disk. With root "/data", "ui/a.png" gives
// "/data/ui/a.png", while "ui/../a.png" is refused at its second segment.
std::optional<std::string> Assets::ResolveUnder(const std::string& root, const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
    size_t start = 0;
    // The bound includes size() so that the empty segment after a trailing separator is visited
    // too; start then becomes size() + 1 and the loop ends before compare could receive a position
    // out of range.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        // Compares whole segments, so a name such as "a..b" is accepted.
        if (name.compare(start, end - start, "..") == 0) return std::nullopt;
        start = end + 1;
    }
    // Joining to an empty root would turn a relative name into an absolute path, and back() below
    // needs a non-empty root.
    if (root.empty()) return name;
    return root.back() == '/' ? root + name : root + "/" + name;
}

// A refused name becomes the empty string, which callers read as not cached. The file's existence
// is not checked here.
std::string Assets::Get(const std::string& name) const {
    return ResolveUnder(Engine::Application::StreamingAssetsPath(), name).value_or(std::string());
}

// The names and callbacks are taken by value because the routine goes on over later frames, after
// the call has returned.
Engine::Routine Assets::Load(std::vector<std::string> names, SuccessCallback onSuccess, ErrorCallback,
                             ProgressCallback) {
    const std::string root = Engine::Application::StreamingAssetsPath();
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string name = names[i];
        const std::optional<std::string> path = ResolveUnder(root, name);
        Engine::Debug::Log("STATE_TO_MENU_70MB [Vantor]:" + path.value_or(name));
        // A shipped file moves on without yielding, so a run of such files is handled within one
        // frame.
        if (path && IsRegularFile(*path)) {
            Engine::Debug::Log("STATE_TO_MENU_70MB Exists Ignore:" + *path);
            continue;
        }
        // A refused name also waits this frame; it then skips the request and is logged as
        // missing.
        co_yield nullptr;
        bool exists = false;
        if (path) {
            auto request = Engine::WebRequest::Head(*path);
            auto operation = request->SendWebRequest();
            // The result is read only after the routine resumes from waiting on the operation.
            co_yield operation;
            exists = request->Result() != Engine::WebRequestResult::ConnectionError &&
                     request->Result() != Engine::WebRequestResult::ProtocolError;
        }
        Engine::Debug::Log((exists ? "File exists: " : "File does not exist: ") + name);
    }
    // Reached whatever the checks found, since a missing file only affects the log. An empty list
    // gets here without a single yield.
    VantorServicesCall(onSuccess, StringMap());
}

// The callback's first list, the assets, is left unset, and the second reports every requested
// name as missing.
void Assets::Load(const std::vector<std::string>& names, InfoSuccess, ErrorCallback onError) {
    VantorServicesCall(onError, std::optional<std::vector<std::string>>(),
                       std::optional<std::vector<std::string>>(names), AssetsErrorCode::None, std::string());
}

void Assets::LoadMetadata(const std::vector<std::string>& names, InfoSuccess, ErrorCallback onError) {
    VantorServicesCall(onError, std::optional<std::vector<std::string>>(),
                       std::optional<std::vector<std::string>>(names), AssetsErrorCode::None, std::string());
}

// No names were requested, so the list of missing ones is unset as well.
void Assets::LoadMetadata(InfoSuccess, ErrorCallback onError) {
    VantorServicesCall(onError, std::optional<std::vector<std::string>>(), std::optional<std::vector<std::string>>(),
                       AssetsErrorCode::None, std::string());
}

Analytics::Analytics(std::shared_ptr<ISession>) {}

AppConfiguration::AppConfiguration(std::shared_ptr<ISession>) {}

void AppConfiguration::Fetch(FetchSuccess, FetchError onError) {
    VantorServicesCall(onError, AppConfigurationErrorCode::ErrorNetwork, std::string());
}

PushNotifications::PushNotifications(std::shared_ptr<ISession>, std::string deviceToken)
    : m_deviceToken(std::move(deviceToken)) {}

// Succeeds at once without using the stored token.
void PushNotifications::RegisterDevice(std::function<void()> onSuccess, ErrorCallback) {
    VantorServicesCall(onSuccess);
}

void PushNotifications::NotificationClicked(const std::string&, std::function<void()> onSuccess, ErrorCallback) {
    VantorServicesCall(onSuccess);
}

// The string is created on first use and lives until the program ends. Callers get a reference, so
// an assignment through it is seen by every later caller.
std::string& VantorApplication::ServerProduction() {
    static std::string server;
    return server;
}

HttpClientSettings& VantorSettings::HttpClient() {
    static HttpClientSettings settings;
    return settings;
}

}  // namespace Vantor
