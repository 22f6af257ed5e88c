#pragma once
// How the season pass reaches its state on the game server. Each operation sends one request
// and completes with the server's answer or fails with the gateway's error; none retries.
// The gateway's SeasonPassClient implements it; a connection-checking proxy may stand in front.
//
// Main thread: calls start and resume there.

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "server/ports/season_pass/SeasonPassRecords.h"

namespace Brask::Tezra::SeasonPass::ApiGateway {

class IPlayerSeasonPassClient {
public:
    virtual ~IPlayerSeasonPassClient() = default;

    // Fails with ArgumentNullException "questIds" for none and ArgumentException "questIds"
    // ("questIds cannot be empty.") for an empty list, before any request.
    virtual Runtime::Task<Quests::ClaimQuestResponse> ClaimQuestsAsync(
        std::optional<std::vector<Runtime::Guid>> questIds, Runtime::CancellationToken cancellationToken) = 0;
    // The tier-resource ids the server granted.
    virtual Runtime::Task<std::vector<Runtime::Guid>> ClaimTierResourcesAsync(
        Runtime::Guid seasonId, Runtime::CancellationToken cancellationToken) = 0;
    // The quests as the server holds them after the increment.
    virtual Runtime::Task<std::vector<Quests::PlayerSeasonPassQuest>> IncrementQuestAsync(
        Runtime::Guid questId, int32_t count, Runtime::CancellationToken cancellationToken) = 0;
    virtual Runtime::Task<std::vector<Quests::PlayerSeasonPassQuest>> IncrementQuestRangeAsync(
        Quests::IncrementQuestRangeRequest request, Runtime::CancellationToken cancellationToken) = 0;
    virtual Runtime::Task<void> ClaimSeasonEndChestsAsync(Runtime::Guid seasonId,
                                                          Runtime::CancellationToken cancellationToken) = 0;
    virtual Runtime::Task<Players::PlayerSeasonPassResponse> GetAsync(Runtime::Guid seasonId,
                                                                      Runtime::CancellationToken cancellationToken) = 0;
    // Not cancellable: a purchase once sent is consumed or refused by the server.
    virtual Runtime::Task<Purchases::PurchaseConsumptionResponse> ConsumePremiumSeasonPassPurchaseAsync(
        Purchases::PurchaseConsumptionRequest request) = 0;
};

}  // namespace Brask::Tezra::SeasonPass::ApiGateway
