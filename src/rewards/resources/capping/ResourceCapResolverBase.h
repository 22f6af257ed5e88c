#pragma once
// The level-dependent cap and the local-time resets: a cap is the resource's
// DefaultCap plus the player's Level (none when DefaultCap is 0 or less); a
// reset falls at the start of the player's local month, day or hour,
// answered in UTC. A derived class says where the player's profile comes
// from.

#include <memory>

#include "backend/profiles/PlayerProfile.h"
#include "rewards/resources/capping/IResourceCapResolver.h"

namespace Brask::Game::Commons::Resources::Capping {

class ResourceCapResolverBase : public IResourceCapResolver {
public:
    // ArgumentNullException "resource" for an absent resource, "player" when
    // the profile is needed and absent.
    int64_t GetCap(const std::shared_ptr<Resource>& resource, Runtime::Guid playerId) override;
    // The minimum date-time when the resource has no reset periodicity;
    // NotSupportedException for a periodicity outside the three known.
    Runtime::DateTime GetLastReset(const std::shared_ptr<Resource>& resource, Runtime::Guid playerId) override;

protected:
    virtual std::shared_ptr<::Brask::Tezra::Backend::Profiles::PlayerProfile> GetPlayer(Runtime::Guid playerId) = 0;
};

// Reads the profile from the player-profile repository.
class ResourceCapResolver final : public ResourceCapResolverBase {
public:
    explicit ResourceCapResolver(std::shared_ptr<::Brask::Tezra::Backend::Profiles::IPlayerProfileRepository> profiles)
        : m_profiles(std::move(profiles)) {}

protected:
    std::shared_ptr<::Brask::Tezra::Backend::Profiles::PlayerProfile> GetPlayer(Runtime::Guid playerId) override {
        return m_profiles->Get(playerId);
    }

private:
    std::shared_ptr<::Brask::Tezra::Backend::Profiles::IPlayerProfileRepository> m_profiles;
};

}  // namespace Brask::Game::Commons::Resources::Capping
