/*
 * Decides which sparkle trail a bird wears in play during the current season. Initialize loads the
 * season's pack and keeps it with its id; TryGet answers from that pair without loading anything,
 * after checking that the player owns the trail. Until an Initialize has found a pack, TryGet
 * gives false for every bird.
 */
#include "season_pass/sparkles/SeasonPassBirdSparklesProvider.h"

#include <algorithm>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "flock/birds/Sparkles.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "season_pass/core/SeasonalBlueprints.h"

namespace Brask::Tezra::SeasonPass::Sparkles {

SeasonPassBirdSparklesProvider::SeasonPassBirdSparklesProvider(
    std::shared_ptr<PlayerResources> playerResourcesRepository, std::shared_ptr<ConfigurationProvider> seasonPassConfig,
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasonalBlueprintProvider,
    std::shared_ptr<Flock::Sparkles::SparklesAssetsProvider> assetsProvider,
    std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_playerResourcesRepository(std::move(playerResourcesRepository)),
      m_seasonPassConfig(std::move(seasonPassConfig)),
      m_seasonalBlueprintProvider(std::move(seasonalBlueprintProvider)),
      m_assetsProvider(std::move(assetsProvider)),
      m_logger(std::move(logger)) {}

Runtime::Task<void> SeasonPassBirdSparklesProvider::Initialize() {
    const Blueprints::SeasonPtr season = m_seasonalBlueprintProvider->GetCurrent();
    // The null test stands before the SparkleId test because the latter reads the season.
    if (!m_seasonPassConfig->GetConfiguration().IsEnabled || Blueprints::SeasonalBlueprintProvider::IsNull(season) ||
        season->SparkleId.empty()) {
        // The pack and its id are cleared together, so a trail from an earlier season cannot
        // linger.
        m_sparklesConfiguration = nullptr;
        m_activeSparkleId.clear();
        co_return;
    }
    // A copy of the id is held across the wait, so the id stored below is the one the pack was
    // asked for.
    const std::string sparkleId = season->SparkleId;
    auto [found, configuration] = co_await m_assetsProvider->TryGetSparklesConfigurationAsync(sparkleId);
    if (!found || !configuration) {
        m_sparklesConfiguration = nullptr;
        m_activeSparkleId.clear();
        co_return;
    }
    // Both members change only after the wait, so TryGet goes on answering from the previous pack
    // while the lookup runs.
    m_activeSparkleId = sparkleId;
    m_sparklesConfiguration = std::move(configuration);
}

bool SeasonPassBirdSparklesProvider::TryGet(const std::string& birdId, Gameplay::VFX::BirdSparkles& sparkles) const {
    // Ownership is checked before the list, so a bird the player has no sparkles for gives a quiet
    // false and never reaches the error log below.
    if (m_activeSparkleId.empty() || !m_sparklesConfiguration || !HasResource(birdId, m_activeSparkleId)) return false;
    const auto& listed = m_sparklesConfiguration->Sparkles();
    const auto found = std::find_if(listed.begin(), listed.end(),
                                    [&](const Flock::Sparkles::BirdSparkles& entry) { return entry.birdId == birdId; });
    if (found == listed.end()) {
        m_logger->LogError("The sparkles pack " + m_activeSparkleId + " lists no sparkles for the owned bird " +
                           birdId);
        return false;
    }
    // The output is written only on success; on a false return it is left untouched.
    sparkles.birdId = found->birdId;
    sparkles.sparklesPrefab = Engine::Templates::Prototype(found->sparklesPrefab);
    return true;
}

bool SeasonPassBirdSparklesProvider::HasResource(const std::string& birdId, const std::string& sparkleId) const {
    const auto resource = m_playerResourcesRepository->Get(GetResourceId(birdId, sparkleId));
    // A resource that exists with amount 0 counts as not owned.
    return resource && resource->Amount() > 0;
}

std::string SeasonPassBirdSparklesProvider::GetResourceId(const std::string& birdId, const std::string& sparkleId) {
    std::string id = "Sparkles-" + sparkleId + "-" + birdId;
    // Only the space character is removed, from the whole id: pack "Gold Star" and bird "Red Bird"
    // give "Sparkles-GoldStar-RedBird".
    id.erase(std::remove(id.begin(), id.end(), ' '), id.end());
    return id;
}

}  // namespace Brask::Tezra::SeasonPass::Sparkles
