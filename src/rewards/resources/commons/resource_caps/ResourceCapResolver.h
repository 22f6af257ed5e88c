#pragma once
// Caps every balance at its resource's DefaultCap, whoever the player, and
// never resets.

#include "rewards/resources/capping/IResourceCapResolver.h"

namespace Brask::Tezra::Resources::Commons::ResourceCaps {

class ResourceCapResolver : public ::Brask::Game::Commons::Resources::Capping::IResourceCapResolver {
public:
    using Resource = ::Brask::Game::Commons::Resources::Resource;

    // ArgumentNullException "resource" for an absent resource.
    int64_t GetCap(const std::shared_ptr<Resource>& resource, Runtime::Guid playerId) override;
    // The minimum date-time.
    Runtime::DateTime GetLastReset(const std::shared_ptr<Resource>& resource, Runtime::Guid playerId) override;
};

}  // namespace Brask::Tezra::Resources::Commons::ResourceCaps
