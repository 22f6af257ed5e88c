#pragma once
// The released birds: which birds exist, of which type and in which order. The list comes from the
// first non-empty of three sources: the server's list of the current backend session (in memory),
// its copy in the device preferences under "BirdId_bird_release_cache" (a JSON list of {"Id",
// "BirdType" as a number}), and the master configuration's ReleasedBirds. Writing a list stores it
// in the first two. An unreadable preference copy is logged and counts as empty.
//
// Main thread only (the preferences belong to it).

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/persistence/ICollectionRepository.h"
#include "player/sections/flock/config/BirdIdentifierConfiguration.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Flock::Birds {

using BirdIdentifierConfigurationProvider =
    Commons::Configuration::IConfigurationDataProvider<BirdIdentifierConfiguration>;
using BirdIdCollection =
    Commons::Repositories::Collections::ICollectionRepository<GameServer::Common::Models::Costumes::BirdId>;
using ReadOnlyBirdIdCollection =
    Commons::Repositories::Collections::IReadOnlyCollectionRepository<GameServer::Common::Models::Costumes::BirdId>;

// The preference key's collection name.
inline constexpr const char* kBirdReleaseCacheName = "bird_release_cache";

// The master configuration's list, read at every call.
class BirdIdCollectionRepositoryFromConfiguration final : public ReadOnlyBirdIdCollection {
public:
    explicit BirdIdCollectionRepositoryFromConfiguration(std::shared_ptr<BirdIdentifierConfigurationProvider> provider);
    Commons::Repositories::Collections::CollectionSequence<GameServer::Common::Models::Costumes::BirdId> Get() override;

private:
    std::shared_ptr<BirdIdentifierConfigurationProvider> m_provider;
};

// The composite of the three sources, in their order.
std::shared_ptr<BirdIdCollection> CreateReleasedBirdCollection(
    std::shared_ptr<BirdIdentifierConfigurationProvider> configurationProvider);

// The released birds as the rest of the game asks for them. Get(type) orders the ids of a type by
// their position in the master configuration's list (ids it does not list first, in source order);
// Get() keeps the winning source's order.
class BirdIdRepositoryAdapter final : public GameServer::Common::Models::Costumes::IBirdIdRepository {
public:
    using Interfaces = std::tuple<GameServer::Common::Models::Costumes::IBirdIdRepository>;
    using Dependencies =
        std::tuple<std::shared_ptr<BirdIdCollection>, std::shared_ptr<BirdIdentifierConfigurationProvider>>;

    BirdIdRepositoryAdapter(std::shared_ptr<ReadOnlyBirdIdCollection> birds,
                            std::shared_ptr<BirdIdentifierConfigurationProvider> configurationProvider);

    std::vector<GameServer::Common::Models::Costumes::BirdId> Get() override;
    std::vector<GameServer::Common::Models::Costumes::BirdId> Get(
        GameServer::Common::Models::Costumes::BirdType birdType) override;
    // Core ids, then guest ids.
    std::vector<std::string> GetAll();

private:
    std::shared_ptr<ReadOnlyBirdIdCollection> m_birds;
    std::shared_ptr<BirdIdentifierConfigurationProvider> m_configurationProvider;
};

}  // namespace Brask::Tezra::Flock::Birds
