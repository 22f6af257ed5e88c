#pragma once
// The binding's platform services, one class per service behind an
// interface, each made over a session (which the local binding ignores). The
// classes here are this client's local binding: storage is an in-memory
// dictionary that lives as long as its Storage object, consents and the app
// configuration fail with a network error, billing start-up and purchases
// fail, network time is the device's UTC clock, analytics do nothing, and the
// asset service treats every asset name as a path under the shipped
// read-only asset folder.
//
// Every asynchronous operation calls exactly one of its callbacks, once;
// all but Assets::Load call it before they return. An empty callback is
// skipped. Dispose does nothing.
//
// Threads: main thread; Assets::Load advances once a frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backend/sdk/VantorSession.h"
#include "backend/sdk/VantorTypes.h"
#include "engine/routines/Routine.h"
#include "runtime/IDisposable.h"

namespace Vantor {

class IStorage : public Runtime::IDisposable {
public:
    using SetSuccess = std::function<void(const std::string& key)>;
    using SetError = std::function<void(const std::string& key, StorageErrorCode code)>;
    // Gives the value to keep when the local and remote values conflict.
    using SetConflict =
        std::function<std::string(const std::string& key, const std::string& local, const std::string& remote)>;
    using GetSuccess = std::function<void(const std::string& key, const std::string& value)>;
    using GetError = std::function<void(const std::string& key, StorageErrorCode code)>;
    using GetUsersSuccess =
        std::function<void(const std::string& key, const std::unordered_map<std::string, std::string>& values)>;

    virtual void Set(const std::string& key, const std::string& value, SetSuccess onSuccess, SetError onError,
                     SetConflict onConflict) = 0;
    virtual void Get(const std::string& key, GetSuccess onSuccess, GetError onError) = 0;
    virtual void Get(const std::vector<std::string>& users, const std::string& key, GetUsersSuccess onSuccess,
                     GetError onError) = 0;
    void Dispose() override {}
};

class Storage final : public IStorage {
public:
    explicit Storage(std::shared_ptr<ISession> session = nullptr);
    // Keeps the value (replacing an earlier one), then onSuccess.
    void Set(const std::string& key, const std::string& value, SetSuccess onSuccess, SetError onError,
             SetConflict onConflict) override;
    // A missing key fails with ErrorNetworkFailure, as the platform does offline.
    void Get(const std::string& key, GetSuccess onSuccess, GetError onError) override;
    // Always ErrorNetworkFailure.
    void Get(const std::vector<std::string>& users, const std::string& key, GetUsersSuccess onSuccess,
             GetError onError) override;

private:
    std::unordered_map<std::string, std::string> m_StorageDict;
};

class IConsents : public Runtime::IDisposable {
public:
    using ConsentsSuccessCallback = std::function<void(const std::vector<Consent>&)>;
    using ErrorCallback = std::function<void(ConsentsErrorCode code, const std::string& message)>;

    virtual void SetPlayerAge(int32_t age, ConsentsSuccessCallback onSuccess, ErrorCallback onError) = 0;
    virtual void GetConsents(const std::string& locale, ConsentsSuccessCallback onSuccess, ErrorCallback onError) = 0;
    virtual void UpdateAnswer(const std::string& consentId, const std::string& version, ConsentsAnswer answer,
                              std::function<void()> onSuccess, ErrorCallback onError) = 0;
    void Dispose() override {}
};

class Consents final : public IConsents {
public:
    explicit Consents(std::shared_ptr<ISession> session = nullptr);
    // Each fails with NetworkError and an empty message.
    void SetPlayerAge(int32_t age, ConsentsSuccessCallback onSuccess, ErrorCallback onError) override;
    void GetConsents(const std::string& locale, ConsentsSuccessCallback onSuccess, ErrorCallback onError) override;
    void UpdateAnswer(const std::string& consentId, const std::string& version, ConsentsAnswer answer,
                      std::function<void()> onSuccess, ErrorCallback onError) override;

    // The queries reflect the consents service's last answer: none here.
    static bool ShouldPromptForAgeCheck() { return false; }
    static bool IsFeatureEligible(ConsentsFev) { return false; }
    static bool PersonalizedOffersPermitted() { return false; }
    static bool IsGameExperienceLimitedByAge() { return false; }
    static bool IsPaymentServicesActApplicable() { return false; }
    static bool TcfConsentApplies() { return false; }
    static AgeCheckRegion GetAgeCheckEffectiveRegion() { return {}; }
    static Consent GetPaymentServicesActConsent() { return {}; }
};

class TrackingAuthorization {
public:
    static bool IsAvailable() { return false; }
    static TrackingAuthorizationStatus GetStatus() { return TrackingAuthorizationStatus::None; }
    static void RequestAuthorization(const std::function<void(TrackingAuthorizationStatus)>& callback);
};

class IBilling : public Runtime::IDisposable {
public:
    using SuccessCallback = std::function<void()>;
    using ErrorCallback = std::function<void(BillingErrorCode code, const std::optional<std::string>& message)>;
    using PurchaseSuccess = std::function<void(const PurchaseInfo&)>;
    using PurchaseError = std::function<void(BillingErrorCode code, const PurchaseInfo& info)>;
    using ConsumeSuccessCallback = std::function<void(const std::string& result)>;

    virtual void Initialize(SuccessCallback onSuccess, ErrorCallback onError, PurchaseSuccess onPurchaseSuccess) = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::vector<Product> GetProducts() const = 0;
    virtual std::vector<Consumable> GetConsumables() const = 0;
    virtual void Purchase(const Product& product, const StringMap& properties, PurchaseSuccess onSuccess,
                          PurchaseError onError) = 0;
    virtual void Purchase(const Product& product, PurchaseSuccess onSuccess, PurchaseError onError) = 0;
    virtual void Consume(const Consumable& consumable, ConsumeSuccessCallback onSuccess, ErrorCallback onError) = 0;
    void Dispose() override {}
};

// Billing is never available here: start-up fails, and purchases and
// consumption fail once with ErrorOperationFailed (an awaited purchase would
// otherwise never end).
class Billing final : public IBilling {
public:
    Billing(std::shared_ptr<ISession> session, std::shared_ptr<BillingProvider> provider, bool on);
    void Initialize(SuccessCallback onSuccess, ErrorCallback onError, PurchaseSuccess onPurchaseSuccess) override;
    bool IsInitialized() const override { return false; }
    std::vector<Product> GetProducts() const override { return {}; }
    std::vector<Consumable> GetConsumables() const override { return {}; }
    void Purchase(const Product& product, const StringMap& properties, PurchaseSuccess onSuccess,
                  PurchaseError onError) override;
    void Purchase(const Product& product, PurchaseSuccess onSuccess, PurchaseError onError) override;
    void Consume(const Consumable& consumable, ConsumeSuccessCallback onSuccess, ErrorCallback onError) override;
};

class IEraser : public Runtime::IDisposable {
public:
    using ErasureSuccess = std::function<void(const Erasure&)>;
    using ErrorCallback = std::function<void(int32_t code, const std::string& message)>;

    virtual void GetErasureState(ErasureSuccess onSuccess, ErrorCallback onError) = 0;
    virtual void RequestErasure(ErasureSuccess onSuccess, ErrorCallback onError) = 0;
    virtual void CancelErasure(std::function<void()> onSuccess, ErrorCallback onError) = 0;
    void Dispose() override {}
};

class Eraser final : public IEraser {
public:
    explicit Eraser(std::shared_ptr<ISession> session = nullptr);
    // Not scheduled, last modified now.
    void GetErasureState(ErasureSuccess onSuccess, ErrorCallback onError) override;
    // Both fail with code 0 and an empty message.
    void RequestErasure(ErasureSuccess onSuccess, ErrorCallback onError) override;
    void CancelErasure(std::function<void()> onSuccess, ErrorCallback onError) override;
};

class INetworkTime : public Runtime::IDisposable {
public:
    using SyncSuccess = std::function<void(double secondsSinceEpoch)>;
    using SyncError = std::function<void(int32_t code, const std::string& message)>;
    virtual void Sync(SyncSuccess onSuccess, SyncError onError) = 0;
    void Dispose() override {}
};

// The device's UTC clock, in fractional seconds since 1970-01-01.
class NetworkTime final : public INetworkTime {
public:
    explicit NetworkTime(std::shared_ptr<ISession> session = nullptr);
    void Sync(SyncSuccess onSuccess, SyncError onError) override;
};

class IAssets : public Runtime::IDisposable {
public:
    using SuccessCallback = std::function<void(const StringMap& downloaded)>;
    using ErrorCallback = std::function<void(const std::optional<std::vector<std::string>>& assets,
                                             const std::optional<std::vector<std::string>>& missing,
                                             AssetsErrorCode code, const std::string& message)>;
    using ProgressCallback =
        std::function<void(const StringMap& downloaded, bool loading, double total, double current)>;
    using InfoSuccess = std::function<void(const std::unordered_map<std::string, AssetInfo>&)>;

    // The local path of a cached asset; empty: not cached.
    virtual std::string Get(const std::string& name) const = 0;
    virtual std::string GetChecksum(const std::string& name) const = 0;
    // A frame routine, started by the caller.
    virtual Engine::Routine Load(std::vector<std::string> names, SuccessCallback onSuccess, ErrorCallback onError,
                                 ProgressCallback onProgress) = 0;
    virtual void Load(const std::vector<std::string>& names, InfoSuccess onSuccess, ErrorCallback onError) = 0;
    virtual void LoadMetadata(const std::vector<std::string>& names, InfoSuccess onSuccess, ErrorCallback onError) = 0;
    virtual void LoadMetadata(InfoSuccess onSuccess, ErrorCallback onError) = 0;
    void Dispose() override {}
};

class Assets final : public IAssets {
public:
    explicit Assets(std::shared_ptr<ISession> session = nullptr);

    // The name's path under the read-only asset folder (Application::StreamingAssetsPath), which
    // serves as this binding's cache: every named asset counts as cached, and readers find a
    // shipped file wherever the program was started. Empty for the empty name and for a name
    // that is absolute or holds a ".." segment.
    std::string Get(const std::string& name) const override;
    std::string GetChecksum(const std::string& name) const override { return name; }
    // Checks each name in order: a file shipped under the read-only asset
    // folder is logged as present; otherwise, a frame later, a HEAD request
    // for the path decides what is logged. Ends with an empty map; never
    // calls the error or progress callback. A name that is absolute or holds
    // a ".." segment counts as absent.
    Engine::Routine Load(std::vector<std::string> names, SuccessCallback onSuccess, ErrorCallback onError,
                         ProgressCallback onProgress) override;
    // Catalogue and metadata loads fail with None and an empty message.
    void Load(const std::vector<std::string>& names, InfoSuccess onSuccess, ErrorCallback onError) override;
    void LoadMetadata(const std::vector<std::string>& names, InfoSuccess onSuccess, ErrorCallback onError) override;
    void LoadMetadata(InfoSuccess onSuccess, ErrorCallback onError) override;

    // The path of `name` under `root`, or nothing when the name could leave it.
    static std::optional<std::string> ResolveUnder(const std::string& root, const std::string& name);
};

// An event's parameters in the order they are sent.
using EventParameters = std::vector<std::pair<std::string, std::string>>;

class IAnalytics : public Runtime::IDisposable {
public:
    virtual void Log(const std::string& eventName, const EventParameters& parameters) = 0;
    virtual void LogPostInstallEvent(const std::string& eventName) = 0;
    void Dispose() override {}
};

class Analytics final : public IAnalytics {
public:
    explicit Analytics(std::shared_ptr<ISession> session = nullptr);
    void Log(const std::string&, const EventParameters&) override {}
    void LogPostInstallEvent(const std::string&) override {}
};

class IAppConfiguration : public Runtime::IDisposable {
public:
    using FetchSuccess = std::function<void(const std::string& json)>;
    using FetchError = std::function<void(AppConfigurationErrorCode code, const std::string& message)>;
    virtual void Fetch(FetchSuccess onSuccess, FetchError onError) = 0;
    void Dispose() override {}
};

// Fails every fetch with ErrorNetwork.
class AppConfiguration final : public IAppConfiguration {
public:
    explicit AppConfiguration(std::shared_ptr<ISession> session = nullptr);
    void Fetch(FetchSuccess onSuccess, FetchError onError) override;
};

class IPushNotifications : public Runtime::IDisposable {
public:
    using ErrorCallback = std::function<void(int32_t code, const std::string& message)>;
    virtual void RegisterDevice(std::function<void()> onSuccess, ErrorCallback onError) = 0;
    virtual void NotificationClicked(const std::string& campaignId, std::function<void()> onSuccess,
                                     ErrorCallback onError) = 0;
    void Dispose() override {}
};

class PushNotifications final : public IPushNotifications {
public:
    PushNotifications(std::shared_ptr<ISession> session, std::string deviceToken);
    void RegisterDevice(std::function<void()> onSuccess, ErrorCallback onError) override;
    void NotificationClicked(const std::string& campaignId, std::function<void()> onSuccess,
                             ErrorCallback onError) override;
    const std::string& DeviceToken() const noexcept { return m_deviceToken; }

private:
    std::string m_deviceToken;
};

class Ads final : public Runtime::IDisposable {
public:
    // The state an ad placement reports.
    enum class State : int32_t { None = 0, Shown = 1, Ready = 2, Hidden = 3, Failed = 4, Expanded = 5 };

    explicit Ads(std::shared_ptr<ISession> = nullptr) {}
    void Dispose() override {}
};

class OfflineMatchmaker final : public Runtime::IDisposable {
public:
    explicit OfflineMatchmaker(std::shared_ptr<ISession> = nullptr) {}
    void Dispose() override {}
};

class GameLogs final : public Runtime::IDisposable {
public:
    explicit GameLogs(std::shared_ptr<ISession> = nullptr) {}
    void Dispose() override {}
};

// Bootstrap, privacy page and browser calls, which the local binding ignores.
class BCSSDK {
public:
    static void Initialize(const std::string&, const std::string&) {}
};

class PrivacyWeb {
public:
    static void Open(const std::shared_ptr<ISession>&, const std::string&, const StringMap&) {}
};

class Browser {
public:
    static void Open(const std::string&, const std::function<void(BrowserState)>&) {}
};

// The platform's internal logger is not attached: it stays off whatever is asked.
class VantorApplication {
public:
    static std::string& ServerProduction();
    static void EnableInternalLogger() {}
    static void DisableInternalLogger() {}
    static bool IsInternalLoggerEnabled() { return false; }
    static void SetRequestTimeout(int64_t) {}
};

struct HttpClientSettings {
    Runtime::TimeSpan Timeout;
};

class VantorSettings {
public:
    // Nothing reads it.
    static HttpClientSettings& HttpClient();
};

}  // namespace Vantor
