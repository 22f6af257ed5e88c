/*
 * Turns the floors of a bird chapter into rewards in two shapes. For merged totals, a set of
 * floors is chosen first (all, those above an index, or a single one) and passed as pointers to
 * one shared accumulator, which adds up quantities per reward id. For per-floor display, nothing
 * is merged: the selected chapter and the bird's level are read from the progression controller at
 * each call, and each floor becomes its own list of mapped rewards. Both shapes use the same kind
 * of multiplier, which is given the reward together with the reward set of its floor.
 */
#include "events/tower_climb/rewards/RewardsProvider.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/data/PowerGrindEventDataExtensions.h"
#include "events/tower_climb/progression/IPowerGrindProgressionController.h"
#include "events/tower_climb/progression/PowerGrindRewardMultiplier.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/Exception.h"
#include "runtime/OrderedDictionary.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::PowerGrind {

namespace {

namespace PowerGrindRewardsModels = GameServer::Common::Models;

// The floors' rewards summed per reward id in order of first appearance, feathers multiplied.
std::vector<PowerGrindRewardsModels::Rewards::RewardQuantity> PowerGrindRewardsAccumulate(
    const PowerGrindRewardMultiplier& multiplier,
    const std::vector<const PowerGrindRewardsModels::Events::Floor*>& floors) {
    // The sums are 64-bit so that a total may pass the 32-bit range while floors are added; it is
    // cut back only when the result is built.
    Runtime::OrderedDictionary<PowerGrindRewardsModels::Rewards::RewardId, int64_t> sums;
    for (const PowerGrindRewardsModels::Events::Floor* floor : floors) {
        if (!floor->Rewards || !floor->Rewards->RewardQuantities) continue;
        // Each reward is multiplied before it is added, because the multiplier also needs the
        // reward set of the floor it came from. With nothing multiplied, 5 of A and 2 of B on one
        // floor and 3 of A on the next give A 8, B 2.
        for (const auto& reward : *floor->Rewards->RewardQuantities)
            sums[reward.Id] += multiplier.Multiply(reward, *floor->Rewards).Quantity;
    }
    std::vector<PowerGrindRewardsModels::Rewards::RewardQuantity> result;
    result.reserve(sums.size());
    // Clamping keeps the sign of a huge total: 3,000,000,000 becomes 2,147,483,647, where a bare
    // cast would give a negative number.
    for (const auto& [id, quantity] : sums)
        result.emplace_back(id, static_cast<int32_t>(std::clamp<int64_t>(quantity, std::numeric_limits<int32_t>::min(),
                                                                         std::numeric_limits<int32_t>::max())));
    return result;
}

std::vector<const PowerGrindRewardsModels::Events::Floor*> PowerGrindRewardsFloorsAbove(
    const std::optional<PowerGrindRewardsModels::Events::BirdChapter>& chapter, int32_t floorIndex) {
    // The pointers lead into the chapter's own floor map, so the list must not outlive the chapter
    // or a change to that map.
    std::vector<const PowerGrindRewardsModels::Events::Floor*> floors;
    if (!chapter || !chapter->Floors) return floors;
    // The floor at the index itself is left out: index 3 with floors 1 to 5 gives 4 and 5, and
    // index 5 gives none.
    for (const auto& [key, floor] : *chapter->Floors)
        if (key > floorIndex) floors.push_back(&floor);
    return floors;
}

}  // namespace

RewardsProvider::RewardsProvider(std::shared_ptr<PowerGrindRewardMultiplier> rewardMultiplier)
    : m_rewardMultiplier(std::move(rewardMultiplier)) {
    // The member is tested, not the parameter, which the move has already emptied.
    if (!m_rewardMultiplier) throw Runtime::ArgumentNullException("rewardMultiplier");
}

std::vector<PowerGrindRewardsModels::Rewards::RewardQuantity> RewardsProvider::GetAllChapterRewards(
    const std::optional<PowerGrindRewardsModels::Events::BirdChapter>& chapter) {
    std::vector<const PowerGrindRewardsModels::Events::Floor*> floors;
    if (chapter && chapter->Floors)
        for (const auto& [key, floor] : *chapter->Floors) floors.push_back(&floor);
    return PowerGrindRewardsAccumulate(*m_rewardMultiplier, floors);
}

std::vector<PowerGrindRewardsModels::Rewards::RewardQuantity> RewardsProvider::GetRemainingChapterRewards(
    const std::optional<PowerGrindRewardsModels::Events::BirdChapter>& chapter, int32_t floorIndex) {
    return PowerGrindRewardsAccumulate(*m_rewardMultiplier, PowerGrindRewardsFloorsAbove(chapter, floorIndex));
}

std::vector<PowerGrindRewardsModels::Rewards::RewardQuantity> RewardsProvider::GetAllFloorRewards(
    const PowerGrindRewardsModels::Events::Floor& floor) {
    // A single floor takes the same path, so an id listed twice on it comes back as one entry.
    return PowerGrindRewardsAccumulate(*m_rewardMultiplier, {&floor});
}

PowerGrindFloorRewardsProvider::PowerGrindFloorRewardsProvider(
    std::shared_ptr<IPowerGrindProgressionController> progressionController,
    std::shared_ptr<PowerGrindRewardMultiplier> rewardMultiplier,
    std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper)
    : m_progressionController(std::move(progressionController)),
      m_rewardMultiplier(std::move(rewardMultiplier)),
      m_rewardMapper(std::move(rewardMapper)) {
    if (!m_progressionController) throw Runtime::ArgumentNullException("progressionController");
    if (!m_rewardMultiplier) throw Runtime::ArgumentNullException("rewardMultiplier");
    if (!m_rewardMapper) throw Runtime::ArgumentNullException("rewardMapper");
}

std::vector<Rewards::RewardList> PowerGrindFloorRewardsProvider::GetAllRewards(bool multiplyCompletedOnly) {
    // The local chapter keeps the floors alive for the whole call, since the lambda below works on
    // references into it.
    const std::optional<PowerGrindRewardsModels::Events::BirdChapter> chapter =
        m_progressionController->GetSelectedBirdChapter();
    std::vector<Rewards::RewardList> result;
    if (!chapter || !chapter->Floors) return result;
    const int32_t level =
        PowerGrindProgressionExtensions::GetSelectedBirdProgression(*m_progressionController->GetCurrentProgression())
            .Level;
    const auto source = PowerGrindRewardsModels::Rewards::RewardSource::PowerGrind;
    const auto addFloor = [&](const PowerGrindRewardsModels::Events::Floor& floor, bool multiply) {
        Rewards::RewardList rewards;
        // A floor without rewards still adds an empty list, so that list positions keep matching
        // the floors.
        if (floor.Rewards && floor.Rewards->RewardQuantities) {
            for (const auto& reward : *floor.Rewards->RewardQuantities)
                rewards.push_back(m_rewardMapper->Map(
                    multiply ? m_rewardMultiplier->Multiply(reward, *floor.Rewards) : reward, source));
        }
        result.push_back(std::move(rewards));
    };
    // First pass: every floor when all are to be multiplied, otherwise the floors up to and
    // including the bird's level.
    for (const auto& [key, floor] : *chapter->Floors)
        if (!multiplyCompletedOnly || key <= level) addFloor(floor, true);
    // Second pass for the floors above the level. At level 2 of 4, floors 1 and 2 are multiplied
    // above and floors 3 and 4 are added here with their configured quantities, so each floor
    // appears exactly once.
    if (multiplyCompletedOnly)
        for (const auto& [key, floor] : *chapter->Floors)
            if (key > level) addFloor(floor, false);
    return result;
}

}  // namespace Brask::Tezra::PowerGrind
