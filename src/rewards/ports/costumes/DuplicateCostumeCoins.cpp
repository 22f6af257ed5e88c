/*
 * Turns the replacement coins into reward data and makes consuming them a no-op.
 */
#include "rewards/ports/costumes/DuplicateCostumeCoins.h"

namespace Brask::Tezra::Costumes {

Rewards::RewardData DuplicateCostumeCoins::ToDictionary() const {
    Rewards::RewardData data;
    data.insert_or_assign(Rewards::RewardDataKeys::RewardType, Rewards::Box(RewardType()));
    data.insert_or_assign(Rewards::RewardDataKeys::Amount, Rewards::Box(Amount()));
    if (m_costumePartId) {
        // Written only alongside a part: a tier without a part is left out of the data.
        if (m_costumeEvolutionTier) data.insert_or_assign("Evolution", Rewards::Box(*m_costumeEvolutionTier));
        data.insert_or_assign(Rewards::RewardDataKeys::CostumePartId,
                              Rewards::Box(Flock::CostumePartIdDictionary::ToDictionary(*m_costumePartId)));
    }
    return data;
}

// The callback is never invoked, so callers must not wait for it.
void DuplicateCostumeCoins::Consume(Rewards::RewardSourceInfoPtr, std::function<void(Rewards::RewardPtr, bool)>) {}

}  // namespace Brask::Tezra::Costumes
