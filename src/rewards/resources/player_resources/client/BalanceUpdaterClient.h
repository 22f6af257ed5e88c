#pragma once
// The balance updater for a client that holds the player's profile itself:
// each call hands it the profile, which its own cap resolver answers for
// whatever player is asked.
//
// Threads: the profile stays in the resolver between the assignment and the
// computation, so one instance serves one caller at a time.

#include <memory>

#include "backend/profiles/PlayerProfile.h"
#include "rewards/resources/capping/ResourceCapResolverBase.h"
#include "rewards/resources/player_resources/BalanceUpdater.h"

namespace Brask::Game::Commons::Resources::PlayerResources::Client {

class BalanceUpdaterClient {
public:
    using PlayerProfile = ::Brask::Tezra::Backend::Profiles::PlayerProfile;

    class ClientResourceCapResolver final : public Capping::ResourceCapResolverBase {
    public:
        std::shared_ptr<PlayerProfile> Player;

    protected:
        std::shared_ptr<PlayerProfile> GetPlayer(Runtime::Guid) override { return Player; }
    };

    explicit BalanceUpdaterClient(std::shared_ptr<IReadOnlyResourceRepository> resources)
        : m_capResolver(std::make_shared<ClientResourceCapResolver>()),
          m_balanceUpdater(std::make_shared<BalanceUpdater>(std::move(resources), m_capResolver)) {}
    virtual ~BalanceUpdaterClient() = default;

    virtual std::shared_ptr<PlayerResource> Update(std::shared_ptr<PlayerResource> playerResource,
                                                   std::shared_ptr<PlayerProfile> player) {
        m_capResolver->Player = std::move(player);
        return m_balanceUpdater->Update(std::move(playerResource));
    }

    // ArgumentNullException "player" for an absent player.
    virtual int64_t GetCap(const std::shared_ptr<Resource>& resource, std::shared_ptr<PlayerProfile> player) {
        m_capResolver->Player = player;
        if (!player) throw Runtime::ArgumentNullException("player");
        return m_capResolver->GetCap(resource, player->Id());
    }

private:
    std::shared_ptr<ClientResourceCapResolver> m_capResolver;
    std::shared_ptr<BalanceUpdater> m_balanceUpdater;
};

}  // namespace Brask::Game::Commons::Resources::PlayerResources::Client
