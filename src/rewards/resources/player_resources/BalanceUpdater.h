#pragma once
// Brings a stored balance up to date with the time rules of its resource at
// the moment it is read: first a reset to 0 when a reset moment passed since
// the balance last changed, then the recharge steps elapsed since it last
// recharged, up to the cap. The balance is changed in place; storing it is
// the caller's business.
//
// A recharge base later than now (a clock that ran ahead) counts no steps:
// the amount never drops and LastRecharge never moves back.
//
// Threads: no state of its own; as the catalogue and the cap resolver.

#include <memory>

#include "rewards/resources/IResourceRepository.h"
#include "rewards/resources/capping/IResourceCapResolver.h"
#include "server/model/resources/PlayerResource.h"

namespace Brask::Game::Commons::Resources::PlayerResources {

class PlayerResourceExtensions {
public:
    // LastRecharge, else ModifiedAt, else CreatedAt.
    static Runtime::DateTime LastRecharged(const PlayerResource& playerResource);
};

class BalanceUpdater {
public:
    BalanceUpdater(std::shared_ptr<IReadOnlyResourceRepository> resources,
                   std::shared_ptr<Capping::IResourceCapResolver> capResolver);
    virtual ~BalanceUpdater() = default;

    // The same balance, updated. ArgumentNullException "playerResource" for
    // an absent one; a resource missing from the catalogue raises
    // ItemNotFoundException.
    virtual std::shared_ptr<PlayerResource> Update(std::shared_ptr<PlayerResource> playerResource);

private:
    void Reset(PlayerResource& playerResource, const std::shared_ptr<Resource>& resource);
    void Recharge(PlayerResource& playerResource, const std::shared_ptr<Resource>& resource);

    std::shared_ptr<IReadOnlyResourceRepository> m_resources;
    std::shared_ptr<Capping::IResourceCapResolver> m_capResolver;
};

}  // namespace Brask::Game::Commons::Resources::PlayerResources
