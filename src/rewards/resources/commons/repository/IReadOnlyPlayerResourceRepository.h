#pragma once
// The player-resource repository with the reads that serve many players at
// once: the balances of one resource for a set of players.

#include <string>
#include <vector>

#include "rewards/resources/player_resources/IPlayerResourceRepository.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Resources::Commons::Repository {

class IReadOnlyPlayerResourceRepository
    : public virtual ::Brask::Game::Commons::Resources::PlayerResources::IPlayerResourceRepository {
public:
    using PlayerResource = ::Brask::Game::Commons::Resources::PlayerResources::PlayerResource;

    using IReadOnlyRangeRepository<PlayerResource>::GetRange;
    using IReadOnlyRangeRepositoryAsync<PlayerResource>::GetRangeAsync;

    virtual std::vector<std::shared_ptr<PlayerResource>> GetRange(const std::string& resourceId,
                                                                  const std::vector<Runtime::Guid>& playerIds) = 0;
    virtual Runtime::Task<std::vector<std::shared_ptr<PlayerResource>>> GetRangeAsync(
        std::string resourceId, std::vector<Runtime::Guid> playerIds) = 0;
};

}  // namespace Brask::Tezra::Resources::Commons::Repository
