/*
 * Builds gift rewards lazily: Get returns a sequence holding a function, and each begin calls that
 * function to copy the picked-up packs and food and start a coroutine over the copies. Packs
 * picked up during a walk therefore show up only in the next one.
 */
#include "game/run/RunCompletedGiftRewardsProvider.h"

#include <string>
#include <vector>

#include "game/run/IRun.h"
#include "game/run/RunPackHandler.h"
#include "game/run/RunProgress.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardData.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Run {

namespace {

using Rewards::Box;
using Rewards::RewardData;
using Rewards::RewardModels::RewardSource;

// Takes its arguments by value on purpose: a coroutine keeps its parameters in its own frame,
// while references would dangle once the starting lambda returns.
Runtime::Generator<Rewards::RewardPtr> Walk(std::vector<std::string> packs, std::optional<PetFoodEntry> food,
                                            std::shared_ptr<Rewards::IRewardFactory> factory) {
    for (const std::string& id : packs) {
        if (id == RunPackIdentifiers::FoodPack) {
            // The run holds a single food entry, so two food packs yield that same food twice.
            // Rewards handed out before this exception stay handed out.
            if (!food) throw Runtime::InvalidOperationException("A food pack was picked up without a food entry");
            RewardData data;
            data.insert_or_assign(Rewards::RewardDataKeys::RewardType, Box(std::string("Food")));
            data.insert_or_assign(Rewards::RewardDataKeys::ClaimIds, Box(food->Id.ToString()));
            data.insert_or_assign(Rewards::RewardDataKeys::Amount, Box(food->Amount));
            Rewards::RewardPtr reward = factory->CreateReward(data, RewardSource::LevelPickup);
            co_yield reward;
        } else if (id == RunPackIdentifiers::GachaGiftPack) {
            RewardData data;
            data.insert_or_assign(Rewards::RewardDataKeys::RewardType, Box(std::string("PremiumGacha")));
            data.insert_or_assign(Rewards::RewardDataKeys::Amount, Box(int32_t{1}));
            Rewards::RewardPtr reward = factory->CreateReward(data, RewardSource::GiftReward);
            co_yield reward;
        } else {
            throw Runtime::ArgumentException("Unknown gift pack ID: " + id);
        }
    }
}

}  // namespace

void GiftRewardSequence::Reset() {
    throw Runtime::NotSupportedException("Resetting the gift rewards is not supported.");
}

GiftRewardSequence RunCompletedGiftRewardsProvider::Get() const {
    // Captures the run pointer and the factory, not the provider, so the sequence may outlive the
    // provider but not the run.
    return GiftRewardSequence([run = m_run, factory = m_rewardFactory] {
        // With no run or no progress the lists stay empty and the walk ends without a reward.
        RunProgress* progress = run != nullptr ? run->RunProgress() : nullptr;
        std::vector<std::string> packs = progress ? progress->GiftsPickedup : std::vector<std::string>{};
        std::optional<PetFoodEntry> food = progress ? progress->FoodPickedup : std::nullopt;
        return Walk(std::move(packs), std::move(food), factory);
    });
}

}  // namespace Brask::Tezra::Run
