#pragma once
// Supplies the cap of a player's balance of a resource and the most recent
// moment it reset.

#include <cstdint>
#include <memory>

#include "rewards/resources/Resource.h"
#include "runtime/Guid.h"
#include "runtime/time/DateTime.h"

namespace Brask::Game::Commons::Resources::Capping {

class IResourceCapResolver {
public:
    virtual ~IResourceCapResolver() = default;
    // 0: no cap.
    virtual int64_t GetCap(const std::shared_ptr<Resource>& resource, Runtime::Guid playerId) = 0;
    // UTC.
    virtual Runtime::DateTime GetLastReset(const std::shared_ptr<Resource>& resource, Runtime::Guid playerId) = 0;
};

}  // namespace Brask::Game::Commons::Resources::Capping
