#pragma once
// What the gateway's feature clients do to the one cache of the player's
// resources: put the resources a server answer carries into it. The cache
// itself (its reads, deposits and withdrawals) belongs to the resources and
// rewards subsystem, whose cached repository implements this.
//
// Both forms store each resource under its ResourceId when the cache holds
// entries; a cache that is not loaded stays so, and the next read fetches
// every resource. Main thread only, as the cache is.

#include <memory>
#include <vector>

#include "server/model/resources/PlayerResource.h"

namespace Brask::Tezra::Resources::Commons::HttpRepositories {

class IPlayerResourceCacheUpdater {
public:
    using PlayerResource = ::Brask::Game::Commons::Resources::PlayerResources::PlayerResource;

    virtual ~IPlayerResourceCacheUpdater() = default;
    virtual void TryUpdateInCache(std::shared_ptr<PlayerResource> resource) = 0;
    virtual void TryUpdateInCache(const std::vector<std::shared_ptr<PlayerResource>>& resources) = 0;
};

}  // namespace Brask::Tezra::Resources::Commons::HttpRepositories
