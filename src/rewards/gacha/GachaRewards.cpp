/*
 * Builds the shared chest logic and the texts of the concrete chests. The base class turns the
 * chest's state, its amount, cost list and two card lists, into a reward dictionary, a repick
 * price and the calls to its behaviour object. The derived classes add a gacha type at
 * construction and localization keys for their names and descriptions. Price and analytics both
 * depend on the size of the consumed list, so a pick has to go through before either reflects it.
 */
#include "rewards/gacha/GachaRewards.h"

#include <algorithm>

#include "bootstrap/localization/LocalizationStore.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Rewards::Gacha {

using Frameworks::Localization::LocalizationStore;

namespace {

// Two lookups are nested: the rarity word is localized first and then placed into the localized
// chest name pattern, so both keys must exist in the localization data for a complete name.
std::string ChestName(const char* rarityKey) {
    return LocalizationStore::Format("Gacha-Name-Convention-Chest-Dynamic", {LocalizationStore::Get(rarityKey, true)});
}

std::string GachaRewardsText(const char* key) { return LocalizationStore::Get(key, true); }

}  // namespace

// The gacha type comes in as an argument because the virtual GachaType() of the derived class
// cannot be called while the base is still being constructed. Each derived constructor therefore
// has to pass the same value that its GachaType() returns.
GachaRewardBase::GachaRewardBase(Screens::GachaType gachaType, int32_t amount, std::vector<int32_t> repickCosts,
                                 std::shared_ptr<Screens::IGachaController> gachaController,
                                 int32_t maximumNumberOfRewards, std::string birdType)
    : m_repickCosts(std::move(repickCosts)),
      m_amount(amount),
      m_behaviour(gachaType, std::move(gachaController), maximumNumberOfRewards, std::move(birdType)) {}

// Uses the enum name of the derived class's reward type, so renaming that enum entry also changes
// the art id.
std::string GachaRewardBase::RewardArtId() const { return Runtime::EnumToString(RewardType()); }

RewardData GachaRewardBase::ToDictionary() const {
    RewardData data;
    data.insert_or_assign(RewardDataKeys::RewardType, Box(RewardType()));
    data.insert_or_assign(RewardDataKeys::Amount, Box(m_amount));
    return data;
}

// RewardSource() here is the derived class's enum value and labels the paid repicks; the first
// pick is described by `info`. RewardSourceInfo() has nothing to return until this has run.
Runtime::Task<void> GachaRewardBase::PreVisualizeAsync(RewardSourceInfoPtr info, Runtime::CancellationToken token) {
    return m_behaviour.InitializeRepickInfoAsync(std::move(info), RewardSource(), token);
}

// With costs 10, 20, 30 the result is 10 after zero or one pick, 20 after two, 30 after three and
// still 30 after four. The empty check has to come first, as there would be no valid index to
// clamp to.
int32_t GachaRewardBase::CurrentRepickCost() const {
    if (m_repickCosts.empty()) throw Runtime::ArgumentException("The chest has no repick costs.");
    const int32_t last = static_cast<int32_t>(m_repickCosts.size()) - 1;
    // The size is cast to a signed type before 1 is subtracted; in size_t, zero picks would wrap
    // round to a huge number and select the last cost instead of the first.
    const int32_t index = std::clamp(static_cast<int32_t>(m_consumedContent.size()) - 1, 0, last);
    return m_repickCosts[static_cast<size_t>(index)];
}

// The cost is worked out before the behaviour is called, so a chest without repick costs throws
// here and reports nothing.
void GachaRewardBase::SendAnalyticsForRepickState() {
    m_behaviour.SendAnalyticsForRepickState(CurrentRepickCost(), InventoryChangeType(),
                                            static_cast<int32_t>(m_consumedContent.size()));
}

// The behaviour works directly on both lists of this chest. Its InvalidOperationException for an
// empty chest or a bad index passes through to the caller.
void GachaRewardBase::OnUserPickCard(int32_t index) { m_behaviour.ConsumeContent(index, m_content, m_consumedContent); }

FreeGachaReward::FreeGachaReward(int32_t amount, std::vector<int32_t> repickCosts,
                                 std::shared_ptr<Screens::IGachaController> gachaController,
                                 int32_t maximumNumberOfRewards)
    : GachaRewardBase(Screens::GachaType::Free, amount, std::move(repickCosts), std::move(gachaController),
                      maximumNumberOfRewards, "") {}
std::string FreeGachaReward::RewardName() const { return ChestName("Rarity-Info-Common"); }
std::string FreeGachaReward::RewardDescription() const { return GachaRewardsText("Daily-Score-Challenge-Shop-Common"); }

PremiumGachaReward::PremiumGachaReward(int32_t amount, std::vector<int32_t> repickCosts,
                                       std::shared_ptr<Screens::IGachaController> gachaController,
                                       int32_t maximumNumberOfRewards)
    : GachaRewardBase(Screens::GachaType::Premium, amount, std::move(repickCosts), std::move(gachaController),
                      maximumNumberOfRewards, "") {}
std::string PremiumGachaReward::RewardName() const { return ChestName("Rarity-Info-Rare"); }
std::string PremiumGachaReward::RewardDescription() const {
    return GachaRewardsText("Daily-Score-Challenge-Shop-Rare");
}

// The chest is called legendary in its reward type and texts but Epic in its gacha type.
LegendaryGachaReward::LegendaryGachaReward(int32_t amount, std::vector<int32_t> repickCosts,
                                           std::shared_ptr<Screens::IGachaController> gachaController,
                                           int32_t maximumNumberOfRewards)
    : GachaRewardBase(Screens::GachaType::Epic, amount, std::move(repickCosts), std::move(gachaController),
                      maximumNumberOfRewards, "") {}
std::string LegendaryGachaReward::RewardName() const { return ChestName("Rarity-Info-Legendary"); }
std::string LegendaryGachaReward::RewardDescription() const {
    return GachaRewardsText("Daily-Score-Challenge-Shop-Legendary");
}

BlackBoxReward::BlackBoxReward(int32_t amount, std::vector<int32_t> repickCosts,
                               std::shared_ptr<Screens::IGachaController> gachaController,
                               int32_t maximumNumberOfRewards)
    : GachaRewardBase(Screens::GachaType::BlackBox, amount, std::move(repickCosts), std::move(gachaController),
                      maximumNumberOfRewards, "") {}
std::string BlackBoxReward::RewardName() const { return LocalizationStore::Format("BlackBox", {}); }

// The card identifier is kept by the behaviour as the bird type, from where BirdType() and
// ToDictionary() read it back.
FeatherBonusGachaReward::FeatherBonusGachaReward(std::string cardIdentifier, int32_t amount,
                                                 std::vector<int32_t> repickCosts,
                                                 std::shared_ptr<Screens::IGachaController> gachaController,
                                                 int32_t maximumNumberOfRewards)
    : GachaRewardBase(Screens::GachaType::Custom, amount, std::move(repickCosts), std::move(gachaController),
                      maximumNumberOfRewards, std::move(cardIdentifier)) {}
std::string FeatherBonusGachaReward::RewardName() const { return GachaRewardsText("Feather-Bonus-Header"); }

// Extends the base entries rather than rebuilding them, so a key added to the base dictionary
// shows up here too.
RewardData FeatherBonusGachaReward::ToDictionary() const {
    RewardData data = GachaRewardBase::ToDictionary();
    data.insert_or_assign(RewardDataKeys::Identifier, Box(BirdType()));
    return data;
}

}  // namespace Brask::Tezra::Rewards::Gacha
