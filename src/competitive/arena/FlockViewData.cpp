/*
 * Builds the data behind a flock view from one of two origins. A recorded run is read at once and
 * its lists are stored as finished values, which later changes to the recording do not reach. For
 * the local player the three lists are stored as functions that query the player sources when
 * enumerated, while the two levels are read during the call. Both paths return the same
 * FlockViewData, so a consumer need not know which one it holds.
 */
#include "competitive/arena/FlockViewData.h"

#include <algorithm>
#include <climits>

namespace Brask::Tezra::Competitive::Arena {

FlockViewData FlockViewDataProvider::GetFromRunRecording(const ArenaRunRecording& recording) {
    std::vector<FlockViewBirdData> birds;
    std::vector<FlockViewCostumeData> costumes;
    for (const std::string& id : recording.BirdsBroughtIntoRun) {
        const auto found = recording.AllBirds.find(id);
        // An id without recorded data yields neither a bird nor a costume, so both lists can be
        // shorter than the run's.
        if (found == recording.AllBirds.end()) continue;
        const ArenaBirdData& bird = found->second;
        birds.push_back({id, bird.CardLevel, bird.BonusMultiplier, bird.IsBoosted, false});
        // Each bird found adds an entry here even when no costume id was recorded, so Costumes
        // matches Birds index for index. The local player's list instead drops birds without a
        // valid part.
        costumes.push_back(
            {Tezra::Costumes::CostumePartId(bird.CostumeId.value_or(std::string()), id), bird.CostumeEvolutionTier});
    }
    FlockViewData data;
    data.Birds = FlockViewSequence<FlockViewBirdData>(std::move(birds));
    data.Costumes = FlockViewSequence<FlockViewCostumeData>(std::move(costumes));
    data.LockedBirdIds = FlockViewSequence<std::string>(std::vector<std::string>{});
    data.HatchlingLevel = recording.HatchlingLevel;
    data.SlingshotLevel = recording.SlingshotLevel;
    return data;
}

FlockViewData FlockViewDataProvider::GetLocalPlayerViewDataForFlock(std::vector<std::string> birdIds) {
    // The lambdas capture this pointer and the shared ids rather than the provider, so enumeration
    // still works after the provider is destroyed.
    const std::shared_ptr<const FlockViewPlayerSources> sources = m_sources;
    auto ids = std::make_shared<const std::vector<std::string>>(std::move(birdIds));
    FlockViewData data;
    data.Birds = FlockViewSequence<FlockViewBirdData>([sources, ids] {
        // Fetched once per enumeration, so all birds of one pass are looked up in the same map.
        const std::unordered_map<std::string, int32_t> levels =
            sources->CardLevels ? sources->CardLevels() : std::unordered_map<std::string, int32_t>{};
        std::vector<FlockViewBirdData> birds;
        for (const std::string& id : *ids) {
            const bool ruleBreaking = sources->IsRuleBreaking && sources->IsRuleBreaking(id);
            const auto level = levels.find(id);
            if (level == levels.end()) {
                birds.push_back({id, 0, 0, false, ruleBreaking});
                continue;
            }
            const int32_t total = sources->TotalFlockPower ? sources->TotalFlockPower(id) : 0;
            // Wide arithmetic: a total far below the level cannot wrap.
            const int64_t bonus = static_cast<int64_t>(total) - level->second;
            birds.push_back({id, level->second, static_cast<int32_t>(std::clamp<int64_t>(bonus, INT32_MIN, INT32_MAX)),
                             sources->IsBirdPowerBoosted && sources->IsBirdPowerBoosted(id), ruleBreaking});
        }
        return birds;
    });
    data.LockedBirdIds = FlockViewSequence<std::string>([sources, ids] {
        std::vector<std::string> locked;
        for (const std::string& id : *ids)
            if (!sources->IsBirdUnlocked || !sources->IsBirdUnlocked(id)) locked.push_back(id);
        return locked;
    });
    data.Costumes = FlockViewSequence<FlockViewCostumeData>([sources, ids] {
        std::vector<FlockViewCostumeData> costumes;
        if (!sources->EquippedCostume) return costumes;
        for (const std::string& id : *ids) {
            const Tezra::Costumes::CostumePartId part = sources->EquippedCostume(id);
            if (!part.IsValid()) continue;
            // A part with no owned tier is still listed, as Basic.
            const auto tier = sources->OwnedEvolutionTier ? sources->OwnedEvolutionTier(part) : std::nullopt;
            costumes.push_back(
                {part, tier.value_or(GameServer::Common::Models::Costumes::CostumeEvolutionTier::Basic)});
        }
        return costumes;
    });
    // Unlike the lists, these two are fixed now and do not follow later upgrades.
    data.HatchlingLevel = sources->HatchlingLevel ? sources->HatchlingLevel() : 0;
    data.SlingshotLevel = sources->SlingshotLevel ? sources->SlingshotLevel() : 0;
    return data;
}

}  // namespace Brask::Tezra::Competitive::Arena
