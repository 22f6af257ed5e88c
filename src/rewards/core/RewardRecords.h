#pragma once
// The records that travel with a reward through a handout: where it came from,
// the callbacks of one handout, how it is displayed, repick details, the
// context of a container label, and the reward data configuration that the
// validation service builds rewards from.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rewards/core/IReward.h"
#include "rewards/core/RewardContainerType.h"

namespace Brask::Tezra::Rewards {

// The source record used where only the RewardSource is known.
class DefaultRewardSource : public IRewardSourceInfo {
public:
    explicit DefaultRewardSource(RewardModels::RewardSource source) : m_source(source) {}
    DefaultRewardSource(RewardModels::RewardSource source, std::string details, std::string context)
        : m_source(source), m_details(std::move(details)), m_context(std::move(context)) {}

    RewardModels::RewardSource Source() const override { return m_source; }
    std::string Details() const override { return m_details; }
    std::string Context() const override { return m_context; }

private:
    RewardModels::RewardSource m_source;
    std::string m_details;
    std::string m_context;
};

// A season-pass tier reward: Details is the tier number, Context "paid" for
// the premium track and "free" otherwise.
class SeasonPassRewardSource : public IRewardSourceInfo {
public:
    SeasonPassRewardSource(RewardModels::RewardSource source, int32_t tier, bool isPremium);

    RewardModels::RewardSource Source() const override { return m_source; }
    std::string Details() const override { return m_details; }
    void SetDetails(std::string details) { m_details = std::move(details); }
    std::string Context() const override { return m_context; }

private:
    RewardModels::RewardSource m_source;
    std::string m_details;
    std::string m_context;
};

// The optional callbacks of one handout; any may be empty.
struct RewardCallbackData {
    std::function<void(RewardPtr, bool)> OnConsume;
    std::function<void(RewardPtr)> OnVisualizeReward;
    std::function<void(int32_t)> OnVisualizeRewardIndex;
    std::function<int32_t(RewardPtr)> GetRewardMultiplier;
    std::function<void(RewardPtr)> OnVisualizeRewardCompleted;
    std::function<void()> OnHandoutFlowCompleted;
};

class RewardDisplayContext {
public:
    RewardDisplayContext(std::optional<bool> isDisplayedOnCard, bool hideStars, bool showNextEvolution,
                         std::string forcedTierToShow, RewardModels::RewardSource rewardSource)
        : m_isDisplayedOnCard(isDisplayedOnCard),
          m_hideStars(hideStars),
          m_showNextEvolution(showNextEvolution),
          m_forcedTierToShow(std::move(forcedTierToShow)),
          m_rewardSource(rewardSource) {}

    std::optional<bool> IsDisplayedOnCard() const { return m_isDisplayedOnCard; }
    bool HideStars() const { return m_hideStars; }
    bool ShowNextEvolution() const { return m_showNextEvolution; }
    const std::string& ForcedTierToShow() const { return m_forcedTierToShow; }
    RewardModels::RewardSource RewardSource() const { return m_rewardSource; }

private:
    std::optional<bool> m_isDisplayedOnCard;
    bool m_hideStars;
    bool m_showNextEvolution;
    std::string m_forcedTierToShow;
    RewardModels::RewardSource m_rewardSource;
};

// The details of a gacha card repick; both absent when made.
struct RepickInfo {
    std::optional<std::string> RepickSourceAndAmount;
    std::optional<std::string> OriginalSource;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RepickSourceAndAmount", s.RepickSourceAndAmount);
        v("OriginalSource", s.OriginalSource);
    }
};

class RewardContainerLabelContext {
public:
    RewardContainerLabelContext(RewardPtr reward, RewardContainerType containerType, Rewards::Size artSize,
                                std::string overrideLabelText, std::optional<int32_t> overrideAmount,
                                bool useCostumeNameOnly, std::string labelSuffix)
        : m_reward(std::move(reward)),
          m_containerType(containerType),
          m_artSize(artSize),
          m_overrideLabelText(std::move(overrideLabelText)),
          m_overrideAmount(overrideAmount),
          m_useCostumeNameOnly(useCostumeNameOnly),
          m_labelSuffix(std::move(labelSuffix)) {}

    const RewardPtr& Reward() const { return m_reward; }
    RewardContainerType ContainerType() const { return m_containerType; }
    Rewards::Size ArtSize() const { return m_artSize; }
    const std::string& OverrideLabelText() const { return m_overrideLabelText; }
    std::optional<int32_t> OverrideAmount() const { return m_overrideAmount; }
    bool UseCostumeNameOnly() const { return m_useCostumeNameOnly; }
    const std::string& LabelSuffix() const { return m_labelSuffix; }

private:
    RewardPtr m_reward;
    RewardContainerType m_containerType;
    Rewards::Size m_artSize;
    std::string m_overrideLabelText;
    std::optional<int32_t> m_overrideAmount;
    bool m_useCostumeNameOnly;
    std::string m_labelSuffix;
};

// Sent on the global event bus when a jackpot egg or its shards are
// collected; TofFloor is the floor number less one.
struct JackpotEggCollectedEventArgs {
    JackpotEggCollectedEventArgs(std::string id, int32_t tofFloor, std::string collectedType)
        : Id(std::move(id)), TofFloor(tofFloor), CollectedType(std::move(collectedType)) {}

    std::string Id;
    int32_t TofFloor = 0;
    std::string CollectedType;
};

// Reward data to build, and the data that replaces a rejected reward, by the
// name of the rejected reward's type.
struct RewardDataConfiguration {
    std::vector<Rewards::RewardData> RewardData;
    std::unordered_map<std::string, Rewards::RewardData> RewardReplacementData;
};

}  // namespace Brask::Tezra::Rewards
