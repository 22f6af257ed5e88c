/*
 * Builds the released-bird list from stacked sources and serves it to the game in configuration
 * order. Reads go through the composite made by CreateReleasedBirdCollection; the adapter then
 * filters by type and sorts against the configuration, which it reads separately. The winning
 * source therefore decides which birds exist, and the configuration decides only how a type's
 * birds are ordered.
 */
#include "flock/birds/BirdIdRepository.h"

#include <algorithm>
#include <utility>

#include "commons/persistence/CompositeCollectionRepository.h"
#include "commons/persistence/InMemoryCollectionRepository.h"
#include "commons/persistence/PlayerPrefsCollectionRepository.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Flock::Birds {

using GameServer::Common::Models::Costumes::BirdId;
using GameServer::Common::Models::Costumes::BirdType;
namespace Collections = Commons::Repositories::Collections;

BirdIdCollectionRepositoryFromConfiguration::BirdIdCollectionRepositoryFromConfiguration(
    std::shared_ptr<BirdIdentifierConfigurationProvider> provider)
    : m_provider(std::move(provider)) {}

Collections::CollectionSequence<BirdId> BirdIdCollectionRepositoryFromConfiguration::Get() {
    return Collections::CollectionSequence<BirdId>(m_provider->GetConfiguration().ReleasedBirds);
}

std::shared_ptr<BirdIdCollection> CreateReleasedBirdCollection(
    std::shared_ptr<BirdIdentifierConfigurationProvider> configurationProvider) {
    auto memory = std::make_shared<Collections::InMemoryCollectionRepository<BirdId>>();
    auto preferences =
        std::make_shared<Collections::PlayerPrefsCollectionRepository<BirdId>>(nullptr, kBirdReleaseCacheName);
    auto configuration =
        std::make_shared<BirdIdCollectionRepositoryFromConfiguration>(std::move(configurationProvider));
    // The first vector is the read order, the second the write targets. The configuration is
    // read-only, so it appears only in the first.
    return std::make_shared<Collections::CompositeCollectionRepository<BirdId>>(
        std::vector<std::shared_ptr<ReadOnlyBirdIdCollection>>{memory, preferences, configuration},
        std::vector<std::shared_ptr<BirdIdCollection>>{memory, preferences});
}

BirdIdRepositoryAdapter::BirdIdRepositoryAdapter(
    std::shared_ptr<ReadOnlyBirdIdCollection> birds,
    std::shared_ptr<BirdIdentifierConfigurationProvider> configurationProvider)
    : m_birds(std::move(birds)), m_configurationProvider(std::move(configurationProvider)) {}

std::vector<BirdId> BirdIdRepositoryAdapter::Get() { return m_birds->Get().ToList(); }

std::vector<BirdId> BirdIdRepositoryAdapter::Get(BirdType birdType) {
    std::vector<BirdId> birds;
    // Get() returns a vector of its own, so its elements can be moved out. The type is compared
    // before the move.
    for (auto& bird : Get())
        if (bird.BirdType == birdType) birds.push_back(std::move(bird));
    const std::vector<BirdId>& configured = m_configurationProvider->GetConfiguration().ReleasedBirds;
    // Position of the first entry with the same Id, or -1 if there is none. With A, B, C
    // configured, the birds C, X, A get 2, -1, 0 and come out as X, A, C.
    const auto indexOf = [&configured](const BirdId& bird) {
        const auto found = std::find_if(configured.begin(), configured.end(),
                                        [&bird](const BirdId& entry) { return entry.Id == bird.Id; });
        return found == configured.end() ? std::ptrdiff_t{-1} : found - configured.begin();
    };
    // Stability matters because unlisted birds all share -1 and must keep their source order.
    std::stable_sort(birds.begin(), birds.end(),
                     [&indexOf](const BirdId& a, const BirdId& b) { return indexOf(a) < indexOf(b); });
    return birds;
}

// Birds of a type other than Core or Guest are left out. Each Get(type) reads the sources again.
std::vector<std::string> BirdIdRepositoryAdapter::GetAll() {
    std::vector<std::string> ids;
    for (auto& bird : Get(BirdType::Core)) ids.push_back(std::move(bird.Id));
    for (auto& bird : Get(BirdType::Guest)) ids.push_back(std::move(bird.Id));
    return ids;
}

}  // namespace Brask::Tezra::Flock::Birds
