#pragma once
// The season blueprints' repositories: the blueprint client that downloads and caches them
// (made by the gateway's blueprint clients, BlueprintClients.h), and the read-only stores that
// the shared season-pass model queries them through, which the season pass implements over the
// cached blueprints.
//
// Main thread.

#include <memory>
#include <vector>

#include "commons/data_access/IReadOnlyRepository.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "server/model/blueprints/BlueprintRepositoryContracts.h"
#include "server/ports/season_pass/SeasonPassBlueprint.h"

namespace Brask::Tezra::SeasonPass::Blueprints {

using SeasonPassBlueprintList = std::vector<std::shared_ptr<SeasonPassBlueprint>>;

class ISeasonPassBlueprintClient
    : public virtual GameServer::Common::Blueprints::IClientBlueprintRepository<SeasonPassBlueprint, Runtime::Guid> {
public:
    // Every cached season current at `utcNow` (SeasonPassBlueprint::IsCurrentAt), in the
    // repository's order; none may match, several may.
    virtual SeasonPassBlueprintList GetCurrent(Runtime::DateTime utcNow) = 0;
    virtual Runtime::Task<SeasonPassBlueprintList> GetCurrentAsync(Runtime::DateTime utcNow,
                                                                   Runtime::CancellationToken cancellationToken) = 0;
};

class IReadOnlySeasonPassBlueprintRepository
    : public virtual ::Brask::Commons::System::DataAccess::IReadOnlyRepositoryAsync<SeasonPassBlueprint,
                                                                                    Runtime::Guid> {
public:
    // The season current now; null when none is.
    virtual Runtime::Task<std::shared_ptr<SeasonPassBlueprint>> GetCurrentAsync() = 0;
    // The seasons that overlap [DateFrom, DateTo] (an absent bound does not limit).
    virtual Runtime::Task<SeasonPassBlueprintList> GetByCriteriaAsync(SeasonPassBlueprintCriteria criteria) = 0;
};

// Each answers the records of one season, in the blueprint's order; none for an unknown season.
class IReadOnlySeasonPassTierBlueprintRepository {
public:
    virtual ~IReadOnlySeasonPassTierBlueprintRepository() = default;
    virtual Runtime::Task<std::vector<SeasonPassTierBlueprint>> GetRangeAsync(Runtime::Guid seasonId) = 0;
};

class IReadOnlySeasonPassQuestBlueprintRepository {
public:
    virtual ~IReadOnlySeasonPassQuestBlueprintRepository() = default;
    virtual Runtime::Task<std::vector<SeasonPassQuestBlueprint>> GetRangeAsync(Runtime::Guid seasonId) = 0;
};

class IReadOnlySeasonPassPassiveRewardRepository {
public:
    virtual ~IReadOnlySeasonPassPassiveRewardRepository() = default;
    virtual Runtime::Task<std::vector<SeasonPassPassiveReward>> GetRangeAsync(Runtime::Guid seasonId) = 0;
};

class IReadOnlySeasonPassSeasonEndChestRepository {
public:
    virtual ~IReadOnlySeasonPassSeasonEndChestRepository() = default;
    virtual Runtime::Task<std::vector<SeasonPassSeasonEndChest>> GetRangeAsync(Runtime::Guid seasonId) = 0;
};

}  // namespace Brask::Tezra::SeasonPass::Blueprints
