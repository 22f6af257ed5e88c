#pragma once
// The records and enumerations that the backend-services binding's
// operations carry.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/time/DateTime.h"

namespace Vantor {

enum class NetworkProvider : int32_t {
    None = 0,
    ProviderFacebook = 1,
    ProviderGameCenter = 2,
    ProviderGoogle = 3,
    ProviderSignInWithApple = 4,
    ProviderDummy = 5,
    ProviderBraskAccount = 6,
    ProviderGooglePlayGames = 7,
};
TEZRA_ENUM(NetworkProvider, None, ProviderFacebook, ProviderGameCenter, ProviderGoogle, ProviderSignInWithApple,
           ProviderDummy, ProviderBraskAccount, ProviderGooglePlayGames)

enum class AssetsErrorCode : int32_t { None = 0, ErrorAssetNotFound = 1, ErrorOther = 2 };
TEZRA_ENUM(AssetsErrorCode, None, ErrorAssetNotFound, ErrorOther)

enum class SessionErrorCode : int32_t {
    None = 0,
    ErrorBanned = 1,
    ErrorInvalidParameters = 2,
    ErrorNetworkFailure = 3,
    ErrorNotAvailable = 4,
    ErrorOtherReason = 5,
    ErrorPlayerDeleted = 6,
    ErrorPlayerNotFound = 7,
    ErrorSessionAlreadyInitialized = 8,
};
TEZRA_ENUM(SessionErrorCode, None, ErrorBanned, ErrorInvalidParameters, ErrorNetworkFailure, ErrorNotAvailable,
           ErrorOtherReason, ErrorPlayerDeleted, ErrorPlayerNotFound, ErrorSessionAlreadyInitialized)

enum class SessionIdType : int32_t { None = 0, PlayerId = 1 };
TEZRA_ENUM(SessionIdType, None, PlayerId)

enum class PlayerErrorCode : int32_t {
    None = 0,
    ErrorConflict = 1,
    ErrorDuplicateNetwork = 2,
    ErrorInvalidAccessToken = 3,
    ErrorInvalidParameters = 4,
    ErrorNetworkFailure = 5,
    ErrorOtherReason = 6,
};
TEZRA_ENUM(PlayerErrorCode, None, ErrorConflict, ErrorDuplicateNetwork, ErrorInvalidAccessToken, ErrorInvalidParameters,
           ErrorNetworkFailure, ErrorOtherReason)

// Feature-eligibility values.
enum class ConsentsFev : int32_t {
    None = 0,
    AccountMarketing = 1,
    AccountReadable = 2,
    ATT = 3,
    Login3rdParty = 4,
    PushMessages = 5,
    MlExperiments = 6,
    SocialSharing = 7,
    Surveys = 8,
    TextChat = 9,
    TextInput = 10,
    PersonalizedOffers = 11,
};
TEZRA_ENUM(ConsentsFev, None, AccountMarketing, AccountReadable, ATT, Login3rdParty, PushMessages, MlExperiments,
           SocialSharing, Surveys, TextChat, TextInput, PersonalizedOffers)

// Starts at 1: a default-made code (0) is none of the named ones.
enum class ConsentsErrorCode : int32_t { None = 1, NetworkError = 2, OtherError = 3 };
TEZRA_ENUM(ConsentsErrorCode, None, NetworkError, OtherError)

enum class ConsentsAnswer : int32_t { None = 0, Yes = 1, No = 2, NotAnswered = 3 };
TEZRA_ENUM(ConsentsAnswer, None, Yes, No, NotAnswered)

enum class TrackingAuthorizationStatus : int32_t {
    None = 0,
    Denied = 1,
    NotDetermined = 2,
    Restricted = 3,
    Authorized = 4
};
TEZRA_ENUM(TrackingAuthorizationStatus, None, Denied, NotDetermined, Restricted, Authorized)

enum class BillingErrorCode : int32_t { None = 0, ErrorOperationFailed = 1 };
TEZRA_ENUM(BillingErrorCode, None, ErrorOperationFailed)

enum class PurchaseStatus : int32_t {
    None = 0,
    Pending = 1,
    Succeeded = 2,
    Failed = 3,
    Canceled = 4,
    Restored = 5,
    Waiting = 6,
    Expired = 7,
    Refunded = 8,
    Unavailable = 9,
};
TEZRA_ENUM(PurchaseStatus, None, Pending, Succeeded, Failed, Canceled, Restored, Waiting, Expired, Refunded,
           Unavailable)

enum class AdsState : int32_t { None = 0, Shown = 1, Ready = 2, Hidden = 3, Failed = 4, Expanded = 5 };
TEZRA_ENUM(AdsState, None, Shown, Ready, Hidden, Failed, Expanded)

enum class AdsRewardResult : int32_t {
    None = 0,
    RewardFailed = 1,
    RewardCompleted = 2,
    RewardConfirmed = 3,
    RewardCanceled = 4
};
TEZRA_ENUM(AdsRewardResult, None, RewardFailed, RewardCompleted, RewardConfirmed, RewardCanceled)

enum class ErasureState : int32_t {
    None = 0,
    StateNotScheduled = 1,
    StateScheduled = 2,
    StateInProgress = 3,
    StateSucceeded = 4,
};
TEZRA_ENUM(ErasureState, None, StateNotScheduled, StateScheduled, StateInProgress, StateSucceeded)

enum class StorageErrorCode : int32_t {
    None = 0,
    ErrorConflict = 1,
    ErrorMalformedRequest = 2,
    ErrorNetworkFailure = 3,
    ErrorNoSuchKey = 4,
    ErrorServiceNotAvailable = 5,
    ErrorUndecodableCompressedData = 6,
};
TEZRA_ENUM(StorageErrorCode, None, ErrorConflict, ErrorMalformedRequest, ErrorNetworkFailure, ErrorNoSuchKey,
           ErrorServiceNotAvailable, ErrorUndecodableCompressedData)

enum class AppConfigurationErrorCode : int32_t { None = 0, ErrorNetwork = 1 };
TEZRA_ENUM(AppConfigurationErrorCode, None, ErrorNetwork)

enum class BrowserState : int32_t { None = 0, Hidden = 1 };
TEZRA_ENUM(BrowserState, None, Hidden)

using StringMap = std::unordered_map<std::string, std::string>;

// The parameters an identity session is made with. `ClientSecret` is the
// identity client secret: never written to a log.
struct IdentitySessionParameters {
    std::optional<std::string> ServerUrl;
    std::optional<std::string> ClientId;
    std::optional<std::string> ClientSecret;
    std::optional<std::string> ClientVersion;
    std::optional<std::string> BuildId;
    std::optional<std::string> DistributionChannel;
};

// A handle to one token, as the binding hands it out: copies name the same
// token, so SetToken on the token a session gave changes that session's token.
// Any thread; the token is guarded.
class AccessToken {
public:
    AccessToken(std::string token, int64_t expiredTime)
        : m_state(std::make_shared<State>(std::move(token), expiredTime)) {}
    std::string GetToken() const {
        std::lock_guard lock(m_state->Mutex);
        return m_state->Token;
    }
    int64_t ExpiredTime() const {
        std::lock_guard lock(m_state->Mutex);
        return m_state->ExpiredTime;
    }
    void SetToken(std::string token, int64_t expiredTime) {
        std::lock_guard lock(m_state->Mutex);
        m_state->Token = std::move(token);
        m_state->ExpiredTime = expiredTime;
    }
    // The local binding's tokens never expire.
    bool IsExpired() const noexcept { return false; }

private:
    struct State {
        State(std::string token, int64_t expiredTime) : Token(std::move(token)), ExpiredTime(expiredTime) {}
        std::mutex Mutex;
        std::string Token;
        int64_t ExpiredTime = 0;
    };
    std::shared_ptr<State> m_state;
};

// The application environment a session encodes; keys in this order.
struct AppEnvironment {
    std::string Definition;
    std::string ClientVersion;
    std::string Locale;
    std::string DeviceAccountId;
    std::string BuildId;
    std::string DistChannel;
    std::string DeviceType;
    std::string InstallationId;
    std::string OsVersion;
    std::string Os;
    std::string UtcOffsetInSeconds;

    // The JSON object under "definition" ... "utcOffsetInSeconds".
    std::string ToJson() const;
};

struct BannedUntil {
    // The current UTC time.
    Runtime::DateTime UtcDateTime() const { return Runtime::DateTime::UtcNow(); }
};

struct FailureDetails {
    std::optional<std::string> ReasonCode;
    std::optional<std::string> CustomerId;
    Vantor::BannedUntil BannedUntil;
};

struct AgeCheckRegion {
    std::optional<std::string> CountryCode;
};

struct ConsentSection {
    std::optional<std::string> Id;
    std::optional<std::string> Text;
    std::optional<std::string> Url;
    std::optional<std::string> Locale;
};

struct Consent {
    std::optional<std::string> Id;
    std::optional<std::string> Version;
    int64_t Modified = 0;
    ConsentsAnswer Answer = ConsentsAnswer::None;
    std::vector<ConsentSection> Sections;
    StringMap Properties;
    std::vector<std::string> Grants;
};

struct AssetInfo {
    std::optional<std::string> Name;
    std::optional<std::string> Hash;
    int64_t Size = 0;
    std::optional<std::string> CdnUrl;
};

struct Price {
    uint64_t PriceAmountMicros = 0;
    std::optional<std::string> LocalizedPrice;
    std::optional<std::string> CurrencyCode;
    std::optional<std::string> CountryCode;
};

// A price of the store catalogue.
struct CatalogPrice : Price {};

struct Product {
    CatalogPrice Price;
    Vantor::Price UsdDefaultPrice;
    std::optional<std::string> VirtualProductName;

    std::map<std::string, uint32_t> GetItems() const { return {}; }
    StringMap GetProperties() const { return {}; }
    std::optional<std::string> GetVirtualProductName() const { return VirtualProductName; }
};

struct PurchaseDetails {
    Vantor::Price UsdPrice;
    Vantor::Price Price;
    std::optional<std::string> PurchaseId;
    std::optional<std::string> StoreId;
    StringMap Properties;
};

struct PurchaseInfo {
    std::optional<std::string> PurchaseId;
    PurchaseStatus Status = PurchaseStatus::None;
    Vantor::Product Product;
};

struct Consumable {
    std::optional<std::string> VirtualProductName;

    // The local binding gives the empty text, not the field.
    std::string GetVirtualProductName() const { return std::string(); }
    PurchaseDetails GetPurchaseDetails() const { return {}; }
};

// The billing providers the hub chooses from; the binding makes none.
class BillingProvider {
public:
    static std::shared_ptr<BillingProvider> Simulator() { return nullptr; }
    static std::shared_ptr<BillingProvider> Default() { return nullptr; }
};

struct Erasure {
    ErasureState State = ErasureState::None;
    // Unix seconds.
    int64_t LastModified = 0;
};

// The player's profile data.
struct PlayerData {
    std::optional<StringMap> GetPublic() const { return std::nullopt; }
    std::string GetBirthday() const { return std::string(); }
};

struct OtherPlayer {};
struct RemoteConfiguration {};

// The credentials of one login network.
struct NetworkCredentials {
    NetworkProvider Provider = NetworkProvider::None;
    NetworkProvider GetNetworkProvider() const { return Provider; }
    std::string GetNetworkName() const { return std::string(); }
    std::string GetCredentials() const { return std::string(); }
};

// The binding's own exception kind; the local binding never raises it.
class VantorException : public Runtime::Exception {
public:
    explicit VantorException(std::string message) : Runtime::Exception(std::move(message)) {}
    const char* TypeName() const noexcept override { return "VantorException"; }
};

}  // namespace Vantor
