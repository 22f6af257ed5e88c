#pragma once
// The stored player resources, keyed by their GUID: read, write and range
// contracts in both forms, and the search of one player's balances by
// resource.

#include <string>

#include "commons/data_access/IRepository.h"
#include "commons/data_access/ISearchableRepository.h"
#include "commons/game/PlayerCriteria.h"
#include "server/model/resources/PlayerResource.h"

namespace Brask::Game::Commons::Resources::PlayerResources {

struct PlayerResourceCriteria : ::Brask::Game::Commons::System::DataAccess::PlayerCriteria {
    std::string ResourceId;
};

class IPlayerResourceRepository
    : public virtual ::Brask::Commons::System::DataAccess::IRepositoryAsync<PlayerResource>,
      public virtual ::Brask::Commons::System::DataAccess::IRangeRepositoryAsync<PlayerResource>,
      public virtual ::Brask::Commons::System::DataAccess::ISearchableRepositoryAsync<PlayerResource,
                                                                                      PlayerResourceCriteria> {};

}  // namespace Brask::Game::Commons::Resources::PlayerResources
