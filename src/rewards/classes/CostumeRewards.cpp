/*
 * Hands out a costume part, plainly or raised to a target evolution tier, and writes both reward
 * kinds to dictionaries. Consuming goes to the inventory controller first; the evolution reward
 * then asks the evolution controller for one upgrade after another until the target is reached.
 * Progress is reported on the way, to quests in both kinds and as upgrade events in the evolution
 * kind. Neither Consume calls the callback it is given.
 */
#include "rewards/classes/CostumeRewards.h"

#include "rewards/classes/RewardClassSupport.h"
#include "rewards/ports/analytics/RewardAnalytics.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Rewards::Classes {

RewardData CostumeReward::ToDictionary() const {
    RewardData data;
    data.insert_or_assign(RewardDataKeys::RewardType, Box(m_rewardType));
    data.insert_or_assign(RewardDataKeys::Amount, Box(m_amount));
    data.insert_or_assign(RewardDataKeys::CostumePartId,
                          Box(Flock::CostumePartIdDictionary::ToDictionary(m_costumePartId)));
    return data;
}

bool CostumeReward::TryFindStackable(const RewardList&, RewardPtr& stackableReward) const {
    // Cleared so that a pointer left in the caller's variable is not taken for a match.
    stackableReward.reset();
    return false;
}

void CostumeReward::Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)>) {
    // The collect quest advances by one part, and just when the inventory reports the add as done.
    if (m_costumeController->AddHatToInventory(m_costumePartId, rewardSourceInfo, std::nullopt)) {
        ReportQuestAction("CollectCostumesFromSet", m_costumePartId.SetId, 1);
    }
    // Asked after the add, so that the part handed out above can be the one that completes the
    // set.
    if (m_costumeController->IsSetCompleted(m_costumePartId.SetId)) {
        ReportQuestAction("CompleteCostumeSet",
                          Runtime::EnumToString(m_costumeController->GetTierIdByCostumeName(m_costumePartId.SetId)), 1);
    }
}

RewardData CostumeEvolutionReward::ToDictionary() const {
    RewardData data;
    data.insert_or_assign(RewardDataKeys::RewardType, Box(RewardModels::RewardType::CostumeEvolution));
    data.insert_or_assign(RewardDataKeys::Amount, Box(int32_t{1}));
    data.insert_or_assign("Evolution", Box(m_targetEvolutionTier));
    data.insert_or_assign(RewardDataKeys::CostumePartId,
                          Box(Flock::CostumePartIdDictionary::ToDictionary(m_costumePartId)));
    return data;
}

void CostumeEvolutionReward::Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)>) {
    if (!m_costumeController->IsPartOwned(m_costumePartId)) {
        m_costumeController->AddHatToInventory(m_costumePartId, rewardSourceInfo, std::nullopt);
    }
    CostumeEvolutionTier current = CostumeEvolutionTier::Basic;
    // The output is set back to Basic because a failed lookup may have written to it.
    if (!m_evolutionController->TryGetOwnedEvolution(m_costumePartId, current)) current = CostumeEvolutionTier::Basic;
    // A part at Basic with a target two tiers higher takes two rounds, with an event in each; a
    // part already at or above the target takes none.
    while (current < m_targetEvolutionTier) {
        CostumeEvolutionTier next = CostumeEvolutionTier::Basic;
        if (!m_evolutionController->TryGetNextEvolution(m_costumePartId, next)) {
            throw Runtime::InvalidOperationException(
                Runtime::Format("Failed to get next evolution for costume {0}. Target: {1}, Next: {2}",
                                m_costumePartId.SetId + "_" + m_costumePartId.BirdId,
                                Runtime::EnumToString(m_targetEvolutionTier), Runtime::EnumToString(next)));
        }
        const CostumeEvolutionTier upgraded = m_evolutionController->UpgradeCostumeEvolution(m_costumePartId);
        // The tier must rise in every round. Without this check an upgrade that changes nothing
        // would keep the loop running forever.
        if (upgraded <= current) {
            throw Runtime::InvalidOperationException(
                Runtime::Format("Failed to get next evolution for costume {0}. Target: {1}, Next: {2}",
                                m_costumePartId.SetId + "_" + m_costumePartId.BirdId,
                                Runtime::EnumToString(m_targetEvolutionTier), Runtime::EnumToString(upgraded)));
        }
        current = upgraded;
        if (current > CostumeEvolutionTier::Basic) ReportQuestAction("UpgradeHats", "1", 1);
        // Events are optional here, and a missing source is sent as empty texts instead of
        // failing.
        if (m_eventManager) {
            m_eventManager->Send(Analytics::CostumeUpgradedEventArgs{
                m_costumePartId, rewardSourceInfo ? Runtime::EnumToString(rewardSourceInfo->Source()) : "",
                rewardSourceInfo ? rewardSourceInfo->Context() : "", current,
                rewardSourceInfo ? rewardSourceInfo->Details() : ""});
        }
    }
}

}  // namespace Brask::Tezra::Rewards::Classes
