/*
 * Declares three pairs of an abstract interface and the final class behind it, so callers can hold
 * the interface and stay free of how a request is made. The classes inherit the constructors of
 * OnlineService and declare no fields of their own, so they remember nothing about a hatchling, a
 * run or a bracket between calls: the caller passes what a call needs each time. What a class adds
 * is a fixed route prefix and a private Url helper. Results come in two shapes, a RestTask of the
 * bare result or a Runtime::Task of an HttpResponse around it.
 */
#pragma once
// The REST services of the pet bird (hatching, feeding, levels, food), the
// jetpack-run event and the bracket tournament. Every request passes the
// flags Default; calls without a record body post the JSON text of an empty
// string ("" in two characters) where the server expects a body.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/Guid.h"
#include "server/client/rest/HttpService.h"
#include "server/model/events/bracket_tournament/BracketTournamentCompleteContext.h"
#include "server/model/events/bracket_tournament/BracketTournamentRequests.h"
#include "server/model/events/jetpack/JetpackRunRequests.h"
#include "server/model/hatchlings/HatchlingRequests.h"
#include "server/model/hatchlings/PlayerHatchlingResponse.h"

namespace Brask::Tezra::Online {

namespace HatchlingHttp = GameServer::Common::Http::Hatchlings;
namespace JetpackHttp = GameServer::Common::Http::Events::JetpackRun;
namespace BracketHttp = GameServer::Common::Http::Events::BracketTournament;

// ClaimFoodAsync alone answers with an HttpResponse; the other methods give a RestTask of the bare
// result. FinishHatching, Feed and LevelUp pick their target by an int32_t id, while players are
// named by a Guid.
class IHatchlingService {
public:
    virtual ~IHatchlingService() = default;
    virtual RestTask<GameServer::Common::Models::Hatchlings::PlayerHatchlingResponse> GetPlayerHatchling(
        bool triggeredByUser) = 0;
    virtual RestTask<int32_t> GetHatchlingFood() = 0;
    // Names the player it asks about, where GetPlayerHatchling takes no player. Its result is a
    // separate status record, so the two answers cannot stand in for each other.
    virtual RestTask<HatchlingHttp::HatchlingStatusResponse> GetPlayerHatchlingStatus(Runtime::Guid playerId) = 0;
    // Gives the same response type as GetPlayerHatchling, so one handler can take the result of
    // either call. Both parameters are strings, so a swap of name and config compiles without a
    // warning.
    virtual RestTask<GameServer::Common::Models::Hatchlings::PlayerHatchlingResponse> StartHatching(
        std::string name, std::string config) = 0;
    virtual RestTask<HatchlingHttp::FinishSpawnHatchlingResponse> FinishHatching(int32_t id, bool speedup) = 0;
    virtual RestTask<HatchlingHttp::FeedHatchlingResponse> Feed(int32_t id) = 0;
    // The id and the level are both int32_t, id first; the compiler does not notice a swap. As in
    // FinishHatching, speedup has no default, so the caller has to decide it.
    virtual RestTask<HatchlingHttp::LevelUpHatchlingResponse> LevelUp(int32_t id, int32_t level, bool speedup) = 0;
    virtual RestTask<HatchlingHttp::BuyHatchlingFoodResponse> BuyHatchlingFood(
        const HatchlingHttp::BuyHatchlingFoodRequest& request) = 0;
    // The result is plain text without a record type, so a caller that needs something out of it
    // has to read the text itself.
    virtual RestTask<std::string> RequestHatchlingPurchase() = 0;
    virtual RestTask<HatchlingHttp::HatchlingDailyFoodResponse> GetDailyFoodList(
        const HatchlingHttp::HatchlingPlayerData& data) = 0;
    // Both arguments are taken by value, so the call has its own copies and the caller may change
    // or drop its list while the request is still running. Passing them with std::move saves the
    // copy.
    virtual RestTask<HatchlingHttp::ClaimDailyFoodResponse> ClaimFood(std::vector<Runtime::Guid> ids,
                                                                      HatchlingHttp::HatchlingPlayerData data) = 0;
    // Takes the same arguments as ClaimFood but wraps the result in HttpResponse. It needs a name
    // of its own because C++ cannot overload on the return type alone.
    virtual Runtime::Task<HttpResponse<HatchlingHttp::ClaimDailyFoodResponse>> ClaimFoodAsync(
        std::vector<Runtime::Guid> ids, HatchlingHttp::HatchlingPlayerData data) = 0;
};

// OnlineService and the interface are two separate bases, each with virtual functions, so a
// pointer to one has another address than a pointer to the other. Convert between them through the
// class type; a cast by way of void* would give a wrong pointer.
class BackendHatchlingService final : public OnlineService, public IHatchlingService {
public:
    using Interfaces = std::tuple<IHatchlingService>;
    using OnlineService::OnlineService;

    // Ends in a slash, unlike the prefixes of the two event services below, so code that appends
    // to a prefix by hand cannot treat them alike.
    std::string _routePrefix() const override { return "1/hatchlings/"; }

    RestTask<GameServer::Common::Models::Hatchlings::PlayerHatchlingResponse> GetPlayerHatchling(
        bool triggeredByUser) override;
    RestTask<int32_t> GetHatchlingFood() override;
    RestTask<HatchlingHttp::HatchlingStatusResponse> GetPlayerHatchlingStatus(Runtime::Guid playerId) override;
    RestTask<GameServer::Common::Models::Hatchlings::PlayerHatchlingResponse> StartHatching(
        std::string name, std::string config) override;
    RestTask<HatchlingHttp::FinishSpawnHatchlingResponse> FinishHatching(int32_t id, bool speedup) override;
    RestTask<HatchlingHttp::FeedHatchlingResponse> Feed(int32_t id) override;
    RestTask<HatchlingHttp::LevelUpHatchlingResponse> LevelUp(int32_t id, int32_t level, bool speedup) override;
    RestTask<HatchlingHttp::BuyHatchlingFoodResponse> BuyHatchlingFood(
        const HatchlingHttp::BuyHatchlingFoodRequest& request) override;
    RestTask<std::string> RequestHatchlingPurchase() override;
    RestTask<HatchlingHttp::HatchlingDailyFoodResponse> GetDailyFoodList(
        const HatchlingHttp::HatchlingPlayerData& data) override;
    RestTask<HatchlingHttp::ClaimDailyFoodResponse> ClaimFood(std::vector<Runtime::Guid> ids,
                                                              HatchlingHttp::HatchlingPlayerData data) override;
    Runtime::Task<HttpResponse<HatchlingHttp::ClaimDailyFoodResponse>> ClaimFoodAsync(
        std::vector<Runtime::Guid> ids, HatchlingHttp::HatchlingPlayerData data) override;

private:
    // The list lets a call pass as many route parts as it needs; the helpers of the event services
    // are fixed to one event id and one last part.
    std::string Url(std::vector<std::string> parts) const;
};

// Nothing here ties Start, Complete and Claim together or checks their order. The event id is the
// one link between them, so a caller has to keep it and pass the same one through a whole run.
class IJetpackRunEventService {
public:
    virtual ~IJetpackRunEventService() = default;
    virtual RestTask<JetpackHttp::JetpackRunProgressResponse> GetProgress(Runtime::Guid eventId) = 0;
    virtual RestTask<JetpackHttp::JetpackRunStartResponse> Start(Runtime::Guid eventId) = 0;
    virtual RestTask<JetpackHttp::JetpackRunCompleteResponse> Complete(
        Runtime::Guid eventId, const JetpackHttp::JetpackRunCompleteRequest& context) = 0;
    virtual RestTask<std::string> Claim(Runtime::Guid eventId) = 0;
    // Takes two ids of the same type, event first and player second, so a swap compiles. No other
    // method of this interface names a player.
    virtual RestTask<std::string> Clear(Runtime::Guid eventId, Runtime::Guid playerId) = 0;
    virtual RestTask<JetpackHttp::JetpackRunRespawnResponse> Respawn(
        Runtime::Guid eventId, const JetpackHttp::JetpackRunRespawnRequest& context) = 0;
    virtual RestTask<JetpackHttp::JetpackRunResetRetriesResponse> ResetRetries(Runtime::Guid eventId) = 0;
};

class JetpackRunEventService final : public OnlineService, public IJetpackRunEventService {
public:
    using Interfaces = std::tuple<IJetpackRunEventService>;
    using OnlineService::OnlineService;

    std::string _routePrefix() const override { return "1/events/jetpackrun"; }

    RestTask<JetpackHttp::JetpackRunProgressResponse> GetProgress(Runtime::Guid eventId) override;
    RestTask<JetpackHttp::JetpackRunStartResponse> Start(Runtime::Guid eventId) override;
    RestTask<JetpackHttp::JetpackRunCompleteResponse> Complete(
        Runtime::Guid eventId, const JetpackHttp::JetpackRunCompleteRequest& context) override;
    RestTask<std::string> Claim(Runtime::Guid eventId) override;
    RestTask<std::string> Clear(Runtime::Guid eventId, Runtime::Guid playerId) override;
    RestTask<JetpackHttp::JetpackRunRespawnResponse> Respawn(
        Runtime::Guid eventId, const JetpackHttp::JetpackRunRespawnRequest& context) override;
    RestTask<JetpackHttp::JetpackRunResetRetriesResponse> ResetRetries(Runtime::Guid eventId) override;

private:
    std::string Url(Runtime::Guid eventId, std::string last) const;
};

// Every method answers with an HttpResponse, so code written for the RestTask results of
// IJetpackRunEventService does not carry over unchanged.
class IBracketTournamentEventService {
public:
    virtual ~IBracketTournamentEventService() = default;
    // Like PurchaseTicketAsync and CompleteRunAsync, this gives text and no record. A caller that
    // wants typed progress afterwards has to ask GetProgressAsync.
    virtual Runtime::Task<HttpResponse<std::string>> RegisterAsync(Runtime::Guid eventId) = 0;
    virtual Runtime::Task<HttpResponse<BracketHttp::BracketTournamentProgressResponse>> GetProgressAsync(
        Runtime::Guid eventId) = 0;
    virtual Runtime::Task<HttpResponse<BracketHttp::BracketTournamentStartResponse>> StartRunAsync(
        Runtime::Guid eventId) = 0;
    virtual Runtime::Task<HttpResponse<std::string>> PurchaseTicketAsync(Runtime::Guid eventId) = 0;
    // The context comes by value, so the caller need not keep its own alive until the request has
    // ended; the jetpack run's Complete takes a reference instead.
    virtual Runtime::Task<HttpResponse<std::string>> CompleteRunAsync(
        Runtime::Guid eventId,
        GameServer::Common::Models::Events::BracketTournament::BracketTournamentCompleteContext context) = 0;
    virtual Runtime::Task<HttpResponse<BracketHttp::BracketTournamentClaimRewardsResponse>> ClaimRewardsAsync(
        Runtime::Guid eventId) = 0;
};

class BracketTournamentEventService final : public OnlineService, public IBracketTournamentEventService {
public:
    using Interfaces = std::tuple<IBracketTournamentEventService>;
    using OnlineService::OnlineService;

    std::string _routePrefix() const override { return "1/events/brackettournament"; }

    Runtime::Task<HttpResponse<std::string>> RegisterAsync(Runtime::Guid eventId) override;
    Runtime::Task<HttpResponse<BracketHttp::BracketTournamentProgressResponse>> GetProgressAsync(
        Runtime::Guid eventId) override;
    Runtime::Task<HttpResponse<BracketHttp::BracketTournamentStartResponse>> StartRunAsync(
        Runtime::Guid eventId) override;
    Runtime::Task<HttpResponse<std::string>> PurchaseTicketAsync(Runtime::Guid eventId) override;
    Runtime::Task<HttpResponse<std::string>> CompleteRunAsync(
        Runtime::Guid eventId,
        GameServer::Common::Models::Events::BracketTournament::BracketTournamentCompleteContext context) override;
    Runtime::Task<HttpResponse<BracketHttp::BracketTournamentClaimRewardsResponse>> ClaimRewardsAsync(
        Runtime::Guid eventId) override;

private:
    std::string Url(Runtime::Guid eventId, std::string last) const;
};

}  // namespace Brask::Tezra::Online
