/*
 * Answers which saga levels still offer a core bird key or a named bird, and where the next one
 * lies. Level numbers run across chapters and are turned into level ids to reach the saved scores.
 * For keys, the controller combines the configured levels with the claimed list and the scores,
 * and the pickup provider adds a cap on how many may be shown. For named birds, the
 * configuration's level-to-bird map is checked against the birds the player has unlocked.
 */
#include "saga/catalogue/CoreBirdUnlocks.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/sections/flock/cards/CardCollection.h"
#include "ui/ports/flock/CardNames.h"

namespace Brask::Tezra::Saga {

namespace {

bool Contains(const std::vector<int32_t>& values, int32_t value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The whole text must be one number that fits: "12" gives 12, while "12a", " 12", "+12", an empty
// text and an overflowing number give none. A minus sign is accepted.
std::optional<int32_t> ParseLevel(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// Master data that is not yet initialized counts as absent, so callers fall back to the key-based
// mode or to an empty location.
std::optional<Flock::BirdUnlockConfiguration> LocatedConfiguration() {
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    if (!gameData || !gameData->IsInitialized()) return std::nullopt;
    return Player::ConfigurationDataProvider<Flock::BirdUnlockConfiguration>(gameData).GetConfiguration();
}

}  // namespace

std::optional<LevelMetaData> LevelForTotalLevelNumber(const ILevelResources& levels, int32_t totalLevelNumber) {
    // Keeps the remainder at 1 or more, which the index below relies on.
    if (totalLevelNumber < 1) return std::nullopt;
    int32_t remaining = totalLevelNumber;
    for (int32_t chapter : levels.GetChapters()) {
        auto chapterLevels = levels.GetLevels(chapter);
        const auto count = static_cast<int32_t>(chapterLevels.Levels.size());
        // With chapters of 10 and 15 levels, number 12 passes the first chapter with 2 remaining
        // and takes index 1 of the second. A chapter without levels is passed over, since the
        // remainder is above 0.
        if (remaining <= count) return std::move(chapterLevels.Levels[static_cast<size_t>(remaining - 1)]);
        remaining -= count;
    }
    return std::nullopt;
}

std::string LevelIdForTotalLevelNumber(const ILevelResources& levels, int32_t totalLevelNumber) {
    auto level = LevelForTotalLevelNumber(levels, totalLevelNumber);
    return level ? level->ID : "";
}

CoreBirdUnlockLevelController::CoreBirdUnlockLevelController(Flock::BirdUnlockConfiguration configuration,
                                                             std::shared_ptr<BirdUnlockDataProvider> birdUnlockData,
                                                             std::shared_ptr<ProgressProvider> progress,
                                                             std::shared_ptr<const ILevelResources> levels)
    : m_configuration(std::move(configuration)),
      m_birdUnlockData(std::move(birdUnlockData)),
      m_progress(std::move(progress)),
      m_levels(std::move(levels)) {}

// Hands out a copy; changing it does not alter the player's record, which ClaimBirdKey writes.
std::vector<int32_t> CoreBirdUnlockLevelController::ClaimedUnlocks() const {
    auto data = m_birdUnlockData ? m_birdUnlockData->Value() : nullptr;
    return data ? data->ClaimedCoreBirdSagaLevelUnlocks : std::vector<int32_t>{};
}

bool CoreBirdUnlockLevelController::IsKeyLevel(int32_t level) const {
    return Contains(m_configuration.CoreBirdUnlockLevels, level);
}

bool CoreBirdUnlockLevelController::HasUnclaimedBirdKey(int32_t level) const {
    if (!IsKeyLevel(level)) return false;
    // The saved score is consulted only under this setting. Without it a level whose pickup was
    // collected still offers its key until the level is in the claimed list.
    if (m_configuration.CheckSagaProgressionForKeyConsumption && HasClaimedLevelPickup(level)) return false;
    return !Contains(ClaimedUnlocks(), level);
}

// Scores are stored by level id, so the total number is translated first. Absent levels, progress,
// id or score each mean not collected, which leaves the key on offer.
bool CoreBirdUnlockLevelController::HasClaimedLevelPickup(int32_t level) const {
    if (!m_levels) return false;
    auto progress = m_progress ? m_progress->Value() : nullptr;
    if (!progress) return false;
    const std::string levelId = LevelIdForTotalLevelNumber(*m_levels, level);
    if (levelId.empty()) return false;
    auto score = progress->NewLevelScores.Get(levelId);
    return score && score->PickupCollected;
}

void CoreBirdUnlockLevelController::ClaimBirdKey(int32_t level) {
    if (!IsKeyLevel(level)) {
        Engine::Debug::LogError("Trying to claim bird key that doesn't exist: " + std::to_string(level));
        return;
    }
    auto data = m_birdUnlockData ? m_birdUnlockData->Value() : nullptr;
    if (!data) {
        Engine::Debug::LogError("Cannot claim the bird key of level " + std::to_string(level) +
                                ": the player has no bird-unlock record");
        return;
    }
    // Keeps each level in the list once; claiming again is a silent no-op, not an error.
    if (Contains(data->ClaimedCoreBirdSagaLevelUnlocks, level)) return;
    data->ClaimedCoreBirdSagaLevelUnlocks.push_back(level);
}

// With 12 core birds, 3 keys held and 7 cards owned, 2 pickups may be shown. The size is cast to a
// signed number so that the result can fall below 0, in which case no card is shown.
CoreBirdLevelPickupAvailabilityService::CoreBirdLevelPickupAvailabilityService(
    const Cards::CardCollection& coreBirdCollection, int32_t birdKeys, int32_t coreBirdCount)
    : m_lockedBirds(coreBirdCount - birdKeys - static_cast<int32_t>(coreBirdCollection.Cards().size())) {}

bool CoreBirdLevelPickupAvailabilityService::CanShowCard() const { return m_cardShownCount < m_lockedBirds; }

void CoreBirdLevelPickupAvailabilityService::IncreaseShownCardAmount() { ++m_cardShownCount; }

CoreBirdLevelPickupProvider::CoreBirdLevelPickupProvider(
    std::shared_ptr<CoreBirdUnlockLevelController> controller,
    std::shared_ptr<ICardLevelPickupAvailabilityService> availability)
    : m_controller(std::move(controller)), m_availability(std::move(availability)) {}

// Both collaborators must be non-null. Asking does not raise the shown count: whoever places the
// pickup calls IncreaseShownCardAmount, or the cap would never be reached.
std::optional<Levels::LevelPickup> CoreBirdLevelPickupProvider::TryGet(int32_t level) {
    if (!m_controller->HasUnclaimedBirdKey(level) || !m_availability->CanShowCard()) return std::nullopt;
    return Levels::LevelPickup{Levels::LevelPickupType::Card, "", 1};
}

BirdUnlockLevelPickupProvider::BirdUnlockLevelPickupProvider(
    Flock::BirdUnlockConfiguration configuration, std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds)
    : m_configuration(std::move(configuration)), m_unlockedBirds(std::move(unlockedBirds)) {}

std::optional<Levels::LevelPickup> BirdUnlockLevelPickupProvider::TryGet(int32_t level) {
    // Keys are matched as text, so level 7 is found under "7" but not under "07".
    auto found = m_configuration.BirdUnlockLevels.find(std::to_string(level));
    if (found == m_configuration.BirdUnlockLevels.end() || m_unlockedBirds->UnlockedBird(found->second))
        return std::nullopt;
    return Levels::LevelPickup{Levels::LevelPickupType::BirdUnlock, found->second, 1};
}

bool BirdKeyLocator::UseSpecificBirdUnlocks() {
    auto configuration = LocatedConfiguration();
    return configuration && configuration->UseSpecificBirdUnlocks;
}

std::string BirdKeyLocator::GetNextBirdKeyLocation(int32_t currentPlayerLevel, const std::vector<int32_t>& unlockLevels,
                                                   BirdType type) {
    if (UseSpecificBirdUnlocks()) return GetNextBirdLocation(type);
    // The first match wins without sorting: from level 12 the list 5, 12, 20 gives "12", but 20,
    // 12 gives "20". The list must therefore be ascending for the nearest level to be found.
    for (int32_t level : unlockLevels)
        if (level >= currentPlayerLevel) return std::to_string(level);
    return "";
}

std::string BirdKeyLocator::GetNextBirdLocation(BirdType type) {
    auto configuration = LocatedConfiguration();
    auto unlockedBirds = ::ServiceLocator<Player::IPlayerUnlockedBirds>::Service();
    if (!configuration || !unlockedBirds) return "";
    return GetNextBirdLocation(type, *configuration, *unlockedBirds);
}

// Follows the same rule as the form above but takes the mode and the birds from its arguments, so
// it needs no registered services. A change to the rule belongs in both.
std::string BirdKeyLocator::GetNextBirdKeyLocation(int32_t currentPlayerLevel, const std::vector<int32_t>& unlockLevels,
                                                   BirdType type, const Flock::BirdUnlockConfiguration& configuration,
                                                   Player::IPlayerUnlockedBirds& unlockedBirds) {
    if (configuration.UseSpecificBirdUnlocks) return GetNextBirdLocation(type, configuration, unlockedBirds);
    for (int32_t level : unlockLevels)
        if (level >= currentPlayerLevel) return std::to_string(level);
    return "";
}

std::string BirdKeyLocator::GetNextBirdLocation(BirdType type, const Flock::BirdUnlockConfiguration& configuration,
                                                Player::IPlayerUnlockedBirds& unlockedBirds) {
    // Holds pointers to the bird ids inside the configuration, which stays unchanged for the
    // length of this call.
    std::vector<std::pair<int32_t, const std::string*>> entries;
    for (const auto& [key, birdId] : configuration.BirdUnlockLevels) {
        auto level = ParseLevel(key);
        if (!level) {
            Engine::Debug::LogWarning("BirdUnlockLevels: skipping the level \"" + key + "\", which is no integer");
            continue;
        }
        entries.emplace_back(*level, &birdId);
    }
    // Stable, so two keys naming one level keep their configured order.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [level, birdId] : entries) {
        // If level 5 names an unlocked core bird, 9 a locked guest bird and 14 a locked core bird,
        // Core gives "14" and Guest gives "9".
        if (type == BirdType::Core && !Flock::CardNames::IsCoreBird(*birdId)) continue;
        if (type == BirdType::Guest && !Flock::CardNames::IsGuestBird(*birdId)) continue;
        if (!unlockedBirds.UnlockedBird(*birdId)) return std::to_string(level);
    }
    return "";
}

}  // namespace Brask::Tezra::Saga
