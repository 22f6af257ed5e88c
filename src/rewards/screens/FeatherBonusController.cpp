/*
 * Runs a card through a chain of tests and ends in a random draw. CanGiveFeatherBonusForCard
 * checks the configuration, the bird and its levels, then turns the card's token count into a
 * ratio of the current level. ShouldGiveFeatherBonusForBird turns that ratio into a chance and
 * draws. The controller stores no result, so asking twice about the same card draws twice and may
 * give different answers.
 */
#include "rewards/screens/FeatherBonusController.h"

#include <algorithm>

#include "bootstrap/commons/engine/IRandom.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "player/sections/rewards/screens/config/RewardConfiguration.h"
#include "runtime/Exception.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Rewards::Screens {

namespace {
using GameServer::Common::Models::Costumes::BirdType;
// Serves both as the cut-off for the ratio and as the point where the chance reaches its minimum;
// the two uses must stay equal for the chance to span the whole range.
constexpr float MaxLevelUpRatio = 0.6f;

bool HasBird(const std::vector<GameServer::Common::Models::Costumes::BirdId>& birds, const std::string& id) {
    return std::any_of(birds.begin(), birds.end(), [&](const auto& bird) { return bird.Id == id; });
}
}  // namespace

FeatherBonusController::FeatherBonusController(
    InitialCardLevels initialCardLevels, std::shared_ptr<Player::IMaxCardLevelProvider> maxLevel,
    std::shared_ptr<Player::IGameDataProvider> gameData,
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds,
    std::shared_ptr<Commons::Stagebind::IRandom> random)
    : m_initialCardLevels(std::move(initialCardLevels)),
      m_maxLevel(std::move(maxLevel)),
      m_gameData(std::move(gameData)),
      m_birdIds(std::move(birdIds)),
      m_random(std::move(random)) {}

bool FeatherBonusController::CanGiveFeatherBonusForCard(const Cards::Card& card) {
    const auto configuration = m_gameData->RewardConfiguration();
    if (!configuration || !configuration->FeatherBonusEnabled) return false;
    const std::string& id = card.CardTemplateIdentifier();
    if (!HasBird(m_birdIds->Get(), id)) return false;
    // The guest list is consulted just when guest birds are switched off.
    if (!configuration->FeatherBonusForGuestBirdsEnabled && HasBird(m_birdIds->Get(BirdType::Guest), id)) return false;

    // An unset function counts as unreadable levels. Because the switches and bird checks come
    // first, a disabled bonus returns false here instead of throwing.
    const auto initialLevels = m_initialCardLevels ? m_initialCardLevels() : std::nullopt;
    if (!initialLevels) throw Runtime::NullReferenceException("Cannot access initialCardLevels!");
    // A bird without an initial level has none to reach the minimum with.
    const auto initial = initialLevels->find(id);
    if (initial == initialLevels->end() || initial->second < configuration->FeatherBonusMinInitialCardLevel)
        return false;
    // Also keeps the lookup of the next level below from going past the maximum.
    if (card.Level() >= m_maxLevel->GetMaxCardLevel()) return false;

    const auto cards = m_gameData->CardsConfiguration();
    // Stands in when there is no cards configuration; it has to outlive the reference bound to it
    // on the next line.
    const Flock::CardsConfiguration noTable;
    const auto& table = cards ? *cards : noTable;
    const int32_t levelTokens = table.GetBirdLevelDesc(card.Level()).Tokens;
    const int32_t nextLevelTokens = table.GetBirdLevelDesc(card.Level() + 1).Tokens;
    // A level that asks no tokens to pass has no way through it to measure.
    if (nextLevelTokens <= levelTokens) return false;
    // Token counts are running totals, so the level's own total is taken off first. With levels at
    // 100 and 200 and a card at 130, the ratio is 30 / 100 = 0.3. The casts avoid integer
    // division.
    const float ratio =
        static_cast<float>(card.Tokens() - levelTokens) / static_cast<float>(nextLevelTokens - levelTokens);
    return ShouldGiveFeatherBonusForBird(id, levelTokens, card.Tokens(), ratio, *configuration);
}

bool FeatherBonusController::ShouldGiveFeatherBonusForBird(const std::string&, int32_t, int32_t, float levelUpRatio,
                                                           const Gachas::RewardConfiguration& configuration) {
    // A ratio of exactly 0.6 still goes on to the draw, with the minimum chance.
    if (levelUpRatio > MaxLevelUpRatio) return false;
    const float max = std::clamp(configuration.FeatherBonusMaxChanseOfHandoutPercentage, 0.0f, 100.0f);
    const float min = std::clamp(configuration.FeatherBonusMinChanseOfHandoutPercentage, 0.0f, 100.0f);
    // A card holding fewer tokens than its level's total gives a negative ratio, which is clamped
    // to 0 and so gets the maximum chance.
    const float t = std::clamp(levelUpRatio / MaxLevelUpRatio, 0.0f, 1.0f);
    // Linear from max down to min: with 100 and 0, a ratio of 0.3 gives t = 0.5 and a threshold of
    // 50.
    const float threshold = max + t * (min - max);
    // The comparison is inclusive, so a threshold of 100 accepts every draw in the range.
    return m_random->Range(0.0f, 100.0f) <= threshold;
}

}  // namespace Brask::Tezra::Rewards::Screens
