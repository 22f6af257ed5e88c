#pragma once
// The records of the season-pass server protocol (SeasonPassClient): the player's state in a
// season, their quests, and the answers of the claims, increments and the premium-pass
// purchase. Shared with the server; written under the gateway's JSON settings.
//
// The season-pass subsystem owns them and takes them over from here.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/resources/PlayerResource.h"

namespace Brask::Tezra::SeasonPass {
using SeasonPassRecordItem = ::Brask::Commons::System::DataAccess::RepositoryItemBase<Runtime::Guid>;
using PlayerResource = ::Brask::Game::Commons::Resources::PlayerResources::PlayerResource;
}  // namespace Brask::Tezra::SeasonPass

namespace Brask::Tezra::SeasonPass::Quests {

// One quest of one player. QuestId is the quest blueprint's Id.
class PlayerSeasonPassQuest : public SeasonPassRecordItem {
public:
    Runtime::Guid PlayerId;
    Runtime::Guid SeasonId;
    Runtime::Guid QuestId;
    bool Claimed = false;
    int32_t CounterValue = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        SeasonPassRecordItem::JsonFields(v, s);
        v("PlayerId", s.PlayerId);
        v("SeasonId", s.SeasonId);
        v("QuestId", s.QuestId);
        v("Claimed", s.Claimed);
        v("CounterValue", s.CounterValue);
    }
};
TEZRA_JSON_RECORD(PlayerSeasonPassQuest);

struct ClaimQuestResponse {
    std::vector<Runtime::Guid> ClaimedQuestIds;
    // The season-points resource after the claim.
    std::shared_ptr<PlayerResource> UpdatedSeasonPoints;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ClaimedQuestIds", s.ClaimedQuestIds);
        v("UpdatedSeasonPoints", s.UpdatedSeasonPoints);
    }
};
TEZRA_JSON_RECORD(ClaimQuestResponse);

// The amount to add to each quest's counter, by quest id.
struct IncrementQuestRangeRequest {
    Runtime::OrderedDictionary<Runtime::Guid, int32_t> Increments;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Increments", s.Increments);
    }
};
TEZRA_JSON_RECORD(IncrementQuestRangeRequest);

// A query record of the shared model; the client never sends it.
struct PlayerSeasonPassQuestCriteria {
    std::vector<Runtime::Guid> PlayerIds;
    std::optional<Runtime::Guid> SeasonId;
    std::vector<Runtime::Guid> QuestIds;
};

}  // namespace Brask::Tezra::SeasonPass::Quests

namespace Brask::Tezra::SeasonPass::Players {

// The player's state in one season. SeasonId is the season blueprint's Id; ClaimedRewards
// holds tier-resource ids.
class PlayerSeasonPass : public SeasonPassRecordItem {
public:
    Runtime::Guid SeasonId;
    Runtime::Guid PlayerId;
    std::vector<Runtime::Guid> ClaimedRewards;
    // Absent before the first end-chest claim.
    std::optional<int64_t> PointsAtLatestSeasonEndChestClaim;
    // The points gained between successive end-chest claims, one per claim.
    std::vector<int64_t> PointsDeltasAtSeasonEndChestClaims;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        SeasonPassRecordItem::JsonFields(v, s);
        v("SeasonId", s.SeasonId);
        v("PlayerId", s.PlayerId);
        v("ClaimedRewards", s.ClaimedRewards);
        v("PointsAtLatestSeasonEndChestClaim", s.PointsAtLatestSeasonEndChestClaim);
        v("PointsDeltasAtSeasonEndChestClaims", s.PointsDeltasAtSeasonEndChestClaims);
    }
};
TEZRA_JSON_RECORD(PlayerSeasonPass);

struct PlayerSeasonPassResponse {
    PlayerSeasonPass SeasonPass;
    std::vector<::Brask::Tezra::SeasonPass::Quests::PlayerSeasonPassQuest> Quests;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("SeasonPass", s.SeasonPass);
        v("Quests", s.Quests);
    }
};
TEZRA_JSON_RECORD(PlayerSeasonPassResponse);

// A query record of the shared model; the client never sends it.
struct PlayerSeasonPassCriteria {
    std::optional<Runtime::Guid> PlayerId;
    std::optional<Runtime::Guid> SeasonId;
};

}  // namespace Brask::Tezra::SeasonPass::Players

namespace Brask::Tezra::SeasonPass::Purchases {

struct ClaimTiersResponse {
    // The tier-resource ids just granted.
    std::vector<Runtime::Guid> ClaimedTiers;
    // The player's resources after the grant.
    std::vector<PlayerResource> UpdatedResources;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ClaimedTiers", s.ClaimedTiers);
        v("UpdatedResources", s.UpdatedResources);
    }
};
TEZRA_JSON_RECORD(ClaimTiersResponse);

struct PurchaseConsumptionRequest {
    // The store purchase to consume.
    Runtime::Guid PurchaseId;
    // The season whose premium pass it buys.
    Runtime::Guid SeasonId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PurchaseId", s.PurchaseId);
        v("SeasonId", s.SeasonId);
    }
};
TEZRA_JSON_RECORD(PurchaseConsumptionRequest);

enum class PurchaseConsumptionResponseType {
    Success = 0,
    BadRequest = 1,
    PurchaseNotFound = 2,
    UpstreamFailure = 3,
    PurchaseAlreadyConsumed = 4,
    PurchaseDoesNotContainSeasonPass = 5
};
TEZRA_ENUM(PurchaseConsumptionResponseType, Success, BadRequest, PurchaseNotFound, UpstreamFailure,
           PurchaseAlreadyConsumed, PurchaseDoesNotContainSeasonPass)

// The server's verdict on a purchase; the client hands it on without judging it.
struct PurchaseConsumptionResponse {
    PurchaseConsumptionResponseType Type = PurchaseConsumptionResponseType::Success;
    std::string Message = "Purchase successfully consumed";
    // The premium-pass resource after the consumption.
    std::shared_ptr<PlayerResource> PremiumResource;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Type", s.Type);
        v("Message", s.Message);
        v("PremiumResource", s.PremiumResource);
    }
};
TEZRA_JSON_RECORD(PurchaseConsumptionResponse);

}  // namespace Brask::Tezra::SeasonPass::Purchases

// The answers that are lists are mapped once, in the records' source.
extern template void
Runtime::Json::JsonWriteValue<std::vector<Brask::Tezra::SeasonPass::Quests::PlayerSeasonPassQuest>>(
    Runtime::Json::JsonWriter&, nlohmann::ordered_json&,
    const std::vector<Brask::Tezra::SeasonPass::Quests::PlayerSeasonPassQuest>&);
extern template void Runtime::Json::JsonReadValue<std::vector<Brask::Tezra::SeasonPass::Quests::PlayerSeasonPassQuest>>(
    Runtime::Json::JsonReader&, const nlohmann::ordered_json&,
    std::vector<Brask::Tezra::SeasonPass::Quests::PlayerSeasonPassQuest>&);
