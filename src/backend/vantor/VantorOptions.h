/*
 * Describes access to the platform in three layers: plain options, a client that runs requests
 * with authentication applied, and typed endpoints for each service. IVantorCloud ties them
 * together by handing out the client and the endpoints. A call without an endpoint method goes
 * through IVantorClient, whose public templates give a typed result while two protected virtuals
 * do the authenticated work.
 */
#pragma once
// The contract of the backend-services platform's service interface: the
// options of a service client, the client and cloud interfaces and one
// endpoint interface per service. Nothing in this client implements the
// endpoints; the platform is reached through the SDK binding.
//
// The two keys of VantorOptions are secrets: they have no built-in value, are
// supplied by whoever builds the options, and no log line prints them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/vantor/ServiceRecords.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Commons::System::Net::Http {
// Forward declarations are enough because the classes appear here just as references and shared
// pointers; code that calls methods on a client must include its full header.
class IHttpClient;
class IHttpClientAsync;
}  // namespace Brask::Commons::System::Net::Http

namespace Brask::Commons::Vantor {

struct VantorOptions {
    // Where the production platform answers; a deployment that reaches one sets ServerUrl.
    static constexpr const char* ProductionServerUrl = "https://services.vantor.invalid";
    static constexpr const char* GameServerUserAgent = "Game-Server";
    static constexpr int32_t ProductionTimeout = 30;

    std::string AppId;
    std::string ClientSecretKey;
    std::string ServiceSecretKey;
    std::string ServerUrl = ProductionServerUrl;
    std::string UserAgent = GameServerUserAgent;
    int32_t Timeout = ProductionTimeout;
    // Independent of the other fields: setting it to true leaves UserAgent at GameServerUserAgent
    // until that is assigned too.
    bool IsClient = false;
    bool TraceRequests = false;
    std::string UsernameProfanityPolicy;
    std::string ChatProfanityPolicy;
};

class IVantorClient {
public:
    virtual ~IVantorClient() = default;
    // The reference is valid as long as the client lives. It exposes the two secret keys as well,
    // so do not dump the whole object into a log.
    virtual const VantorOptions& Options() const = 0;

    // A template cannot be virtual, so this typed shell wraps the request in a void function for
    // AuthenticatedRequestCore and carries the result out through a local. T must therefore be
    // default-constructible and assignable, which rules out void.
    template <class T>
    T AuthenticatedRequest(std::function<T(System::Net::Http::IHttpClient&)> request) {
        // Value-initialised, so if the core returns without running the request, an int32_t result
        // is 0 and not garbage.
        T result{};
        // The lambda refers to locals of this call, so an implementation has to run it before
        // returning and must not store it. If it runs twice, as in a retry, the last result is the
        // one returned. An empty request throws std::bad_function_call here.
        AuthenticatedRequestCore([&](System::Net::Http::IHttpClient& client) { result = request(client); });
        return result;
    }

protected:
    // Runs `request` with an authenticated client.
    virtual void AuthenticatedRequestCore(const std::function<void(System::Net::Http::IHttpClient&)>& request) = 0;
    // The asynchronous client for AuthenticatedRequestAsync.
    virtual std::shared_ptr<System::Net::Http::IHttpClientAsync> AuthenticatedClientAsync() = 0;

public:
    // Needs no T{} holder as the blocking form does: the task made by the request is returned
    // unchanged, so its outcome is what the caller awaits.
    template <class T>
    Runtime::Task<T> AuthenticatedRequestAsync(
        std::function<Runtime::Task<T>(System::Net::Http::IHttpClientAsync&)> request) {
        auto client = AuthenticatedClientAsync();
        return request(*client);
    }
};

class ISessionEndpoint {
public:
    virtual ~ISessionEndpoint() = default;
    virtual Session::DeletePlayer::DeletePlayerResponse DeletePlayer(
        Session::DeletePlayer::DeletePlayerRequest request) = 0;
    virtual Runtime::Task<Session::LoginPlayer::LoginPlayerResponse> LoginPlayerAsync(
        Session::LoginPlayer::LoginPlayerRequest request, std::string userIpAddress) = 0;
    // Returns no response record, so an implementation can report failure to the caller just by
    // throwing.
    virtual void BanPlayer(std::string vantorId) = 0;
};

class ISegmentationEndpoint {
public:
    virtual ~ISegmentationEndpoint() = default;
    virtual Segmentation::MatchPlayerProfile::MatchPlayerProfileResponse MatchPlayerProfile(
        Segmentation::MatchPlayerProfile::MatchPlayerProfileRequest request) = 0;
    // Same request and response records as the blocking form, so a change to either record affects
    // both.
    virtual Runtime::Task<Segmentation::MatchPlayerProfile::MatchPlayerProfileResponse> MatchPlayerProfileAsync(
        Segmentation::MatchPlayerProfile::MatchPlayerProfileRequest request) = 0;
    // The rule is passed by value: the caller's object stays as it was, and the resulting rule is
    // the returned one.
    virtual Segmentation::SegmentationRule CreateRule(Segmentation::SegmentationRule rule) = 0;
    virtual Segmentation::DeleteRule::DeleteRuleResponse DeleteRule(
        Segmentation::DeleteRule::DeleteRuleRequest request) = 0;
};

class IPaymentEndpoint {
public:
    virtual ~IPaymentEndpoint() = default;
    virtual Payment::ConsumeProduct::ConsumeProductResponse ConsumeProduct(
        std::string playerId, Payment::ConsumeProduct::ConsumeProductRequest request) = 0;
    virtual Payment::GetWallet::GetWalletResponse GetWallet(std::string playerId) = 0;
};

class IModeratorEndpoint {
public:
    virtual ~IModeratorEndpoint() = default;
    virtual Moderator::Filter::FilterResponse Filter(std::string vantorId, std::string text,
                                                     Moderator::Filter::ContentType contentType) = 0;
};

class ICatalog2Endpoint {
public:
    virtual ~ICatalog2Endpoint() = default;
    virtual Catalog2::GetCatalog::GetCatalogResponse GetCatalog(std::string playerId) = 0;
};

class IOrvelleEndpoint {
public:
    virtual ~IOrvelleEndpoint() = default;
    virtual Orvelle::CreateTag::CreateTagResponse CreateTag(Orvelle::CreateTag::CreateTagRequest request) = 0;
    virtual Orvelle::DeleteTag::DeleteTagResponse DeleteTag(Orvelle::DeleteTag::DeleteTagRequest request) = 0;
    virtual Orvelle::GetTagDetails::GetTagDetailsResponse GetTagDetails(
        Orvelle::GetTagDetails::GetTagDetailsRequest request) = 0;
    virtual Orvelle::DeleteAsset::DeleteAssetResponse DeleteAsset(Orvelle::DeleteAsset::DeleteAssetRequest request) = 0;
    virtual Orvelle::GetAsset::GetAssetResponse GetAsset(Orvelle::GetAsset::GetAssetRequest request) = 0;
    virtual Orvelle::UploadAsset::UploadAssetResponse UploadAsset(Orvelle::UploadAsset::UploadAssetRequest request) = 0;
};

// Endpoints are returned as shared pointers, so a caller may keep one without keeping the cloud
// object. Several accessors share their name with a namespace used above; this compiles because
// lookup of a name before :: ignores functions.
class IVantorCloud {
public:
    virtual ~IVantorCloud() = default;
    virtual std::shared_ptr<IVantorClient> Client() const = 0;
    virtual std::shared_ptr<IOrvelleEndpoint> Orvelle() const = 0;
    virtual std::shared_ptr<IModeratorEndpoint> Moderator() const = 0;
    virtual std::shared_ptr<ISegmentationEndpoint> Segmentation() const = 0;
    virtual std::shared_ptr<ISessionEndpoint> Session() const = 0;
    virtual std::shared_ptr<IPaymentEndpoint> Payment() const = 0;
    virtual std::shared_ptr<ICatalog2Endpoint> Catalog2() const = 0;
};

}  // namespace Brask::Commons::Vantor
