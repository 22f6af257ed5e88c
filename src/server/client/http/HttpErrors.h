#pragma once
// The game server's error record and codes, the per-request handling flags of
// the older REST stack, the typed result of the older per-service clients and
// its factory, and the contract of the error popup handler.
//
// Threads: the records are plain values; HttpResponseFactory keeps no state.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonValue.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Online {

enum class ErrorCode : int32_t {
    BadArgument = 0,
    TokenExpired = 1,
    UnAuthorized = 2,
    Forbidden = 3,
    InSufficientPermission = 4,
    NotFound = 5,
    Conflict = 6,
    InternalServerError = 7,
    GatewayTimeout = 8,
    PlayerNotInClan = 9,
    ProfanityName = 10,
    ProfanityMessage = 11,
    MaxClanRequesters = 12,
    PlayerBanned = 13,
    ClanIsFull = 14,
    ClanChestIsActive = 15,
    ServerUnreachable = 16,
    ServerMaintenance = 17,
    BadResponse = 18,
};
TEZRA_ENUM(ErrorCode, BadArgument, TokenExpired, UnAuthorized, Forbidden, InSufficientPermission, NotFound, Conflict,
           InternalServerError, GatewayTimeout, PlayerNotInClan, ProfanityName, ProfanityMessage, MaxClanRequesters,
           PlayerBanned, ClanIsFull, ClanChestIsActive, ServerUnreachable, ServerMaintenance, BadResponse)

// SendOnce: the request is never sent again after a failed attempt (a post whose answer was lost
// may have been taken: sent again, it would be taken twice).
enum class HttpRequestHandleFlags : int32_t {
    Default = 0,
    IgnoreError = 1,
    IgnoreUi = 2,
    RawResponse = 4,
    SendOnce = 8
};
TEZRA_FLAGS(HttpRequestHandleFlags, Default, IgnoreError, IgnoreUi, RawResponse, SendOnce)

// The JSON form, when the server sends one, uses the member names as keys.
struct DetailedErrorResponse {
    // HTTP status of the failed request, where known.
    int64_t httpResponseCode = 0;
    ErrorCode errorCode = ErrorCode::BadArgument;
    std::string message;
    // Extra values the server sends with the error.
    std::unordered_map<std::string, Runtime::Json::JsonValue> Params;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("httpResponseCode", s.httpResponseCode);
        v("errorCode", s.errorCode);
        v("message", s.message);
        v("Params", s.Params);
    }
};
TEZRA_JSON_RECORD(DetailedErrorResponse);

// The result of an older per-service call: the body, or the error.
template <class T>
struct HttpResponse {
    T Response{};
    std::optional<DetailedErrorResponse> Error;

    bool IsSuccessful() const noexcept { return !Error.has_value(); }
};

class IHttpResponseFactory {
public:
    virtual ~IHttpResponseFactory() = default;

    // Awaits `task`: its value as a successful response, or, when it fails
    // with any error, a response whose error carries the error's message
    // (code BadArgument, status 0). Never raises.
    template <class T>
    Runtime::Task<HttpResponse<T>> CreateFromTaskResultAsync(Runtime::Task<T> task) {
        HttpResponse<T> response;
        try {
            response.Response = co_await task;
        } catch (...) {
            DetailedErrorResponse error;
            error.message = MessageOf(std::current_exception());
            response.Error = std::move(error);
        }
        co_return response;
    }

    // The message of an error as the platform reports it.
    static std::string MessageOf(const std::exception_ptr& error);
};

// A new instance per resolution.
class HttpResponseFactory final : public IHttpResponseFactory {
public:
    using Interfaces = std::tuple<IHttpResponseFactory>;
};

// Shows server errors to the player (the clans and social subsystem
// implements it).
class IDetailedErrorResponseHandler {
public:
    virtual ~IDetailedErrorResponseHandler() = default;
    // Completes when the error handling is done; at once when an error is
    // already being shown.
    virtual Runtime::Task<void> ShowErrorAsync(DetailedErrorResponse response,
                                               bool sendUserToStartScreenIfApplicable) = 0;
    virtual bool IsServerMaintenanceError(const DetailedErrorResponse& response) = 0;
};

// Header names of game-server requests.
class HeaderConstants {
public:
    static constexpr const char* ClientSecret = "Tezra-Client-Secret";
    static constexpr const char* AppEnv = "Brask-App-Env";
    static constexpr const char* AccessToken = "Brask-Access-Token";
    static constexpr const char* RequestId = "Request-Id";
};

}  // namespace Brask::Tezra::Online
