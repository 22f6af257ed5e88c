#pragma once
// The live events' calls on the game server: scheduled events, personal
// unlocks and food claims, the jetpack run's apples, the costume chest's
// roll; and the clan event clients, which have no calls yet.
//
//   POST "game/1/events/add_food/<event id>/<reward id>"   no body -> int
//   POST "game/1/events/personal/unlock"                  the event id as a JSON string -> PlayerResource
//   GET  "game/1/events/scheduled_events"                 ScheduledEventsResponse
//   POST "game/1/events/jetpackrun/<event id>/claim_apples"  the amount as a JSON number (answer not read)
//   POST "game/1/events/costume_chest/roll"               CostumeChestEventRollRequest -> CostumeChestEventRollResponse
//
// The unlock's resource, and a roll's ReplacementResource when it has one,
// go into the player-resource cache in the call's continuation, before the
// caller sees the answer; a failed request or an empty answer touches
// nothing. Nothing is refunded: a caller that took a price before a roll
// handles a failed roll itself. A POST that timed out may be retried by the
// handler chain, so a claim or a roll can happen twice on the server.
//
// The blocking forms block the caller for the whole request, which runs on
// the worker pool.

#include <memory>
#include <optional>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/tasks/Task.h"
#include "server/client/gateway/GatewayClientSupport.h"
#include "server/model/costumes/CostumeId.h"
#include "server/model/clans/events/ClanEventResponses.h"
#include "server/model/events/EventId.h"
#include "server/model/events/ScheduledEventsResponse.h"

namespace Brask::Tezra::Gateway::Clients {

using ScheduledEventsResponse = GameServer::Common::Http::Events::ScheduledEventsResponse;

struct CostumeChestEventRollRequest {
    Events::EventId EventId;
    // The costumes the player owns already.
    std::vector<GameServer::Common::Models::Costumes::CostumeId> OwnedCostumes;
    int32_t NumRolls = 1;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventId", s.EventId);
        v("OwnedCostumes", s.OwnedCostumes);
        v("NumRolls", s.NumRolls);
    }
};
TEZRA_JSON_RECORD(CostumeChestEventRollRequest);

struct CostumeChestEventRollResult {
    GameServer::Common::Models::Costumes::CostumeId CostumeId;
    // What the roll gave of the replacement resource instead of the costume.
    int32_t ReplacementResourceAmount = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CostumeId", s.CostumeId);
        v("ReplacementResourceAmount", s.ReplacementResourceAmount);
    }
};
TEZRA_JSON_RECORD(CostumeChestEventRollResult);

struct CostumeChestEventRollResponse {
    std::vector<CostumeChestEventRollResult> Results;
    // The player's holding of the replacement resource after the roll.
    PlayerResourcePtr ReplacementResource;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Results", s.Results);
        v("ReplacementResource", s.ReplacementResource);
    }
};
TEZRA_JSON_RECORD(CostumeChestEventRollResponse);

class IEventsClient {
public:
    virtual ~IEventsClient() = default;
    virtual int32_t ClaimFood(Runtime::Guid eventId, Runtime::Guid rewardId) = 0;
    virtual Runtime::Task<int32_t> ClaimFoodAsync(Runtime::Guid eventId, Runtime::Guid rewardId) = 0;
    // None for an empty answer.
    virtual PlayerResourcePtr UnlockPersonal(Runtime::Guid eventId) = 0;
    virtual Runtime::Task<PlayerResourcePtr> UnlockPersonalAsync(Runtime::Guid eventId) = 0;
    virtual ScheduledEventsResponse GetScheduledEvents() = 0;
    virtual Runtime::Task<ScheduledEventsResponse> GetScheduledEventsAsync() = 0;
};

class EventsClient final : public IEventsClient {
public:
    static constexpr const char* BaseUri = "game/1/events";
    static constexpr const char* ClaimFoodUri = "game/1/events/add_food";
    static constexpr const char* UnlockPersonalUri = "game/1/events/personal/unlock";
    static constexpr const char* ScheduledEventsUri = "game/1/events/scheduled_events";

    // ArgumentNullException for a null argument.
    EventsClient(HttpClientPtr httpClient, PlayerResourceCachePtr playerResourceRepository);

    int32_t ClaimFood(Runtime::Guid eventId, Runtime::Guid rewardId) override;
    Runtime::Task<int32_t> ClaimFoodAsync(Runtime::Guid eventId, Runtime::Guid rewardId) override;
    PlayerResourcePtr UnlockPersonal(Runtime::Guid eventId) override;
    Runtime::Task<PlayerResourcePtr> UnlockPersonalAsync(Runtime::Guid eventId) override;
    ScheduledEventsResponse GetScheduledEvents() override;
    Runtime::Task<ScheduledEventsResponse> GetScheduledEventsAsync() override;

private:
    HttpClientPtr m_httpClient;
    PlayerResourceCachePtr m_playerResourceRepository;
};

class IJetpackRunClient {
public:
    virtual ~IJetpackRunClient() = default;
    virtual Runtime::Task<void> ClaimApplesAsync(Events::EventId eventId, int32_t amount) = 0;
};

class JetpackRunClient final : public IJetpackRunClient {
public:
    static constexpr const char* BaseUri = "game/1/events/jetpackrun/";
    static constexpr const char* ClaimApplesUriSuffix = "/claim_apples";

    // ArgumentNullException "httpClient".
    explicit JetpackRunClient(HttpClientAsyncPtr httpClient);

    Runtime::Task<void> ClaimApplesAsync(Events::EventId eventId, int32_t amount) override;

private:
    HttpClientAsyncPtr m_httpClient;
};

class ICostumeChestEventClient {
public:
    virtual ~ICostumeChestEventClient() = default;
    virtual CostumeChestEventRollResponse Roll(const CostumeChestEventRollRequest& request) = 0;
    virtual Runtime::Task<CostumeChestEventRollResponse> RollAsync(CostumeChestEventRollRequest request) = 0;
};

class CostumeChestEventClient final : public ICostumeChestEventClient {
public:
    static constexpr const char* RollUri = "game/1/events/costume_chest/roll";

    // ArgumentNullException for a null argument.
    CostumeChestEventClient(HttpClientPtr httpClient, PlayerResourceCachePtr playerResourceRepository);

    CostumeChestEventRollResponse Roll(const CostumeChestEventRollRequest& request) override;
    Runtime::Task<CostumeChestEventRollResponse> RollAsync(CostumeChestEventRollRequest request) override;

private:
    void TryUpdateReplacementResource(const CostumeChestEventRollResponse& response);

    HttpClientPtr m_httpClient;
    PlayerResourceCachePtr m_playerResourceRepository;
};

class IClanClimbEventClient {
public:
    virtual ~IClanClimbEventClient() = default;
};

// The clan climb's progress on the game server: the clan's floors and board for the running
// event, and the floors the player has just climbed. The server names no call for either yet.
class IClanClimbProgressExchange {
public:
    virtual ~IClanClimbProgressExchange() = default;
    virtual Runtime::Task<GameServer::Common::Http::Clans::ClanClimbEventProgressResponse> GetProgressAsync(
        const Runtime::Guid& eventId) = 0;
    virtual Runtime::Task<void> SubmitProgressAsync(const Runtime::Guid& eventId, int32_t climbedFloors) = 0;
};

class IClanEventsBattleClient {
public:
    virtual ~IClanEventsBattleClient() = default;
};

// Hold the HTTP client for the clan event calls to come. Until the server offers the clan
// climb's calls, every progress fetch and submission fails with NotSupportedException.
class ClanClimbEventClient final : public IClanClimbEventClient, public IClanClimbProgressExchange {
public:
    explicit ClanClimbEventClient(HttpClientPtr httpClient)
        : m_httpClient(Required(std::move(httpClient), "httpClient")) {}

    Runtime::Task<GameServer::Common::Http::Clans::ClanClimbEventProgressResponse> GetProgressAsync(
        const Runtime::Guid& eventId) override;
    Runtime::Task<void> SubmitProgressAsync(const Runtime::Guid& eventId, int32_t climbedFloors) override;

private:
    HttpClientPtr m_httpClient;
};

class ClanEventsBattleClient final : public IClanEventsBattleClient {
public:
    explicit ClanEventsBattleClient(HttpClientPtr httpClient)
        : m_httpClient(Required(std::move(httpClient), "httpClient")) {}

private:
    HttpClientPtr m_httpClient;
};

}  // namespace Brask::Tezra::Gateway::Clients
