#pragma once
// What the gateway's shop, arena and reward clients do to the one cache of
// the player's resources, beyond putting answers into it: read a balance,
// move it by a quantity, or drop the cache so the next read loads every
// resource again. The resources and rewards subsystem's cached repository
// implements it (see ICachedPlayerResourceRepository there for the rules).
// Main thread only, as the cache is.

#include <memory>
#include <optional>
#include <string>

#include "runtime/tasks/Fwd.h"
#include "server/model/resources/IPlayerResourceCacheUpdater.h"
#include "server/model/resources/ResourceQuantity.h"

namespace Brask::Tezra::Resources::Commons::HttpRepositories {

class IPlayerResourceCache : public virtual IPlayerResourceCacheUpdater {
public:
    using ResourceQuantity = ::Brask::Game::Commons::Resources::ResourceQuantity;

    // The player's resource, none when the player has none; loads every
    // resource first when the cache is empty.
    virtual Runtime::Task<std::shared_ptr<PlayerResource>> GetAsync(std::string resourceId) = 0;
    virtual void InvalidateCache() = 0;
    virtual void DepositToCache(const std::optional<ResourceQuantity>& resourceQuantity) = 0;
    virtual void WithdrawFromCache(const std::optional<ResourceQuantity>& resourceQuantity) = 0;
};

}  // namespace Brask::Tezra::Resources::Commons::HttpRepositories
