#pragma once
// The read-only season-pass stores of the shared model over the cached season blueprints: the
// seasons by id, the current season and the seasons by dates, and a season's end chests (in the
// blueprint's order; none for an unknown season). Every call reads the cache afresh.
//
// Main thread only.

#include <memory>
#include <tuple>
#include <vector>

#include "commons/data_access/IReadOnlyRepository.h"
#include "server/ports/season_pass/SeasonPassBlueprintRepositories.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::SeasonPass::Blueprints {

class SeasonPassBlueprintStores final : public IReadOnlySeasonPassBlueprintRepository,
                                        public IReadOnlySeasonPassSeasonEndChestRepository {
public:
    using ReadAll = ::Brask::Commons::System::DataAccess::IReadAllRepository<SeasonPassBlueprint>;
    using ReadAllAsync = ::Brask::Commons::System::DataAccess::IReadAllRepositoryAsync<SeasonPassBlueprint>;
    using Interfaces = std::tuple<IReadOnlySeasonPassBlueprintRepository, IReadOnlySeasonPassSeasonEndChestRepository>;

    // `cached` and `cachedAsync` read the cached season blueprints (usually one object).
    SeasonPassBlueprintStores(std::shared_ptr<ReadAll> cached, std::shared_ptr<ReadAllAsync> cachedAsync,
                              std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);

    // Null for an unknown season.
    std::shared_ptr<SeasonPassBlueprint> Get(const Runtime::Guid& id) override;
    Runtime::Task<std::shared_ptr<SeasonPassBlueprint>> GetAsync(Runtime::Guid id) override;
    // The first cached season current at the server's now.
    Runtime::Task<std::shared_ptr<SeasonPassBlueprint>> GetCurrentAsync() override;
    Runtime::Task<SeasonPassBlueprintList> GetByCriteriaAsync(SeasonPassBlueprintCriteria criteria) override;
    Runtime::Task<std::vector<SeasonPassSeasonEndChest>> GetRangeAsync(Runtime::Guid seasonId) override;

private:
    std::shared_ptr<ReadAll> m_cached;
    std::shared_ptr<ReadAllAsync> m_cachedAsync;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

}  // namespace Brask::Tezra::SeasonPass::Blueprints
